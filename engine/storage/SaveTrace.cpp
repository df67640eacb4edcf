/*
 * Turns each store operation into one "save" trace event. Every function asks first whether that
 * trace is enabled, so a disabled trace costs no float formatting or field building.
 */
#include "engine/storage/SaveTrace.h"

#include <charconv>

#include "engine/core/Trace.h"
#include "engine/storage/KeyValueStore.h"

namespace Engine {

void SaveTrace::SetInt(const std::string& key, int value) {
    if (!Trace::Enabled("save")) return;
    Trace::Emit("save", {{"key", key}, {"kind", "int"}, {"value", value}});
}

void SaveTrace::SetFloat(const std::string& key, float value) {
    if (!Trace::Enabled("save")) return;
    std::string text = FormatFloat(value);
    // Parsing the shortest text as a double gives 0.1 for 0.1f, where a plain widening would give
    // about 0.100000001. The initial value stands if the parse fails.
    double shortest = value;
    std::from_chars(text.data(), text.data() + text.size(), shortest);
    Trace::Emit("save", {{"key", key}, {"kind", "float"}, {"value", shortest}});
}

void SaveTrace::SetString(const std::string& key, const std::string& value) {
    if (!Trace::Enabled("save")) return;
    Trace::Emit("save", {{"key", key}, {"kind", "string"}, {"value", value}});
}

void SaveTrace::DeleteKey(const std::string& key) {
    if (!Trace::Enabled("save")) return;
    Trace::Emit("save", {{"key", key}, {"kind", "delete"}});
}

void SaveTrace::DeleteAll() {
    if (!Trace::Enabled("save")) return;
    Trace::Emit("save", {{"kind", "delete_all"}});
}

void SaveTrace::Rollback() {
    if (!Trace::Enabled("save")) return;
    Trace::Emit("save", {{"kind", "rollback"}});
}

}  // namespace Engine
