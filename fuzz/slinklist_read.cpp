// SLinkList reading a stored chain that anyone could have written: links that loop, skip, point
// outside the list or at nothing, a wrong element count. The input is the store: its first line
// is L_MaxId, every further line "KEY VALUE" a string value. Reading must end, and the list must
// stay usable: adding, moving and removing elements, and reading it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "OrinBasic/Common/PlatformStorage.h"
#include "OrinBasic/Common/SLinkList.h"
#include "OrinBasic/Common/SString.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"

using OrinBasic::Common::PlatformStorage;
using OrinBasic::Common::SLinkList;
using OrinBasic::Common::SString;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::Log::SetStderrEnabled(false);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    Engine::MemoryKeyValueStore store;
    bool first = true;
    while (!input.empty()) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (first) {
            first = false;
            store.SetInt("L_MaxId", std::atoi(std::string(line).c_str()));
            continue;
        }
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        store.SetString(std::string(line.substr(0, space)), std::string(line.substr(space + 1)));
    }
    PlatformStorage storage(store);
    SLinkList<SString> list;
    list.Init(&storage, "L");
    const int32_t read = list.Count();
    if (read < 0) std::abort();
    if (read > 0) {
        list.MoveTo(list.ToList().back(), 0);
        list.Switch(list.ToList().front(), list.ToList().back());
        list.Remove(list.ToList()[static_cast<size_t>(read) / 2]);
    }
    list.AddLast()->SetValue("tail");
    list.AddFirst()->SetValue("head");
    SLinkList<SString> again;
    again.Init(&storage, "L");
    list.Delete();
    return 0;
}
