/*
 * Fills a friend's avatar and name from the script and, on a tap, hands the character over to the
 * shared profile card.
 */
#include "game/social/UIButtonToGos.h"

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "game/core/PlayerNumberConfig.h"
#include "game/social/UIPanelToshowPlayerAi.h"
#include "game/social/ceshisMain.h"

void UIButtonToGos::Start() {
    if (MyDate) {
        if (Hand) Hand->SetSprite(MyDate->tmpAiHandSpr);
        if (Name) Name->SetText(MyDate->tmpAiName);
    }
    if (Hands)
        Hands->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UIButtonToGos::ShowProfile));
}

void UIButtonToGos::ShowProfile() {
    const int ai = MyDate ? MyDate->AiID : 0;
    if (!UIPanelToshowPlayerAi::ins) {
        Engine::Log::Error("hub friends item: no profile card is open; the card of character " +
                           std::to_string(ai) + " cannot show");
        return;
    }
    // For character 3 this passes (3, 3, 2, hub); type 2 makes the card's message button slide the
    // hub away once the conversation is in.
    UIPanelToshowPlayerAi::ins->CanGoBickToShow(ai, ai, 2, tmpME.Get());
}
