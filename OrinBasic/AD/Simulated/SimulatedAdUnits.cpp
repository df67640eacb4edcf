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
        if (Engine::AdNetwork* network = Engine::AdNetwork::Current())
            network->Initialise([](bool, const std::string&) {});
    }
};

Engine::AdNetwork* ReadyNetwork() {
    return Engine::AdNetwork::Current();
}

// The network's notices hold the unit weakly: a unit unloaded meanwhile hears nothing.
template <class Unit>
std::weak_ptr<Unit> WeakSelf(Unit* unit) {
    return std::static_pointer_cast<Unit>(unit->shared_from_this());
}

class SimulatedRewardedVideo final : public ADRewardedVideo {
protected:
    void __LoadInner() override {
        Engine::AdNetwork* network = ReadyNetwork();
        if (!network) {
            OnLoadOver("no ad network");
            return;
        }
        Engine::AdSlotRequest request;
        request.slotId = Id();
        network->GetLoadingHandle().LoadRewardVideoAd(request,
                                                      std::make_shared<Loaded>(WeakSelf(this)));
    }
    void __PlayInner() override {
        if (!ad_) {
            OnShowFail("no advert loaded");
            return;
        }
        ad_->SetInteractionListener(std::make_shared<Playing>(WeakSelf(this)));
        ad_->Show();
    }

private:
    struct Loaded final : Engine::RewardVideoLoadListener {
        explicit Loaded(std::weak_ptr<SimulatedRewardedVideo> u) : unit(std::move(u)) {}
        void OnError(int, const std::string& message) override {
            if (auto u = unit.lock()) u->OnLoadOver(message.empty() ? "load failed" : message);
        }
        void OnRewardVideoAdLoad(std::shared_ptr<Engine::RewardVideoAd> ad) override {
            if (auto u = unit.lock()) {
                u->ad_ = std::move(ad);
                u->OnLoadOver("");
            }
        }
        void OnExpressRewardVideoAdLoad(std::shared_ptr<Engine::RewardVideoAd> ad) override {
            OnRewardVideoAdLoad(std::move(ad));
        }
        void OnRewardVideoCached() override {}
        std::weak_ptr<SimulatedRewardedVideo> unit;
    };
    struct Playing final : Engine::RewardVideoInteractionListener {
        explicit Playing(std::weak_ptr<SimulatedRewardedVideo> u) : unit(std::move(u)) {}
        void OnAdShow() override {
            if (auto u = unit.lock()) u->OnShow();
        }
        void OnAdVideoBarClick() override {}
        void OnAdClose() override {
            if (auto u = unit.lock()) {
                u->ad_.reset();
                u->OnClose();
            }
        }
        void OnVideoComplete() override {}
        void OnVideoError() override {
            if (auto u = unit.lock()) u->OnShowFail("video error");
        }
        void OnRewardVerify(bool verify, int, const std::string&) override {
            if (auto u = unit.lock()) u->PlayResult(verify);
        }
        std::weak_ptr<SimulatedRewardedVideo> unit;
    };

    std::shared_ptr<Engine::RewardVideoAd> ad_;
};

class SimulatedInterstitialVideo final : public ADInterstitialVideo {
protected:
    void __LoadInner() override {
        Engine::AdNetwork* network = ReadyNetwork();
        if (!network) {
            OnLoadOver("no ad network");
            return;
        }
        Engine::AdSlotRequest request;
        request.slotId = Id();
        network->GetLoadingHandle().LoadFullScreenVideoAd(request,
                                                          std::make_shared<Loaded>(WeakSelf(this)));
    }
    void __PlayInner() override {
        if (!ad_) {
            OnShowFail("no advert loaded");
            return;
        }
        ad_->SetInteractionListener(std::make_shared<Playing>(WeakSelf(this)));
        ad_->Show();
    }

private:
    struct Loaded final : Engine::FullScreenVideoLoadListener {
        explicit Loaded(std::weak_ptr<SimulatedInterstitialVideo> u) : unit(std::move(u)) {}
        void OnError(int, const std::string& message) override {
            if (auto u = unit.lock()) u->OnLoadOver(message.empty() ? "load failed" : message);
        }
        void OnFullScreenVideoAdLoad(std::shared_ptr<Engine::FullScreenVideoAd> ad) override {
            if (auto u = unit.lock()) {
                u->ad_ = std::move(ad);
                u->OnLoadOver("");
            }
        }
        void OnExpressFullScreenVideoAdLoad(
            std::shared_ptr<Engine::FullScreenVideoAd> ad) override {
            OnFullScreenVideoAdLoad(std::move(ad));
        }
        void OnFullScreenVideoCached() override {}
        std::weak_ptr<SimulatedInterstitialVideo> unit;
    };
    struct Playing final : Engine::FullScreenVideoInteractionListener {
        explicit Playing(std::weak_ptr<SimulatedInterstitialVideo> u) : unit(std::move(u)) {}
        void OnAdShow() override {
            if (auto u = unit.lock()) u->OnShow();
        }
        void OnAdVideoBarClick() override {}
        void OnAdClose() override {
            if (auto u = unit.lock()) {
                u->ad_.reset();
                u->OnClose();
            }
        }
        void OnVideoComplete() override {}
        void OnVideoError() override {
            if (auto u = unit.lock()) u->OnShowFail("video error");
        }
        void OnSkippedVideo() override {}
        std::weak_ptr<SimulatedInterstitialVideo> unit;
    };

    std::shared_ptr<Engine::FullScreenVideoAd> ad_;
};

}  // namespace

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
