// Automation scripts: any bytes given to the parser are parsed or refused with a message, never
// more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OrinChat::Script script;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    OrinChat::ScriptParser::Parse(text, "fuzz", script, error);
    return 0;
}
