/*
 * Keeps the player's progress in a key-value store, as ints and as strings whose parts are joined
 * by '|' and '_'. Methods get the store from StoreOrNull and do nothing, or return a fallback,
 * when there is none. Display reads go through ReadInt and ReadText, which turn a value of the
 * wrong kind into a default, while updates that depend on an old value test it with Unreadable and
 * skip. GoCanSeeOne belongs at the start of a run: it creates the initial values or repairs them.
 * Characters in the message list and pending friend requests have separate lists and keys.
 */
#include "game/core/FenAllData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/storage/StorageService.h"
#include "game/ads/OutWaiManager.h"
#include "game/core/SaveCheck.h"
#include "game/core/SaveText.h"

using Engine::KeyValueStore;
using Engine::ValueKind;

namespace {

// Not owned: SetStore keeps only the pointer, so the store must outlive its use here or be
// replaced by another SetStore call. Null means the current World's store is used.
KeyValueStore* g_store = nullptr;

// Strings once, rather than a string made from the text at every read (the game reads some of
// them every frame).
const std::string kStartCounter = "PlayerGoCanSee";
// These names are the save format itself; after a change here, values in existing saves would no
// longer be found.
const std::string kAiNumber = "AiNumber";
const std::string kAiList = "AllAiNameToPPf";
const std::string kPendingMark = "AiNumberNo";
const std::string kPendingList = "NoAllAiNameToPPf";
const std::string kEnergy = "StartDianNumber_";
const std::string kLeaveTime = "EndTime_";
const std::string kProfileFlagCount = "AiDataGoShowNumber";
const std::string kFullScreen = "CanShowChaPing_";
const std::string kGuoWai = "PlayerGuoWaiGoPlaye_";

std::string Key(const char* prefix, int id) {
    return prefix + std::to_string(id);
}
// The underscore keeps pairs of ids apart: 1 and 12 end in "1_12", 11 and 2 in "11_2". Without it
// both would end in "112".
std::string Key(const char* prefix, int a, int b) {
    return prefix + std::to_string(a) + "_" + std::to_string(b);
}
std::string LevelKey(int id, int chapter) {
    return Key("PlayerIDLevel_", id, chapter);
}

KeyValueStore* StoreOrNull() {
    // A store set by SetStore wins over the World's. The World is asked again at each call, so
    // nothing has to be updated here when another World becomes current.
    if (g_store) return g_store;
    if (Engine::World* world = Engine::World::Current())
        return &world->Service<Engine::StorageService>().store();
    Engine::Log::WarningOnce(
        "FenAllData: no key-value store: call FenAllData::SetStore, or run inside a World (its "
        "StorageService store is used). Save operations do nothing until then");
    return nullptr;
}

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int:
            return "an int";
        case ValueKind::Float:
            return "a float";
        case ValueKind::String:
            return "a string";
    }
    return "a value";
}

std::string WrongKindText(const std::string& key, ValueKind held, ValueKind wanted) {
    return std::string("save key '") + key + "' holds " + KindName(held) + " where " +
           KindName(wanted) + " is expected";
}

// True when `key` exists with another kind than `wanted`; an operation that needs its value is
// then skipped with one log line.
bool Unreadable(const KeyValueStore& store, const std::string& key, ValueKind wanted,
                const char* operation) {
    std::optional<ValueKind> held = store.KindOf(key);
    // An absent key is not unreadable: the caller goes on and may create it.
    if (!held || *held == wanted) return false;
    Engine::Log::Error(WrongKindText(key, *held, wanted) + "; FenAllData::" + operation +
                       " is skipped. Fix or delete the key (orin-chat save set / reset)");
    return true;
}

// Reads an int for display; a wrong kind reads as the default (logged once per key and reader,
// since readers run every frame).
int ReadInt(const KeyValueStore& store, const std::string& key, int fallback,
            const char* operation) {
    std::optional<ValueKind> held = store.KindOf(key);
    if (!held) return fallback;
    if (*held != ValueKind::Int) {
        Engine::Log::WarningOnce(WrongKindText(key, *held, ValueKind::Int) + "; FenAllData::" +
                                 operation + " reads it as " + std::to_string(fallback));
        return fallback;
    }
    return store.GetInt(key, fallback);
}

// A value the game asks for every frame (the energy, the pending mark), kept under the store's
// change stamp: it is read again only after the store changed, or from another store.
struct CachedInt {
    // Pointer and stamp must both match, since two stores may carry the same stamp. The null
    // pointer marks a cache that has not been filled.
    const KeyValueStore* store = nullptr;
    uint64_t stamp = 0;
    int value = 0;
};

int ReadIntCached(CachedInt& cache, const KeyValueStore& store, const std::string& key,
                  int fallback, const char* operation) {
    const std::optional<uint64_t> stamp = store.changeStamp();
    // The key is not part of the comparison, so a CachedInt must serve one key and one fallback
    // only; that is why each reader has its own static cache. A store without a change stamp is
    // read at every call.
    if (stamp && cache.store == &store && cache.stamp == *stamp) return cache.value;
    const int value = ReadInt(store, key, fallback, operation);
    if (stamp) cache = {&store, *stamp, value};
    return value;
}

std::optional<std::string> ReadText(const KeyValueStore& store, const std::string& key,
                                    const char* operation) {
    std::optional<ValueKind> held = store.KindOf(key);
    if (!held) return std::nullopt;
    if (*held != ValueKind::String) {
        Engine::Log::WarningOnce(WrongKindText(key, *held, ValueKind::String) +
                                 "; FenAllData::" + operation + " reads it as absent");
        return std::nullopt;
    }
    return store.GetString(key);
}

// Callers add in 64 bits and clamp afterwards, because int overflow is undefined: 2147483647 + 1
// stays 2147483647.
int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Track(const std::string& event, const std::string& data) {
    // Without a manager the event is dropped, so saving does not depend on event reporting.
    if (OutWaiManager::ins) OutWaiManager::ins->CanGoAddDaDian(event, data);
}

// Appends `id` to the id list under `key`; returns whether the key existed.
bool AppendId(KeyValueStore& store, const std::string& key, int id) {
    if (store.HasKey(key)) {
        // Appending 5 to "1|2" gives "1|2|5". Duplicates are not looked for, and the caller has to
        // check beforehand that the key holds a string.
        store.SetString(key, store.GetString(key) + "|" + std::to_string(id));
        return true;
    }
    store.SetString(key, std::to_string(id));
    return false;
}

bool IsStartCharacter(int id) {
    // These four are already covered by the starting count of 4, so AddAiToSpeak puts them on the
    // list without raising the count.
    return id == 1 || id == 2 || id == 7 || id == 8;
}

}  // namespace

void FenAllData::SetStore(KeyValueStore* store) {
    g_store = store;
}

KeyValueStore* FenAllData::Store() {
    return StoreOrNull();
}

const std::vector<FenAllData::InitialValue>& FenAllData::FirstStartValues() {
    // Has to match what the first-start branch of GoCanSeeOne writes, because RepairFirstStart
    // fills gaps from this list. A value added to one belongs in the other as well.
    // RepairFirstStart stores each entry as an int.
    static const std::vector<InitialValue> values = [] {
        std::vector<InitialValue> v = {{kStartCounter, 0},
                                       {kAiNumber, 4},
                                       {kPendingMark, 0},
                                       {kProfileFlagCount, 6},
                                       {kEnergy, 100},
                                       {Key("PlayerHandsGoPlaye_", 1), 0},
                                       {Key("PlayerHandsGoPlaye_", 3), 0},
                                       {kFullScreen, 0},
                                       {kGuoWai, 0}};
        for (int id = 1; id <= 6; ++id)
            v.push_back({Key("MyDatecANShow_", id), 0});
        return v;
    }();
    return values;
}

namespace {

// Writes the first-start values that are missing from a later start's save.
void RepairFirstStart(KeyValueStore& store) {
    std::string missing;
    for (const FenAllData::InitialValue& initial : FenAllData::FirstStartValues()) {
        // Only absent keys are written, so progress survives the repair: an energy of 40 stays 40.
        if (store.HasKey(initial.key)) continue;
        store.SetInt(initial.key, initial.value);
        missing += (missing.empty() ? "" : ", ") + initial.key;
    }
    if (!missing.empty())
        Engine::Log::Warning(
            "save: the first start of this save was not finished; its missing "
            "keys were written with their first-start values: " +
            missing);
}

}  // namespace

int FenAllData::GoCanSeeOne() {
    KeyValueStore* s = StoreOrNull();
    if (!s) return 0;
    KeyValueStore::Scope scope(s);
    if (s->HasKey(kStartCounter)) {
        // The key's presence marks a later start even when its value cannot be read.
        if (Unreadable(*s, kStartCounter, ValueKind::Int, "GoCanSeeOne")) return 1;
        // The repair comes first because ChangeHandDoingGuowai writes only to a key that exists.
        RepairFirstStart(*s);
        SaveCheck::Run(*s);
        ChangeHandDoingGuowai(0);
        // The first start leaves 0 here, so the second start returns 1 and the third 2. A result
        // of 0 therefore means a first start or no store.
        s->SetInt(kStartCounter, ClampToInt(int64_t{s->GetInt(kStartCounter)} + 1));
        return s->GetInt(kStartCounter);
    }
    // Without the start counter, whatever else the store holds is discarded.
    s->DeleteAll();
    Engine::Log::Info("首次运行");
    // Written right after the wipe: if this start is cut short, the next one finds the key and
    // repairs the save instead of deleting everything again.
    s->SetInt(kStartCounter, 0);
    StratAiNumber();
    NoStratAiNumber();
    aDDMyPlayer();
    StartDianNumber();
    StartMyStart();
    StadkOneGoShowCha();
    StartMyStartGuoWai();
    for (int id = 1, n = ShowAiDataGoShowNumber(); id <= n; ++id)
        UpdateNumber(id);
    return s->GetInt(kStartCounter);
}

void FenAllData::StratAiNumber() {
    if (KeyValueStore* s = StoreOrNull()) s->SetInt(kAiNumber, 4);
}

int FenAllData::AddAiNumber(int Q) {
    KeyValueStore* s = StoreOrNull();
    if (!s || Unreadable(*s, kAiNumber, ValueKind::Int, "AddAiNumber")) return 0;
    // Q is a difference, not the new count: 4 with Q = 1 becomes 5. A skipped call returns 0.
    s->SetInt(kAiNumber, ClampToInt(int64_t{s->GetInt(kAiNumber)} + Q));
    return s->GetInt(kAiNumber);
}

int FenAllData::ShowAiNumber() {
    KeyValueStore* s = StoreOrNull();
    return s ? ReadInt(*s, kAiNumber, 0, "ShowAiNumber") : 0;
}

void FenAllData::AddAiToSpeak(int ID, int Key, int LevelsNumber) {
    KeyValueStore* s = StoreOrNull();
    if (!s) return;
    KeyValueStore::Scope scope(s);
    bool counts = !IsStartCharacter(ID);
    // All kinds are checked before the first write, so a bad value cannot leave the count raised
    // without the character being listed. The count is not checked for a start character, since it
    // will not be changed.
    if ((counts && Unreadable(*s, kAiNumber, ValueKind::Int, "AddAiToSpeak")) ||
        Unreadable(*s, kAiList, ValueKind::String, "AddAiToSpeak"))
        return;
    if (counts) {
        Engine::Log::Info("AdddNumberss" + std::to_string(ID));
        AddAiNumber(1);
    }
    AppendId(*s, kAiList, ID);
    // The parameter Key hides the helper of the same name, hence the `::`.
    s->SetInt(::Key("AiDataToKey_", ID), Key);
    // Adding a character begins its story afresh: LevelsNumber chapters get empty reply lists and
    // the position becomes "0|0".
    StartMyLevel(ID, LevelsNumber);
    UpdatePlayerInNowLeves(ID, "0|0");
}

std::optional<std::string> FenAllData::CanShowAllAiNameToPPf() {
    KeyValueStore* s = StoreOrNull();
    return s ? ReadText(*s, kAiList, "CanShowAllAiNameToPPf") : std::nullopt;
}

void FenAllData::StartMyLevel(int ID, int LevesNumber) {
    KeyValueStore* s = StoreOrNull();
    if (!s) return;
    KeyValueStore::Scope scope(s);
    // An empty string means a chapter that is prepared but has no replies. Replies already stored
    // for these chapters are overwritten, and a count of 0 or less writes nothing.
    for (int i = 0; i < LevesNumber; ++i)
        s->SetString(LevelKey(ID, i), "");
}

void FenAllData::UpdateMyLevels(int ID, int LevesNmber, int NumberInLeves, int LevesGoIn,
                                int ButtonGoNextNumber) {
    KeyValueStore* s = StoreOrNull();
    if (!s) return;
    const std::string key = LevelKey(ID, LevesNmber);
    if (Unreadable(*s, key, ValueKind::String, "UpdateMyLevels")) return;
    KeyValueStore::Scope scope(s);
    // The order differs from the parameters: button first, then NumberInLeves, then LevesGoIn.
    // Button 1, number 4 and go-to 0 give "1_4_0".
    const std::string entry = std::to_string(ButtonGoNextNumber) + "_" +
                              std::to_string(NumberInLeves) + "_" + std::to_string(LevesGoIn);
    if (s->HasKey(key)) {
        std::string list = s->GetString(key);
        // A prepared chapter holds an empty string, so its first entry goes in without a
        // separator; otherwise the list would begin with an empty element. A second reply makes
        // "1_4_0|0_5_2".
        s->SetString(key, list.empty() ? entry : list + "|" + entry);
    } else {
        Engine::Log::Info("玩家新增关卡");
        s->SetString(key, entry);
    }
    // The position carries the chapter and then its whole reply list: chapter 2 is saved as
    // "2|1_4_0|0_5_2". Only the first '|' separates the chapter from the entries.
    UpdatePlayerInNowLeves(ID, std::to_string(LevesNmber) + "|" + s->GetString(key));
}

std::optional<std::string> FenAllData::ShowMyEveryLevesData(int ID, int LevesNmber) {
    KeyValueStore* s = StoreOrNull();
    return s ? ReadText(*s, LevelKey(ID, LevesNmber), "ShowMyEveryLevesData") : std::nullopt;
}

void FenAllData::UpdatePlayerInNowLeves(int ID, const std::string& tmpLeves) {
    KeyValueStore* s = StoreOrNull();
    if (!s) return;
    // Only characters 8 and 1 report events here. For 8 the events do not depend on the position.
    if (ID == 8) {
        Track("result", "{\"lev_end\":0,}");
        Track("gt_end_play", "{\"lev\":2,}");
    } else if (ID == 1) {
        // Only the chapter before the first separator is read; the entries after it may be
        // a whole chapter's replies.
        const std::string_view chapterText =
            std::string_view(tmpLeves).substr(0, tmpLeves.find('|'));
        // "2|1_4_0" gives chapter 2; with no separator, find returns npos and the whole text is
        // parsed. A text that does not begin with a number costs only the event, as the position
        // is still saved below.
        if (std::optional<int> chapter = SaveText::ParseInt(chapterText))
            Track("gt_guide",
                  "{\"lev\":" + std::to_string(*chapter) + ",\"ad_type\":\"激励视频\",}");
        else
            Engine::Log::Error("FenAllData::UpdatePlayerInNowLeves: position '" + tmpLeves +
                               "' of character 1 does not begin with a chapter number; the "
                               "\"gt_guide\" event is not reported");
    }
    s->SetString(Key("PlayerInNowLeves_", ID), tmpLeves);
}

std::optional<std::string> FenAllData::ShowPlayerInNowLeves(int AIID) {
    KeyValueStore* s = StoreOrNull();
    return s ? ReadText(*s, Key("PlayerInNowLeves_", AIID), "ShowPlayerInNowLeves") : std::nullopt;
}

void FenAllData::NoStratAiNumber() {
    if (KeyValueStore* s = StoreOrNull()) s->SetInt(kPendingMark, 0);
}

int FenAllData::NoAddAiNumber(int Q) {
    KeyValueStore* s = StoreOrNull();
    if (!s || Unreadable(*s, kPendingMark, ValueKind::Int, "NoAddAiNumber")) return 0;
    s->SetInt(kPendingMark, ClampToInt(int64_t{s->GetInt(kPendingMark)} + Q));
    return s->GetInt(kPendingMark);
}

int FenAllData::NoShowAiNumber() {
    KeyValueStore* s = StoreOrNull();
    static CachedInt cache;
    return s ? ReadIntCached(cache, *s, kPendingMark, 0, "NoShowAiNumber") : 0;
}

void FenAllData::NoAddAiToSpeak(int ID, int Key, int) {
    KeyValueStore* s = StoreOrNull();
    // Both kinds are checked before any write, so the mark cannot be raised for a request that
    // then fails to reach the list.
    if (!s || Unreadable(*s, kPendingMark, ValueKind::Int, "NoAddAiToSpeak") ||
        Unreadable(*s, kPendingList, ValueKind::String, "NoAddAiToSpeak"))
        return;
    KeyValueStore::Scope scope(s);
    // The mark goes 0 -> 1 and stays 1 while further requests arrive.
    if (s->GetInt(kPendingMark) != 1) NoAddAiNumber(1);
    if (!AppendId(*s, kPendingList, ID)) Engine::Log::Info("第一次增加AI");
    s->SetInt(::Key("NoAiDataToKey_", ID), Key);
}

void FenAllData::NoChangerAiSpreak(int ID) {
    KeyValueStore* s = StoreOrNull();
    if (!s || Unreadable(*s, kPendingMark, ValueKind::Int, "NoChangerAiSpreak") ||
        Unreadable(*s, kPendingList, ValueKind::String, "NoChangerAiSpreak"))
        return;
    // The list is read and parsed in full before anything is written, so an element that is not a
    // number leaves both mark and list as they were.
    std::optional<std::string> list =
        s->HasKey(kPendingList) ? std::optional(s->GetString(kPendingList)) : std::nullopt;
    std::vector<std::string> ids;
    int found = -1;
    if (list) {
        ids = SaveText::Split(*list, '|');
        for (size_t i = 0; i < ids.size(); ++i) {
            std::optional<int> id = SaveText::ParseInt(ids[i]);
            if (!id) {
                Engine::Log::Error(std::string("save key '") + kPendingList + "' holds '" + *list +
                                   "': element " + std::to_string(i) + " ('" + ids[i] +
                                   "') is not a character id; FenAllData::NoChangerAiSpreak(" +
                                   std::to_string(ID) + ") is skipped");
                return;
            }
            // The search runs on to the end, so the last match counts and one entry is removed:
            // taking 3 from "3|5|3" leaves "3|5".
            if (*id == ID) found = static_cast<int>(i);
        }
    }
    KeyValueStore::Scope scope(s);
    NoAddAiNumber(-1);
    // An id that is not pending leaves the list (and its keys) as they are; only the mark moves.
    if (found < 0) return;
    ids.erase(ids.begin() + found);
    // Removing the last id deletes the key, so no list means nothing is pending, and the next
    // AppendId starts one without a leading separator.
    if (ids.empty())
        s->DeleteKey(kPendingList);
    else
        s->SetString(kPendingList, SaveText::Join(ids, '|'));
    s->DeleteKey(Key("NoAiDataToKey_", ID));
}

std::optional<std::string> FenAllData::NoCanShowAllAiNameToPPf() {
    KeyValueStore* s = StoreOrNull();
    return s ? ReadText(*s, kPendingList, "NoCanShowAllAiNameToPPf") : std::nullopt;
}

// Every write of the energy goes through here, so that the automation trace sees each change
// (`energy` with the new value) exactly once.
static void WriteEnergy(KeyValueStore& s, int value) {
    // The key test makes the very first write count as a change even when the value is 0, which a
    // missing key would also read as.
    bool changed = !s.HasKey(kEnergy) || s.GetInt(kEnergy, 0) != value;
    s.SetInt(kEnergy, value);
    if (changed) Engine::Trace::Emit("energy", {{"value", value}});
}

void FenAllData::StartDianNumber() {
    if (KeyValueStore* s = StoreOrNull()) WriteEnergy(*s, 100);
}

void FenAllData::ChangeDianNumber(int Number) {
    KeyValueStore* s = StoreOrNull();
    if (!s || Unreadable(*s, kEnergy, ValueKind::Int, "ChangeDianNumber")) return;
    // Reported for each negative change, even if the energy is already 0 and the clamp below
    // leaves it there.
    if (Number < 0) Track("gt_cost_item", "{\"lev\":0,}");
    // The result stays within 0 to 100: 95 + 10 gives 100 and 3 - 5 gives 0. The 64-bit sum cannot
    // overflow before the clamp.
    int64_t energy = int64_t{s->GetInt(kEnergy, 0)} + Number;
    WriteEnergy(*s, static_cast<int>(std::clamp<int64_t>(energy, 0, 100)));
}

void FenAllData::ChangeDianNumber2(int Number) {
    KeyValueStore* s = StoreOrNull();
    if (!s || !s->HasKey(kEnergy) || Unreadable(*s, kEnergy, ValueKind::Int, "ChangeDianNumber2"))
        return;
    // Sets the energy instead of adding to it, and only if the key exists. Number is stored as
    // given, so its range is up to the caller.
    WriteEnergy(*s, Number);
}

int FenAllData::ShowNumberToDian() {
    KeyValueStore* s = StoreOrNull();
    static CachedInt cache;
    return s ? ReadIntCached(cache, *s, kEnergy, 0, "ShowNumberToDian") : 0;
}

void FenAllData::AddDisTime(const std::string& Distime) {
    if (KeyValueStore* s = StoreOrNull()) s->SetString(kLeaveTime, Distime);
}

std::optional<std::string> FenAllData::ShowDisTime() {
    KeyValueStore* s = StoreOrNull();
    return s ? ReadText(*s, kLeaveTime, "ShowDisTime") : std::nullopt;
}

std::optional<Engine::DateTime> FenAllData::ShowDisTimeAsDate() {
    std::optional<std::string> text = ShowDisTime();
    // A missing and an empty leave time both mean there is none and are not logged; only text that
    // fails to parse is.
    if (!text || text->empty()) return std::nullopt;
    std::optional<Engine::DateTime> date = Engine::DateTime::Parse(*text);
    if (!date)
        Engine::Log::Error(std::string("save key '") + kLeaveTime + "' holds '" + *text +
                           "', which is not a date-time \"YYYY-MM-DD HH:MM:SS\"; the leave time "
                           "is ignored");
    return date;
}

int FenAllData::GetSubSeconds(const Engine::DateTime& startTimer,
                              const Engine::DateTime& endTimer) {
    int64_t seconds = endTimer.ToEpochSeconds() - startTimer.ToEpochSeconds();
    // The order of the two times does not matter, since only the distance counts. An int holds
    // about 68 years of seconds; longer spans stay at the maximum.
    return ClampToInt(seconds < 0 ? -seconds : seconds);
}

int FenAllData::GetSubHours(const Engine::DateTime& startTimer, const Engine::DateTime& endTimer) {
    int64_t seconds = endTimer.ToEpochSeconds() - startTimer.ToEpochSeconds();
    // Whole hours, rounded down: 7199 seconds give 1.
    return ClampToInt((seconds < 0 ? -seconds : seconds) / 3600);
}

void FenAllData::aDDMyPlayer() {
    if (KeyValueStore* s = StoreOrNull()) s->SetInt(kProfileFlagCount, 6);
}

int FenAllData::ShowAiDataGoShowNumber() {
    KeyValueStore* s = StoreOrNull();
    if (!s) return 6;
    // Writes as well as reads: each call puts the count back to 6, so another stored value does
    // not last. Without a store the result is 6 too.
    s->SetInt(kProfileFlagCount, 6);
    return s->GetInt(kProfileFlagCount);
}

void FenAllData::UpdateNumber(int ID) {
    if (KeyValueStore* s = StoreOrNull()) s->SetInt(Key("MyDatecANShow_", ID), 0);
}

void FenAllData::ChangeMyDataNumber(int ID) {
    // Sets the flag that UpdateNumber clears; ShowNumber reads a flag that was never written as 0.
    if (KeyValueStore* s = StoreOrNull()) s->SetInt(Key("MyDatecANShow_", ID), 1);
}

int FenAllData::ShowNumber(int ID) {
    KeyValueStore* s = StoreOrNull();
    return s ? ReadInt(*s, Key("MyDatecANShow_", ID), 0, "ShowNumber") : 0;
}

void FenAllData::StartMyStart() {
    KeyValueStore* s = StoreOrNull();
    if (!s) return;
    KeyValueStore::Scope scope(s);
    s->SetInt(Key("PlayerHandsGoPlaye_", 1), 0);
    s->SetInt(Key("PlayerHandsGoPlaye_", 3), 0);
}

void FenAllData::ChangeHandDoing(int ID, int Stidit) {
    KeyValueStore* s = StoreOrNull();
    const std::string key = Key("PlayerHandsGoPlaye_", ID);
    // Only an existing state can change. StartMyStart creates those of characters 1 and 3, so a
    // call for an id without a key has no effect.
    if (!s || !s->HasKey(key) || Unreadable(*s, key, ValueKind::Int, "ChangeHandDoing")) return;
    // Changes are taken only from 0 (never opened) and 1 (opened), so the state never goes back.
    int state = s->GetInt(key);
    if (state == 0 || state == 1) s->SetInt(key, Stidit);
}

int FenAllData::ShowHandStatick(int ID) {
    KeyValueStore* s = StoreOrNull();
    // -1 tells a character without a state apart from one whose state is 0.
    return s ? ReadInt(*s, Key("PlayerHandsGoPlaye_", ID), -1, "ShowHandStatick") : -1;
}

void FenAllData::StadkOneGoShowCha() {
    if (KeyValueStore* s = StoreOrNull()) s->SetInt(kFullScreen, 0);
}

void FenAllData::ChangeChaPingNumber() {
    KeyValueStore* s = StoreOrNull();
    if (!s || !s->HasKey(kFullScreen) ||
        Unreadable(*s, kFullScreen, ValueKind::Int, "ChangeChaPingNumber"))
        return;
    // Moves one way, from 0 to 1; further calls change nothing until StadkOneGoShowCha writes 0
    // again.
    if (s->GetInt(kFullScreen) == 0) s->SetInt(kFullScreen, 1);
}

int FenAllData::ShowChaPingStatick() {
    KeyValueStore* s = StoreOrNull();
    return s ? ReadInt(*s, kFullScreen, -1, "ShowChaPingStatick") : -1;
}

void FenAllData::StartMyStartGuoWai() {
    if (KeyValueStore* s = StoreOrNull()) s->SetInt(kGuoWai, 0);
}

void FenAllData::ChangeHandDoingGuowai(int Stidit) {
    KeyValueStore* s = StoreOrNull();
    // GoCanSeeOne passes 0 here at a later start, so a value set during play does not carry over
    // into the next run.
    if (s && s->HasKey(kGuoWai)) s->SetInt(kGuoWai, Stidit);
}

int FenAllData::ShowHandStatickGuoWai() {
    KeyValueStore* s = StoreOrNull();
    return s ? ReadInt(*s, kGuoWai, 0, "ShowHandStatickGuoWai") : 0;
}

void FenAllData::CanSeeAddAgainImageToAI(int AIID, int ImageID) {
    KeyValueStore* s = StoreOrNull();
    const std::string key = Key("AiImageToShow_", AIID, ImageID);
    // Registers a picture as locked only if it has no entry yet, so one already unlocked with 1 is
    // not locked again.
    if (s && !s->HasKey(key)) s->SetInt(key, 0);
}

void FenAllData::ChangeAgainImageToAI(int AiID, int ImageID, int ChangeID) {
    // Needs no earlier registration: a picture may be set to 1 first, and a later
    // CanSeeAddAgainImageToAI leaves that value alone.
    if (KeyValueStore* s = StoreOrNull()) s->SetInt(Key("AiImageToShow_", AiID, ImageID), ChangeID);
}

int FenAllData::ShowAgainImageToAI(int AiID, int ImageIDToAi) {
    KeyValueStore* s = StoreOrNull();
    // -1 stands for a picture that was never registered, which also covers the case without a
    // store. UI_ToAiTuPianTe::Unlocked accepts only 1, so -1 and 0 both keep its picture locked.
    return s ? ReadInt(*s, Key("AiImageToShow_", AiID, ImageIDToAi), -1, "ShowAgainImageToAI") : -1;
}
