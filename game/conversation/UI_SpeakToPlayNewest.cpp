// The conversation screen's care for its newest lines. The column layout rules move the column by
// the content height they add up, which leaves the foot of the newest bubble under the bottom bar
// or the reply panel when the bubbles' real heights and the column's insets add up to more: a step
// after the layout measures what it placed and lifts the column by what is missing. And a
// replayed chapter gets a line where its replay begins.
#include <algorithm>

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/Define.h"

namespace {
// Room kept between the newest message and what covers the transcript's bottom.
constexpr float kNewestMargin = 16;
// Frames ShowNewest checks: the first after the layout that placed the new bubble, and one more
// after the lift has been laid out.
constexpr int kNewestFrames = 2;
}  // namespace

void UI_SpeakToPlay::ShowNewest() {
    newestFrames_ = kNewestFrames;
}

void UI_SpeakToPlay::LiftNewest() {
    if (!IteamSpeakFater) return;
    Engine::GameObject* column = IteamSpeakFater->gameObject();
    Engine::RectTransform* newest = nullptr;
    for (size_t i = column->childCount(); i-- > 0;) {
        Engine::GameObject* child = column->GetChild(i);
        if (child->activeSelf() && !child->destroyPending()) {
            newest = child->rectTransform();
            break;
        }
    }
    if (!newest) return;
    float cover = -1e9f;
    const auto covers = [&cover](const Engine::Component* widget) {
        if (widget && widget->gameObject()->activeInHierarchy())
            cover = std::max(cover, widget->rectTransform()->WorldRect().yMax());
    };
    covers(CanShowDownImage.Get());
    covers(tmpCanGo.Get());
    covers(GetThisCanShow.Get());
    covers(CanGoAgain.Get());
    if (cover <= -1e9f) return;
    const float lift = cover + kNewestMargin - newest->WorldRect().y;
    if (lift <= 0.5f) return;
    // The column's top goes up and its bottom inset grows by as much, so the layout keeps its
    // slack and every bubble moves up by `lift`; its bottom edge stays where the scroll view
    // holds it.
    Engine::RectTransform* rect = IteamSpeakFater->rectTransform();
    rect->SetOffsetMax({rect->offsetMax().x, rect->offsetMax().y + lift});
    if (auto* layout = column->GetComponent<Engine::VerticalLayoutGroup>()) {
        Engine::RectOffset padding = layout->padding();
        padding.bottom += lift;
        layout->SetPadding(padding);
    }
    if (tmpCanGoss) tmpCanGoss->SetVertical(true);
}

void UI_SpeakToPlay::MarkReplay() {
    Engine::GameObject* column = IteamSpeakFater ? IteamSpeakFater->gameObject() : nullptr;
    if (!column) return;
    Engine::GameObject* mark = Engine::Templates::Instantiate(Define::UIReplayMark, column);
    if (!mark) {
        Engine::Log::Error(std::string("conversation screen: the replay line '") +
                           Define::UIReplayMark + "' did not load; content/" +
                           Define::UIReplayMark + ".prefab is needed");
        return;
    }
    mark->rectTransform()->SetLocalScale({1, 1, 1});
    tmpFatherHig += mark->rectTransform()->rect().height;
    CanSeeGOVoidSpeact(tmpFatherHig, 0);
    Engine::Trace::Emit("replay_mark", {{"ai", AiID()}, {"chapter", tmpLeves}});
}
