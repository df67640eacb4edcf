// Cost of one frame step (World::Step) of a scene with 10,000 updating components: spread over
// 10,000 objects or packed ten to an object, and the same scene with a tenth of its objects
// inactive (their components are skipped, not removed).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

constexpr int kComponents = 10000;

// A component with a little per-frame work, so the loop cannot be folded away.
class Counter : public Component {
public:
    uint64_t frames = 0;

protected:
    void Update() override { benchmark::DoNotOptimize(++frames); }
};

// Builds kComponents Counters, `perObject` to an object, 100 objects under each root; every
// `inactiveEvery`-th object is deactivated (0: none). One step runs their Start.
void Populate(World& world, int perObject, int inactiveEvery) {
    const int objects = kComponents / perObject;
    GameObject* root = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 100 == 0) root = world.CreateGameObject("Root" + std::to_string(i / 100));
        GameObject* o = world.CreateGameObject("Item", root);
        for (int c = 0; c < perObject; ++c)
            o->AddComponent<Counter>();
        if (inactiveEvery && i % inactiveEvery == 0) o->SetActive(false);
    }
    world.Step();
}

void BM_FrameStep(benchmark::State& state) {
    World world;
    Populate(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(state.iterations() * kComponents);
    state.counters["components"] = static_cast<double>(world.componentCount());
}
BENCHMARK(BM_FrameStep)
    ->ArgNames({"perObject", "inactiveEvery"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 10})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
