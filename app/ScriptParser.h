#pragma once
// The automation script of `orin-chat --headless --script FILE`: one command per line, words
// separated by blanks, `#` starts a comment (outside double quotes), a word in double quotes may
// hold blanks (`\"` and `\\` inside them). The whole script is parsed before the run starts, so a
// line that does not parse stops it before anything happens. A script is a regular file or
// standard input of at most kMaxBytes; it is parsed as it is read, one line held at a time.
//
//   wait S                              advance the game by S seconds
//   until EV [FIELD=VALUE ...] [within S]
//                                       advance until a trace line of kind EV with those members is
//                                       written (default bound: 600 game seconds)
//   open ID                             tap the hub's messages-list item of character ID
//   tab messages|friends|nearby         tap that tab button of the hub
//   back                                tap the front conversation's back button
//   choose 0|1                          tap that choice on the front conversation's reply panel
//   tap NAME                            tap the front-most visible, interactable object NAME
//   drag X1 Y1 X2 Y2 [S]                drag in canvas units over S seconds (default 0.2)
//   key NAME [down|up]                  press or release a key (both: pressed in one frame,
//                                       released in the next); NAME as ParseKeyName reads it
//   ad complete|no_reward|error|no_result
//                                       how the next video ends
//   screenshot PATH                     write the last frame as a PNG
//   quit                                end the run
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ads/AdOutcome.h"
#include "engine/core/Math.h"
#include "engine/ui/KeyCode.h"

namespace OrinChat {

enum class ScriptCommand {
    Wait,
    Until,
    Open,
    Tab,
    Back,
    Choose,
    Tap,
    Drag,
    Key,
    Ad,
    Screenshot,
    Quit
};

enum class KeyMotion { Both, Down, Up };

struct ScriptStep {
    ScriptCommand command = ScriptCommand::Wait;
    int line = 0;      // 1-based line of the script
    std::string text;  // the command as written, without its comment, for messages
    // wait: the time to advance; until: the bound; drag: the duration.
    double seconds = 0;
    // until: the event kind; tap: the object's name; screenshot: the file.
    std::string name;
    // until: the members the line must have, in script order.
    std::vector<std::pair<std::string, std::string>> fields;
    // open: the character id; tab: 0 messages, 1 friends, 2 nearby; choose: the choice.
    int number = 0;
    // drag: from and to, in canvas units (y up, (0, 0) the lower-left corner).
    Engine::Vector2 from, to;
    // key: the key, and whether it goes down, up or both.
    Engine::KeyCode key = Engine::KeyCode::None;
    KeyMotion motion = KeyMotion::Both;
    // ad: the outcome of the next video.
    Engine::AdOutcome outcome = Engine::AdOutcome::Complete;
};

struct Script {
    // How messages name the script: its path, or "standard input".
    std::string source;
    std::vector<ScriptStep> steps;
};

class ScriptParser {
public:
    static constexpr double kDefaultUntilSeconds = 600;
    static constexpr double kDefaultDragSeconds = 0.2;
    // Longer times are refused as typing mistakes (about 116 days of game time).
    static constexpr double kMaxSeconds = 1e7;
    static constexpr const char* kStandardInput = "-";
    // A larger script is refused: far more than any playthrough needs, and the steps of every
    // line are held for the run.
    static constexpr size_t kMaxBytes = 2 * 1024 * 1024;

    // Parses `text`; on the first line that does not parse returns false with `error` naming the
    // script, the line (cut when long) and what is wrong.
    static bool Parse(std::string_view text, const std::string& source, Script& out,
                      std::string& error);
    // Reads the regular file at `path` ("-": `standardInput`) and parses it; false with one line
    // in `error` for a file that is missing, not a regular file (a folder, a FIFO, a device) or
    // larger than kMaxBytes.
    static bool Load(const std::string& path, std::istream& standardInput, Script& out,
                     std::string& error);
};

}  // namespace OrinChat
