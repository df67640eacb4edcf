/*
 * Mirrors the state of the simulated network's playback onto the overlay's widgets and hands
 * button presses back to the network. Awake binds the buttons and fills the widgets once, and
 * Update fills them again; both go through Refresh, which reads everything from the network and
 * keeps no playback state here. A press changes no widget itself: the result shows at a later
 * Refresh.
 */
#include "engine/ads/VideoAdOverlay.h"

#include <cmath>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Looked up anew on each call; null when the component has no object, the object no world or the
// world no such service, so callers test it.
SimulatedAdNetwork* Network(const Component& c) {
    World* world = c.gameObject() ? c.gameObject()->world() : nullptr;
    return world ? world->FindService<SimulatedAdNetwork>() : nullptr;
}

void SetActive(const Ref<Button>& button, bool active) {
    if (button && button->gameObject()->activeSelf() != active)
        button->gameObject()->SetActive(active);
}

}  // namespace

void VideoAdOverlay::Awake() {
    if (skipButton_)
        skipButton_->onClick().AddListener(Delegate<void()>::Bind(this, &VideoAdOverlay::OnSkip));
    if (closeButton_)
        closeButton_->onClick().AddListener(Delegate<void()>::Bind(this, &VideoAdOverlay::OnClose));
    if (earlyCloseButton_)
        earlyCloseButton_->onClick().AddListener(
            Delegate<void()>::Bind(this, &VideoAdOverlay::OnClose));
    if (detailsButton_)
        detailsButton_->onClick().AddListener(
            Delegate<void()>::Bind(this, &VideoAdOverlay::OnDetails));
    Refresh();
}

void VideoAdOverlay::Update() {
    Refresh();
}

void VideoAdOverlay::Refresh() {
    SimulatedAdNetwork* net = Network(*this);
    // With nothing playing, the widgets keep what they last showed.
    if (!net || !net->playing()) return;
    const double length = net->config().videoSeconds;
    const double t = net->playbackSeconds();
    const bool atEnd = net->reachedEnd();

    if (kindLabel_)
        kindLabel_->SetText(net->playingKind() == AdKind::RewardVideo ? "激励视频 · 看完可得奖励"
                                                                      : "全屏视频");
    if (countdown_) {
        // Rounded up, so 14.2 s into a 15 s video still reads 1 and 0 appears only once the length
        // is reached.
        const int left = static_cast<int>(std::ceil(std::max(0.0, length - t)));
        countdown_->SetText(std::to_string(left) + " 秒");
    }
    if (countdownBox_ && countdownBox_->activeSelf() == atEnd) countdownBox_->SetActive(!atEnd);
    // A video of no length shows a full bar instead of dividing by zero.
    if (progress_) progress_->SetFillAmount(length > 0 ? static_cast<float>(t / length) : 1.0f);
    SetActive(skipButton_, net->canSkip());
    // The two close buttons swap at the end of the video; both call OnClose, so the network gets
    // the same call from either.
    SetActive(closeButton_, atEnd);
    SetActive(earlyCloseButton_, !atEnd);
}

void VideoAdOverlay::OnSkip() {
    if (auto* net = Network(*this)) net->PlayerSkip();
}

void VideoAdOverlay::OnClose() {
    if (auto* net = Network(*this)) net->PlayerClose();
}

void VideoAdOverlay::OnDetails() {
    if (auto* net = Network(*this)) net->PlayerBarClick();
}

}  // namespace Engine
