#include "game/core/GameMain.h"

#include <string>

#include "InformationCollection/ICMgr.h"
#include "InformationCollection/IcSdkEnum.h"
#include "engine/assets/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdSdkMgr.h"
#include "game/ads/OutWaiManager.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/ToolsAll.h"

GameMain* GameMain::Ins = nullptr;

namespace {

constexpr const char* kPlayerConfig = "Config/Player_0";
constexpr const char* kLoadConfig = "Config/Load_0";
constexpr const char* kPreloadLog = "222222222222222222222222222222222222";

// The record count to load, cut to the supported range (a count is content, so it is checked).
int CharacterCount(int count, const char* operation) {
    if (count <= GameMain::kMaxCharacters) return count;
    Engine::Log::Error(std::string("GameMain.") + operation + ": " +
                       Engine::Resources::DisplayName(kPlayerConfig, ".json") +
                       ": AiNumberToPlaye is " + std::to_string(count) + "; at most " +
                       std::to_string(GameMain::kMaxCharacters) + " characters are loaded");
    return GameMain::kMaxCharacters;
}

}  // namespace

GameMain::~GameMain() {
    if (Ins == this) Ins = nullptr;
}

void GameMain::Awake() {
    tmpOneTimeToPlay = 0;
    TmpTwoNumber = 0;
    tmpOneTime = 0;
    Engine::Time::SetTargetFrameRate(60);
    tmpAllAiImageNumber.clear();
    tmpAllData.clear();
    tmpAllAIData.clear();
    Ins = this;
    Assets = std::make_unique<Engine::AssetLoader>("");
    UIMgr = std::make_unique<OrinBasic::UI::UIMgr>(Assets.get());
    CanLoadPlayer();
    tmpOneGo = FenAllData::GoCanSeeOne();
    CANGoloadAll(tmpME->AiNumberToPlaye);
    CanLoadLoadIng();
    LoadAllAiImage(tmpME->AiNumberToPlaye);
    ICMgr = InformationCollection::ICMgr::Creat();
    AddDian(tmpOneGo);
    UIMgr->CreateUIByPath(Define::UIMain, true);
    ToolsAll::AddShowImageLoadShowData(tmpAllAiImageNumber);
    if (ICMgr) ICMgr->SendEvent("GameStart", InformationCollection::IcSdkEnum::Umeng);
}

void GameMain::Update() {
    const float delta = Engine::Time::deltaTime();
    tmpOneTimeToPlay += delta;
    if (OutWaiManager::ins && OutWaiManager::ins->tmpCanGoLoad) PreloadFullScreen(delta);
}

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
    FenAllData::AddDisTime(Engine::Time::LocalNowText());
    tmpAllAiImageNumber.clear();
    tmpAllData.clear();
    tmpAllAIData.clear();
}

void GameMain::OnDestroy() {
    // The screens stay in the scene a little longer; the manager must not outlive its loader.
    UIMgr.reset();
    if (Ins == this) Ins = nullptr;
}

void GameMain::CanLoadPlayer() {
    tmpME = Engine::Resources::Load<PlayConfig>(kPlayerConfig);
    if (tmpME) return;
    Engine::Log::Error("GameMain: the game-wide tuning record " +
                       Engine::Resources::DisplayName(kPlayerConfig, ".json") +
                       " is missing or malformed; every tuning value is 0 and no character "
                       "profile or image set is loaded. Add the record to the content folder");
    tmpME = std::make_shared<const PlayConfig>();
}

void GameMain::CanLoadLoadIng() {
    tmpMETime = Engine::Resources::Load<LoadConfig>(kLoadConfig);
    if (tmpMETime) return;
    Engine::Log::Error("GameMain: the advert pacing record " +
                       Engine::Resources::DisplayName(kLoadConfig, ".json") +
                       " is missing or malformed; every pacing value is 0. Add the record to "
                       "the content folder");
    tmpMETime = std::make_shared<const LoadConfig>();
}

void GameMain::CANGoloadAll(int tmp) {
    tmp = CharacterCount(tmp, "CANGoloadAll");
    for (int n = 1; n <= tmp; ++n) {
        auto profile = Engine::Resources::Load<LevelConfig>("Config/AiShowLook/PlayerShow_" +
                                                            std::to_string(n));
        if (profile) tmpAllAIData.emplace(n, std::move(profile));
    }
}

void GameMain::LoadAllAiImage(int tmpNumber) {
    tmpNumber = CharacterCount(tmpNumber, "LoadAllAiImage");
    for (int n = 1; n <= tmpNumber; ++n) {
        const std::string path = "Config/ImageConfig/ConfigToImage_" + std::to_string(n);
        auto images = Engine::Resources::Load<PlayImageConfig>(path);
        if (!images) continue;
        const int id = images->PlayerID;
        if (!tmpAllAiImageNumber.emplace(id, images).second)
            Engine::Log::Error(Engine::Resources::DisplayName(path, ".json") + ": PlayerID " +
                               std::to_string(id) +
                               " already belongs to an earlier image set; this one is skipped. "
                               "Give every image set its own PlayerID");
    }
}

const PlayerNumberConfig* GameMain::CanGoLevelsLoad(int Id) {
    if (auto it = tmpAllData.find(Id); it != tmpAllData.end()) {
        Engine::Log::Error("GameMain.CanGoLevelsLoad: the script of character " +
                           std::to_string(Id) +
                           " is already loaded; the loaded one is kept. Load each character once");
        return it->second.get();
    }
    const std::string path = "Config/AllAi/PlayerAi_" + std::to_string(Id);
    auto script = Engine::Resources::Load<PlayerNumberConfig>(path);
    if (!script) {
        Engine::Log::Error("GameMain.CanGoLevelsLoad: the script of character " +
                           std::to_string(Id) + " (" +
                           Engine::Resources::DisplayName(path, ".json") +
                           ") is missing or malformed; the character cannot play");
        return nullptr;
    }
    const PlayerNumberConfig* loaded = script.get();
    tmpAllData.emplace(Id, std::move(script));
    return loaded;
}

void GameMain::AddDian(int TmpOneTiem) {
    std::optional<Engine::DateTime> stored = FenAllData::ShowDisTimeAsDate();
    if (!stored) return;
    // Written as text and read back, so both sides have the stored form's precision.
    std::optional<Engine::DateTime> now = Engine::DateTime::Parse(Engine::Time::LocalNowText());
    if (!now) return;
    const int hours = FenAllData::GetSubHours(*stored, *now);
    if (TmpOneTiem > 0 && hours > 5 && FenAllData::ShowNumberToDian() < 50)
        FenAllData::ChangeDianNumber2(50);
}

void GameMain::Haptic(HapticTypes type) {
    const double now = Engine::Time::realtimeSinceStartup();
    if (now - HapticTimerInteral <= kHapticInterval) return;
    Haptics::Play(type);
    HapticTimerInteral = static_cast<float>(now);
}
