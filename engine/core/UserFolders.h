#pragma once
// The user's data folder of the game, by the XDG base directory rules: $XDG_DATA_HOME/orin-chat
// when XDG_DATA_HOME is an absolute path (a relative or empty one is ignored, as the rules say),
// else ~/.local/share/orin-chat, with the home folder from $HOME when that is absolute, else from
// the password database. The save file and the debug log live there by default.
#include <string>

namespace Engine {

class UserFolders {
public:
    // "" when no home folder is known.
    static std::string DataDir();
};

}  // namespace Engine
