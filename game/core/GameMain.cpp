/*
 * Runs the game's one main object from start to shutdown. On waking it builds the managers, loads
 * the tuning records, character profiles and image sets, brings the save up to date and opens the
 * main screen. After that, each frame drives the network and advert managers, watches for failed
 * save writes and paces the advert preloading. Character scripts are loaded only when asked for
 * and kept in a map until the object is disabled. A second instance stays inert, because the
 * per-frame and disable steps check that this object is the claimed one.
 */
#include "game/core/GameMain.h"

#include <string>

#include <nlohmann/json.hpp>

#include "InformationCollection/ICMgr.h"
#include "InformationCollection/IcSdkEnum.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "game/ads/AdSdkMgr.h"
#include "game/ads/OutWaiManager.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/GameConst.h"
#include "game/core/InstantDelivery.h"
#include "game/core/OfflineRefill.h"
#include "game/core/PlayerSettings.h"
#include "game/core/SaveFailedNotice.h"
#include "game/core/StoryRecords.h"
#include "game/core/TextSize.h"
#include "game/core/ToolsAll.h"

GameMain* GameMain::Ins = nullptr;

namespace {
constexpr const char* kPreloadLog = "222222222222222222222222222222222222";
}  // namespace

// The check keeps a rejected second instance from clearing the pointer to the one in use.
GameMain::~GameMain() {
    if (Ins == this) Ins = nullptr;
}

void GameMain::Awake() {
    // A rejected instance leaves here with no managers and no tuning records, which is why Update
    // and OnDisable test Ins before they touch anything.
    if (!Engine::ClaimSingleInstance(Ins, this)) return;
    tmpOneTimeToPlay = 0;
    TmpTwoNumber = 0;
    tmpOneTime = 0;
    Engine::Time::SetTargetFrameRate(60);
    tmpAllAiImageNumber.clear();
    tmpAllData.clear();
    tmpAllAIData.clear();
    Assets = std::make_unique<Engine::AssetLoader>("");
    // UIMgr keeps to the raw loader pointer, and RankConnect below is built on *NetMgr, so the
    // loader and NetMgr must be created first.
    UIMgr = std::make_unique<OrinBasic::UI::UIMgr>(Assets.get());
    NetMgr = std::make_unique<OrinBasic::Common::NetMgr>(GameConst::GameDataUrl());
    ConfigMgr = std::make_unique<OrinBasic::Common::ConfigMgr>(
        *Assets, std::vector<OrinBasic::Common::ConfigMgr::PreloadFun>{});
    RankConnect = std::make_unique<OrinBasic::Common::RankConnect>(*NetMgr, 1, "1");

    // Must come before the loads below: it sets tmpME, whose AiNumberToPlaye they take, and leaves
    // it non-null even when the record is missing.
    CanLoadPlayer();
    {
        // Everything the start-up saves is one transaction: the first start's erase and initial
        // values (or a later start's count), the offline refill and the album states. A start
        // killed halfway leaves the save as it was. The hub saves its first messages list when
        // it starts, in one transaction of its own; a save left without that list gets it at
        // the next start.
        Engine::KeyValueStore::Scope startup(FenAllData::Store());
        // 0 after a first start, otherwise the start counter; AddDian below receives it.
        tmpOneGo = FenAllData::GoCanSeeOne();
        CANGoloadAll(tmpME->AiNumberToPlaye);
        CanLoadLoadIng();
        LoadAllAiImage(tmpME->AiNumberToPlaye);
        ICMgr = InformationCollection::ICMgr::Creat();
        // No rule addresses: the center stays empty until a caller loads a rule (the game's own
        // adverts go through the ad gateway), and then runs on the local rule file.
        ADCenter = std::make_unique<OrinBasic::AD::ADCenter>(
            std::vector<std::string>{}, [](const std::string& name, int flags) {
                // Looked up at each event instead of captured, so an event that arrives while no
                // instance exists is dropped.
                if (InformationCollection::ICMgr::_ins)
                    InformationCollection::ICMgr::_ins->SendEvent(
                        name, static_cast<InformationCollection::IcSdkEnum>(flags));
            });
        AddDian(tmpOneGo);
        PlayerSettings::Restore(*gameObject()->world());
        TextSize::Apply(*gameObject()->world());
        UIMgr->CreateUIByPath(Define::UIMain, true);
        // Works from the image sets, so it has to follow LoadAllAiImage.
        ToolsAll::AddShowImageLoadShowData(tmpAllAiImageNumber);
    }
    if (ICMgr) ICMgr->SendEvent("GameStart", InformationCollection::IcSdkEnum::Umeng);
}

void GameMain::Update() {
    if (Ins != this) return;
    InstantDelivery::Apply(*gameObject()->world());
    TextSize::Apply(*gameObject()->world());
    WatchSaveWrites();
    const float delta = Engine::Time::deltaTime();
    tmpOneTimeToPlay += delta;
    if (NetMgr) NetMgr->OnUpdate();
    if (ADCenter) ADCenter->OnUpdate();
    if (OutWaiManager::ins && OutWaiManager::ins->tmpCanGoLoad) PreloadFullScreen(delta);
}

void GameMain::WatchSaveWrites() {
    // The notice appears at most once for this object; while the store or the UI manager is
    // missing the flag stays unset and the next frame tries again.
    if (saveNoticeShown_) return;
    Engine::KeyValueStore* store = FenAllData::Store();
    if (!store || !store->writeFailed() || !UIMgr) return;
    saveNoticeShown_ = true;
    SaveFailedNotice::Show(*UIMgr);
}

// Requests a full-screen advert every LoadTime seconds until one is ready or LoadNumber requests
// have been made. With LoadTime 30, LoadNumber 3 and no advert becoming ready, requests go out at
// about 30, 60 and 90 seconds, then stop. An all-zero pacing record makes no request, since 0 >= 0
// returns at once.
void GameMain::PreloadFullScreen(float deltaTime) {
    tmpOneTime += deltaTime;
    if (tmpOneTime < tmpMETime->LoadTime || TmpTwoNumber >= tmpMETime->LoadNumber) return;
    tmpOneTime = 0;
    const bool ready = OutWaiManager::ins->tmpBoolTwo;
    Engine::Log::Info(std::string(kPreloadLog) + (ready ? "True" : "False"));
    if (ready) {
        Engine::Log::Info(std::string(kPreloadLog) + "加载成功清0");
        TmpTwoNumber = 0;
        return;
    }
    Engine::Log::Info(kPreloadLog + std::to_string(TmpTwoNumber));
    AdSdkMgr::LoadInterstitialAd_qen();
    ++TmpTwoNumber;
}

void GameMain::OnDisable() {
    if (Ins != this) return;
    // Stores the leave time. The check above keeps a rejected instance from overwriting it.
    FenAllData::AddDisTime(Engine::Time::LocalNowText());
    tmpAllAiImageNumber.clear();
    tmpAllData.clear();
    tmpAllAIData.clear();
}

void GameMain::OnDestroy() {
    // The screens stay in the scene a little longer; the manager must not outlive its loader.
    ADCenter.reset();
    UIMgr.reset();
    // Goes before NetMgr, which it was constructed with a reference to.
    RankConnect.reset();
    NetMgr.reset();
    ConfigMgr.reset();
    if (Ins == this) Ins = nullptr;
}

void GameMain::CanLoadPlayer() {
    tmpME = StoryRecords::LoadPlayConfig();
    if (tmpME) {
        // Only warns: the value is used as loaded. The negated form would also catch a NaN, which
        // a "<= 0" test lets through.
        if (!(tmpME->TimeToAdd > 0))
            Engine::Log::Warning(
                "GameMain: " +
                Engine::Resources::DisplayName(StoryRecords::PlayConfigPath(), ".json") +
                ": TimeToAdd is " + nlohmann::json(tmpME->TimeToAdd).dump() +
                ", not a number of seconds above 0; the hub refills the energy at every frame "
                "while it is 20 or less");
        return;
    }
    Engine::Log::Error("GameMain: the game-wide tuning record " +
                       Engine::Resources::DisplayName(StoryRecords::PlayConfigPath(), ".json") +
                       " is missing or malformed; every tuning value is 0 and no character "
                       "profile or image set is loaded. Add the record to the content folder");
    // An empty record instead of null lets callers read tmpME unchecked; its character count of 0
    // is then what the profile and image loads receive.
    tmpME = std::make_shared<const PlayConfig>();
}

void GameMain::CanLoadLoadIng() {
    tmpMETime = StoryRecords::LoadLoadConfig();
    if (tmpMETime) return;
    Engine::Log::Error("GameMain: the advert pacing record " +
                       Engine::Resources::DisplayName(StoryRecords::LoadConfigPath(), ".json") +
                       " is missing or malformed; every pacing value is 0. Add the record to "
                       "the content folder");
    tmpMETime = std::make_shared<const LoadConfig>();
}

void GameMain::CANGoloadAll(int tmp) {
    for (auto& [n, profile] : StoryRecords::LoadProfiles(tmp))
        tmpAllAIData.emplace(n, std::move(profile));
}

void GameMain::LoadAllAiImage(int tmpNumber) {
    // emplace leaves an existing entry alone, so of two sets with the same PlayerID the first one
    // stays and the second is only logged.
    for (auto& [id, images] : StoryRecords::LoadImageSets(tmpNumber))
        if (!tmpAllAiImageNumber.emplace(id, images).second)
            Engine::Log::Error("GameMain.LoadAllAiImage: PlayerID " + std::to_string(id) +
                               " already has a loaded image set; the new one is left out. Give "
                               "every image set its own PlayerID");
}

// Returns a pointer owned by tmpAllData, not by the caller; OnDisable empties that map. Null means
// the script could not be loaded, and since a failure is not stored, a later call tries the load
// again.
const PlayerNumberConfig* GameMain::CanGoLevelsLoad(int Id) {
    if (auto it = tmpAllData.find(Id); it != tmpAllData.end()) {
        Engine::Log::Error("GameMain.CanGoLevelsLoad: the script of character " +
                           std::to_string(Id) +
                           " is already loaded; the loaded one is kept. Load each character once");
        return it->second.get();
    }
    auto script = StoryRecords::LoadScript(Id);
    if (!script) {
        Engine::Log::Error("GameMain.CanGoLevelsLoad: the script of character " +
                           std::to_string(Id) + " (" +
                           Engine::Resources::DisplayName(StoryRecords::ScriptPath(Id), ".json") +
                           ") is missing or malformed; the character cannot play");
        return nullptr;
    }
    // Taken before the move, which leaves script empty.
    const PlayerNumberConfig* loaded = script.get();
    tmpAllData.emplace(Id, std::move(script));
    return loaded;
}

void GameMain::AddDian(int TmpOneTiem) {
    OfflineRefill::AddDian(TmpOneTiem, Engine::Time::LocalNow());
}

// Drops a vibration that comes within kHapticInterval of the last one played. A dropped call does
// not restart the wait: with an interval of 0.1, after a play at 1.00 a call at 1.05 is dropped
// and one at 1.12 plays.
void GameMain::Haptic(HapticTypes type) {
    const double now = Engine::Time::realtimeSinceStartup();
    if (now - HapticTimerInteral <= kHapticInterval) return;
    Haptics::Play(type);
    HapticTimerInteral = static_cast<float>(now);
}
