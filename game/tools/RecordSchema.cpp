#include "game/tools/RecordSchema.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "engine/core/OutputFile.h"
#include "game/core/LevelConfig.h"
#include "game/core/LoadConfig.h"
#include "game/core/PlayConfig.h"
#include "game/core/PlayImageConfig.h"
#include "game/core/PlayerNumberConfig.h"

using Engine::TypeInfo;
using Engine::TypeKind;
using Json = nlohmann::ordered_json;

namespace {

const std::map<const TypeInfo*, std::string>& StructNames() {
    static const std::map<const TypeInfo*, std::string> names = {
        {&Engine::TypeOf<PlayConfig>(), "PlayConfig"},
        {&Engine::TypeOf<LoadConfig>(), "LoadConfig"},
        {&Engine::TypeOf<LevelConfig>(), "LevelConfig"},
        {&Engine::TypeOf<PlayImageConfig>(), "PlayImageConfig"},
        {&Engine::TypeOf<CanShowImage>(), "CanShowImage"},
        {&Engine::TypeOf<PlayerNumberConfig>(), "PlayerNumberConfig"},
        {&Engine::TypeOf<AiLevesConfig>(), "AiLevesConfig"},
        {&Engine::TypeOf<GoLevelsNumber>(), "GoLevelsNumber"},
        {&Engine::TypeOf<GoLeveOne>(), "GoLeveOne"},
        {&Engine::TypeOf<SpeakAiAndPlayer>(), "SpeakAiAndPlayer"},
        {&Engine::TypeOf<SprGoOutAi>(), "SprGoOutAi"},
        {&Engine::TypeOf<StrGoOutAi>(), "StrGoOutAi"},
        {&Engine::TypeOf<NoSpeak>(), "NoSpeak"},
        {&Engine::TypeOf<BacklinkToUi>(), "BacklinkToUi"},
        {&Engine::TypeOf<AddPlayerUI>(), "AddPlayerUI"},
        {&Engine::TypeOf<CompelPlayerAi>(), "CompelPlayerAi"},
        {&Engine::TypeOf<OptionalPlayerAi>(), "OptionalPlayerAi"},
        {&Engine::TypeOf<StopButton>(), "StopButton"},
        {&Engine::TypeOf<SpecialImageToSpeak>(), "SpecialImageToSpeak"},
        {&Engine::TypeOf<gOToNextClass>(), "gOToNextClass"},
        {&Engine::TypeOf<gOToNextClassRuo>(), "gOToNextClassRuo"},
        {&Engine::TypeOf<gOToNextClassToHuiZhi>(), "gOToNextClassToHuiZhi"},
    };
    return names;
}

// Members a file may leave out: the ones the game never reads, and the chapter title ("absent
// shows nothing").
const std::set<std::pair<std::string, std::string>>& OptionalFields() {
    static const std::set<std::pair<std::string, std::string>> fields = {
        {"PlayConfig", "AIName"},
        {"PlayImageConfig", "ImageToGo"},
        {"CanShowImage", "SpeakToTalkKey"},
        {"AiLevesConfig", "GoSeeColorUI"},
        {"GoLevelsNumber", "LevesToOther"},
        {"CompelPlayerAi", "tmpOne"},
        {"OptionalPlayerAi", "One"},
        {"OptionalPlayerAi", "Two"},
        {"StopButton", "tmpQ"},
    };
    return fields;
}

const char* const kPayloads[] = {"GoOutSpr",
                                 "GoOutStr",
                                 "tmpBackLinkToUi",
                                 "tmpAddPlayerUI",
                                 "tmpCompelPlayerAi",
                                 "tmpOptionalPlayerAi",
                                 "tmpStopButton",
                                 "DontGo",
                                 "tmpSpecialImageToSpeak"};

template <class I>
Json IntegerSchema() {
    return Json{{"type", "integer"},
                {"minimum", std::numeric_limits<I>::min()},
                {"maximum", std::numeric_limits<I>::max()}};
}

Json FloatVector(int n) {
    return Json{
        {"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", n}, {"maxItems", n}};
}

// The schema of a value of `type`, as the record reader accepts it (JsonFields.cpp); structures
// are referred to by name and collected in `defs`.
Json ValueSchema(const TypeInfo& type, std::map<std::string, const TypeInfo*>& defs) {
    switch (type.kind) {
        case TypeKind::Bool:
            return Json{{"type", Json::array({"boolean", "integer"})}};
        case TypeKind::Int32:
            return IntegerSchema<int32_t>();
        case TypeKind::Int64:
            return IntegerSchema<int64_t>();
        case TypeKind::UInt32:
            return IntegerSchema<uint32_t>();
        case TypeKind::UInt64:
            return Json{{"type", "integer"}, {"minimum", 0}};
        case TypeKind::Float:
        case TypeKind::Double:
            return Json{{"type", "number"}};
        case TypeKind::String:
            return Json{{"type", Json::array({"string", "null"})}};
        case TypeKind::Vector2:
            return FloatVector(2);
        case TypeKind::Vector3:
            return FloatVector(3);
        case TypeKind::Color:
            return Json{{"type", Json::array({"string", "array", "object"})}};
        case TypeKind::Enum: {
            Json names = Json::array(), numbers = Json::array();
            for (const Engine::EnumMember& m : type.members) {
                names.push_back(m.name);
                numbers.push_back(m.value);
            }
            return Json{{"description", "a member of " + type.name + ", by name or number"},
                        {"enum", [&] {
                             Json all = names;
                             for (auto& n : numbers)
                                 all.push_back(n);
                             return all;
                         }()}};
        }
        case TypeKind::List:
            return Json{{"type", "array"}, {"items", ValueSchema(*type.element, defs)}};
        case TypeKind::Map:
            return Json{{"type", "object"},
                        {"additionalProperties", ValueSchema(*type.element, defs)}};
        case TypeKind::ObjectRef:
        case TypeKind::ComponentRef:
            return Json{{"description", "a scene object reference; not read from story files"}};
        case TypeKind::Struct: {
            std::string name = RecordSchema::TypeName(type);
            defs.emplace(name, &type);
            return Json{{"$ref", "#/$defs/" + name}};
        }
    }
    return Json::object();
}

Json StructSchema(const TypeInfo& type, std::map<std::string, const TypeInfo*>& defs, bool isRoot) {
    Json properties = Json::object();
    Json required = Json::array();
    if (isRoot) properties["$schema"] = Json{{"type", "string"}};
    for (const Engine::FieldInfo* f : type.AllFields()) {
        properties[f->name] = ValueSchema(*f->type, defs);
        if (RecordSchema::Required(type, f->name)) required.push_back(f->name);
    }
    Json schema = Json{{"type", "object"}, {"properties", properties}};
    if (!required.empty()) schema["required"] = required;
    schema["additionalProperties"] = false;
    if (&type == &Engine::TypeOf<SpeakAiAndPlayer>()) {
        // A node must carry the payload of its kind.
        const TypeInfo& kinds = Engine::TypeOf<OutSpeakToEve>();
        Json rules = Json::array();
        for (const Engine::EnumMember& m : kinds.members) {
            std::optional<std::string> payload = RecordSchema::PayloadOfKind(int(m.value));
            if (!payload) continue;
            rules.push_back(
                Json{{"if",
                      {{"properties", {{"tmpEve", {{"enum", Json::array({m.name, m.value})}}}}},
                       {"required", Json::array({"tmpEve"})}}},
                     {"then", {{"required", Json::array({*payload})}}}});
        }
        schema["allOf"] = rules;
    }
    return schema;
}

}  // namespace

const std::vector<RecordSchema::Kind>& RecordSchema::Kinds() {
    static const std::vector<Kind> kinds = {
        {"PlayConfig", &Engine::TypeOf<PlayConfig>(), "Config/Player_0.json"},
        {"LoadConfig", &Engine::TypeOf<LoadConfig>(), "Config/Load_0.json"},
        {"LevelConfig", &Engine::TypeOf<LevelConfig>(), "Config/AiShowLook/PlayerShow_<n>.json"},
        {"PlayImageConfig", &Engine::TypeOf<PlayImageConfig>(),
         "Config/ImageConfig/ConfigToImage_<n>.json"},
        {"PlayerNumberConfig", &Engine::TypeOf<PlayerNumberConfig>(),
         "Config/AllAi/PlayerAi_<id>.json"},
    };
    return kinds;
}

std::string RecordSchema::TypeName(const TypeInfo& type) {
    auto it = StructNames().find(&type);
    return it == StructNames().end() ? std::string{} : it->second;
}

bool RecordSchema::Required(const TypeInfo& owner, const std::string& field) {
    if (&owner == &Engine::TypeOf<SpeakAiAndPlayer>() && IsPayload(field)) return false;
    return !OptionalFields().count({TypeName(owner), field});
}

std::optional<std::string> RecordSchema::PayloadOfKind(int kind) {
    if (kind < 0 || kind > 8 || kind == 6) return std::nullopt;
    return std::string(kPayloads[kind]);
}

bool RecordSchema::IsPayload(const std::string& field) {
    for (const char* p : kPayloads)
        if (field == p) return true;
    return false;
}

std::string RecordSchema::FileName(const Kind& kind) {
    return kind.name + ".schema.json";
}

Json RecordSchema::Generate(const Kind& kind) {
    std::map<std::string, const TypeInfo*> defs;
    Json root = Json{{"$schema", "https://json-schema.org/draft/2020-12/schema"},
                     {"$id", FileName(kind)},
                     {"title", kind.name},
                     {"description", "Story record " + kind.name + " (" + kind.files +
                                         "). Written from the record's field table by "
                                         "`orin-chat content schema`; do not edit by hand."}};
    Json body = StructSchema(*kind.type, defs, true);
    for (auto it = body.begin(); it != body.end(); ++it)
        root[it.key()] = it.value();
    // Nested structures, each once; generating one may name further ones.
    Json defsJson = Json::object();
    std::set<std::string> done;
    for (bool more = true; more;) {
        more = false;
        for (auto [name, type] : std::map<std::string, const TypeInfo*>(defs)) {
            if (!done.insert(name).second) continue;
            defsJson[name] = StructSchema(*type, defs, false);
            more = true;
        }
    }
    if (!defsJson.empty()) {
        // In name order, so the file does not depend on the order the walk found them.
        Json sorted = Json::object();
        for (const std::string& name : done)
            sorted[name] = defsJson[name];
        root["$defs"] = sorted;
    }
    return root;
}

std::string RecordSchema::Text(const Kind& kind) {
    return Generate(kind).dump(2) + "\n";
}

int RunWriteSchemas(const std::string& outDir, std::ostream& out) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    int failures = 0;
    for (const RecordSchema::Kind& kind : RecordSchema::Kinds()) {
        std::string file = (std::filesystem::path(outDir) / RecordSchema::FileName(kind)).string();
        std::string error;
        if (Engine::OutputFile::WriteReplacing(file, RecordSchema::Text(kind), error)) {
            out << "wrote " << file << "\n";
        } else {
            out << "error: " << file << ": " << error << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
