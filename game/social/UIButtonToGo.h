#pragma once
// A messages-list item of the hub (template Define::UIMainButton): the character's avatar, name,
// preview line and unread badge with its count. When it starts it creates the character's
// conversation screen (OpenConversationScreen), parked at x 773, and registers it in the hub's
// `tmpAllSpeakToPlayer`; from then on the screen writes the item's preview line, badge and count.
// A tap slides the conversation in over 0.5 seconds and the hub out to x -773.
//
// Characters 1 and 3 show a bobbing guide hand until their conversation is first opened (the save
// store's hand state 0); the first tap hides it for good.
//
// Trace: a tap writes {"ev":"panel","name":Define::UIToSpeak,"state":"shown","ai":..}.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class ceshisMain;
class UI_SpeakToPlay;
struct PlayerNumberConfig;

class UIButtonToGo : public UImain {
public:
    UIButtonToGo() = default;
    std::string_view TypeName() const override { return "UIButtonToGo"; }

    // ---- Fields, in declaration order ----
    const PlayerNumberConfig* tmpAllData = nullptr;    // the character's script
    Engine::Ref<ceshisMain> tmpCeshiMain;              // the hub
    Engine::Ref<Engine::Image> tmpImageHandsToGoPlay;  // guide hand
    Engine::Ref<Engine::Button> CanGo;                 // the item
    Engine::Ref<Engine::Image> tmpAiHand;              // avatar
    Engine::Ref<Engine::Text> ToName;                  // name
    Engine::Ref<Engine::Text> DownShow;                // preview line
    Engine::Ref<Engine::Image> tmpToShow;              // unread badge
    Engine::Ref<Engine::GameObject> tmp;               // the item's conversation screen
    Engine::Ref<Engine::Text> Number;                  // count in the badge

    // Shows the guide hand (characters 1 and 3 while their hand state is 0).
    void CanGoShowHands();
    // The tap: hides the guide hand for good and slides the conversation in.
    void GoSpeak();

    // The character id, 0 without a script.
    int AiID() const;
    // The conversation screen the item created; null before the item started.
    UI_SpeakToPlay* Screen() const;

    static void Reflect(Engine::TypeBuilder<UIButtonToGo>& t) {
        t.Name("UIButtonToGo")
            .Base<UImain>()
            .Field("tmpImageHandsToGoPlay", &UIButtonToGo::tmpImageHandsToGoPlay)
            .Field("CanGo", &UIButtonToGo::CanGo)
            .Field("tmpAiHand", &UIButtonToGo::tmpAiHand)
            .Field("ToName", &UIButtonToGo::ToName)
            .Field("DownShow", &UIButtonToGo::DownShow)
            .Field("tmpToShow", &UIButtonToGo::tmpToShow)
            .Field("tmp", &UIButtonToGo::tmp)
            .Field("Number", &UIButtonToGo::Number);
    }

protected:
    void Start() override;
};
