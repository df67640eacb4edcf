// A chat transcript of N text bubbles of varied length in a 750 x 1134 scroll view, one frame
// (World::Step: input, update, the canvas system's layout; no renderer) per iteration:
//   Idle:        nothing changes.
//   TextChange:  one bubble near the newest gets another text of another length.
//   Append:      a new bubble arrives at the end while the view is at the end.
//   Drag:        a held finger moves the content by 4 units (injected pointer moves).
// BM_ChatScrollOpen times building the whole virtualised transcript (every height measured).
// BM_ChatScroll* keep the transcript in a VirtualList (only the bubbles in view have objects);
// BM_ChatScrollPlain* are the all-instanced way: N bubble objects under a vertical layout group
// with a content size fitter, at N = 1000 only, for comparison.
//
// Counters: peak_rss_kb (the process's peak so far), scene_kb (heap held by the scene, the text
// layout cache excluded), and, at the larger N of a virtual case, bytes_per_offscreen_bubble:
// the scene's heap difference between the two sizes divided by the difference in bubbles (both
// sizes show the same bubbles on screen, so the difference is what an off-screen bubble costs,
// its text included).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectMemory.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualList.h"

namespace {

using namespace Engine;

constexpr Vector2 kFinger{375, 667};  // the middle of the scroll view, canvas space

double PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);  // kilobytes on Linux
}

// The heap's blocks in use and the scene objects' own blocks (which the heap does not count).
size_t HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd + Engine::ObjectMemory::CurrentUsage().blockBytes;
}

// Chat lines of 1 to about 90 characters, Chinese and Latin mixed, the same on every run.
std::string Message(uint64_t n) {
    static const char* const kWords[] = {"你好",     "今天下班早吗",   "我在路上了", "哈哈哈",
                                         "OK",       "晚上一起吃饭吧", "好的",       "明天见！",
                                         "真的吗？", "see you",        "我刚到家",   "嗯嗯"};
    uint64_t x = n * 6364136223846793005ull + 1442695040888963407ull;
    int words = 1 + static_cast<int>((x >> 33) % 12);
    std::string text;
    for (int w = 0; w < words; ++w) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        text += kWords[(x >> 33) % 12];
        if (w + 1 < words) text += (x >> 40) % 3 == 0 ? "，" : " ";
    }
    return text;
}

// A bubble: a coloured body sized by a layout group around its label, grown by a size fitter.
GameObject* MakeBubble(World& world, GameObject* parent) {
    GameObject* bubble = world.CreateGameObject("Bubble", parent);
    bubble->AddComponent<Image>()->SetColor(Color::FromRGBA8(0x95, 0xEC, 0x69));
    auto* layout = bubble->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({20, 20, 14, 14});
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    bubble->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    GameObject* label = world.CreateGameObject("Label", bubble);
    Text* text = label->AddComponent<Text>();
    text->SetFontSize(28);
    return bubble;
}

// The scroll view both kinds of transcript live in.
struct ChatView {
    World world;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    ChatView() {
        Canvas* canvas = Canvas::CreateRoot(world);
        GameObject* view = world.CreateGameObject("Transcript", canvas->gameObject());
        RectTransform* rt = view->rectTransform();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 100});
        rt->SetOffsetMax({0, -100});
        view->AddComponent<Image>()->SetColor(Color::FromRGBA8(0xF0, 0xF0, 0xF0));
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        GameObject* c = world.CreateGameObject("Content", view);
        content = c->rectTransform();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        scroll->SetContent(content);
    }

    // A held finger, already dragging, for the drag case.
    void HoldFinger() {
        EventSystem& events = world.Service<EventSystem>();
        events.InjectPointerDown(kFinger);
        world.Step();
        for (int i = 1; i <= 4; ++i) {
            events.InjectPointerMove({kFinger.x, kFinger.y - 4.0f * i});
            world.Step();
        }
    }
    // One drag frame: the finger sweeps 600 units up and down, 4 units a frame.
    void DragStep(int64_t frame) {
        int64_t phase = (frame + 4) % 300;
        float y = kFinger.y - 4.0f * static_cast<float>(phase < 150 ? phase : 300 - phase);
        world.Service<EventSystem>().InjectPointerMove({kFinger.x, y});
        world.Step();
    }
};

struct VirtualChat : ChatView {
    VirtualList* list = nullptr;
    std::vector<std::string> messages;

    explicit VirtualChat(size_t n) {
        list = scroll->gameObject()->AddComponent<VirtualList>();
        list->SetPadding({24, 24, 20, 20});
        list->SetRowSpacing(16);
        list->SetFollowEnd(true);
        VirtualListSource source;
        source.create = [this](int, GameObject* parent) { return MakeBubble(world, parent); };
        source.bind = [this](GameObject* bubble, size_t i) {
            bubble->GetComponentInChildren<Text>()->SetText(messages[i]);
        };
        list->SetSource(std::move(source));
        messages.reserve(n);
        for (size_t i = 0; i < n; ++i)
            messages.push_back(Message(i));
        list->SetItemCount(n);
        world.Step();
        world.Step();
    }
    void Append() {
        messages.push_back(Message(messages.size()));
        list->Append();
    }
};

struct PlainChat : ChatView {
    std::vector<Text*> texts;

    explicit PlainChat(size_t n) {
        auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->SetPadding({24, 24, 20, 20});
        layout->SetSpacing(16);
        layout->SetChildControlWidth(true);
        layout->SetChildControlHeight(true);
        layout->SetChildForceExpandHeight(false);
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            FitMode::PreferredSize);
        for (size_t i = 0; i < n; ++i)
            Append();
        world.Step();
        scroll->SetVerticalNormalizedPosition(0);
        world.Step();
    }
    void Append() {
        GameObject* bubble = MakeBubble(world, content->gameObject());
        Text* text = bubble->GetComponentInChildren<Text>();
        text->SetText(Message(texts.size()));
        texts.push_back(text);
    }
};

// The heap a scene holds, without the text layout cache (shared, bounded, refilled on demand).
template <class Scene>
std::unique_ptr<Scene> Build(size_t n, size_t& heapBytes) {
    ClearTextLayoutCache();
    size_t before = HeapInUse();
    auto scene = std::make_unique<Scene>(n);
    ClearTextLayoutCache();
    heapBytes = HeapInUse() - before;
    return scene;
}

void Report(benchmark::State& state, const char* name, size_t n, size_t heapBytes,
            bool virtualised) {
    // Scene sizes by case and N, to compare two sizes of the same case.
    static std::map<std::string, std::map<size_t, size_t>> sizes;
    sizes[name][n] = heapBytes;
    state.counters["peak_rss_kb"] = PeakRssKb();
    state.counters["scene_kb"] = static_cast<double>(heapBytes) / 1024.0;
    if (!virtualised) {
        state.counters["bytes_per_bubble"] =
            static_cast<double>(heapBytes) / static_cast<double>(n);
        return;
    }
    auto& known = sizes[name];
    if (known.size() >= 2 && known.rbegin()->first == n) {
        auto smaller = std::prev(known.end(), 2);
        double bubbles = static_cast<double>(n - smaller->first);
        state.counters["bytes_per_offscreen_bubble"] =
            (static_cast<double>(heapBytes) - static_cast<double>(smaller->second)) / bubbles;
    }
}

// ----- the virtualised transcript --------------------------------------------------------------

void BM_ChatScrollIdle(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0)), heap = 0;
    auto chat = Build<VirtualChat>(n, heap);
    for (auto _ : state)
        chat->world.Step();
    state.counters["instanced"] = static_cast<double>(chat->list->instancedCount());
    Report(state, "Idle", n, heap, true);
}
BENCHMARK(BM_ChatScrollIdle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ChatScrollTextChange(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0)), heap = 0;
    auto chat = Build<VirtualChat>(n, heap);
    size_t k = n - 2;  // on screen, the view being at the end
    int64_t frame = 0;
    for (auto _ : state) {
        chat->messages[k] = Message(static_cast<uint64_t>(++frame));
        chat->list->MarkChanged(k);
        chat->world.Step();
    }
    state.counters["instanced"] = static_cast<double>(chat->list->instancedCount());
    Report(state, "TextChange", n, heap, true);
}
BENCHMARK(BM_ChatScrollTextChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ChatScrollAppend(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0)), heap = 0;
    auto chat = Build<VirtualChat>(n, heap);
    for (auto _ : state) {
        chat->Append();
        chat->world.Step();
    }
    if (!chat->list->IsAtEnd()) state.SkipWithError("the view did not follow the new bubbles");
    state.counters["instanced"] = static_cast<double>(chat->list->instancedCount());
    state.counters["objects_made"] = static_cast<double>(chat->list->createdObjects());
    Report(state, "Append", n, heap, true);
}
BENCHMARK(BM_ChatScrollAppend)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ChatScrollDrag(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0)), heap = 0;
    auto chat = Build<VirtualChat>(n, heap);
    chat->list->ScrollToItem(n / 2);
    chat->HoldFinger();
    int64_t frame = 0;
    for (auto _ : state)
        chat->DragStep(++frame);
    if (!chat->scroll->isDragging()) state.SkipWithError("the finger is not dragging");
    state.counters["objects_made"] = static_cast<double>(chat->list->createdObjects());
    Report(state, "Drag", n, heap, true);
}
BENCHMARK(BM_ChatScrollDrag)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Opening a transcript of N bubbles: every height measured once, the view at the end.
void BM_ChatScrollOpen(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        ClearTextLayoutCache();  // a first open: no text laid out yet
        VirtualChat chat(n);
        benchmark::DoNotOptimize(chat.list->contentHeight());
    }
}
BENCHMARK(BM_ChatScrollOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// ----- every bubble instanced ------------------------------------------------------------------

void BM_ChatScrollPlainIdle(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0)), heap = 0;
    auto chat = Build<PlainChat>(n, heap);
    for (auto _ : state)
        chat->world.Step();
    Report(state, "PlainIdle", n, heap, false);
}
BENCHMARK(BM_ChatScrollPlainIdle)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ChatScrollPlainTextChange(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0)), heap = 0;
    auto chat = Build<PlainChat>(n, heap);
    int64_t frame = 0;
    for (auto _ : state) {
        chat->texts[n - 2]->SetText(Message(static_cast<uint64_t>(++frame)));
        chat->world.Step();
    }
    Report(state, "PlainTextChange", n, heap, false);
}
BENCHMARK(BM_ChatScrollPlainTextChange)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ChatScrollPlainAppend(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0)), heap = 0;
    auto chat = Build<PlainChat>(n, heap);
    for (auto _ : state) {
        chat->Append();
        chat->world.Step();
        // What a chat screen does after a new bubble: show the newest.
        chat->scroll->SetVerticalNormalizedPosition(0);
    }
    Report(state, "PlainAppend", n, heap, false);
}
BENCHMARK(BM_ChatScrollPlainAppend)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ChatScrollPlainDrag(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0)), heap = 0;
    auto chat = Build<PlainChat>(n, heap);
    chat->scroll->SetVerticalNormalizedPosition(0.5f);
    chat->world.Step();
    chat->HoldFinger();
    int64_t frame = 0;
    for (auto _ : state)
        chat->DragStep(++frame);
    if (!chat->scroll->isDragging()) state.SkipWithError("the finger is not dragging");
    Report(state, "PlainDrag", n, heap, false);
}
BENCHMARK(BM_ChatScrollPlainDrag)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
