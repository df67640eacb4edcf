// How the UI's layout and input cost grows with a long chat that is not virtualised: a scroll
// view whose content is a vertical layout group with a content size fitter, holding N bubbles
// (a background image sized by its own vertical layout group around a text). Nothing is drawn
// (no renderer), so the figures are the frame's layout, event and update work alone:
//   Idle        a frame in which nothing changes;
//   TextChange  one bubble's text changes per frame;
//   Append      one bubble is appended per frame (and taken away again outside the timing);
//   GrowLast    the last bubble's text gets longer (one more line every few frames);
//   Drag        a pointer drags the content by a few pixels per frame.
// Counters per frame: layout trees rebuilt, layout nodes visited and nodes measured (per axis).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace Engine;

struct Chat {
    World world;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Text*> texts;

    explicit Chat(int bubbles) {
        Canvas* canvas = Canvas::CreateRoot(world);
        GameObject* view = world.CreateGameObject("Scroll", canvas->gameObject());
        RectTransform* vrt = view->rectTransform();
        vrt->SetAnchors({0, 0}, {1, 1});
        vrt->SetSizeDelta({0, -200});
        view->AddComponent<Image>()->SetColor(Color::White());
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);

        content = world.CreateGameObject("Content", view);
        RectTransform* crt = content->rectTransform();
        crt->SetAnchors({0, 1}, {1, 1});
        crt->SetPivot({0.5f, 1});
        crt->SetSizeDelta({0, 0});
        auto* list = content->AddComponent<VerticalLayoutGroup>();
        list->SetPadding({20, 20, 20, 20});
        list->SetSpacing(16);
        list->SetChildControlWidth(false);
        list->SetChildControlHeight(true);
        list->SetChildForceExpandWidth(false);
        list->SetChildForceExpandHeight(false);
        auto* fitter = content->AddComponent<ContentSizeFitter>();
        fitter->SetVerticalFit(FitMode::PreferredSize);
        scroll->SetContent(crt);

        for (int i = 0; i < bubbles; ++i)
            AddBubble(i);
        world.Step();
        world.Step();
    }

    static std::string Message(int bubble, int64_t version) {
        return "第" + std::to_string(bubble) + "条消息 你好，今天过得怎么样？ " +
               std::to_string(version);
    }

    GameObject* AddBubble(int i) {
        GameObject* bubble = world.CreateGameObject("Bubble" + std::to_string(i), content);
        bubble->AddComponent<Image>()->SetColor(Color::FromRGBA8(0x95, 0xEC, 0x69));
        auto* layout = bubble->AddComponent<VerticalLayoutGroup>();
        layout->SetPadding({16, 16, 10, 10});
        layout->SetChildControlWidth(true);
        layout->SetChildControlHeight(true);
        auto* fitter = bubble->AddComponent<ContentSizeFitter>();
        fitter->SetHorizontalFit(FitMode::PreferredSize);
        GameObject* label = world.CreateGameObject("Label", bubble);
        Text* text = label->AddComponent<Text>();
        text->SetFontSize(28);
        text->SetText(Message(i, 0));
        texts.push_back(text);
        return bubble;
    }
};

// Layout work summed over the timed frames.
struct Work {
    size_t rebuilds = 0, nodes = 0, measured = 0;
    void Add(const CanvasFrameStats& s) {
        rebuilds += s.layoutRebuilds;
        nodes += s.layoutNodes;
        measured += s.layoutMeasured;
    }
};

void Report(benchmark::State& state, const Work& work) {
    double frames = static_cast<double>(state.iterations());
    state.counters["rebuilds/frame"] = static_cast<double>(work.rebuilds) / frames;
    state.counters["nodes/frame"] = static_cast<double>(work.nodes) / frames;
    state.counters["measured/frame"] = static_cast<double>(work.measured) / frames;
}

void BM_ChatIdle(benchmark::State& state) {
    Chat chat(static_cast<int>(state.range(0)));
    CanvasSystem& ui = chat.world.Service<CanvasSystem>();
    Work work;
    for (auto _ : state) {
        chat.world.Step();
        work.Add(ui.stats());
    }
    Report(state, work);
}

void BM_ChatTextChange(benchmark::State& state) {
    Chat chat(static_cast<int>(state.range(0)));
    CanvasSystem& ui = chat.world.Service<CanvasSystem>();
    Work work;
    int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        size_t i = static_cast<size_t>(frame * 7919) % chat.texts.size();
        chat.texts[i]->SetText(Chat::Message(static_cast<int>(i), frame));
        chat.world.Step();
        work.Add(ui.stats());
    }
    Report(state, work);
}

void BM_ChatAppend(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Chat chat(n);
    CanvasSystem& ui = chat.world.Service<CanvasSystem>();
    Work work;
    for (auto _ : state) {
        GameObject* added = chat.AddBubble(n);
        chat.world.Step();
        work.Add(ui.stats());
        state.PauseTiming();
        chat.texts.pop_back();
        chat.world.DestroyImmediate(added);
        chat.world.Step();
        state.ResumeTiming();
    }
    Report(state, work);
}

void BM_ChatGrowLast(benchmark::State& state) {
    Chat chat(static_cast<int>(state.range(0)));
    CanvasSystem& ui = chat.world.Service<CanvasSystem>();
    Text* last = chat.texts.back();
    Work work;
    std::string text = last->text();
    for (auto _ : state) {
        text += "长";
        if (text.size() > 400) text = Chat::Message(0, 0);
        last->SetText(text);
        chat.world.Step();
        work.Add(ui.stats());
    }
    Report(state, work);
}

void BM_ChatDrag(benchmark::State& state) {
    Chat chat(static_cast<int>(state.range(0)));
    CanvasSystem& ui = chat.world.Service<CanvasSystem>();
    EventSystem& input = chat.world.Service<EventSystem>();
    chat.scroll->SetVerticalNormalizedPosition(0.5f);
    chat.world.Step();
    input.InjectPointerDown({375, 600});
    input.InjectPointerMove({375, 640});
    chat.world.Step();
    Work work;
    int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        input.InjectPointerMove({375, (frame & 1) ? 660.0f : 620.0f});
        chat.world.Step();
        work.Add(ui.stats());
    }
    input.InjectPointerUp({375, 640});
    chat.world.Step();
    Report(state, work);
}

BENCHMARK(BM_ChatIdle)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatTextChange)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
// 100 to 10,000: the cost of one more bubble should not follow the length of the column.
BENCHMARK(BM_ChatAppend)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatGrowLast)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatDrag)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
