/*
 * Covers the ways a tween ends other than by running out: killed through its handle or its target,
 * or gone with its target or its world. Each test starts tweens, steps some frames, ends them and
 * then usually steps well past the planned duration, so that a tween still running would show.
 * Handles are plain observers here: they may be asked or killed after the tween, the target or the
 * world is gone.
 */
#include <memory>
#include <vector>

#include "tests/engine/anim/TweenFixture.h"

using namespace Engine;

namespace {

class TweenLifetime : public TweenFixture {};

TEST_F(TweenLifetime, KillStopsWithOrWithoutCompletion) {
    struct Case {
        const char* name;
        bool complete;
        float delay;
        float expectedX;
        int expectedCompletions;
    };
    // Five frames are 0.5 s. Without a delay the linear move is then at 5 of 10; with a delay of 1
    // s it has not begun and x is still 0. Completion jumps to 10 and runs the callback in both
    // situations.
    const Case cases[] = {
        {"kill halfway", false, 0, 5, 0},
        {"complete halfway", true, 0, 10, 1},
        {"kill during the delay", false, 1, 0, 0},
        {"complete during the delay", true, 1, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each case, so x starts at 0 again.
        RectTransform* r = world.CreateGameObject(c.name, root)->rectTransform();
        int completions = 0;
        TweenHandle t =
            Tweens::AnchorMoveX(r, 10, 1).SetEase(Ease::Linear).SetDelay(c.delay).OnComplete([&] {
                ++completions;
            });
        Frames(5);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(r->anchoredPosition().x, c.expectedX, 1e-4f);
        EXPECT_EQ(completions, c.expectedCompletions);
        t.Kill(true);  // an ended tween stays ended
        // 2 s more covers even the delayed cases, whose delay and duration add up to 2 s.
        Frames(20);
        EXPECT_NEAR(r->anchoredPosition().x, c.expectedX, 1e-4f);
        EXPECT_EQ(completions, c.expectedCompletions);
    }
}

TEST_F(TweenLifetime, KillAllEndsEveryTweenOfTheTargetOnly) {
    RectTransform* other = world.CreateGameObject("Other", root)->rectTransform();
    std::vector<const char*> completed;
    Tweens::AnchorMoveX(rect, 10, 1).OnComplete([&] { completed.push_back("move"); });
    Tweens::Scale(rect, {2, 2, 2}, 1).OnComplete([&] { completed.push_back("scale"); });
    TweenHandle keep = Tweens::AnchorMoveX(other, 10, 1);
    Frames(2);

    // The result is the number of tweens ended, and the callbacks run in the order the tweens were
    // made.
    EXPECT_EQ(Tweens::KillAll(rect, true), 2);
    EXPECT_EQ(completed, (std::vector<const char*>{"move", "scale"}));
    EXPECT_EQ(rect->anchoredPosition().x, 10.0f);
    EXPECT_EQ(rect->localScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(keep.IsActive());
    // Both tweens have already ended, so a second call finds nothing to count.
    EXPECT_EQ(Tweens::KillAll(rect), 0);
    EXPECT_EQ(Tweens::KillAll(other), 1);
    EXPECT_FALSE(keep.IsActive());
}

// Holds the value a tween drives; destroying it while the tween runs must not let the setter run.
class Meter : public Component {
public:
    float level = 0;
};

TEST_F(TweenLifetime, TweenDiesSilentlyWithItsTarget) {
    GameObject* doomed = world.CreateGameObject("Doomed", root);
    Meter* meter = doomed->AddComponent<Meter>();
    int completions = 0;
    TweenHandle move =
        Tweens::LocalMoveY(doomed->rectTransform(), 100, 1).OnComplete([&] { ++completions; });
    // The lambdas hold a raw pointer, so the tween's life has to follow the target given as first
    // argument; the setter cannot tell that its object is gone.
    TweenHandle value = Tweens::To<float>(
        meter, [meter] { return meter->level; }, [meter](float v) { meter->level = v; }, 1.0f, 1);
    Frames(3);
    world.Destroy(doomed);
    EXPECT_TRUE(move.IsActive());  // destroy is deferred to the end of the frame
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    Frames(20);  // the sanitizer build catches any write to the freed objects
    // Completing a tween whose target has died must not run its callback either.
    move.Kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(manager().activeCount(), 0u);
}

TEST_F(TweenLifetime, TargetDestroyedAtOnceBetweenFramesIsNeverTouched) {
    GameObject* doomed = world.CreateGameObject("Doomed", root);
    int completions = 0;
    TweenHandle t =
        Tweens::ShakeScale(doomed->rectTransform(), 1).OnComplete([&] { ++completions; });
    Frames(2);
    world.DestroyImmediate(doomed);
    // No frame has run since the destruction, so the handle has to notice the missing target by
    // itself.
    EXPECT_FALSE(t.IsActive());
    Frames(20);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetime, CompletionCallbackMayKillAndStartTweens) {
    RectTransform* other = world.CreateGameObject("Other", root)->rectTransform();
    int ownCompletions = 0, otherCompletions = 0, killAllCompletions = 0;
    // Declared before the tweens because the callback captures them by reference. It first runs in
    // a later frame, when self already holds its handle.
    TweenHandle self;
    TweenHandle next;
    // This and the sibling last 5 s, longer than the whole test, so they can end only through the
    // callback.
    TweenHandle victim = Tweens::AnchorMoveX(other, 50, 5).OnComplete([&] { ++otherCompletions; });
    TweenHandle sibling = Tweens::ScaleX(rect, 2, 5).OnComplete([&] { ++killAllCompletions; });
    self = Tweens::AnchorMoveX(rect, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++ownCompletions;
        self.Kill(true);                            // itself: already ending, nothing happens
        victim.Kill();                              // another tween, without completion
        EXPECT_EQ(Tweens::KillAll(rect, true), 1);  // the sibling; itself is no longer active
        next = Tweens::AnchorMoveX(rect, 0, 0.5f).SetEase(Ease::Linear);
    });
    // The fifth frame reaches 0.5 s and runs the callback while the manager is in its tween phase,
    // so tweens are removed and added in the middle of it.
    Frames(5);
    EXPECT_EQ(ownCompletions, 1);
    EXPECT_EQ(otherCompletions, 0);
    EXPECT_EQ(killAllCompletions, 1);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(sibling.IsActive());
    EXPECT_EQ(rect->localScale().x, 2.0f);
    // The tween made in the callback counts from this frame and first moves in the next.
    ASSERT_TRUE(next.IsActive());
    EXPECT_EQ(rect->anchoredPosition().x, 10.0f);
    Frames(1);
    // One frame is 0.1 of 0.5 s, a fifth of the way from 10 back to 0.
    EXPECT_NEAR(rect->anchoredPosition().x, 8.0f, 1e-4f);
    Frames(4);
    EXPECT_EQ(rect->anchoredPosition().x, 0.0f);
    EXPECT_EQ(ownCompletions, 1);
}

TEST_F(TweenLifetime, CallbackBoundToAMethodRunsOnlyWhileItsObjectLives) {
    struct Listener : Component {
        void Done() { ++calls; }
        int calls = 0;
    };
    GameObject* holder = world.CreateGameObject("Holder");
    Listener* listener = holder->AddComponent<Listener>();
    // Bind ties the callback to the listener's life, which a lambda capturing the pointer would
    // not do.
    Tweens::AnchorMoveX(rect, 10, 0.2f)
        .OnComplete(Delegate<void()>::Bind(listener, &Listener::Done));
    Frames(2);
    EXPECT_EQ(listener->calls, 1);

    Tweens::AnchorMoveX(rect, 0, 0.5f)
        .OnComplete(Delegate<void()>::Bind(listener, &Listener::Done));
    // The listener pointer dangles from here on, so its count is not read again.
    world.DestroyImmediate(holder);
    Frames(10);  // the tween still finishes; its callback's object is gone, so nothing is called
    EXPECT_EQ(rect->anchoredPosition().x, 0.0f);
}

TEST_F(TweenLifetime, HandleOutlivesItsWorld) {
    TweenHandle t;
    {
        World other;
        GameObject* o = other.CreateGameObject("O");
        t = Tweens::AnchorMoveX(o->rectTransform(), 10, 1);
        other.Step(0.1f);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // The manager went with its world, so this call has to find nothing to do.
    t.Kill(true);
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenLifetime, NullTargetStartsNothing) {
    // The handle that comes back is inactive but can still be chained, so callers need no null
    // check before setting loops or an ease.
    EXPECT_FALSE(Tweens::AnchorMove(nullptr, {1, 1}, 1).SetLoops(-1).IsActive());
    EXPECT_FALSE(Tweens::ShakeScale(nullptr, 1).IsActive());
    EXPECT_FALSE(Tweens::To<float>(
                     nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 1)
                     .IsActive());
    // A live target is not enough: without a getter there is no start value, and no tween is made.
    EXPECT_FALSE(Tweens::To<float>(
                     box, nullptr, [](float) {}, 1.0f, 1)
                     .IsActive());
    EXPECT_EQ(Tweens::KillAll(nullptr, true), 0);
    EXPECT_EQ(manager().activeCount(), 0u);
}

}  // namespace
