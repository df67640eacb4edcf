// Costs of the text engine and the headless renderer: layout and measuring (cold and cached),
// rasterising a paragraph, a full frame of cached texts, blurring a thumbnail, a picture far
// taller than the screen, reading a frame back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureBlur.h"
#include "engine/render/RendererFactory.h"
#include "engine/render/TextLayout.h"

namespace {

using namespace Engine;

// About 200 characters of mixed Chinese and Latin text, as a long chat bubble has.
std::string Paragraph() {
    return "你好！今天天气很好，我们一起去公园玩吧？Hello world, this is a longer English "
           "sentence to wrap nicely. 然后去吃饭，吃完饭再去看电影。<color=FF0000>红色的字</color>"
           "和<size=36>大一点的字</size>都在同一段里面。最后我们回家休息，明天还要上班呢。"
           "The end of the paragraph comes here.";
}

TextStyle Style() {
    TextStyle s;
    s.fontSize = 32;
    return s;
}

void BM_LayoutParagraphCold(benchmark::State& state) {
    const std::string text = Paragraph();
    LayoutText(text, Style(), 500);  // fonts open and glyph advances are measured once
    for (auto _ : state) {
        ClearTextLayoutCache();
        benchmark::DoNotOptimize(LayoutText(text, Style(), 500));
    }
}
BENCHMARK(BM_LayoutParagraphCold);

void BM_LayoutParagraphCached(benchmark::State& state) {
    const std::string text = Paragraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutText(text, Style(), 500));
}
BENCHMARK(BM_LayoutParagraphCached);

// The preferred size of the same paragraph: measured without building runs.
void BM_MeasureParagraphCold(benchmark::State& state) {
    const std::string text = Paragraph();
    PreferredTextSize(text, Style(), 500);  // fonts open and glyph advances are measured once
    for (auto _ : state) {
        ClearTextLayoutCache();
        benchmark::DoNotOptimize(PreferredTextSize(text, Style(), 500));
    }
}
BENCHMARK(BM_MeasureParagraphCold);

void BM_MeasureParagraphCached(benchmark::State& state) {
    const std::string text = Paragraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(PreferredTextSize(text, Style(), 500));
}
BENCHMARK(BM_MeasureParagraphCached);

void BM_RasteriseParagraph(benchmark::State& state) {
    auto r = CreateRenderer(RendererKind::Headless, 750, 1334);
    const auto block = LayoutText(Paragraph(), Style(), 500);
    for (auto _ : state) {
        r->ClearCaches();
        r->BeginFrame(Color::White());
        r->DrawText(*block, 20, 20, 1, Color::White());
        r->EndFrame();
    }
    state.counters["runs"] = static_cast<double>(r->Stats().textRasterisations) /
                             static_cast<double>(state.iterations());
}
BENCHMARK(BM_RasteriseParagraph)->Unit(benchmark::kMillisecond);

void BM_FrameWith31CachedTexts(benchmark::State& state) {
    auto r = CreateRenderer(RendererKind::Headless, 750, 1334);
    std::vector<std::shared_ptr<const TextBlock>> texts;
    for (int i = 0; i < 31; ++i)
        texts.push_back(LayoutText("第" + std::to_string(i) + "条消息：今天有空吗？", Style(), 0));
    for (auto _ : state) {
        r->BeginFrame(Color(0.93f, 0.93f, 0.93f));
        for (int i = 0; i < 31; ++i) {
            r->FillRect({20, 20.0f + i * 42, 500, 40}, Color::White());
            r->DrawText(*texts[i], 30, 22.0f + i * 42, 1, Color::White());
        }
        r->EndFrame();
    }
}
BENCHMARK(BM_FrameWith31CachedTexts)->Unit(benchmark::kMillisecond);

void BM_BlurThumbnail(benchmark::State& state) {
    Picture p;
    p.width = p.height = 200;
    p.rgba.resize(200 * 200 * 4);
    for (size_t i = 0; i < p.rgba.size(); ++i)
        p.rgba[i] = static_cast<uint8_t>(i * 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(BlurPicture(p, 3.5f));
}
BENCHMARK(BM_BlurThumbnail)->Unit(benchmark::kMillisecond);

// A picture whose rect is far larger than the screen (arg: its height in pixels): drawing works
// on the visible part only, so the cost stays that of a screen-high picture.
void BM_PictureFarTallerThanTheScreen(benchmark::State& state) {
    auto r = CreateRenderer(RendererKind::Headless, 750, 1334);
    Picture p;
    p.width = p.height = 44;
    p.rgba.assign(44 * 44 * 4, 200);
    const float height = static_cast<float>(state.range(0));
    for (auto _ : state) {
        r->BeginFrame(Color::White());
        r->DrawPicture(p, {350, 600 - height / 2, 44, height}, {0, 0, 1, 1}, Color::White());
        r->EndFrame();
    }
}
BENCHMARK(BM_PictureFarTallerThanTheScreen)
    ->Arg(1334)
    ->Arg(20000000)
    ->Arg(2000000000)
    ->Unit(benchmark::kMillisecond);

void BM_ReadPixels(benchmark::State& state) {
    auto r = CreateRenderer(RendererKind::Headless, 750, 1334);
    r->BeginFrame(Color::White());
    r->EndFrame();
    Picture out;
    for (auto _ : state)
        benchmark::DoNotOptimize(r->ReadPixels(out));
}
BENCHMARK(BM_ReadPixels)->Unit(benchmark::kMillisecond);

}  // namespace
