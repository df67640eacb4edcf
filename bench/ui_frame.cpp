// One full UI frame (input, update, layout, render) of a 750 x 1334 canvas drawn by the headless
// renderer, with 200 chat bubbles on screen: each a background image sized by a vertical layout
// group and a content size fitter around its text. Once with texts that stay the same (the
// layouts and text textures come from the caches), once with every text changing every frame
// (each bubble is laid out, refitted and rasterised again). Counters: text runs rasterised and
// layout trees rebuilt per frame, graphics drawn, and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/RendererFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace Engine;

constexpr int kBubbles = 200;
constexpr int kColumns = 5;  // 5 x 40 bubbles fill the screen without leaving it

double PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct Scene {
    World world;
    std::unique_ptr<Renderer> renderer = CreateRenderer(RendererKind::Headless, 750, 1334);
    std::vector<Text*> texts;

    Scene() {
        world.Service<CanvasSystem>().SetRenderer(renderer.get());
        Canvas* canvas = Canvas::CreateRoot(world);
        const float cellW = 750.0f / kColumns, cellH = 1334.0f / (kBubbles / kColumns);
        for (int i = 0; i < kBubbles; ++i) {
            GameObject* bubble =
                world.CreateGameObject("Bubble" + std::to_string(i), canvas->gameObject());
            RectTransform* rt = bubble->rectTransform();
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetPivot({0, 1});
            rt->SetAnchoredPosition({4 + cellW * static_cast<float>(i % kColumns),
                                     -2 - cellH * static_cast<float>(i / kColumns)});
            bubble->AddComponent<Image>()->SetColor(Color::FromRGBA8(0x95, 0xEC, 0x69));
            auto* layout = bubble->AddComponent<VerticalLayoutGroup>();
            layout->SetPadding({6, 6, 3, 3});
            layout->SetChildControlWidth(true);
            layout->SetChildControlHeight(true);
            auto* fitter = bubble->AddComponent<ContentSizeFitter>();
            fitter->SetHorizontalFit(FitMode::PreferredSize);
            fitter->SetVerticalFit(FitMode::PreferredSize);
            GameObject* label = world.CreateGameObject("Label", bubble);
            Text* text = label->AddComponent<Text>();
            text->SetFontSize(18);
            text->SetColor(Color::Black());
            text->SetText(Message(i, 0));
            texts.push_back(text);
        }
        world.Step();  // fonts opened, first layout and rasterising
    }
    ~Scene() { world.Service<CanvasSystem>().SetRenderer(nullptr); }

    static std::string Message(int bubble, int64_t frame) {
        return "第" + std::to_string(bubble) + "条 你好 " + std::to_string(frame % 1000);
    }
};

void Report(benchmark::State& state, Scene& scene, const RenderStats& before) {
    const RenderStats& after = scene.renderer->Stats();
    const double frames = static_cast<double>(state.iterations());
    state.counters["rasterised/frame"] =
        static_cast<double>(after.textRasterisations - before.textRasterisations) / frames;
    const CanvasFrameStats& ui = scene.world.Service<CanvasSystem>().stats();
    state.counters["drawn"] = static_cast<double>(ui.drawn);
    state.counters["peakRSS_MiB"] = PeakRssMiB();
}

void BM_UiFrame200BubblesCachedText(benchmark::State& state) {
    Scene scene;
    const RenderStats before = scene.renderer->Stats();
    size_t rebuilds = 0;
    for (auto _ : state) {
        scene.world.Step();
        rebuilds += scene.world.Service<CanvasSystem>().stats().layoutRebuilds;
    }
    state.counters["rebuilds/frame"] =
        static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
    Report(state, scene, before);
}
BENCHMARK(BM_UiFrame200BubblesCachedText)->Unit(benchmark::kMillisecond);

void BM_UiFrame200BubblesChangingText(benchmark::State& state) {
    Scene scene;
    const RenderStats before = scene.renderer->Stats();
    int64_t frame = 0;
    size_t rebuilds = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kBubbles; ++i)
            scene.texts[static_cast<size_t>(i)]->SetText(Scene::Message(i, frame));
        scene.world.Step();
        rebuilds += scene.world.Service<CanvasSystem>().stats().layoutRebuilds;
    }
    state.counters["rebuilds/frame"] =
        static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
    Report(state, scene, before);
}
BENCHMARK(BM_UiFrame200BubblesChangingText)->Unit(benchmark::kMillisecond);

}  // namespace
