/*
 * Turns reflected objects into JSON bytes and fills them from JSON answers. Both directions work
 * from a TypeInfo and an untyped pointer, so the templates in the header only supply the type; the
 * pointer must really be an object of that type.
 */
#include "OrinBasic/Common/JsonMessage.h"

#include "engine/core/JsonTextWriter.h"

namespace OrinBasic::Common {

Bytes JsonMessage::Serialize(const Engine::TypeInfo& type, const void* obj) {
    std::vector<std::string> problems;
    const std::string text = Engine::WriteJsonText(type, obj, problems);
    // Problems are joined into one log line and do not stop the message: the text is still
    // returned.
    if (!problems.empty()) {
        std::string joined;
        for (const std::string& p : problems)
            joined += (joined.empty() ? "" : "; ") + p;
        Engine::Log::Error("JsonMessage: message " + type.name + " " + joined);
    }
    return Bytes(text.begin(), text.end());
}

bool JsonMessage::Read(const Engine::TypeInfo& type, void* object, const Bytes& data) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested below.
    const nlohmann::json root = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Engine::Log::Error("JsonMessage: an answer of " + std::to_string(data.size()) +
                           " bytes is not a JSON object (as UTF-8); it is dropped as " + type.name);
        return false;
    }
    Engine::JsonReadContext context;
    if (Engine::ReadJson(type, object, root, context)) return true;
    // Only the first error is logged. Deserialize throws the object away on false, so a
    // half-filled message never reaches its caller.
    Engine::Log::Error("JsonMessage: the answer is not a " + type.name + ": " +
                       context.errors.front() + "; it is dropped");
    return false;
}

}  // namespace OrinBasic::Common
