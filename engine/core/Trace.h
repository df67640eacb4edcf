#pragma once
// The automation trace: one JSON object per line, each with `t` (seconds since start on the game
// clock) and `ev` (the kind). Tests and tools watch the game through it, so the kinds and their
// members are stable:
//   {"t":0.5,"ev":"log","level":"info","text":"..."}
//   {"t":0,"ev":"save","key":"AiNumber","kind":"int","value":4}
// Anyone may emit; nothing is written until a file (or a test listener) is attached.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class Trace {
public:
    // Starts writing to `path` (truncating it). Returns false and logs when it cannot be opened.
    static bool Open(const std::string& path);
    // Every write is checked: after a failed one (a full disk) the file is closed with one log
    // line and nothing more is written to it. Close returns false when a write or the close
    // itself failed since Open.
    static bool Close();
    static bool Enabled();

    // Writes {"t":<game time>,"ev":<kind>, ...fields}. `fields` must be an object (or null).
    static void Emit(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

    // In-process observers (tests); the id is for RemoveListener.
    using Listener = std::function<void(const nlohmann::json& line)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace Engine
