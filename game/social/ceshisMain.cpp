/*
 * Runs the hub screen: a message list, a friends list headed by pending requests, a nearby map,
 * and the energy display. Start opens the shared screens, notes how both columns stand, fills them
 * from the save and shows the messages tab. Events that add a character change the save first and
 * then rebuild the friends list, which reads its pending ids back from the save. List items are
 * kept in maps keyed by running counters, and the layout code relies on those counters, so map and
 * counter are reset together. Update polls the text size and the energy each frame, so changes
 * made elsewhere appear without a call to the hub.
 */
#include "game/social/ceshisMain.h"

#include <algorithm>
#include <vector>

#include "OrinBasic/EventDispatchSync/EventDispatch.h"
#include "engine/assets/Templates.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ads/OutWaiManager.h"
#include "game/conversation/ConversationText.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UIToSpeak.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/Define.h"
#include "game/core/EventConst.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/TextSize.h"
#include "game/social/SettingsPanel.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/UIButtonToGoWeiJiaHaoYou.h"
#include "game/social/UIButtonToGos.h"
#include "game/social/UI_FuJinImageFather.h"

using Engine::Log;

namespace {

// The characters of the messages list at the first start, in list order.
constexpr int kStartCharacters[] = {1, 2, 7, 8};

using IntReceiver = Engine::Delegate<void(int)>;

// Passes the event on when the outside manager exists; without one the event is dropped, so
// callers need no check of their own.
void Track(const std::string& event, const std::string& data) {
    if (OutWaiManager::ins) OutWaiManager::ins->CanGoAddDaDian(event, data);
}

void TraceList(const char* list, int ai, const char* action) {
    Engine::Trace::Emit("hub", {{"list", list}, {"ai", ai}, {"action", action}});
}

// The ids of an id list text ("1|2|7"); an element that is not a character id is one log line
// naming the key and is left out.
std::vector<int> ReadIds(const std::string& text, const char* key) {
    std::vector<int> ids;
    // Order and duplicates are kept. For example "1|x|0|7" gives 1 and 7 and writes two log lines,
    // because 0 parses as a number but is not above zero.
    for (const std::string& part : ConversationText::Split(text, '|')) {
        int id = 0;
        if (ConversationText::ParseNumber(part, id) && id > 0) {
            ids.push_back(id);
            continue;
        }
        Log::Error(std::string("save key '") + key + "' holds '" + text + "': '" + part +
                   "' is not a character id; the hub leaves it out");
    }
    return ids;
}

}  // namespace

// Listens for the two character events only while enabled; OnDisable must take off the same object
// and method pairs, or a disabled hub would still be called.
void ceshisMain::OnEnable() {
    UImain::OnEnable();
    EventDispatchSync::EventDispatch::RegisterReceiver<int>(
        EventConst::tmpCanGoAddPlayer, IntReceiver::Bind(this, &ceshisMain::AddLoadOneLeves));
    EventDispatchSync::EventDispatch::RegisterReceiver<int>(
        EventConst::tmpCanGoAddNoPlayer,
        IntReceiver::Bind(this, &ceshisMain::AddNoLoadOneInPlayHaoYous));
}

void ceshisMain::OnDisable() {
    EventDispatchSync::EventDispatch::UnRegisterReceiver<int>(
        EventConst::tmpCanGoAddPlayer, IntReceiver::Bind(this, &ceshisMain::AddLoadOneLeves));
    EventDispatchSync::EventDispatch::UnRegisterReceiver<int>(
        EventConst::tmpCanGoAddNoPlayer,
        IntReceiver::Bind(this, &ceshisMain::AddNoLoadOneInPlayHaoYous));
    // The maps are emptied together with their counters: the next item's key is the counter's
    // value, and the layout looks up key count - 1.
    tmpAllButton.clear();
    tmpAllButtonToHaoYou.clear();
    tmpAllSpeakToPlayer.clear();
    tmpint = 0;
    tmpIntTwo = 0;
    UImain::OnDisable();
}

void ceshisMain::OnDestroy() {
    // Cleared only while it still points at this hub, so that destroying an old hub does not wipe
    // out the pointer a newer one has set.
    if (gameMain && gameMain->tmpADDpLAYCeShi == this) gameMain->tmpADDpLAYCeShi = nullptr;
    UImain::OnDestroy();
}

// The order matters: the column stands are taken before any item is laid out, and the canvas
// height and text size are set before the lists are filled, because filling them uses both.
void ceshisMain::Start() {
    if (gameMain) gameMain->tmpADDpLAYCeShi = this;
    Engine::World* world = gameObject()->world();
    Engine::GameObject* root = world ? world->FindWithTag("Canvas") : nullptr;
    tmpCanvas = root ? root->GetComponent<Engine::Canvas>() : nullptr;
    if (PlayerHand && gameMain && gameMain->tmpME) PlayerHand->SetSprite(gameMain->tmpME->AIhand);

    UImain* banner = OpenShared(Define::UIImageToTiXIng, {0, 300}, {0, 300});

    // Start draws the energy itself, since Update redraws only when the saved value differs from
    // tmpDianNumber. A value of 45 reads "45%" and fills 0.45 of the bar.
    tmpDianNumber = FenAllData::ShowNumberToDian();
    if (ChangeDian) ChangeDian->SetText(std::to_string(tmpDianNumber) + "%");
    if (tmpSeeDian) tmpSeeDian->SetFillAmount(tmpDianNumber / 100.0f);

    // The cast gives null both for a banner that failed to open and for one of another type, so
    // either case just skips the link back to the hub.
    if (auto* b = dynamic_cast<UIToSpeak*>(banner)) b->tmpCeShiMEn = this;
    OpenShared(Define::UIImageToxinxi, {0, 0}, {1600, 0});
    OpenShared(Define::UIPanelToDian, {0, 0}, {800, 0});
    OpenShared(Define::UICanGoShowText, {500, 100}, {0, -200});

    tmpint = 0;
    tmpIntTwo = 0;
    tmpAllButtonToHaoYou = {};
    tmpAllSpeakToPlayer = {};
    tmpAllButton = {};
    // The height LayoutList compares the lists with. Without a canvas it is 0, and then a column
    // that holds items counts as too long and scrolls.
    tmpCavestOOne = root ? root->rectTransform()->rect().height : 0;

    ConversationWidgets::TracePanel(Define::UIMain, "shown");
    gameObject()->AddComponent<SettingsPanel>();
    // Taken while the columns still stand as the template placed them; LayoutList changes offsets,
    // spacing and scrolling, and Restore needs the values from before that.
    messagesStand_ = StandOf(tmpBottonParent.Get(), tmpImage.Get());
    friendsStand_ = StandOf(tmpButtonParentTwo.Get(), tmpImagetohaoyou.Get());
    // Set before the first item is made, so that the FollowTextSize call in AddMessageItem finds
    // nothing to resize.
    itemsTextSize_ = TextSize::Factor();
    LoadOneLeves();
    ShowXiaoXi();
    using Call = Engine::Delegate<void()>;
    if (ButtonToShowXiaoXi)
        ButtonToShowXiaoXi->onClick().AddListener(Call::Bind(this, &ceshisMain::ShowXiaoXi));
    if (ButtonToShowHaoYou)
        ButtonToShowHaoYou->onClick().AddListener(Call::Bind(this, &ceshisMain::ShowHaoYou));
    if (ButtonToShowFujin)
        ButtonToShowFujin->onClick().AddListener(Call::Bind(this, &ceshisMain::ShowFuJin));
}

// Opens a screen through the UI manager and places it with the given size and anchored position at
// scale 1. Returns null when there is no manager, no such template, no object or no UImain on it,
// so callers must check the result.
UImain* ceshisMain::OpenShared(const char* path, Engine::Vector2 size, Engine::Vector2 position) {
    if (!gameMain || !gameMain->UIMgr) return nullptr;
    if (!Engine::Templates::Exists(path)) {
        Log::Error(std::string("hub: template '") + path +
                   "' is not in the content folder; the hub goes on without that screen");
        return nullptr;
    }
    Engine::GameObject* object = gameMain->UIMgr->CreateUIByPath(path, true);
    if (!object) return nullptr;
    Engine::RectTransform* r = object->rectTransform();
    r->SetLocalScale({1, 1, 1});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition3D({position.x, position.y, 0});
    return object->GetComponent<UImain>();
}

// Prefers the script already held in tmpAllData and asks gameMain to load it only when the entry
// is absent or null. The result can still be null, and callers then leave the character out.
const PlayerNumberConfig* ceshisMain::Script(int id) {
    if (!gameMain) return nullptr;
    if (auto it = gameMain->tmpAllData.find(id); it != gameMain->tmpAllData.end() && it->second)
        return it->second.get();
    return gameMain->CanGoLevelsLoad(id);
}

// Returning a set drops duplicate ids and gives LoadTwoLevesToHaoYou a quick membership test. A
// missing or empty save entry means no requests.
std::set<int> ceshisMain::PendingIds() const {
    std::optional<std::string> list = FenAllData::NoCanShowAllAiNameToPPf();
    if (!list || list->empty()) return {};
    std::vector<int> ids = ReadIds(*list, "NoAllAiNameToPPf");
    return {ids.begin(), ids.end()};
}

// Fills both lists at start-up. The pending characters' scripts are requested first because the
// friends list is built from tmpAllData alone.
void ceshisMain::LoadOneLeves() {
    if (!gameMain) return;
    for (int id : PendingIds())
        Script(id);
    // A later start whose save has no message list is a first start whose hub never started
    // (the game stopped right after the start-up): it gets the first start's list.
    bool first = gameMain->tmpOneGo == 0;
    std::optional<std::string> list = FenAllData::CanShowAllAiNameToPPf();
    if (!first && !list) {
        Log::Info(
            "hub: the save has no message list (AllAiNameToPPf) on a later start; the start "
            "characters are listed as at the first start");
        first = true;
    }
    if (!first) {
        std::vector<int> ids;
        // The saved count decides how much of the list is used: "1|2|7|8" with a count of 3 lists
        // 1, 2 and 7. A count of 0 lists nobody and leaves the text unread.
        const int n = FenAllData::ShowAiNumber();
        if (n > 0) {
            // The list surely has a value here, because a missing one has already turned this
            // start into a first start.
            ids = ReadIds(*list, "AllAiNameToPPf");
            if (static_cast<int>(ids.size()) < n)
                Log::Error("save key 'AllAiNameToPPf' holds '" + *list + "', fewer than the " +
                           std::to_string(n) +
                           " characters 'AiNumber' counts; the hub lists those it holds");
            if (static_cast<int>(ids.size()) > n) ids.resize(n);
        }
        for (int id : ids)
            if (const PlayerNumberConfig* script = Script(id)) AddMessageItem(*script);
    } else {
        // The four characters join the save's message list together or not at all.
        Engine::KeyValueStore::Scope scope(FenAllData::Store());
        Track("gt_init_info", "{\"lev\":0,}");
        Track("gt_start_play", "{\"lev\":0,}");
        Track("result", "{\"lev_start\":0,}");
        for (int id : kStartCharacters)
            LoadPeoPleToAiSpeak(id);
    }
    // One layout after the whole batch is enough, since AddMessageItem does not lay out the column
    // itself.
    LayoutList(false);
    LoadTwoLevesToHaoYou();
}

// Enters one start character in the save, reports the unlock and adds the list item. The caller
// lays out the column afterwards; a script that cannot be loaded leaves save and list untouched.
void ceshisMain::LoadPeoPleToAiSpeak(int ID) {
    const PlayerNumberConfig* script = Script(ID);
    if (!script) return;
    FenAllData::AddAiToSpeak(script->AiID, script->tmpAiKey, script->ChapterCount());
    Track("gt_unlock_system", "{\"system_name\":\"" + script->tmpAiName + "\",}");
    AddMessageItem(*script);
}

void ceshisMain::AddMessageItem(const PlayerNumberConfig& script) {
    // Brings the existing items to the current text size before a new one joins. Otherwise the new
    // item would have the new size while itemsTextSize_ still named the old one, and the next pass
    // would resize it from the wrong factor.
    FollowTextSize();
    Engine::GameObject* column = tmpBottonParent ? tmpBottonParent->gameObject() : nullptr;
    Engine::GameObject* object = Engine::Templates::Instantiate(Define::UIMainButton, column);
    auto* item = object ? object->GetComponent<UIButtonToGo>() : nullptr;
    if (!item) {
        Log::Error(std::string("hub: template '") + Define::UIMainButton +
                   "' did not give a UIButtonToGo item; character " + std::to_string(script.AiID) +
                   " is not listed");
        // An object without the expected component is destroyed, so that no dead entry stays in
        // the column and tmpint does not count it.
        if (object) object->world()->Destroy(object);
        return;
    }
    object->rectTransform()->SetLocalScale({1, 1, 1});
    TextSize::GrowListItem(*object);
    // The item keeps the script's address, so the script must outlive the item.
    item->tmpAllData = &script;
    item->tmpCeshiMain = this;
    // The key is the number of items so far, which keeps the keys running from 0 to tmpint - 1
    // without gaps.
    tmpAllButton[tmpint] = object->GetComponent<Engine::Image>();
    ++tmpint;
    TraceList("messages", script.AiID, "added");
}

// Handles the event that puts a character on the message list. A script already in memory also
// gets NoChangerAiSpreak; one that is not is loaded now. The save is changed before the friends
// list is rebuilt, because the rebuild reads the pending ids from it.
void ceshisMain::AddLoadOneLeves(int Id) {
    if (!gameMain) return;
    const PlayerNumberConfig* script = nullptr;
    if (auto it = gameMain->tmpAllData.find(Id); it != gameMain->tmpAllData.end() && it->second) {
        script = it->second.get();
        FenAllData::NoChangerAiSpreak(Id);
    } else {
        script = gameMain->CanGoLevelsLoad(Id);
    }
    if (!script) return;
    FenAllData::AddAiToSpeak(script->AiID, script->tmpAiKey, script->ChapterCount());
    AddMessageItem(*script);
    LayoutList(false);
    UpdateLoadToShowHaoYou();
}

// Handles the event for a new friend request. Script loads the character if needed, and the
// request is saved before the rebuild, which would otherwise not find it among the pending ids.
void ceshisMain::AddNoLoadOneInPlayHaoYous(int Id) {
    const PlayerNumberConfig* script = Script(Id);
    if (!script) return;
    FenAllData::NoAddAiToSpeak(Id, script->tmpAiKey, script->ChapterCount());
    UpdateLoadToShowHaoYou();
}

// A value of 1 records the character as a request and rebuilds the friends list; any other value
// only rebuilds it from the save as it stands.
void ceshisMain::AddNoLoadOneInPlayHaoYou(int Id, int NoOrCanShow) {
    if (NoOrCanShow == 1)
        AddNoLoadOneInPlayHaoYous(Id);
    else
        UpdateLoadToShowHaoYou();
}

// Builds the friends column from tmpAllData and the pending ids. It adds to what is there and
// numbers on from tmpIntTwo, so a refresh has to go through UpdateLoadToShowHaoYou, which empties
// the map and resets the counter first.
void ceshisMain::LoadTwoLevesToHaoYou() {
    if (OutWaiManager::ins) OutWaiManager::ins->CanAddLoadAD();
    if (!gameMain) return;
    FollowTextSize();
    const std::set<int> pending = PendingIds();
    Engine::GameObject* column = tmpButtonParentTwo ? tmpButtonParentTwo->gameObject() : nullptr;

    // Keys follow the bootstrap's map order; the column shows the pending requests first, each
    // group in key order.
    struct Entry {
        int key;
        const PlayerNumberConfig* script;
    };
    std::vector<Entry> pendingItems, friendItems;
    // Null scripts are skipped and use up no key. If the map yields 1, 2 and 7 and 2 is pending,
    // they get keys 0, 1 and 2, and the column shows 2, then 1, then 7.
    for (const auto& [id, script] : gameMain->tmpAllData) {
        if (!script) continue;
        (pending.count(id) ? pendingItems : friendItems).push_back({tmpIntTwo++, script.get()});
    }
    std::set<int> shownPending, shownFriends;
    auto create = [&](const Entry& e, bool isPending) {
        const char* path = isPending ? Define::UIMainButton3 : Define::UIMainButton2;
        Engine::GameObject* object = Engine::Templates::Instantiate(path, column);
        // The key stays counted although it has no item; LayoutList takes the height of such an
        // entry as 0.
        if (!object) return;
        // The object name carries the key and the kind: key 1 of a pending request ends in "_1_1",
        // key 0 of a friend in "_0_0".
        object->SetName(object->name() + "_" + std::to_string(e.key) + "_" +
                        (isPending ? "1" : "0"));
        object->rectTransform()->SetLocalScale({1, 1, 1});
        TextSize::GrowListItem(*object);
        tmpAllButtonToHaoYou[e.key] = object->GetComponent<Engine::Image>();
        if (isPending) {
            if (auto* item = object->GetComponent<UIButtonToGoWeiJiaHaoYou>()) {
                item->MyDate = e.script;
                item->tmpMyFather = this;
            }
            shownPending.insert(e.script->AiID);
        } else {
            if (auto* item = object->GetComponent<UIButtonToGos>()) {
                item->MyDate = e.script;
                item->tmpME = this;
            }
            shownFriends.insert(e.script->AiID);
        }
    };
    for (const Entry& e : pendingItems)
        create(e, true);
    for (const Entry& e : friendItems)
        create(e, false);
    LayoutList(true);
    TraceFriendsChanges(shownPending, shownFriends);
}

// The friends column is rebuilt whole each time, so the trace compares what is shown now with what
// was shown before and reports only the differences. If 2 turns from request to friend, it emits
// "removed" for pending and "added" for friends, and nothing for characters that stayed.
void ceshisMain::TraceFriendsChanges(const std::set<int>& pending, const std::set<int>& friends) {
    auto diff = [](const char* list, const std::set<int>& before, const std::set<int>& after) {
        for (int id : before)
            if (!after.count(id)) TraceList(list, id, "removed");
        for (int id : after)
            if (!before.count(id)) TraceList(list, id, "added");
    };
    diff("pending", shownPending_, pending);
    diff("friends", shownFriends_, friends);
    // Stored only after both comparisons, as the basis for the next rebuild.
    shownPending_ = pending;
    shownFriends_ = friends;
}

void ceshisMain::UpdateLoadToShowHaoYou() {
    // The objects are destroyed before the map is cleared, because the map is how the hub finds
    // them.
    for (auto& [key, image] : tmpAllButtonToHaoYou)
        if (Engine::Image* i = image.Get()) i->gameObject()->world()->Destroy(i->gameObject());
    tmpAllButtonToHaoYou.clear();
    tmpIntTwo = 0;
    tmpAllButtonToHaoYou = {};
    LoadTwoLevesToHaoYou();
}

// Fits one column to its items. A list too long for the canvas gets a taller column and scrolling;
// otherwise the offsets and the scroll setting are left as they are. A column with no items or no
// layout group is not touched.
void ceshisMain::LayoutList(bool friends) {
    const int n = friends ? tmpIntTwo : tmpint;
    auto& items = friends ? tmpAllButtonToHaoYou : tmpAllButton;
    Engine::Image* columnImage = friends ? tmpButtonParentTwo.Get() : tmpBottonParent.Get();
    Engine::ScrollRect* scroll = friends ? tmpImagetohaoyou.Get() : tmpImage.Get();
    auto* layout = columnImage ? columnImage->GetComponent<Engine::VerticalLayoutGroup>() : nullptr;
    if (!layout || n <= 0) return;
    auto height = [&](int key) {
        auto it = items.find(key);
        Engine::Image* item = it != items.end() ? it->second.Get() : nullptr;
        return item ? item->rectTransform()->rect().height : 0.0f;
    };
    // The last item's height stands for every item's, so the sum below is exact only when the
    // items are equally high.
    const float h = height(n - 1);
    const float H = tmpCavestOOne;
    // The 300 is room kept beyond the items. With H 1920 and items of 200, eight need 1900 and
    // fit, while nine need 2100, so the column's lower edge moves down by 180 and the list
    // scrolls.
    if (H < h * n + 300) {
        layout->SetSpacing(0);
        tmpY = h * n + 300 - H;
        columnImage->rectTransform()->SetOffsetMax({0, 0});
        columnImage->rectTransform()->SetOffsetMin({0, -tmpY});
        if (scroll) scroll->SetVertical(true);
        return;
    }
    if (!friends) {
        // One or two messages get a negative spacing worked out from two item heights: with H
        // 1920, no padding and items of 200 it is -(1920 - 400) = -1520. From three items on the
        // spacing is 0.
        if (tmpint < 3)
            layout->SetSpacing(-(H - layout->padding().vertical() - 2 * height(0)));
        else
            layout->SetSpacing(0);
    } else if (tmpint > 2) {
        layout->SetSpacing(0);
    }
}

// Records what LayoutList may change on a column, for Restore to put back. A missing column gives
// the default stand, and a missing scroll view counts as not scrolling.
ceshisMain::ColumnStand ceshisMain::StandOf(const Engine::Image* column,
                                            const Engine::ScrollRect* scroll) {
    ceshisMain::ColumnStand stand;
    if (!column) return stand;
    const Engine::RectTransform* rect = column->rectTransform();
    stand.offsetMin = rect->offsetMin();
    stand.offsetMax = rect->offsetMax();
    if (auto* layout = column->GetComponent<Engine::VerticalLayoutGroup>())
        stand.spacing = layout->spacing();
    stand.vertical = scroll && scroll->vertical();
    return stand;
}

void ceshisMain::Restore(Engine::Image* column, Engine::ScrollRect* scroll,
                         const ColumnStand& stand) {
    if (!column) return;
    Engine::RectTransform* rect = column->rectTransform();
    rect->SetOffsetMin(stand.offsetMin);
    rect->SetOffsetMax(stand.offsetMax);
    if (auto* layout = column->GetComponent<Engine::VerticalLayoutGroup>())
        layout->SetSpacing(stand.spacing);
    if (scroll) {
        // Stops any leftover scroll motion, which could otherwise carry the column away from the
        // offsets just put back.
        scroll->StopMovement();
        scroll->SetVertical(stand.vertical);
    }
}

// Resizes the existing items when the text size setting has changed. It runs every frame and
// before items are added, so it returns at once when the factor is the same.
void ceshisMain::FollowTextSize() {
    const float factor = TextSize::Factor();
    if (factor == itemsTextSize_) return;
    // Each item is handed the factor it was last sized with, which is why itemsTextSize_ may
    // change only after this loop.
    for (const auto* items : {&tmpAllButton, &tmpAllButtonToHaoYou})
        for (const auto& [key, image] : *items)
            if (Engine::Image* item = image.Get())
                TextSize::GrowListItem(*item->gameObject(), itemsTextSize_);
    itemsTextSize_ = factor;
    // Each column goes back to its first stand before it is laid out again. LayoutList does not
    // undo a stretched column when the items fit, so going from large to small text would
    // otherwise leave the extra length and the scrolling behind.
    Restore(tmpBottonParent.Get(), tmpImage.Get(), messagesStand_);
    LayoutList(false);
    Restore(tmpButtonParentTwo.Get(), tmpImagetohaoyou.Get(), friendsStand_);
    LayoutList(true);
}

void ceshisMain::ShowXiaoXi() {
    ShowTab(Tab::Messages);
}

void ceshisMain::ShowHaoYou() {
    ShowTab(Tab::Friends);
}

void ceshisMain::ShowFuJin() {
    ShowTab(Tab::Nearby);
}

// Sets every tab's button picture, panels and caption from the one chosen tab, so two tabs cannot
// be shown as selected at once, and choosing the current tab again does no harm to that state.
void ceshisMain::ShowTab(Tab tab) {
    const bool messages = tab == Tab::Messages, friends = tab == Tab::Friends,
               nearby = tab == Tab::Nearby;
    auto picture = [&](const Engine::Ref<Engine::Button>& button, bool selected) {
        Engine::Button* b = button.Get();
        auto* image = b ? b->GetComponent<Engine::Image>() : nullptr;
        if (image) image->SetSprite(selected ? Button : ButtonTwo);
    };
    picture(ButtonToShowXiaoXi, messages);
    picture(ButtonToShowHaoYou, friends);
    picture(ButtonToShowFujin, nearby);
    ConversationWidgets::SetShown(CanShowXiaoXI, messages);
    ConversationWidgets::SetShown(CanSHowHaoYou, friends);
    ConversationWidgets::SetShown(CanShowMeFujin, nearby);
    if (TextXiaoXi) TextXiaoXi->SetText(messages ? kXiaoXiOn : kXiaoXiOff);
    if (TextHaoYou) TextHaoYou->SetText(friends ? kHaoYouOn : kHaoYouOff);
    if (TextFuJin) TextFuJin->SetText(nearby ? kFuJinOn : kFuJinOff);
    auto show = [](const Engine::Ref<Engine::GameObject>& object, bool shown) {
        if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
    };
    show(XiaoXi, messages);
    show(XiaoXi2, messages);
    show(HaoYou, friends);
    show(HaoYou2, friends);
    show(TmpFuJinOne, nearby);
    // The map is refreshed each time the nearby tab is chosen, after its first object is switched
    // on and before the second one is.
    if (nearby)
        if (Engine::GameObject* map = TmpFuJinOneTwoss.Get())
            if (auto* nearbyMap = map->GetComponent<UI_FuJinImageFather>())
                nearbyMap->CanShowAddChangeMap();
    show(TmpFuJinTwo, nearby);
}

// Changes only the saved energy; the label and the bar follow in Update, which notices the new
// value.
void ceshisMain::ChanGoAddDian(int dian) {
    FenAllData::ChangeDianNumber(dian);
}

// Gives null when no conversation is recorded for the character, so callers must check.
UI_SpeakToPlay* ceshisMain::Conversation(int ai) const {
    auto it = tmpAllSpeakToPlayer.find(ai);
    return it != tmpAllSpeakToPlayer.end() ? it->second.Get() : nullptr;
}

void ceshisMain::Update() {
    FollowTextSize();
    ConversationWidgets::SetShown(ReadShow, FenAllData::NoShowAiNumber() != 0);
    timeGo += Engine::Time::deltaTime();
    const int energy = FenAllData::ShowNumberToDian();
    // Label and bar are touched only when the value changes. At 15 the bar fills to 0.15 and turns
    // red; at 20 it stays white, because the limit is strictly below 0.2.
    if (energy != tmpDianNumber) {
        if (ChangeDian) ChangeDian->SetText(std::to_string(energy) + "%");
        if (tmpSeeDian) {
            tmpSeeDian->SetFillAmount(energy / 100.0f);
            tmpSeeDian->SetColor(tmpSeeDian->fillAmount() < 0.2f ? Engine::Color(1, 0, 0, 1)
                                                                 : Engine::Color::White());
        }
        tmpDianNumber = energy;
    }
    // Without player data the interval is 0, but then nothing is added below either; only the
    // timer is reset.
    const float interval = gameMain && gameMain->tmpME ? gameMain->tmpME->TimeToAdd : 0;
    // Energy is refilled only at 20 or less, yet the timer also runs above that. With an interval
    // of 60, a player who drops to 20 after 300 seconds gets the first refill in that frame and
    // the next one 60 seconds later. The display shows a refill one frame later, since energy was
    // read before it.
    if (timeGo >= interval && energy <= 20) {
        if (gameMain && gameMain->tmpME) FenAllData::ChangeDianNumber(gameMain->tmpME->Dian);
        timeGo = 0;
    }
}
