// Cost of one trace line, without a file.
//
// BM_TraceEmitOneListener: a bubble-like line of four members written at the call, one listener
//   that takes every line (and reads its kind).
// BM_TraceEmitBuiltObject: the same line built as a JSON object first and moved in.
// BM_TraceEmitNobodyTakes: the one listener takes other kinds only.
// BM_TraceEmitDetached: nothing attached at all.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

const std::string kPhase = "shown";

void EmitBubble(int n) {
    Trace::Emit("bubble", {{"ai", 1}, {"n", n}, {"kind", "text"}, {"phase", kPhase}});
}

// Counts the lines of one kind; what a driver reading the trace does at the least.
struct Counting {
    explicit Counting(std::vector<std::string> kinds = {}) {
        id = Trace::AddListener(
            [this](const nlohmann::json& line) {
                auto ev = line.find("ev");
                if (ev != line.end() && ev->get_ref<const std::string&>() == "bubble") ++seen;
            },
            std::move(kinds));
    }
    ~Counting() { Trace::RemoveListener(id); }
    int id = 0;
    int64_t seen = 0;
};

void BM_TraceEmitOneListener(benchmark::State& state) {
    World world;
    Counting listener;
    int n = 0;
    for (auto _ : state)
        EmitBubble(++n);
    benchmark::DoNotOptimize(listener.seen);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceEmitOneListener);

void BM_TraceEmitBuiltObject(benchmark::State& state) {
    World world;
    Counting listener;
    int n = 0;
    for (auto _ : state) {
        nlohmann::json line{{"ai", 1}, {"n", ++n}, {"kind", "text"}, {"phase", kPhase}};
        Trace::Emit("bubble", std::move(line));
    }
    benchmark::DoNotOptimize(listener.seen);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceEmitBuiltObject);

void BM_TraceEmitNobodyTakes(benchmark::State& state) {
    World world;
    Counting listener({"deliver"});
    int n = 0;
    for (auto _ : state)
        EmitBubble(++n);
    benchmark::DoNotOptimize(listener.seen);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceEmitNobodyTakes);

void BM_TraceEmitDetached(benchmark::State& state) {
    World world;
    int n = 0;
    for (auto _ : state)
        EmitBubble(++n);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceEmitDetached);

}  // namespace
