// Cost of the tween phase: one frame of N running tweens (anchored moves and scale shakes on
// separate boxes), and starting plus finishing short tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

using namespace Engine;

// The tweens loop without end, so the number running stays at count however many frames are
// measured.
static void BM_TweenFrame(benchmark::State& state) {
    World world;
    GameObject* root = world.CreateGameObject("Root");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        RectTransform* r = world.CreateGameObject("Box", root)->rectTransform();
        // Even boxes move and odd ones shake: 50 of each for an argument of 100.
        if (i % 2 == 0)
            Tweens::AnchorMove(r, {0, 300}, 1.0f).SetLoops(-1);
        else
            Tweens::ShakeScale(r, 1.0f, 0.05f, 5, 30).SetLoops(-1);
    }
    auto& manager = world.Service<TweenManager>();
    // A fixed step keeps the work independent of real time; a one-second loop spans about 60
    // ticks.
    for (auto _ : state)
        manager.Tick(1.0f / 60);
    // Counts tweens rather than frames, so the 100 and 1000 runs compare per tween.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

static void BM_TweenStartAndFinish(benchmark::State& state) {
    World world;
    RectTransform* r = world.CreateGameObject("Box")->rectTransform();
    auto& manager = world.Service<TweenManager>();
    for (auto _ : state) {
        // With zero duration, the single Tick below is enough to finish the tween before the next
        // round starts another on the same box.
        Tweens::Scale(r, {1, 1, 1}, 0.0f);
        manager.Tick(1.0f / 60);
    }
}
BENCHMARK(BM_TweenStartAndFinish);
