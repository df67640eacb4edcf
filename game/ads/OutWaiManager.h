#pragma once
// The game's ad gateway: one instance for the whole run, on an object that exists from start-up.
// Screens ask it for rewarded and full-screen videos; screens and the save store report tracking
// events through its hook. It mirrors the readiness of both advert kinds in `tmpbool` and
// `tmpBoolTwo`, which the screens read before they offer an advert.
//
// A rewarded-video request hands over the continuation to run afterwards. There is one pending
// continuation, `tmpGoPlaye`: each request replaces it, every reported result runs it (a playback
// error, a reward verified or not), and a close without a result runs nothing. A result that
// arrives after the close (a reward verified late) still runs it, unless another video was
// asked for in between; a second result of one video runs nothing. The gateway never
// clears it: each continuation removes itself from it (by target and method) when it runs.
//
// Trace: every request writes an "ad_request" line,
//   {"ev":"ad_request","op":"CanGoPlayer","label":"加好友","ready":true}
//   {"ev":"ad_request","op":"CanGoPlayerToQuan","ready":false}
//   {"ev":"ad_request","op":"CanAddLoadAD"}         likewise "CanAddLoadCha"
// and every result of a rewarded video one more, with the label of the request it answers and
// the number of continuations it runs:
//   {"ev":"ad_request","op":"result","label":"加好友","result":"RewardClose","runs":1}
// The tracking hook writes {"ev":"track","event":"gt_get_item","data":"{\"lev\":0,}"}.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "game/ads/rewardAdCall_BackType.h"

class OutWaiManager : public Engine::Component {
public:
    static OutWaiManager* ins;

    // Continuation of the latest rewarded-video request.
    Engine::Action<> tmpGoPlaye;
    // A rewarded video is loaded and ready (set on a load, cleared when that advert closes).
    bool tmpbool = false;
    // A full-screen video is loaded and ready.
    bool tmpBoolTwo = false;
    // Switch of the bootstrap's periodic full-screen preload; off from the start.
    bool tmpCanGoLoad = false;

    std::string_view TypeName() const override { return "OutWaiManager"; }

    // Plays a rewarded video; `tmpOne` runs when the video reports a result. `tmpMoShi` names the
    // placement ("加好友", "加电量" ...); only the trace reads it.
    void CanGoPlayer(Engine::Action<> tmpOne, const std::string& tmpMoShi);
    void CanGoPlayer(Engine::Delegate<void()> tmpOne, const std::string& tmpMoShi);
    // Plays the loaded full-screen video, with no continuation.
    void CanGoPlayerToQuan();
    // Starts loading a rewarded video / a full-screen video.
    void CanAddLoadAD();
    void CanAddLoadCha();

    // Tracking hook: `one` is an event name, `Two` a JSON-like fragment. It reaches no outside
    // service; the automation trace records it as a "track" line.
    void CanGoAddDaDian(const std::string& one, const std::string& Two);

    void CanAddToGoPlayQUnPing(bool tmp) { tmpBoolTwo = tmp; }
    // With `canshow` 40026 it stores 40026 as the save store's overseas-play mark.
    void CanAddToGoPlay(bool tmp, int canshow);

protected:
    // Claims `ins` and starts the ad network's initialisation; a second gateway in the scene is
    // refused with one log line and does nothing (Engine::ClaimSingleInstance).
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRewardResult(rewardAdCall_BackType result);

    // Label of the latest rewarded-video request, for the trace line of its result.
    std::string lastLabel_;
};
