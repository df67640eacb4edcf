/*
 * Swaps a transcript's bubbles for bare rows and back, and sizes text rows again when the text
 * size changes. Entry k of released_ belongs to child k of the column, oldest first, and the
 * instanced bubbles follow. Update turns a bubble into data with Snapshot, then StripToRow, and
 * back with Show, then Remeasure; AddDataRow appends a row that never had a bubble, once
 * TakesDataRow has agreed. A release leaves the screen's tmpFatherHig alone because the bare row
 * keeps the bubble's height; an added row or a changed text height is added to it and passed to
 * CanSeeGOVoidSpeact.
 */
#include "game/conversation/TranscriptWindow.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/Tweens.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/RestoredReplyRow.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/conversation/UI_ToAi.h"
#include "game/conversation/UI_ToAiHaoYou.h"
#include "game/conversation/UI_ToAiTuPian.h"
#include "game/conversation/UI_ToAiTuPianTe.h"
#include "game/conversation/UI_ToPlayer.h"
#include "game/core/Define.h"
#include "game/core/InstantDelivery.h"

namespace {

constexpr const char* kStandName = "ReleasedRow";
constexpr const char* kPrototypesName = "RowPrototypes";
// A bubble's timeline ends a second after it shows (its shake lasts as long).
constexpr float kSettleSeconds = 1.0f;

// The last part of a template path: the name of the template's root object.
std::string_view PathName(std::string_view path) {
    // A path without a slash is its own name: "a/b" gives "b", and "b" gives "b".
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
// A replay line is recognised by this name, not by a bubble component, in both Snapshot and
// Settled. Show restores the name, so a line that came back can be released again.
constexpr const char* kReplayMarkName = "ReplayMark";

// Works for the four kinds of character bubble, which share these field names. The player's bubble
// keeps only a chapter, under another spelling, and is read and written separately.
template <class B>
void ReadPosition(const B& b, int& chapter, int& section, int& node) {
    chapter = b.tmpLeves;
    section = b.tmpLevesGoGuanka;
    node = b.tmpLevesGoDuiYingHuiFu;
}

// The avatar and the back pointer come from the screen at the time of showing, so a Row need not
// carry them. Without a loaded script the avatar path is empty.
template <class B>
void WritePosition(B& b, UI_SpeakToPlay& screen, int chapter, int section, int node) {
    b.tmpLeves = chapter;
    b.tmpLevesGoGuanka = section;
    b.tmpLevesGoDuiYingHuiFu = node;
    b.ToSpeakHands = screen.tmpAllData ? screen.tmpAllData->tmpAiHandSpr : std::string();
    b.tmpMeSpeakToPlay = &screen;
}

// The picture path an image shows, "" without one.
std::string PictureOf(const Engine::Ref<Engine::Image>& image) {
    return image ? image->sprite() : std::string();
}

void ShowPicture(const Engine::Ref<Engine::Image>& image, const std::string& path) {
    if (!image) return;
    image->SetSprite(path);
    image->SetNativeSize();
}

}  // namespace

// A stand that is already gone reads as null from its Ref and is passed over. The prototypes and
// the screen's tmpFatherHig are left as they are.
void TranscriptWindow::Clear() {
    for (Row& row : released_)
        if (Engine::GameObject* stand = row.stand.Get()) stand->world()->Destroy(stand);
    released_.clear();
    releasedHeight_ = 0;
}

// Tells the kind of a row by the component on its root and copies what Show needs later. False
// means the row is of no known kind; name and height are filled in even then, so the caller must
// drop `row`. Fields a kind lacks keep their defaults: a replay line has n 0, and a reply has
// section and node 0.
bool TranscriptWindow::Snapshot(const Engine::GameObject* object, Row& row) const {
    row.name = object->name();
    row.height = object->rectTransform()->rect().height;
    if (const auto* b = object->GetComponent<UI_ToAi>()) {
        row.kind = Kind::Text;
        row.n = b->n;
        row.text = b->ToSpeakOne;
        ReadPosition(*b, row.chapter, row.section, row.node);
        return true;
    }
    if (const auto* b = object->GetComponent<UI_ToPlayer>()) {
        row.kind = Kind::Player;
        row.n = b->n;
        row.chapter = b->tmpLEves;
        row.text = b->ToSpeakOne;
        return true;
    }
    if (const auto* b = object->GetComponent<UI_ToAiTuPian>()) {
        row.kind = Kind::Picture;
        row.n = b->n;
        row.text = PictureOf(b->ToShow);
        ReadPosition(*b, row.chapter, row.section, row.node);
        return true;
    }
    if (const auto* b = object->GetComponent<UI_ToAiTuPianTe>()) {
        row.kind = Kind::Special;
        row.n = b->n;
        row.text = PictureOf(b->ToShow);
        row.picture = b->toBigTe;
        row.imageId = b->ImageID;
        ReadPosition(*b, row.chapter, row.section, row.node);
        return true;
    }
    if (const auto* b = object->GetComponent<UI_ToAiHaoYou>()) {
        row.kind = Kind::Friend;
        row.n = b->n;
        ReadPosition(*b, row.chapter, row.section, row.node);
        return true;
    }
    if (row.name == kReplayMarkName) {
        row.kind = Kind::ReplayMark;
        return true;
    }
    return false;
}

void TranscriptWindow::StripToRow(Engine::GameObject* object) {
    Engine::World* world = object->world();
    // Counted down because removing a child shifts those after it: three children go as 2, 1, 0.
    // The test comes before the decrement takes effect in the body, so the unsigned index ends the
    // loop at 0 instead of wrapping.
    for (size_t k = object->childCount(); k-- > 0;)
        world->DestroyImmediate(object->GetChild(k));
    // The pointers are gathered first so that destroying components cannot disturb the list being
    // walked. The rect is left out, since it is what holds the row's place and height.
    std::vector<Engine::Component*> components;
    for (const auto& c : object->components())
        if (c.get() != object->rectTransform()) components.push_back(c.get());
    for (Engine::Component* c : components)
        world->Destroy(c);
    object->SetName(kStandName);
}

// Builds a bubble again from its data, already in its final state. Instantiate only puts it under
// the column; the caller moves it to its index and removes the bare row. Null means the template
// did not load, and nothing was added to the column.
Engine::GameObject* TranscriptWindow::Show(UI_SpeakToPlay& screen, Engine::GameObject* column,
                                           const Row& row) {
    const char* path = Define::UIToAi;
    switch (row.kind) {
        case Kind::Text:
            path = Define::UIToAi;
            break;
        case Kind::Picture:
            path = Define::UIToAiTuPian;
            break;
        case Kind::Special:
            path = Define::UIToAiTuPianTe;
            break;
        case Kind::Friend:
            path = Define::UIToAiJiaHaoYou;
            break;
        case Kind::Player:
            path = Define::UIToPlayer;
            break;
        case Kind::ReplayMark:
            path = Define::UIReplayMark;
            break;
    }
    Engine::GameObject* object = Engine::Templates::Instantiate(path, column);
    if (!object) {
        Engine::Log::Error(std::string("conversation screen: template '") + path +
                           "' did not load again; an earlier message stays out of view");
        return nullptr;
    }
    Engine::RectTransform* r = object->rectTransform();
    r->SetLocalScale({1, 1, 1});
    const Engine::Vector3 p = r->anchoredPosition3D();
    r->SetAnchoredPosition3D({p.x, p.y, 0});
    // Has to be read before the row's own height overwrites it below. Remeasure returns to this
    // template height whenever the text size changes.
    const float baseHeight = r->sizeDelta().y;
    if (auto* b = object->GetComponent<UI_ToAi>()) b->baseHeight = baseHeight;
    if (auto* b = object->GetComponent<UI_ToPlayer>()) b->baseHeight = baseHeight;
    r->SetSizeDelta({r->sizeDelta().x, row.height});
    object->SetName(row.name);
    // The data goes in before ShowSettled is called, so the bubble settles with its own text or
    // picture. A reply is told by its showSettled flag instead of a call.
    switch (row.kind) {
        case Kind::Text:
            if (auto* b = object->GetComponent<UI_ToAi>()) {
                WritePosition(*b, screen, row.chapter, row.section, row.node);
                b->n = row.n;
                b->ToSpeakOne = row.text;
                b->ShowSettled();
            }
            break;
        case Kind::Picture:
            if (auto* b = object->GetComponent<UI_ToAiTuPian>()) {
                WritePosition(*b, screen, row.chapter, row.section, row.node);
                b->n = row.n;
                ShowPicture(b->ToShow, row.text);
                b->ShowSettled();
            }
            break;
        case Kind::Special:
            if (auto* b = object->GetComponent<UI_ToAiTuPianTe>()) {
                WritePosition(*b, screen, row.chapter, row.section, row.node);
                b->n = row.n;
                b->ImageID = row.imageId;
                b->toBigTe = row.picture;
                ShowPicture(b->ToShow, row.text);
                b->ShowSettled();
            }
            break;
        case Kind::Friend:
            if (auto* b = object->GetComponent<UI_ToAiHaoYou>()) {
                WritePosition(*b, screen, row.chapter, row.section, row.node);
                b->n = row.n;
                b->ShowSettled();
            }
            break;
        case Kind::Player:
            if (auto* b = object->GetComponent<UI_ToPlayer>()) {
                b->n = row.n;
                b->tmpLEves = row.chapter;
                b->ToSpeakOne = row.text;
                b->ToSpeakClass = &screen;
                b->showSettled = true;
            }
            break;
        case Kind::ReplayMark:
            break;
    }
    // StripToRow destroyed the Image that a released bubble had, and a data row never had one, so
    // the screen's table must point to the new one. Bubble numbers start above 0 here; a replay
    // line has 0 and gets no entry.
    if (row.n > 0) screen.tmpAllIteam[row.n] = object->GetComponent<Engine::Image>();
    return object;
}

// Makes each template's bubble once and finds it again by its object name, so measuring thousands
// of rows loads at most one bubble per path. This relies on the new object bearing the name of the
// path's last part. Null when the template does not load; a later call then tries again.
Engine::GameObject* TranscriptWindow::Prototype(UI_SpeakToPlay& screen, const char* path) {
    Engine::GameObject* holder = prototypes_.Get();
    if (!holder) {
        holder =
            screen.gameObject()->world()->CreateGameObject(kPrototypesName, screen.gameObject());
        // Switched off before a bubble is put under it, so the bubbles used for measuring do not
        // start and run a timeline.
        holder->SetActive(false);
        prototypes_ = holder;
    }
    for (size_t i = 0; i < holder->childCount(); ++i)
        if (Engine::GameObject* child = holder->GetChild(i); child->name() == PathName(path))
            return child;
    return Engine::Templates::Instantiate(path, holder);
}

// kNotRebuilding is the largest size_t, so it would pass the comparison with kDataRowReplies and
// has to be ruled out by itself. The last test asks that the column hold bare rows only: with 30
// released rows and 31 children, one bubble is instanced, and a data row behind it would break the
// match between released_ and the column's first children.
bool TranscriptWindow::TakesDataRow(const UI_SpeakToPlay& screen) const {
    const Engine::GameObject* column =
        screen.IteamSpeakFater ? screen.IteamSpeakFater->gameObject() : nullptr;
    return enabled_ && column && rebuildLeft_ != kNotRebuilding &&
           rebuildLeft_ >= kDataRowReplies && column->childCount() == released_.size();
}

// Call only after TakesDataRow returned true, which also makes sure that the column exists. The
// row is measured on the prototype, given a bare stand at the column's end, and recorded in
// released_, while the bubble's timeline is played out through the screen.
void TranscriptWindow::AddDataRow(UI_SpeakToPlay& screen, bool player, int n, int chapter,
                                  int section, int node, const std::string& text) {
    Engine::GameObject* column = screen.IteamSpeakFater->gameObject();
    const char* path = player ? Define::UIToPlayer : Define::UIToAi;
    Engine::GameObject* proto = Prototype(screen, path);
    const Engine::Text* label = nullptr;
    if (proto && player) {
        if (const auto* b = proto->GetComponent<UI_ToPlayer>()) label = b->ToGoshow.Get();
    } else if (proto) {
        if (const auto* b = proto->GetComponent<UI_ToAi>()) label = b->One.Get();
    }
    // Leaving before the stand is created keeps the column's children and released_ equal in
    // number, so the next row can still be data.
    if (!label) {
        Engine::Log::Error(std::string("conversation screen: the bubble template '") + path +
                           "' has no label to measure a rebuilt message on; it is left out");
        return;
    }
    // As the creators size and place a bubble (see Place and TextRowHeight).
    const Engine::RectTransform* from = proto->rectTransform();
    const float height = ConversationWidgets::TextRowHeight(
        from->sizeDelta().y, screen.TextSpeakOneHangJu, from, label, text);
    Engine::GameObject* stand = column->world()->CreateGameObject(kStandName, column);
    Engine::RectTransform* r = stand->rectTransform();
    r->SetAnchorMin(from->anchorMin());
    r->SetAnchorMax(from->anchorMax());
    r->SetPivot(from->pivot());
    r->SetSizeDelta({from->sizeDelta().x, height});
    const Engine::Vector3 p = from->anchoredPosition3D();
    r->SetAnchoredPosition3D({p.x, p.y, 0});

    Row row;
    row.kind = player ? Kind::Player : Kind::Text;
    row.n = n;
    row.chapter = chapter;
    row.section = section;
    row.node = node;
    row.height = height;
    // The creators' name: the template's root and the bubble number ("UIToAi_7").
    row.name = std::string(PathName(path)) + "_" + std::to_string(n);
    row.text = text;
    row.stand = stand;
    const int ai = screen.AiID();
    const std::string shown = ConversationWidgets::ReplaceLineBreaks(text);
    // What the bubble's timeline would do once it stands in the column. A rebuilt reply shows
    // when it starts; a rebuilt message is created, types (for no time: nothing was just said)
    // and shows, and a second later its timeline ends.
    if (player) {
        stand->AddComponent<RestoredReplyRow>(ai, n, shown);
        // The row may not come into view as a bubble before this time: a reply added at 12.0 can
        // return from 13.0.
        row.settledAt = Engine::Time::time() + kSettleSeconds;
    } else {
        ConversationWidgets::TraceBubble(ai, n, "text", "created", &row.text);
        UI_SpeakToPlay* owner = &screen;
        // The values are captured by copy because these callbacks run after this method has
        // returned and `row` has been moved into released_.
        auto showNow = [owner, ai, n, shown] {
            // The number itself is not used; drawing it keeps later draws the same as if the
            // bubble had been there.
            owner->gameObject()->world()->Service<Engine::Random>().NextU64();
            ConversationWidgets::TraceBubble(ai, n, "text", "shown", &shown);
            // The callback is empty on purpose: the pending call alone marks the moment at which
            // the bubble's timeline would end.
            owner->Invoke("RowSettles", InstantDelivery::Delay(kSettleSeconds), [] {});
        };
        // With instant delivery the row shows within this one call and writes no typing line.
        // Otherwise showing takes a second Invoke, so "typing" and "shown" are separate steps even
        // though the delay between them is 0.
        owner->Invoke("RowTypes", InstantDelivery::Delay(0), [owner, ai, n, showNow] {
            if (InstantDelivery::On()) {
                showNow();
                return;
            }
            const std::string typing = ConversationWidgets::kTyping;
            ConversationWidgets::TraceBubble(ai, n, "text", "typing", &typing);
            owner->Invoke("RowShows", 0, showNow);
        });
        row.settledAt = Engine::Time::time() + InstantDelivery::Delay(kSettleSeconds);
    }
    releasedHeight_ += height;
    released_.push_back(std::move(row));
    screen.tmpFatherHig += height;
    screen.CanSeeGOVoidSpeact(screen.tmpFatherHig, 0);
}

// A row 120 high on a template of 80 whose text now needs 150 is set to 80, measured, set to 150,
// and 30 is returned. The result is negative when the text got smaller. The caller has to add it
// to tmpFatherHig.
float TranscriptWindow::Remeasure(UI_SpeakToPlay& screen, Engine::GameObject* object) {
    Engine::RectTransform* r = object->rectTransform();
    const float before = r->sizeDelta().y;
    float height = before;
    // Measured as its creator measured it: at the template's height, which the label's insets
    // are taken from.
    const auto atBase = [r](float base) { r->SetSizeDelta({r->sizeDelta().x, base}); };
    if (auto* b = object->GetComponent<UI_ToAi>()) {
        atBase(b->baseHeight);
        height = ConversationWidgets::TextRowHeight(b->baseHeight, screen.TextSpeakOneHangJu, r,
                                                    b->One.Get(), b->ToSpeakOne);
        ConversationWidgets::RebuildNow(b->tmpCanGo.Get());
    } else if (auto* p = object->GetComponent<UI_ToPlayer>()) {
        atBase(p->baseHeight);
        height = ConversationWidgets::TextRowHeight(p->baseHeight, screen.TextSpeakOneHangJu, r,
                                                    p->ToGoshow.Get(), p->ToSpeakOne);
        ConversationWidgets::RebuildNow(p->ToSee.Get());
    }
    // For a text row the rect is at the template's height by now, so this compares with that
    // height and not with `before`. Other rows were not touched and compare equal.
    if (r->sizeDelta().y != height) r->SetSizeDelta({r->sizeDelta().x, height});
    return height - before;
}

void TranscriptWindow::Reflow(UI_SpeakToPlay& screen) {
    Engine::GameObject* column =
        screen.IteamSpeakFater ? screen.IteamSpeakFater->gameObject() : nullptr;
    if (!column) return;
    float grown = 0;
    // Starts behind the bare rows, which have no text to measure. Children waiting to be destroyed
    // are skipped so that their height does not count.
    for (size_t i = released_.size(); i < column->childCount(); ++i)
        if (Engine::GameObject* child = column->GetChild(i); !child->destroyPending())
            grown += Remeasure(screen, child);
    if (grown == 0) return;
    screen.tmpFatherHig += grown;
    screen.CanSeeGOVoidSpeact(screen.tmpFatherHig, 0);
}

// An object of no known kind is never settled, so Update does not release it, nor the rows below
// it.
bool TranscriptWindow::Settled(const Engine::GameObject* object) {
    if (const auto* b = object->GetComponent<UI_ToAi>()) return b->settled;
    if (const auto* b = object->GetComponent<UI_ToPlayer>()) return b->Settled();
    if (const auto* b = object->GetComponent<UI_ToAiTuPian>()) return b->settled;
    if (const auto* b = object->GetComponent<UI_ToAiTuPianTe>()) return b->settled;
    if (const auto* b = object->GetComponent<UI_ToAiHaoYou>()) return b->settled;
    return object->name() == kReplayMarkName;
}

// Brings rows back first and releases only on a call that brought none back. Both halves stop at
// the first row that does not qualify, because the released rows must stay an unbroken run from
// the top of the column.
void TranscriptWindow::Update(UI_SpeakToPlay& screen) {
    Engine::GameObject* column =
        screen.IteamSpeakFater ? screen.IteamSpeakFater->gameObject() : nullptr;
    Engine::ScrollRect* scroll = screen.tmpCanGoss.Get();
    if (!column || !scroll || !scroll->viewport()) return;
    // Where the rows are changes only with the column's rows, its rect (a scroll moves it) or
    // the viewport; between such changes only a row settling can let one more go.
    const Layout layout{column->childCount(), column->rectTransform()->version(),
                        scroll->viewport()->version()};
    if (layout == layout_ && !waiting_) return;
    layout_ = layout;
    waiting_ = false;
    const Engine::Rect view = scroll->viewport()->WorldRect();
    // Without a height both limits would fall on the viewport's top edge.
    if (view.height <= 0) return;
    // World y grows upwards. With the viewport's top at 1000 and a height of 600, a row goes once
    // its foot is above 2200 and returns once it is below 1600. The gap of one screen keeps a row
    // from being swapped to and fro by small scrolls.
    const float releaseAbove = view.yMax() + kReleaseScreens * view.height;
    const float showAbove = view.yMax() + kShowScreens * view.height;

    // Back into view: the newest released rows, while their foot comes within kShowScreens of
    // the view.
    bool shown = false;
    float grown = 0;
    while (!released_.empty()) {
        const size_t at = released_.size() - 1;  // the bare row's place in the column
        Row& row = released_.back();
        Engine::GameObject* stand = row.stand.Get();
        if (stand && stand->rectTransform()->WorldRect().yMin() >= showAbove) break;
        // Asked only of a row that is wanted in view, so far-off data rows do not keep Update
        // busy. Rows released from a bubble have settledAt 0 and pass at once.
        if (Engine::Time::time() < row.settledAt) {
            waiting_ = true;
            break;
        }
        // Moved out first because `row` refers into released_ and is gone after pop_back.
        Row taken = std::move(row);
        released_.pop_back();
        releasedHeight_ -= taken.height;
        shown = true;
        // Something else removed the bare row, so its place is lost; the entry is dropped and no
        // bubble is made.
        if (!stand) continue;
        if (Engine::GameObject* object = Show(screen, column, taken)) {
            // The bubble takes the index of its bare row. released_ has `at` entries left, so the
            // bare rows are again exactly the children before it.
            object->SetSiblingIndex(at);
            grown += Remeasure(screen, object);
        }
        stand->world()->Destroy(stand);
    }
    // Rows released before a change of the text size come back at the size their text needs
    // now, and the column follows.
    if (grown != 0) {
        screen.tmpFatherHig += grown;
        screen.CanSeeGOVoidSpeact(screen.tmpFatherHig, 0);
    }
    // Stands destroyed above may still be among the column's children, so releasing waits for a
    // later look. With the window off, only this second half is skipped.
    if (shown || !enabled_) return;

    // Out of view: settled rows from the top, oldest first, whose foot lies above releaseAbove.
    // The bare rows of those released before are the column's first children.
    const size_t count = column->childCount();
    size_t i = released_.size();
    if (i > count || (i > 0 && column->GetChild(i - 1) != released_.back().stand.Get()))
        return;  // the column was rearranged under the bare rows: leave it be
    // With 30 children of which 12 are bare, 18 are live, and at most 10 of them can go in this
    // call before kKeepNewest stops the loop.
    size_t live = count - i;
    while (live > kKeepNewest && i < column->childCount()) {
        Engine::GameObject* child = column->GetChild(i);
        if (child->destroyPending()) {
            ++i;
            continue;
        }
        // An inactive row ends the pass without setting waiting_, so the next look comes with a
        // change of layout.
        if (!child->activeSelf()) break;
        // Still running its timeline or moving (a frame is due for its tween, which a release
        // would take away): asked again next frame.
        if (!Settled(child) || Engine::Tweens::AnyWithin(child)) {
            waiting_ = true;
            break;
        }
        // The rows below lie nearer to the view, so none of them can qualify either.
        if (child->rectTransform()->WorldRect().yMin() <= releaseAbove) break;
        Row row;
        // Has to come before StripToRow, which takes away the components and the name that are
        // read here.
        if (!Snapshot(child, row)) break;
        // The bubble's own root stays as the bare row: a new object would have to start in the
        // next frame, which a run that jumps from event to event would take as an event.
        StripToRow(child);
        row.stand = child;
        releasedHeight_ += row.height;
        released_.push_back(std::move(row));
        ++i;
        --live;
    }
}
