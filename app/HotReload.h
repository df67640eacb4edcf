#pragma once
// Hot reload of the story content in a window run: once a second of real time (the world's
// clock) the record files under <content>/Config are checked for a changed modification time
// or size. A changed script of a character whose conversation is open is loaded again and the
// conversation rebuilt from the save, as at a restart; the other records are loaded again on
// their next use.
//
// A saved position whose node no longer exists in the changed script falls back to the nearest
// earlier node of that chapter, with one log line naming the character and both positions. The
// save is not written for that: the rebuilt screen starts from the corrected position, and only
// when the player replies in that conversation is the corrected reply list written (the reply
// is then added to it as usual).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

struct PlayerNumberConfig;

namespace OrinChat {

class App;

class HotReload : public Engine::Component {
public:
    static constexpr double kPollSeconds = 1.0;

    std::string_view TypeName() const override { return "HotReload"; }

    // Adds the startup step that puts a HotReload into the scene of a window run (not headless).
    static void Install(App& app);

    // The position string to rebuild from when `saved` (chapter|entries) names nodes that
    // `script` no longer has: the entries up to the first missing one, then a jump entry to the
    // nearest earlier node of the chapter. nullopt when every entry still exists or the string
    // does not read as a position. `from`/`to` get the missing and the fallback node.
    struct Fallback {
        std::string position;  // what the screen rebuilds from
        std::string replies;   // the reply list written when the player replies
        int chapter = 0;
        std::pair<int, int> from;  // (section, node) that no longer exists
        std::pair<int, int> to;    // the nearest earlier node
    };
    static std::optional<Fallback> FallBack(const PlayerNumberConfig& script,
                                            const std::string& saved);

    // Checks the files now (the frame poll calls this once a second).
    void Poll();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Stamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
    std::map<std::string, Stamp> Scan() const;
    // The character of a script file ("AllAi/PlayerAi_3.json" gives 3); nullopt for other
    // records, and for a number too large for an id (one log line).
    static std::optional<int> ScriptCharacter(const std::string& file);
    void Reload(int character);

    std::map<std::string, Stamp> stamps_;
    double lastPoll_ = 0;
    // Scripts replaced by a reload: kept alive for what still points into them this frame.
    std::vector<std::shared_ptr<const PlayerNumberConfig>> retired_;
    // Corrected reply lists to write when the player next replies, by character.
    std::map<int, std::pair<int, std::string>> pendingReplies_;
    int traceId_ = 0;
};

}  // namespace OrinChat
