#pragma once
// The tweening facade: every call starts a tween in the tween engine of the target's world and
// returns a TweenHandle (see TweenHandle.h for the fluent setters and Kill).
//
//   Tweens::AnchorMove(banner->rectTransform(), {0, -30}, 0.5f);
//   Tweens::LocalMoveY(toast, 300, 0.5f).OnComplete(Delegate<void()>::Bind(this, &Toast::Reset));
//   Tweens::ScaleY(hand, 0.8f, 0.8f).SetLoops(-1);
//   Tweens::To<float>(player, [=] { return player->volume(); },
//                     [=](float v) { player->SetVolume(v); }, 0.0f, 1.0f);
//
// Rules shared by all of them:
// - A tween is bound to its target: transform tweens to the RectTransform they move, value tweens
//   to the object passed in. It ends silently (no completion) when that object is destroyed, and
//   KillAll(target) ends every tween bound to exactly that object (so KillAll(rect) for moves,
//   scales and shakes of a box, not KillAll of its GameObject). A null target starts nothing and
//   returns an inactive handle.
// - The start value is read when the tween starts, after its delay, not when it is created; a
//   tween started on top of a running one therefore moves on from the current value.
// - Time is game time: the tween's clock starts in the frame it is created and moves by the frame
//   delta in every later frame's tween phase.
// - Moves and values ease with kDefaultEase unless told otherwise; shakes run linearly.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenDriver.h"
#include "engine/anim/TweenHandle.h"
#include "engine/anim/ValueDriver.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

class Object;
class RectTransform;

inline constexpr Ease kDefaultEase = Ease::OutQuad;

class Tweens {
public:
    // RectTransform::localPosition (the pivot relative to the parent's pivot).
    static TweenHandle LocalMove(RectTransform* target, Vector3 end, float duration);
    static TweenHandle LocalMoveX(RectTransform* target, float x, float duration);
    static TweenHandle LocalMoveY(RectTransform* target, float y, float duration);
    // RectTransform::anchoredPosition (x and y; z stays).
    static TweenHandle AnchorMove(RectTransform* target, Vector2 end, float duration);
    static TweenHandle AnchorMoveX(RectTransform* target, float x, float duration);
    static TweenHandle AnchorMoveY(RectTransform* target, float y, float duration);
    // RectTransform::localScale.
    static TweenHandle Scale(RectTransform* target, Vector3 end, float duration);
    static TweenHandle ScaleX(RectTransform* target, float x, float duration);
    static TweenHandle ScaleY(RectTransform* target, float y, float duration);
    // RectTransform::sizeDelta.
    static TweenHandle SizeDelta(RectTransform* target, Vector2 end, float duration);

    // Shakes localScale around its value at the start and ends exactly on it: `vibrato` turns per
    // second, each at most `strength` away in x and y and fading out, their directions varied by
    // up to `randomness` degrees (see ShakeDriver.h). The seed of its directions is drawn from the
    // target world's Random service, so a run with the same seed shakes the same way.
    static TweenHandle ShakeScale(RectTransform* target, float duration, float strength = 1.0f,
                                  int vibrato = 10, float randomness = 90.0f);

    // Any float, Vector2, Vector3 or Color through a getter and a setter, bound to `target` (a
    // component or object whose lifetime covers everything the getter and setter touch).
    template <TweenValue T>
    static TweenHandle To(Object* target, std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end,
                          float duration) {
        if (!getter || !setter) return Refuse("To", "a getter and a setter");
        return Start(target, "Value",
                     std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end),
                     duration, kDefaultEase);
    }

    // Ends every tween bound to `target`; returns how many. With `complete` each jumps to its end
    // value and runs its completion callback.
    static int KillAll(const Object* target, bool complete = false);
    // Whether anything on `root` or under it is still tweening (see TweenManager::AnyWithin).
    static bool AnyWithin(const GameObject* root);

    // The building block of the calls above, for new kinds of tween: starts `driver` in the tween
    // engine of `target`'s world.
    static TweenHandle Start(Object* target, std::string_view kind,
                             std::unique_ptr<TweenDriver> driver, float duration, Ease ease);

private:
    static TweenHandle Refuse(std::string_view kind, std::string_view missing);
};

}  // namespace Engine
