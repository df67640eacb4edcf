// Template costs: instantiating a 50-object screen (7 nested rows of 7 objects under a root, with
// properties, references and overrides), parsing it, and asking the asset loader for a template
// that is already loaded.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

// Reflect ties the JSON property names to the members, so its strings must match the ones Row()
// and Screen() write.
class BenchLabel : public Component {
public:
    std::string text;
    int32_t fontSize = 20;
    Color color;
    std::string_view TypeName() const override { return "BenchLabel"; }
    static void Reflect(TypeBuilder<BenchLabel>& t) {
        t.Field("text", &BenchLabel::text)
            .Field("fontSize", &BenchLabel::fontSize)
            .Field("color", &BenchLabel::color);
    }
};

class BenchList : public Component {
public:
    Ref<GameObject> Body;
    // Written in the templates as a list of paths: "Cell0" to "Cell5" inside a row, "Row0/Cell0"
    // to "Row6/Cell0" on the screen.
    std::vector<Ref<BenchLabel>> Items;
    std::string_view TypeName() const override { return "BenchList"; }
    static void Reflect(TypeBuilder<BenchList>& t) {
        t.Field("Body", &BenchList::Body).Field("Items", &BenchList::Items);
    }
};

// Makes a row of 7 objects: the row itself and 6 cells. Children and Items grow in the same loop,
// so each name in Items has a cell to refer to.
std::string Row() {
    std::string children, items;
    for (int i = 0; i < 6; ++i) {
        std::string name = "Cell" + std::to_string(i);
        // The comma goes before every element except the first, since JSON allows none after the
        // last.
        children += std::string(i ? "," : "") + R"({"name": ")" + name +
                    R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-4, -4]},
                        "components": [{"type": "BenchLabel", "properties":
                            {"text": "cell", "fontSize": 24, "color": "#336699"}}]})";
        items += std::string(i ? "," : "") + "\"" + name + "\"";
    }
    return R"({"name": "Row", "rect": {"sizeDelta": [700, 90]},
        "components": [{"type": "BenchList", "properties": {"Body": ".", "Items": [)" +
           items + R"(]}}], "children": [)" + children + "]}";
}

// Nests the row template 7 times, which gives 1 + 7 * 7 = 50 objects. Each use gets its own name,
// which keeps paths such as "Row3/Cell0" distinct.
std::string Screen() {
    std::string children, items, overrides;
    for (int i = 0; i < 7; ++i) {
        std::string name = "Row" + std::to_string(i);
        // Rows step down by 100, so Row3 sits at y = -300.
        children += std::string(i ? "," : "") + R"({"template": "Bench/Row", "name": ")" + name +
                    R"(", "rect": {"anchoredPosition": [0, )" + std::to_string(-100 * i) + "]}}";
        items += std::string(i ? "," : "") + "\"" + name + "/Cell0\"";
        // One override per row, changing only the text of its first cell from "cell" to "first".
        overrides += std::string(i ? "," : "") + R"({"path": ")" + name +
                     R"(/Cell0", "type": "BenchLabel", "properties": {"text": "first"}})";
    }
    return R"({"name": "Screen", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
        "components": [{"type": "BenchList", "properties": {"Body": "Row0", "Items": [)" +
           items + R"(]}}], "children": [)" + children + R"(], "overrides": [)" + overrides + "]}";
}

// One content folder for the whole run.
struct BenchContent {
    BenchContent() {
        // The process id keeps runs going on at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() /
               ("orin-bench-templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Bench");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it. The folder has to exist by then, as ofstream does
        // not create it.
        std::ofstream(root / "Bench" / "Row.prefab") << Row();
        std::ofstream(root / "Bench" / "Screen.prefab") << Screen();
        Resources::SetRoot(root.string());
        ComponentRegistry::Register<BenchLabel>("BenchLabel");
        ComponentRegistry::Register<BenchList>("BenchList");
    }
    ~BenchContent() {
        // With an error_code, remove_all reports a failed removal here instead of throwing out of
        // the destructor, which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
};

BenchContent& Content() {
    // Built on the first call and destroyed at program exit, so whichever benchmark runs first
    // sets up the content.
    static BenchContent content;
    return content;
}

void BM_InstantiateTemplate50(benchmark::State& state) {
    Content();
    World world;
    // Loaded ahead of the loop, so that reading this file is not timed.
    auto tpl = Templates::Load("Bench/Screen");
    size_t objects = 0;
    for (auto _ : state) {
        GameObject* screen = Templates::Instantiate(*tpl);
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        // Counts the tree with an explicit stack while the timer is paused. The pointers do not
        // own the objects, so the walk must finish before the screen is destroyed.
        std::vector<GameObject*> stack{screen};
        objects = 0;
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            ++objects;
            for (auto& c : o->children())
                stack.push_back(c.get());
        }
        // Each round removes its screen, otherwise the world would grow with the iteration count.
        world.DestroyImmediate(screen);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_InstantiateTemplate50)->Unit(benchmark::kMicrosecond);

void BM_ParseTemplate50(benchmark::State& state) {
    Content();
    for (auto _ : state) {
        // Cleared inside the timed loop, so the figure includes the clearing as well as the loads.
        Templates::ClearCache();
        benchmark::DoNotOptimize(Templates::Load("Bench/Screen"));
        benchmark::DoNotOptimize(Templates::Load("Bench/Row"));
    }
}
BENCHMARK(BM_ParseTemplate50)->Unit(benchmark::kMicrosecond);

void BM_LoadSyncOfALoadedTemplate(benchmark::State& state) {
    Content();
    AssetLoader assets;
    // The first load happens outside the loop, leaving only repeat requests to be timed.
    assets.LoadSync("Assets/Resources/Bench/Screen.prefab");
    for (auto _ : state)
        benchmark::DoNotOptimize(assets.LoadSync("Assets/Resources/Bench/Screen.prefab"));
}
BENCHMARK(BM_LoadSyncOfALoadedTemplate);

}  // namespace
