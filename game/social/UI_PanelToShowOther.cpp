/*
 * Pops a text card in, holds it and shrinks it away again. CanShow starts the growth and a 3
 * second timer, TimeGo starts the shrink, and Gone hides the panel when the shrink completes. The
 * running count in showNumber_ ties a shrink to the show that caused it.
 */
#include "game/social/UI_PanelToShowOther.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Trace.h"
#include "game/conversation/ConversationText.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_SpeakToPlay.h"

void UI_PanelToShowOther::CanShow(const std::string& ShowString) {
    if (ShowString.empty()) return;
    if (tmpGoShow) {
        tmpGoShow->SetFontSize(ConversationText::Utf16Length(ShowString) < 9 ? 73 : 50);
        tmpGoShow->SetText(ShowString);
    }
    gameObject()->SetActive(true);
    if (TmpGoSee) Engine::Tweens::Scale(TmpGoSee->rectTransform(), {1, 1, 1}, 0.3f);
    nlohmann::json line{{"name", kTemplate}, {"state", "shown"}, {"text", ShowString}};
    if (const int ai = Ai()) line["ai"] = ai;
    Engine::Trace::Emit("panel", std::move(line));
    // A title that follows another within 3.3 seconds gets its full time: the earlier wait is
    // dropped and an earlier shrink that is still running does not hide the new title.
    ++showNumber_;
    CancelInvoke("TimeGo");
    // With an inactive ancestor the panel is still not active in the hierarchy after
    // SetActive(true), and then no timer is started.
    if (gameObject()->activeInHierarchy()) Invoke("TimeGo", 3.0f, [this] { TimeGo(); });
}

void UI_PanelToShowOther::TimeGo() {
    if (!TmpGoSee) {
        Gone();
        return;
    }
    Engine::Ref<UI_PanelToShowOther> self(this);
    // Remembers which show this shrink belongs to. If show 1 starts shrinking and show 2 arrives
    // before it completes, the callback finds 1 against 2 and leaves the panel up.
    const int shown = showNumber_;
    Engine::Tweens::Scale(TmpGoSee->rectTransform(), {0, 0, 0}, 0.3f)
        .OnComplete(Engine::Delegate<void()>([self, shown] {
            UI_PanelToShowOther* card = self.Get();
            if (card && card->showNumber_ == shown) card->Gone();
        }));
}

void UI_PanelToShowOther::Gone() {
    gameObject()->SetActive(false);
    ConversationWidgets::TracePanel(kTemplate, "hidden", Ai());
}

int UI_PanelToShowOther::Ai() const {
    const UI_SpeakToPlay* screen = gameObject()->GetComponentInParent<UI_SpeakToPlay>();
    return screen ? screen->AiID() : 0;
}
