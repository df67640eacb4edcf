// Typed persistent storage: an ordered list of strings kept in a save file, one command a run.
//
//   sample_storage --save PATH KEY add TEXT      append TEXT
//   sample_storage --save PATH KEY first TEXT    put TEXT in front
//   sample_storage --save PATH KEY remove INDEX  remove the element at INDEX (from 0)
//   sample_storage --save PATH KEY move INDEX TO move it in front of the element now at TO
//   sample_storage --save PATH KEY switch I J    exchange two elements
//   sample_storage --save PATH KEY list          print the elements, one a line, in order
//   sample_storage --save PATH KEY clear         delete the list and all of its keys
//
// A bad index is one line on standard error and exit code 1; a wrong command line exits 2.
#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "OrinBasic/Common/PlatformStorage.h"
#include "OrinBasic/Common/SLinkList.h"
#include "OrinBasic/Common/SString.h"
#include "engine/storage/SqliteKeyValueStore.h"

using OrinBasic::Common::PlatformStorage;
using OrinBasic::Common::SLinkList;
using OrinBasic::Common::SString;

namespace {

int Usage() {
    std::cerr << "usage: sample_storage --save PATH KEY add TEXT | first TEXT | remove INDEX |"
                 " move INDEX TO | switch I J | list | clear\n";
    return 2;
}

// Reads the decimal index `text` of an element; false, with the line on stderr, when there is none.
bool Index(const std::string& text, int32_t count, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, out);
    if (ec == std::errc() && at == end && out >= 0 && out < count) return true;
    std::cerr << "sample_storage: bad index '" << text << "': "
              << (count == 0 ? std::string("the list is empty")
                             : "the list has " + std::to_string(count) +
                                   " elements (indexes 0 to " + std::to_string(count - 1) + ")")
              << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 4 || args[0] != "--save") return Usage();
    const std::string& command = args[3];
    const size_t operands = args.size() - 4;
    const bool oneText = command == "add" || command == "first" || command == "remove";
    const bool two = command == "move" || command == "switch";
    const bool none = command == "list" || command == "clear";
    if (!(oneText && operands == 1) && !(two && operands == 2) && !(none && operands == 0))
        return Usage();

    auto file = Engine::SqliteKeyValueStore::Open(args[1]);
    if (!file) return 1;  // the reason is logged
    PlatformStorage storage(*file);
    SLinkList<SString> list;
    list.Init(&storage, args[2]);
    const std::vector<SString*> elements = list.ToList();

    int32_t i = 0, j = 0;
    if (command == "add") {
        list.AddLast()->SetValue(args[4]);
    } else if (command == "first") {
        list.AddFirst()->SetValue(args[4]);
    } else if (command == "remove") {
        if (!Index(args[4], list.Count(), i)) return 1;
        list.Remove(elements[static_cast<size_t>(i)]);
    } else if (command == "move") {
        if (!Index(args[4], list.Count(), i) || !Index(args[5], list.Count(), j)) return 1;
        list.MoveTo(elements[static_cast<size_t>(i)], j);
    } else if (command == "switch") {
        if (!Index(args[4], list.Count(), i) || !Index(args[5], list.Count(), j)) return 1;
        list.Switch(elements[static_cast<size_t>(i)], elements[static_cast<size_t>(j)]);
    } else if (command == "list") {
        for (SString* element : elements)
            std::cout << element->Value() << "\n";
    } else {
        list.Delete();
    }
    storage.Save();
    return 0;
}
