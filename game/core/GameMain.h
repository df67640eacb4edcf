#pragma once
// The game's root object: a component of the first scene that lives for the whole run. When it
// is created it runs the start-up sequence: target frame rate, the asset loader and the UI
// manager, the tuning record, the save store's first-start or later-start check, the character
// profiles, the pacing record and the image sets, the analytics dispatcher, the offline energy
// refill, the hub, the album unlock states and the "GameStart" event; what that sequence saves,
// from the start-up check to the album states, is one transaction of the save store. If the save
// store reports a failed write, it shows SaveFailedNotice once. Every frame it adds the
// frame time to the play time and runs the periodic full-screen preload while the ad gateway's
// switch is on. When it is disabled (the end of the run: the app's shutdown disables every
// object, also after a closed window or SIGINT/SIGTERM) it stores the leave time.
//
// After the UI manager it creates the message channel (GameConst::GameDataUrl) and the
// leaderboard client, and every frame, after the play time, it polls the channel.
//
// `GameMain::Ins` reaches it from everywhere; screens reach it through UImain::gameMain. A second
// GameMain in the scene is refused with one log line and does nothing: no start-up, no frames, no
// leave time (Engine::ClaimSingleInstance), so one run is one game on one save.
//
// The loaded records belong to the resource system and stay loaded for the run; the maps only
// share them. A missing "Config/Player_0" or "Config/Load_0" is a content error: it is logged and
// an empty record (all values 0) stands in, so that screens reading it do not fail.
#include <map>
#include <memory>

#include "OrinBasic/AD/ADCenter.h"
#include "OrinBasic/Common/AudioMgr.h"
#include "OrinBasic/Common/ConfigMgr.h"
#include "OrinBasic/Common/NetMgr.h"
#include "OrinBasic/Common/RankConnect.h"
#include "OrinBasic/UI/UIMgr.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/core/Haptics.h"
#include "game/core/LevelConfig.h"
#include "game/core/LoadConfig.h"
#include "game/core/PlayConfig.h"
#include "game/core/PlayImageConfig.h"
#include "game/core/PlayerNumberConfig.h"

namespace InformationCollection {
class ICMgr;
}
class UImain;

class GameMain : public Engine::Component {
public:
    static GameMain* Ins;

    // The shortest time between two haptic pulses, in seconds of real time.
    static constexpr double kHapticInterval = 0.05;

    GameMain() = default;
    ~GameMain() override;
    std::string_view TypeName() const override { return "GameMain"; }

    // Play time since start-up in seconds; grows every frame, never reset.
    float tmpOneTimeToPlay = 0;

    std::unique_ptr<Engine::AssetLoader> Assets;
    std::unique_ptr<OrinBasic::UI::UIMgr> UIMgr;
    // Configuration objects for framework users; the game's own records load elsewhere.
    std::unique_ptr<OrinBasic::Common::ConfigMgr> ConfigMgr;
    // The message channel to the statistics service (GameConst::GameDataUrl), polled every frame,
    // and the leaderboard client on it (country 1, nickname "1"). The game sends nothing through
    // either: they stay idle unless a caller uses them. The client goes before the channel.
    std::unique_ptr<OrinBasic::Common::NetMgr> NetMgr;
    std::unique_ptr<OrinBasic::Common::RankConnect> RankConnect;
    InformationCollection::ICMgr* ICMgr = nullptr;
    std::unique_ptr<OrinBasic::AD::ADCenter> ADCenter;
    // The interface sounds' manager (GameSounds), made with the first sound of a run that has a
    // sound card; its object is a root kept across scene changes.
    Engine::Ref<OrinBasic::Common::AudioMgr> Audio;

    // Character scripts by character id, loaded by CanGoLevelsLoad.
    std::map<int, std::shared_ptr<const PlayerNumberConfig>> tmpAllData;
    // Character profiles by number (= character id).
    std::map<int, std::shared_ptr<const LevelConfig>> tmpAllAIData;
    // Start counter of the save store's start-up check: 0 at the first start.
    int tmpOneGo = 0;
    // Game-wide tuning and advert pacing; never null after start-up.
    std::shared_ptr<const PlayConfig> tmpME;
    std::shared_ptr<const LoadConfig> tmpMETime;
    // The hub, which stores itself here when it starts.
    UImain* tmpADDpLAYCeShi = nullptr;
    // Image sets by their PlayerID.
    std::map<int, std::shared_ptr<const PlayImageConfig>> tmpAllAiImageNumber;
    // Real time of the last haptic pulse (a template may set its start value).
    float HapticTimerInteral = 0;
    // Consecutive full-screen preload attempts, and the time since the last one.
    int TmpTwoNumber = 0;
    float tmpOneTime = 0;

    // The records by their resource paths (StoryRecords): tuning and pacing, profiles 1 to `tmp`
    // by number, image sets 1 to `tmpNumber` by their PlayerID; missing files are skipped.
    void CanLoadPlayer();
    void CanLoadLoadIng();
    void CANGoloadAll(int tmp);
    void LoadAllAiImage(int tmpNumber);
    // Loads the script of character `Id` into tmpAllData and returns it; null (one log line)
    // when the file is missing or malformed. A second load of one id keeps the first record.
    const PlayerNumberConfig* CanGoLevelsLoad(int Id);
    // The offline energy refill (OfflineRefill): after six hours away on a later start, energy
    // below 50 becomes 50.
    void AddDian(int TmpOneTiem);
    // A haptic pulse, dropped when the previous one is 0.05 seconds of real time or less ago.
    void Haptic(HapticTypes type);

    static void Reflect(Engine::TypeBuilder<GameMain>& t) {
        t.Name("GameMain").Field("HapticTimerInteral", &GameMain::HapticTimerInteral);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The periodic full-screen preload of the main loop.
    void PreloadFullScreen(float deltaTime);
    // Shows SaveFailedNotice once, as soon as the save store reports a failed write.
    void WatchSaveWrites();

    bool saveNoticeShown_ = false;
};
