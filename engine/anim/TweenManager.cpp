#include "engine/anim/TweenManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include "engine/anim/Tween.h"

namespace Engine {

TweenManager::TweenManager(World& world) : world_(world) {
    world_.AddSystem(FramePhase::Tweens, this);
}

TweenManager::~TweenManager() {
    world_.RemoveSystem(this);
}

TweenHandle TweenManager::Start(Object* target, std::string_view kind,
                                std::unique_ptr<TweenDriver> driver, float duration, Ease ease) {
    if (!target || !driver) return {};
    auto tween = std::make_shared<Tween>(target, kind, std::move(driver), duration, ease,
                                         world_.frameTime().frames);
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

int TweenManager::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // By index over the tweens that exist now: a completion callback may start more.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (tween->IsActive() && tween->target() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::vector<TweenInfo> TweenManager::Running() const {
    std::vector<TweenInfo> out;
    for (auto& tween : tweens_)
        if (tween->IsActive()) out.push_back(tween->Info());
    return out;
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (auto& tween : tweens_)
        if (tween->IsActive()) ++n;
    return n;
}

void TweenManager::Tick(float deltaTime) {
    uint64_t frame = world_.frameTime().frames;
    // Tweens started during this pass are not advanced in it. Each tween lives on the heap and is
    // dropped only below, so the pointer stays valid while callbacks grow the list.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (instant_ && !tween->endless())
            tween->Kill(true);
        else
            tween->Advance(tween->startFrame() == frame ? 0.0 : deltaTime);
    }
    // Take the ended tweens out first and let them go after the list is whole again: releasing a
    // tween releases what its callbacks hold. The list of ended ones keeps its room between
    // frames (a tick run meanwhile gets a list of its own).
    std::vector<std::shared_ptr<Tween>> ended = std::move(endedScratch_);
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->ended() || !tweens_[i]->target())
            ended.push_back(std::move(tweens_[i]));
        else
            tweens_[kept++] = std::move(tweens_[i]);
    }
    tweens_.resize(kept);
    ended.clear();
    endedScratch_ = std::move(ended);
}

bool TweenManager::AnyWithin(const GameObject* root) const {
    if (!root) return false;
    for (const auto& tween : tweens_) {
        if (!tween->IsActive()) continue;
        const auto* component = dynamic_cast<const Component*>(tween->target());
        for (const GameObject* o = component ? component->gameObject() : nullptr; o;
             o = o->parent())
            if (o == root) return true;
    }
    return false;
}

std::optional<double> TweenManager::NextEventIn() const {
    std::optional<double> next;
    for (const auto& tween : tweens_) {
        if (!tween->IsActive()) continue;
        if (instant_ && !tween->endless()) return 0.0;
        std::optional<double> in = tween->SecondsToEnd();
        if (in && (!next || *in < *next)) next = in;
    }
    return next;
}

}  // namespace Engine
