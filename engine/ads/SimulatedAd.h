#pragma once
// The advert objects of the simulated network. SimulatedAdBase is what the network tracks (by id,
// through weak pointers: the game owns the advert); SimulatedAd<Interface, Listener> is the
// object handed to the game, one instantiation per advert kind.
#include <cstdint>
#include <memory>

#include "engine/ads/AdKind.h"
#include "engine/ads/AdNotice.h"
#include "engine/ads/FullScreenVideoAd.h"
#include "engine/ads/RewardVideoAd.h"

namespace Engine {

class SimulatedAdNetwork;
struct AdNetworkConfig;

class SimulatedAdBase {
public:
    SimulatedAdBase(SimulatedAdNetwork* network, uint64_t id, AdKind kind)
        : network_(network), adId_(id), kind_(kind) {}
    virtual ~SimulatedAdBase() = default;
    SimulatedAdBase(const SimulatedAdBase&) = delete;
    SimulatedAdBase& operator=(const SimulatedAdBase&) = delete;

    uint64_t adId() const { return adId_; }
    AdKind kind() const { return kind_; }
    bool disposed() const { return disposed_; }
    bool shown() const { return shown_; }
    void MarkShown() { shown_ = true; }
    // The network goes away before the advert: later calls do nothing.
    void Detach() { network_ = nullptr; }

    // Calls the interaction listener's method for `notice`; false when the advert has no
    // listener or the notice does not belong to its kind.
    virtual bool Deliver(AdNotice notice, const AdNetworkConfig& config) = 0;

protected:
    void ShowAt();
    void DisposeAt();
    void ReleaseAt();
    // Traces the call; false when the listener cannot be attached (disposed advert, no listener).
    bool AttachAt(bool hasListener);
    virtual void DropListener() = 0;

    SimulatedAdNetwork* network_;
    uint64_t adId_;
    AdKind kind_;
    bool disposed_ = false;
    bool shown_ = false;
};

// Calls the listener method of `notice`; false when the notice has no method of this kind.
bool DeliverAdNotice(RewardVideoInteractionListener& listener, AdNotice notice,
                     const AdNetworkConfig& config);
bool DeliverAdNotice(FullScreenVideoInteractionListener& listener, AdNotice notice,
                     const AdNetworkConfig& config);

template <class Interface, class Listener>
class SimulatedAd final : public Interface, public SimulatedAdBase {
public:
    SimulatedAd(SimulatedAdNetwork* network, uint64_t id, AdKind kind)
        : SimulatedAdBase(network, id, kind) {}
    ~SimulatedAd() override { ReleaseAt(); }

    uint64_t id() const override { return adId_; }
    void Show() override { ShowAt(); }
    void Dispose() override { DisposeAt(); }
    void SetInteractionListener(std::shared_ptr<Listener> listener) override {
        if (AttachAt(listener != nullptr)) listener_ = std::move(listener);
    }

    bool Deliver(AdNotice notice, const AdNetworkConfig& config) override {
        // A listener may release the advert (and with it the listener) while it runs.
        auto listener = listener_;
        if (!listener) return false;
        return DeliverAdNotice(*listener, notice, config);
    }

protected:
    void DropListener() override { listener_.reset(); }

private:
    std::shared_ptr<Listener> listener_;
};

using SimulatedRewardVideoAd = SimulatedAd<RewardVideoAd, RewardVideoInteractionListener>;
using SimulatedFullScreenVideoAd =
    SimulatedAd<FullScreenVideoAd, FullScreenVideoInteractionListener>;

}  // namespace Engine
