// Key-value store costs, for the SQLite store (a save file in a temporary folder; every set is a
// committed transaction, synchronous=NORMAL) and the in-memory store: setting an int and a
// reply-list string over 100 keys, setting an unchanged value, reading them back from a store of
// 1,000 keys, and reading an absent key.
//
// BM_RecordReply: what recording one reply costs the save file, with `save.sync` normal (0) and
// full (1): the chapter's reply list and the position string, two keys in one transaction scope,
// 10,000 replies over 20 characters. Each reply is timed on its own; the counters p50_us and
// p99_us are the median and the 99th percentile in microseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// A fresh save file per benchmark run, removed with its folder afterwards.
struct SqliteStore {
    fs::path dir;
    std::unique_ptr<KeyValueStore> store;
    explicit SqliteStore(SqliteKeyValueStore::Sync sync = SqliteKeyValueStore::Sync::Normal) {
        std::string pattern = (fs::temp_directory_path() / "orin-bench-kv-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        store = SqliteKeyValueStore::Open((dir / "save.sqlite").string(),
                                          SqliteKeyValueStore::Mode::ReadWrite, nullptr, sync);
    }
    ~SqliteStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

struct MemoryStore {
    std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryKeyValueStore>();
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("PlayerInNowLeves_" + std::to_string(i));
    return keys;
}

// Position strings as the game stores them: chapter, then the reply entries. Sets alternate
// between the two so that every set really changes the stored value.
const std::string kReplies[2] = {"3|0_0_1|1_2_4|0_3_7|1_5_2|0_6_9|1_8_3",
                                 "3|0_0_1|1_2_4|0_3_7|1_5_2|0_6_9|1_8_4"};

template <class Store>
void BM_SetInt(benchmark::State& state) {
    Store s;
    if (!s.store) return state.SkipWithError("cannot open the store");
    auto keys = Keys(100);
    size_t i = 0;
    for (auto _ : state) {
        s.store->SetInt(keys[i % keys.size()], static_cast<int>(i));
        ++i;
    }
}

template <class Store>
void BM_SetString(benchmark::State& state) {
    Store s;
    if (!s.store) return state.SkipWithError("cannot open the store");
    auto keys = Keys(100);
    size_t i = 0;
    for (auto _ : state) {
        s.store->SetString(keys[i % keys.size()], kReplies[(i / keys.size()) % 2]);
        ++i;
    }
}

// Setting the value a key already holds, as the game often does: SQLite writes no page then.
template <class Store>
void BM_SetSameValue(benchmark::State& state) {
    Store s;
    if (!s.store) return state.SkipWithError("cannot open the store");
    s.store->SetString("PlayerInNowLeves_1", kReplies[0]);
    for (auto _ : state)
        s.store->SetString("PlayerInNowLeves_1", kReplies[0]);
}

template <class Store>
void BM_GetInt(benchmark::State& state) {
    Store s;
    if (!s.store) return state.SkipWithError("cannot open the store");
    auto keys = Keys(1000);
    for (size_t k = 0; k < keys.size(); ++k)
        s.store->SetInt(keys[k], static_cast<int>(k));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->GetInt(keys[i++ % keys.size()]));
}

template <class Store>
void BM_GetString(benchmark::State& state) {
    Store s;
    if (!s.store) return state.SkipWithError("cannot open the store");
    auto keys = Keys(1000);
    for (auto& k : keys)
        s.store->SetString(k, kReplies[0]);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->GetString(keys[i++ % keys.size()]));
}

template <class Store>
void BM_GetAbsentGivesDefault(benchmark::State& state) {
    Store s;
    if (!s.store) return state.SkipWithError("cannot open the store");
    const std::string key = "AiDataToKey_1";
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->GetInt(key, -1));
}

void BM_RecordReply(benchmark::State& state) {
    SqliteStore s(state.range(0) ? SqliteKeyValueStore::Sync::Full
                                 : SqliteKeyValueStore::Sync::Normal);
    if (!s.store) return state.SkipWithError("cannot open the store");
    constexpr int kCharacters = 20;
    constexpr int kRepliesPerChapter = 12;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    size_t reply = 0;
    for (auto _ : state) {
        // Character c answers its n-th reply of chapter `chapter`; the list grows as the game's
        // does, then the next chapter begins.
        const int c = static_cast<int>(reply % kCharacters) + 1;
        const size_t own = reply / kCharacters;
        const int chapter = static_cast<int>(own / kRepliesPerChapter);
        const size_t n = own % kRepliesPerChapter;
        const std::string levelKey =
            "PlayerIDLevel_" + std::to_string(c) + "_" + std::to_string(chapter);
        std::string list = n == 0 ? "" : s.store->GetString(levelKey);
        list += (list.empty() ? "" : "|") + std::to_string(n % 2) + "_" + std::to_string(n) + "_1";
        const auto begin = std::chrono::steady_clock::now();
        {
            KeyValueStore::Scope scope(*s.store);
            s.store->SetString(levelKey, list);
            s.store->SetString("PlayerInNowLeves_" + std::to_string(c),
                               std::to_string(chapter) + "|" + list);
        }
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                .count());
        ++reply;
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

BENCHMARK(BM_RecordReply)
    ->ArgName("full")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_SetInt, SqliteStore)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_SetString, SqliteStore)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_SetSameValue, SqliteStore)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_GetInt, SqliteStore);
BENCHMARK_TEMPLATE(BM_GetString, SqliteStore);
BENCHMARK_TEMPLATE(BM_GetAbsentGivesDefault, SqliteStore);
BENCHMARK_TEMPLATE(BM_SetInt, MemoryStore);
BENCHMARK_TEMPLATE(BM_SetString, MemoryStore);
BENCHMARK_TEMPLATE(BM_SetSameValue, MemoryStore);
BENCHMARK_TEMPLATE(BM_GetInt, MemoryStore);
BENCHMARK_TEMPLATE(BM_GetString, MemoryStore);
BENCHMARK_TEMPLATE(BM_GetAbsentGivesDefault, MemoryStore);

}  // namespace
