/*
 * Connects the engine's current ad network to the ad manager and unit classes through named
 * factories. A load goes from __LoadInner through the kind's Request to the network with a Loading
 * listener, whose answer reaches Loaded or LoadFailed; both end in OnLoadOver. A play goes from
 * __PlayInner through Listen, which attaches a Playing listener, to Show, and its notices come
 * back as OnShow, PlayResult, OnShowFail or Closed. The loaded advert is kept in between and
 * released on close, so the next play needs a new load.
 */
#include "OrinBasic/AD/Simulated/SimulatedAdUnits.h"

#include <memory>
#include <string>

#include "OrinBasic/AD/ADInterstitialVideo.h"
#include "OrinBasic/AD/ADMgr.h"
#include "OrinBasic/AD/ADRewardedVideo.h"
#include "engine/ads/AdLoadingHandle.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdSlotRequest.h"
#include "engine/ads/FullScreenVideoAd.h"
#include "engine/ads/FullScreenVideoInteractionListener.h"
#include "engine/ads/FullScreenVideoLoadListener.h"
#include "engine/ads/RewardVideoAd.h"
#include "engine/ads/RewardVideoInteractionListener.h"
#include "engine/ads/RewardVideoLoadListener.h"
#include "engine/core/NamedFactories.h"

namespace OrinBasic::AD {
namespace {

// The manager starts the world's network when it is made; loads asked for before the network is
// ready fail with its own answer ("not initialised"), and the rule's next load tries again.
class SimulatedAdMgr final : public ADMgr {
public:
    void OnInit() override {
        ADMgr::OnInit();
        // Without a current network the start is skipped silently; a load made in that state
        // reports "no ad network" itself.
        if (Engine::AdNetwork* network = Engine::AdNetwork::Current())
            network->Initialise([](bool, const std::string&) {});
    }
};

// A unit of kind `Kind` playing adverts of type `Ad`: what the two kinds share. The network's
// notices reach the unit through listeners that hold it weakly, so a unit unloaded meanwhile
// hears nothing.
template <class Kind, class Ad>
class SimulatedUnit : public Kind {
public:
    void Loaded(std::shared_ptr<Ad> ad) {
        // Stored before the report, so a play started from inside OnLoadOver already finds the
        // advert.
        ad_ = std::move(ad);
        this->OnLoadOver("");
    }
    void LoadFailed(const std::string& message) {
        // A failure without text gets a standard one, so OnLoadOver has a reason to pass on.
        this->OnLoadOver(message.empty() ? "load failed" : message);
    }
    void Closed() {
        // Released before OnClose, so an advert loaded from inside that call is not thrown away by
        // this reset.
        ad_.reset();
        this->OnClose();
    }

protected:
    // Starts the load of the kind at the network's loading handle.
    virtual void Request(Engine::AdLoadingHandle& handle, const Engine::AdSlotRequest& request) = 0;
    // The listener of the advert while it plays.
    virtual void Listen(Ad& ad) = 0;

    void __LoadInner() override {
        Engine::AdNetwork* network = Engine::AdNetwork::Current();
        // Answered at once, because no listener exists that could end this load later.
        if (!network) {
            this->OnLoadOver("no ad network");
            return;
        }
        Engine::AdSlotRequest request;
        request.slotId = this->Id();
        Request(network->GetLoadingHandle(), request);
    }
    void __PlayInner() override {
        if (!ad_) {
            this->OnShowFail("no advert loaded");
            return;
        }
        // The listener goes on before Show, so notices raised during that call are not lost.
        Listen(*ad_);
        ad_->Show();
    }

    template <class Self>
    std::weak_ptr<Self> Weak(Self* self) {
        // The unit must already be owned by a shared_ptr when it loads or plays, although the
        // factories below hand it out in a unique_ptr. The cast restores the concrete type, whose
        // methods the listeners call.
        return std::static_pointer_cast<Self>(self->shared_from_this());
    }

private:
    // Set by a successful load and emptied by a close; a failed load leaves it as it was.
    std::shared_ptr<Ad> ad_;
};

// What a playing advert of either kind tells its unit.
template <class Interface, class Unit>
struct PlayingNotices : Interface {
    explicit PlayingNotices(std::weak_ptr<Unit> u) : unit(std::move(u)) {}
    void OnAdShow() override {
        // The lock holds the unit for the length of the call, so it cannot be destroyed while
        // OnShow runs, even if its owner lets go of it there.
        if (auto u = unit.lock()) u->OnShow();
    }
    void OnAdVideoBarClick() override {}
    void OnAdClose() override {
        if (auto u = unit.lock()) u->Closed();
    }
    // The end of the video is not the end of the play: the unit is closed by OnAdClose alone.
    void OnVideoComplete() override {}
    void OnVideoError() override {
        if (auto u = unit.lock()) u->OnShowFail("video error");
    }
    std::weak_ptr<Unit> unit;
};

class SimulatedRewardedVideo final : public SimulatedUnit<ADRewardedVideo, Engine::RewardVideoAd> {
protected:
    void Request(Engine::AdLoadingHandle& handle, const Engine::AdSlotRequest& request) override {
        handle.LoadRewardVideoAd(request, std::make_shared<Loading>(Weak(this)));
    }
    void Listen(Engine::RewardVideoAd& ad) override {
        ad.SetInteractionListener(std::make_shared<Playing>(Weak(this)));
    }

private:
    using Unit = std::weak_ptr<SimulatedRewardedVideo>;
    // Turns the network's answer to a load into a call on the unit; the error code is dropped and
    // only the message goes on.
    struct Loading final : Engine::RewardVideoLoadListener {
        explicit Loading(Unit u) : unit(std::move(u)) {}
        void OnError(int, const std::string& message) override {
            if (auto u = unit.lock()) u->LoadFailed(message);
        }
        void OnRewardVideoAdLoad(std::shared_ptr<Engine::RewardVideoAd> ad) override {
            if (auto u = unit.lock()) u->Loaded(std::move(ad));
        }
        void OnExpressRewardVideoAdLoad(std::shared_ptr<Engine::RewardVideoAd> ad) override {
            // An express advert has the same type as a plain one, so it takes the same path and is
            // played the same way.
            OnRewardVideoAdLoad(std::move(ad));
        }
        // The unit counts as loaded from the load notice on and does not wait for this one.
        void OnRewardVideoCached() override {}
        Unit unit;
    };
    struct Playing final
        : PlayingNotices<Engine::RewardVideoInteractionListener, SimulatedRewardedVideo> {
        using PlayingNotices::PlayingNotices;
        void OnRewardVerify(bool verify, int, const std::string&) override {
            // A refused reward is passed on too, as false; the other two arguments are not used.
            if (auto u = unit.lock()) u->PlayResult(verify);
        }
    };
};

// Follows the rewarded unit with the full-screen types. Its listener has no reward notice, so
// nothing here calls PlayResult.
class SimulatedInterstitialVideo final
    : public SimulatedUnit<ADInterstitialVideo, Engine::FullScreenVideoAd> {
protected:
    void Request(Engine::AdLoadingHandle& handle, const Engine::AdSlotRequest& request) override {
        handle.LoadFullScreenVideoAd(request, std::make_shared<Loading>(Weak(this)));
    }
    void Listen(Engine::FullScreenVideoAd& ad) override {
        ad.SetInteractionListener(std::make_shared<Playing>(Weak(this)));
    }

private:
    using Unit = std::weak_ptr<SimulatedInterstitialVideo>;
    struct Loading final : Engine::FullScreenVideoLoadListener {
        explicit Loading(Unit u) : unit(std::move(u)) {}
        void OnError(int, const std::string& message) override {
            if (auto u = unit.lock()) u->LoadFailed(message);
        }
        void OnFullScreenVideoAdLoad(std::shared_ptr<Engine::FullScreenVideoAd> ad) override {
            if (auto u = unit.lock()) u->Loaded(std::move(ad));
        }
        void OnExpressFullScreenVideoAdLoad(
            std::shared_ptr<Engine::FullScreenVideoAd> ad) override {
            OnFullScreenVideoAdLoad(std::move(ad));
        }
        void OnFullScreenVideoCached() override {}
        Unit unit;
    };
    struct Playing final
        : PlayingNotices<Engine::FullScreenVideoInteractionListener, SimulatedInterstitialVideo> {
        using PlayingNotices::PlayingNotices;
        // A skip is not reported to the unit; the close notice ends the play either way.
        void OnSkippedVideo() override {}
    };
};

}  // namespace

// The classes above are local to this file, so other code can make them only by the names
// registered here. The manager goes to the ADMgr factories, both units to the ADBase ones.
void RegisterSimulatedAdNetwork() {
    using Engine::NamedFactories;
    NamedFactories<ADMgr>::Register("OrinBasic.AD.ADMgr_EXTypeAD",
                                    [] { return std::make_unique<SimulatedAdMgr>(); });
    NamedFactories<ADBase>::Register("OrinBasic.AD.ADRewardedVideo_EXTypeAD",
                                     [] { return std::make_unique<SimulatedRewardedVideo>(); });
    NamedFactories<ADBase>::Register("OrinBasic.AD.ADInterstitialVideo_EXTypeAD",
                                     [] { return std::make_unique<SimulatedInterstitialVideo>(); });
}

}  // namespace OrinBasic::AD
