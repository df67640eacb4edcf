#pragma once
// Keeps a long transcript light: bubbles that have settled (their timeline is over) and lie well
// above the transcript's viewport leave the column and stay as data. Each leaves a bare row in
// its place (its root object with only its rect, as high as the bubble), so the column's layout,
// which shares its slack among all rows, places everything below exactly as before. When the player
// scrolls back towards them they are instanced again, newest first, in the state their timeline
// left them. A conversation of thousands of messages then holds whole bubbles only for the few
// screens around what is in view.
//
// A saved transcript rebuilt when the screen starts makes its older rows data from the start: a
// message or reply rebuilt with kDataRowReplies saved replies still after it gets a bare row as
// high as its bubble would be, and the trace lines, delays and random draws of the bubble's
// timeline run without the bubble. It comes into view as the bubble once that timeline is over.
//
// Only the oldest bubbles go, in order, and never the newest `kKeepNewest` rows: the reply panel
// and the hand-over refer to those. Releasing and showing again write no trace line, log line or
// save value and draw no random number, so a run is the same with or without the window.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}
class UI_SpeakToPlay;

class TranscriptWindow {
public:
    // Rows at the end of the column that always stay instanced.
    static constexpr size_t kKeepNewest = 8;
    // A settled row goes once its foot is this many viewport heights above the viewport's top
    // edge; released rows come back once their foot is less than kShowScreens above it.
    static constexpr float kReleaseScreens = 2.0f;
    static constexpr float kShowScreens = 1.0f;

    // Releases what has gone far out of view and brings back what scrolls towards the view.
    // Called once a frame by the screen, on the layout of the frame before.
    void Update(UI_SpeakToPlay& screen);
    // The text size changed: every instanced text row takes the height its text needs now, and
    // the column grows or shrinks by the difference (released rows are measured again when they
    // come back).
    void Reflow(UI_SpeakToPlay& screen);
    // Forgets the released rows (the screen starts a new transcript).
    void Clear();
    // Rows kept as data.
    size_t released() const { return released_.size(); }
    // Their height in all.
    float releasedHeight() const { return releasedHeight_; }
    // Off: nothing is released any more and a rebuild makes no data rows (rows already released
    // still come back).
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Saved replies after a rebuilt row for it to start as data: they fill more than the screens
    // the window keeps instanced.
    static constexpr size_t kDataRowReplies = 20;
    static constexpr size_t kNotRebuilding = std::numeric_limits<size_t>::max();
    // While the screen rebuilds its saved transcript: the saved replies that come after the one
    // being rebuilt; kNotRebuilding otherwise.
    void SetRebuildLeft(size_t left) { rebuildLeft_ = left; }
    // A row rebuilt now starts as data: far enough from the end of the rebuild, the window on,
    // and every row before it in the column data too (released rows are the column's first).
    bool TakesDataRow(const UI_SpeakToPlay& screen) const;
    // A rebuilt message of the character (`player` false) or reply of the player, bubble number
    // `n`, as data (see above); named and measured as its bubble would be, it grows the column
    // by its height.
    void AddDataRow(UI_SpeakToPlay& screen, bool player, int n, int chapter, int section, int node,
                    const std::string& text);

private:
    enum class Kind : unsigned char { Text, Picture, Special, Friend, Player, ReplayMark };
    // What a released row needs to come back as it was.
    struct Row {
        Kind kind = Kind::Text;
        int n = 0, chapter = 0, section = 0, node = 0, imageId = 0;
        float height = 0;
        std::string name;                       // the object's name ("UIToAi_7_3")
        std::string text;                       // the message, or the picture's path
        std::string picture;                    // the large picture of a special picture
        Engine::Ref<Engine::GameObject> stand;  // the bare row ("ReleasedRow") in its place
        double settledAt = 0;  // game time from which it may come back (a data row's timeline)
    };

    // The rows' geometry as of a frame: the column's row count and rect, the viewport's rect.
    struct Layout {
        size_t rows = 0;
        uint64_t column = 0, viewport = 0;
        bool operator==(const Layout&) const = default;
    };

    // The row's timeline has run to its end (a replay line has none).
    static bool Settled(const Engine::GameObject* object);
    bool Snapshot(const Engine::GameObject* object, Row& row) const;
    // Gives a text row the height its text needs at the current text size; returns by how much
    // it grew (0 for other rows).
    static float Remeasure(UI_SpeakToPlay& screen, Engine::GameObject* object);
    Engine::GameObject* Show(UI_SpeakToPlay& screen, Engine::GameObject* column, const Row& row);
    // Leaves only `object`'s rect (its children and other components go): the bare row.
    static void StripToRow(Engine::GameObject* object);

    // A bubble of the template at `path` kept under an inactive object of the screen, never
    // started: what data rows are measured on.
    Engine::GameObject* Prototype(UI_SpeakToPlay& screen, const char* path);

    std::vector<Row> released_;
    size_t rebuildLeft_ = kNotRebuilding;
    Engine::Ref<Engine::GameObject> prototypes_;
    float releasedHeight_ = 0;
    Layout layout_;
    // The oldest instanced row was not settled yet at the last look.
    bool waiting_ = false;
    bool enabled_ = true;
};
