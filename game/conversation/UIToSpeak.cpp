/*
 * Slides a notification banner in, lets it stand and slides it out again, and on a tap switches to
 * the sender's conversation. CanGoShow and CanGoShow2 differ only in where they find the avatar,
 * and both end in Slide. OneID holds the sender and TwoID the conversation to move aside; the tap
 * reads them later, so they belong to the latest banner. SetText has to be called before either,
 * because Slide traces the text it finds.
 */
#include "game/conversation/UIToSpeak.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/GameMain.h"
#include "game/core/GameSounds.h"
#include "game/core/LevelConfig.h"
#include "game/core/PlayerNumberConfig.h"

namespace CW = ConversationWidgets;

UIToSpeak* UIToSpeak::ins = nullptr;

void UIToSpeak::Reflect(Engine::TypeBuilder<UIToSpeak>& t) {
    t.Name("UIToSpeak")
        .Base<UImain>()
        .Field("Hand", &UIToSpeak::Hand)
        .Field("tmpSpeak", &UIToSpeak::tmpSpeak)
        .Field("TmpCanGo", &UIToSpeak::TmpCanGo)
        .Field("OneID", &UIToSpeak::OneID)
        .Field("TwoID", &UIToSpeak::TwoID);
}

void UIToSpeak::Awake() {
    UImain::Awake();
    ins = this;
}

void UIToSpeak::Start() {
    if (TmpCanGo)
        TmpCanGo->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UIToSpeak::CanGoShows));
}

void UIToSpeak::OnDestroy() {
    // A newer banner may have put itself here in its Awake; its registration must outlive this
    // one.
    if (ins == this) ins = nullptr;
}

void UIToSpeak::SetText(const std::string& text) {
    if (tmpSpeak) tmpSpeak->SetText(text);
}

void UIToSpeak::CanGoShow(int Id, int IDtwo) {
    std::string avatar;
    const auto* profiles = gameMain ? &gameMain->tmpAllAIData : nullptr;
    // Without a map the iterator is only a placeholder, and the test of `profiles` comes first so
    // that it is never compared.
    auto it = profiles ? profiles->find(Id) : decltype(profiles->end()){};
    if (profiles && it != profiles->end() && it->second) {
        avatar = it->second->AIhand;
    } else {
        Engine::Log::Error("UIToSpeak: character " + std::to_string(Id) +
                           " has no profile; the banner shows no avatar");
    }
    TwoID = IDtwo;
    Slide(Id, avatar);
}

void UIToSpeak::CanGoShow2(int ID, int IDtwo) {
    std::string avatar;
    const auto* scripts = gameMain ? &gameMain->tmpAllData : nullptr;
    auto it = scripts ? scripts->find(ID) : decltype(scripts->end()){};
    if (scripts && it != scripts->end() && it->second) {
        avatar = it->second->tmpAiHandSpr;
    } else {
        Engine::Log::Error("UIToSpeak: the script of character " + std::to_string(ID) +
                           " is not loaded; the banner shows no avatar");
    }
    TwoID = IDtwo;
    Slide(ID, avatar);
}

void UIToSpeak::Slide(int id, const std::string& avatar) {
    // Undoes the hiding that a tap without an open conversation does in CanGoShows.
    CW::SetShown(Hand, true);
    OneID = id;
    Engine::Tweens::AnchorMove(rectTransform(), {0, -30}, 0.5f);
    if (Hand && !avatar.empty()) Hand->SetSprite(avatar);
    Engine::Trace::Emit("banner",
                        {{"ai", OneID}, {"text", tmpSpeak ? tmpSpeak->text() : std::string()}});
    GameSounds::Play(GameSounds::kBanner);
    // Counted from the start of the slide: in place at 0.5 seconds, leaving at 2.0, gone at 2.5.
    Invoke("GoSide", 2.0f, [this] { GoSide(); });
}

void UIToSpeak::GoSide() {
    Engine::Tweens::LocalMove(rectTransform(), {0, 1000, 0}, 0.5f)
        .OnComplete(Engine::Delegate<void()>::Bind(this, &UIToSpeak::OnLeft));
}

void UIToSpeak::OnLeft() {
    if (TmpCanGo) TmpCanGo->SetInteractable(true);
}

// Runs when the sender's screen has arrived, so the current one stays put until it is covered.
// Does nothing if TwoID has no open conversation.
void UIToSpeak::MoveCurrentAside() {
    if (UI_SpeakToPlay* current = CW::FindConversation(gameObject()->world(), TwoID))
        Engine::Tweens::LocalMove(current->rectTransform(), {773, 0, 0}, 0.5f);
}

void UIToSpeak::CanGoShows() {
    Engine::World* world = gameObject()->world();
    UI_SpeakToPlay* sender = CW::FindConversation(world, OneID);
    // With no conversation to open, the tap only changes what the banner shows; its slide out goes
    // on as planned.
    if (!sender) {
        SetText(kAddedYou);
        CW::SetShown(Hand, false);
        return;
    }
    Engine::Tweens::LocalMove(sender->rectTransform(), {0, 0, 0}, 0.5f)
        .OnComplete(Engine::Delegate<void()>::Bind(this, &UIToSpeak::MoveCurrentAside));
}
