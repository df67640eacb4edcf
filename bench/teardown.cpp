// What taking a long chat apart costs, and switching part of it off and on. The scene is a
// canvas with a scroll view whose content (a vertical layout group with a content size fitter)
// holds N bubbles, each a background image with its own layout group and fitter, a label with
// a text, an avatar image and a behaviour with an Update and an OnDisable, as the game's
// message bubbles have. The scene is built and laid out outside the timing.
//   Shutdown        World::Shutdown of the whole scene (the end of a playthrough);
//   DestroyContent  DestroyImmediate of the content object with all its bubbles;
//   DestroyEach     every bubble Destroy'ed on its own in one frame, then that frame's step
//                   (many transient objects under one parent going at once);
//   SetActive       the content switched off and on again (one iteration is both).
// Counter: objects/s, the objects taken apart (or switched twice) per second.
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

// Stands in for the game's bubble behaviours: updates and reacts to being switched off.
class BubbleBehaviour : public Component {
public:
    int frames = 0;
    int disables = 0;

protected:
    void Update() override { benchmark::DoNotOptimize(++frames); }
    void OnDisable() override { benchmark::DoNotOptimize(++disables); }
};

constexpr int kObjectsPerBubble = 3;  // the bubble, its label and its avatar

struct Chat {
    std::unique_ptr<World> world = std::make_unique<World>();
    GameObject* content = nullptr;
    std::vector<GameObject*> bubbles;

    explicit Chat(int count) {
        World& w = *world;
        w.Service<EventSystem>();
        Canvas* canvas = Canvas::CreateRoot(w);
        GameObject* view = w.CreateGameObject("Scroll", canvas->gameObject());
        view->rectTransform()->SetAnchors({0, 0}, {1, 1});
        view->AddComponent<Image>()->SetColor(Color::White());
        view->AddComponent<RectMask>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);

        content = w.CreateGameObject("Content", view);
        RectTransform* crt = content->rectTransform();
        crt->SetAnchors({0, 1}, {1, 1});
        crt->SetPivot({0.5f, 1});
        auto* list = content->AddComponent<VerticalLayoutGroup>();
        list->SetSpacing(16);
        list->SetChildControlWidth(false);
        list->SetChildControlHeight(true);
        list->SetChildForceExpandWidth(false);
        list->SetChildForceExpandHeight(false);
        content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        scroll->SetContent(crt);

        for (int i = 0; i < count; ++i) {
            GameObject* bubble = w.CreateGameObject("Bubble" + std::to_string(i), content);
            bubble->AddComponent<Image>()->SetColor(Color::FromRGBA8(0x95, 0xEC, 0x69));
            auto* layout = bubble->AddComponent<VerticalLayoutGroup>();
            layout->SetPadding({16, 16, 10, 10});
            layout->SetChildControlWidth(true);
            layout->SetChildControlHeight(true);
            bubble->AddComponent<ContentSizeFitter>()->SetHorizontalFit(FitMode::PreferredSize);
            bubble->AddComponent<BubbleBehaviour>();
            GameObject* label = w.CreateGameObject("Label", bubble);
            Text* text = label->AddComponent<Text>();
            text->SetFontSize(28);
            text->SetText("message " + std::to_string(i));
            GameObject* avatar = w.CreateGameObject("Avatar", bubble);
            avatar->AddComponent<Image>();
            avatar->rectTransform()->SetSizeDelta({64, 64});
            bubbles.push_back(bubble);
        }
        w.Step();
        w.Step();
    }
};

void Report(benchmark::State& state, int64_t objectsPerIteration) {
    state.counters["objects/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * objectsPerIteration), benchmark::Counter::kIsRate);
}

void BM_TeardownShutdown(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto chat = std::make_unique<Chat>(n);
        state.ResumeTiming();
        chat->world->Shutdown();
        state.PauseTiming();
        chat.reset();
        state.ResumeTiming();
    }
    Report(state, static_cast<int64_t>(n) * kObjectsPerBubble);
}
BENCHMARK(BM_TeardownShutdown)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TeardownDestroyContent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto chat = std::make_unique<Chat>(n);
        state.ResumeTiming();
        chat->world->DestroyImmediate(chat->content);
        state.PauseTiming();
        chat.reset();
        state.ResumeTiming();
    }
    Report(state, static_cast<int64_t>(n) * kObjectsPerBubble);
}
BENCHMARK(BM_TeardownDestroyContent)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TeardownDestroyEach(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto chat = std::make_unique<Chat>(n);
        state.ResumeTiming();
        for (GameObject* bubble : chat->bubbles)
            chat->world->Destroy(bubble);
        chat->world->Step();
        state.PauseTiming();
        chat.reset();
        state.ResumeTiming();
    }
    Report(state, static_cast<int64_t>(n) * kObjectsPerBubble);
}
BENCHMARK(BM_TeardownDestroyEach)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TeardownSetActive(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Chat chat(n);
    for (auto _ : state) {
        chat.content->SetActive(false);
        chat.content->SetActive(true);
    }
    Report(state, static_cast<int64_t>(n) * kObjectsPerBubble * 2);
}
BENCHMARK(BM_TeardownSetActive)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
