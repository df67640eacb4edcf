#pragma once
// The script commands that need the game's own screens (`open`, `tab`, `back`, `choose`): the game
// provides each as a named action, so the driver knows no screen class. An action either names
// the object the driver then taps (a back button, a choice button: the tap is a real injected
// click, checked like `tap NAME`), or does its work itself, or says what is missing, or says
// what it still waits for (the hub's list is built over the first frames): the driver then asks
// again every frame, for at most kPendingFrames frames, before the step fails with that text.
#include <functional>
#include <map>
#include <string>

namespace Engine {
class GameObject;
}

namespace OrinChat {

struct ScriptHookResult {
    // Set: the step cannot be done; what is missing ("no conversation is in front").
    std::string missing;
    // Set: the object to tap. Null with `missing` empty: the action did its work.
    Engine::GameObject* tap = nullptr;
    // With `missing`: not yet; ask again on the next frame.
    bool pending = false;

    // How many frames a pending action is asked again (two seconds at 60 frames per second).
    static constexpr int kPendingFrames = 120;

    static ScriptHookResult Done() { return {}; }
    static ScriptHookResult Tap(Engine::GameObject* object) { return {{}, object}; }
    static ScriptHookResult Missing(std::string what) { return {std::move(what), nullptr}; }
    static ScriptHookResult Pending(std::string what) { return {std::move(what), nullptr, true}; }
};

class ScriptHooks {
public:
    static constexpr const char* kOpen = "open";      // argument: the character id
    static constexpr const char* kTab = "tab";        // argument: 0 messages, 1 friends, 2 nearby
    static constexpr const char* kBack = "back";      // argument: none (0)
    static constexpr const char* kChoose = "choose";  // argument: the choice, 0 or 1

    using Hook = std::function<ScriptHookResult(int argument)>;

    void Set(const std::string& name, Hook hook) { hooks_[name] = std::move(hook); }
    bool Has(const std::string& name) const { return hooks_.count(name) != 0; }
    // An action nobody provided is missing: "not available in this run".
    ScriptHookResult Call(const std::string& name, int argument) const {
        auto it = hooks_.find(name);
        if (it == hooks_.end() || !it->second)
            return ScriptHookResult::Missing("not available in this run");
        return it->second(argument);
    }

private:
    std::map<std::string, Hook> hooks_;
};

}  // namespace OrinChat
