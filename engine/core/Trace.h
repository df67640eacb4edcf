#pragma once
// The automation trace: one JSON object per line, each with `t` (seconds since start on the game
// clock) and `ev` (the kind). Tests and tools watch the game through it, so the kinds and their
// members are stable:
//   {"t":0.5,"ev":"log","level":"info","text":"..."}
//   {"t":0,"ev":"save","key":"AiNumber","kind":"int","value":4}
// Anyone may emit; nothing is written until a file (or a test listener) is attached.
//
// Threads. Game time belongs to the main thread's world, so only the main thread stamps and
// writes lines: the thread that opens the trace or adds a listener is taken as the main thread.
// A line emitted on any other thread (an engine log line from a worker, the debug log's writer)
// is queued as it is and written by the main thread at its next trace line, its next frame
// (World::Step flushes) or Close, stamped with the game time then. Listeners therefore always
// run on the main thread.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class Trace {
public:
    // Starts writing to `path` (truncating it). Returns false and logs when it cannot be opened.
    static bool Open(const std::string& path);
    // Writes what other threads queued, then closes the file. Every write is checked: after a
    // failed one (a full disk) the file is closed with one log line and nothing more is written
    // to it. Close returns false when a write or the close itself failed since Open.
    static bool Close();
    // Whether anything is attached; cheap enough to ask before building a line's fields.
    static bool Enabled();
    // Whether a line of `kind` would be written anywhere: to the file, or to a listener that
    // takes that kind.
    static bool Enabled(std::string_view kind);
    // On the main thread: writes the lines other threads queued, stamped with the game time now.
    // Elsewhere: nothing.
    static void FlushPending();

    // Writes {"t":<game time>,"ev":<kind>, ...fields}. `fields` must be an object (or null).
    static void Emit(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

    // One member's value as a call writes it: a number, a truth value or a text is only looked
    // at (a text is viewed, not copied: it must outlive the Emit call, as the call's own
    // temporaries do); anything else (arrays, objects, maps) is held as JSON.
    class Value {
    public:
        enum class Type { Null, Bool, Int, Unsigned, Float, Text, Json };

        Value() = default;
        template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, Value>)
            Value(T&& v) {  // NOLINT: converts like the JSON value it stands for
            using D = std::remove_cvref_t<T>;
            if constexpr (std::is_same_v<D, nlohmann::json>) {
                type_ = Type::Json;
                json_ = std::forward<T>(v);
            } else if constexpr (std::is_same_v<D, bool>) {
                type_ = Type::Bool;
                bool_ = v;
            } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
                type_ = Type::Int;
                int_ = static_cast<int64_t>(v);
            } else if constexpr (std::is_integral_v<D>) {
                type_ = Type::Unsigned;
                unsigned_ = static_cast<uint64_t>(v);
            } else if constexpr (std::is_floating_point_v<D>) {
                type_ = Type::Float;
                float_ = static_cast<double>(v);
            } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
                type_ = Type::Text;
                text_ = std::string_view(v);
            } else {
                type_ = Type::Json;
                json_ = nlohmann::json(std::forward<T>(v));
            }
        }
        // A braced list, as JSON reads it: `{"image", {320, 480}}`.
        Value(nlohmann::json::initializer_list_t list) : type_(Type::Json), json_(list) {}

        Type type() const { return type_; }
        // Only meaningful for the matching type.
        bool boolValue() const { return bool_; }
        int64_t intValue() const { return int_; }
        uint64_t unsignedValue() const { return unsigned_; }
        double floatValue() const { return float_; }
        std::string_view text() const { return text_; }
        const nlohmann::json& jsonValue() const { return json_; }
        // The value as JSON; a held JSON value is moved out.
        nlohmann::json TakeJson() const;

    private:
        Type type_ = Type::Null;
        bool bool_ = false;
        int64_t int_ = 0;
        uint64_t unsigned_ = 0;
        double float_ = 0;
        std::string_view text_;
        // Moved out when the line becomes a JSON object.
        mutable nlohmann::json json_;
    };

    // One member of a line as a call writes it: `Trace::Emit("save", {{"key", key}, {"value",
    // 4}})` comes here rather than building a JSON object first, so a line that nothing takes
    // costs nothing, and one that only listeners take is read where it stands. The first of two
    // equal names wins.
    struct Field {
        std::string_view name;
        Value value;
    };
    static void Emit(std::string_view kind, std::initializer_list<Field> fields);

    // A line as listeners receive it, valid while the listener runs. Its members are read where
    // the emitting call wrote them; the whole line as a JSON object (what the file gets) is built
    // the first time a listener asks for it, and a listener that takes `const nlohmann::json&`
    // asks for it. Accessors read a member of another type, or an absent one, as empty, 0 or
    // false; `t` and `ev` read the stamp and the kind unless a member of that name stands in.
    class Line {
    public:
        Line(double time, std::string_view kind, std::initializer_list<Field> fields);
        // `object` is the line's members as a JSON object; the stamp and kind are added to it.
        Line(double time, std::string_view kind, nlohmann::json& object);
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;

        std::string_view Text(std::string_view name) const;
        int Int(std::string_view name) const;
        bool Bool(std::string_view name) const;
        // The member when it is a JSON array, else null.
        const nlohmann::json* Array(std::string_view name) const;

        const nlohmann::json& json() const;
        operator const nlohmann::json&() const { return json(); }  // NOLINT

    private:
        struct Found {
            const Value* value = nullptr;
            const nlohmann::json* json = nullptr;
        };
        Found Find(std::string_view name) const;

        double time_;
        std::string_view kind_;
        std::initializer_list<Field> fields_;
        // The JSON object given, or the one built from the fields; complete once `complete_`.
        mutable nlohmann::json* object_ = nullptr;
        mutable nlohmann::json built_;
        mutable bool complete_ = false;
    };

    // In-process observers (tests, the autoplay driver); the id is for RemoveListener. A
    // listener given `kinds` receives only lines of those kinds; without, it receives every line.
    // A listener may add or remove listeners while it runs: one removed is not called again, not
    // even for the line being handed out; one added receives the lines after that one.
    using Listener = std::function<void(const Line& line)>;
    static int AddListener(Listener listener, std::vector<std::string> kinds = {});
    static void RemoveListener(int id);
};

}  // namespace Engine
