#pragma once
// The chapter title card inside each conversation screen (the screen's `tmpButtonxinxissss`
// object; its own template "Assets/Resources/UI/UIToXiaoXi/PanelGoShowText.prefab"). When a
// chapter starts it pops the chapter's title in (the card grows to full size over 0.3 seconds),
// keeps it for 3 seconds from the start of that growth and shrinks it away over 0.3 seconds, so
// the card is up for 3.3 seconds. Titles of fewer than 9 characters (16-bit units) are set in
// size 73, longer ones in 50. An empty title shows nothing.
//
// Trace: {"ev":"panel","name":<template>,"state":"shown","ai":..,"text":..} when it pops in and
// {"ev":"panel","name":<template>,"state":"hidden","ai":..} when it is gone ("ai" is the
// character of the carrying conversation screen, left out outside one).
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Define.h"
#include "game/core/UImain.h"

class UI_PanelToShowOther : public UImain {
public:
    static constexpr const char* kTemplate = Define::UIGoToShowOther;

    Engine::Ref<Engine::Text> tmpGoShow;  // the chapter title
    Engine::Ref<Engine::Image> TmpGoSee;  // the card whose size is animated

    std::string_view TypeName() const override { return "UI_PanelToShowOther"; }

    void CanShow(const std::string& ShowString);
    // Shrinks the card away and hides the panel when that is done.
    void TimeGo();

    static void Reflect(Engine::TypeBuilder<UI_PanelToShowOther>& t) {
        t.Name("UI_PanelToShowOther")
            .Base<UImain>()
            .Field("tmpGoShow", &UI_PanelToShowOther::tmpGoShow)
            .Field("TmpGoSee", &UI_PanelToShowOther::TmpGoSee);
    }

private:
    void Gone();
    // The character of the conversation screen that carries the card; 0 outside one.
    int Ai() const;
    int showNumber_ = 0;  // counts the shows, so that only the latest one's shrink hides
};
