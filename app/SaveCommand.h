#pragma once
// `orin-chat save` reads and edits a save file (--save PATH on each; default the game's own):
//   save dump             every key, sorted, one per line: key<TAB>int|float|string<TAB>value
//   save get KEY          the value of KEY
//   save set KEY KIND V   stores V as KIND (int, float, string); V is checked against KIND
//   save reset            deletes every key
// In what dump and get print, a backslash, tab, line feed or carriage return inside a key or
// value is written \\, \t, \n, \r, so that every entry stays one line. A missing save file is
// one line and exit code 1 (dump, get and reset create nothing; set creates the file, as the game
// would); so is a file that is not a save file, which is left unchanged. A value that does not
// fit its kind is exit code 2.
#include <string>

#include "app/Command.h"

namespace OrinChat {

class SaveCommand final : public Command {
public:
    CLI::App* Register(CLI::App& root) override;
    int Run(std::ostream& out, std::ostream& err) override;

    // The dump and get form of a key or value.
    static std::string Escape(const std::string& text);

private:
    int Dump(std::ostream& out, std::ostream& err);
    int Get(std::ostream& out, std::ostream& err);
    int Set(std::ostream& err);
    int Reset(std::ostream& err);
    // The file the subcommands work on; "" (and a line on `err`) when there is none.
    std::string ResolvePath(std::ostream& err) const;

    CLI::App* dump_ = nullptr;
    CLI::App* get_ = nullptr;
    CLI::App* set_ = nullptr;
    CLI::App* reset_ = nullptr;
    std::string path_;
    std::string key_;
    std::string kind_;
    std::string value_;
};

}  // namespace OrinChat
