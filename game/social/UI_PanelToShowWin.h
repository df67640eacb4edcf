#pragma once
// The chapter end panel, one inside each conversation screen (its object "EndPanel" in the
// screen template; the panel's own template is
// "Assets/Resources/UI/UIToXiaoXi/PanelToShowwIN.prefab"). The screen configures it at a chapter's
// end node: the win or no-win picture, whether going on needs a rewarded video (the advert mark on
// the next-chapter button, or the "free" text), the character and the end node's position; then it
// shows the panel with or without the replay button. Going on records the end node and starts the
// next chapter on the character's screen; replay restarts the chapter that screen is on from its
// first node. Either hides the panel.
//
// After the character's last chapter there is nothing to go on to: the next-chapter button then
// says that the story is over, needs no video, records the end node (the story ends as after any
// chapter) and takes the player back to the hub. After a chapter without a win the replay
// button says that it is the free way on.
//
// Trace: {"ev":"panel","name":<template>,"state":"shown","ai":ID,"op":"CanGoshOWgoBuck"|
// "CanGosHOW","win":bool,"chapter":..,"section":..,"node":..,"last":bool} when shown ("last":
// the story is over), and
// {"ev":"panel","name":<template>,"state":"hidden","ai":ID} when it goes away.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Define.h"
#include "game/core/UImain.h"
#include "game/social/ceshisMain.h"

class UI_SpeakToPlay;

class UI_PanelToShowWin : public UImain {
public:
    static constexpr const char* kTemplate = Define::UIGoToShowWin;
    static constexpr const char* kNextChapter = "下一章";
    static constexpr const char* kStoryOver = "故事结束 · 返回";
    static constexpr const char* kReplay = "重玩本章";
    static constexpr const char* kReplayFree = "重玩本章 · 免费";

    std::string OneImage;                       // picture after a chapter without a win
    std::string TwoImageToWin;                  // picture after a chapter with a win
    Engine::Ref<Engine::Button> OneGoPlayGame;  // go on to the next chapter
    Engine::Ref<Engine::Button> GoBick;         // replay the chapter
    Engine::Ref<Engine::Image> tmpShow;         // displays OneImage or TwoImageToWin
    Engine::Ref<Engine::Image> GuanggAO;        // advert mark on the next-chapter button
    Engine::Ref<Engine::Text> TmpCanShowGo;     // shown instead of the mark when going on is free
    int tmpLeves = 0;                           // end node: chapter
    int tmpGoSpeakOne = 0;                      // end node: section
    int tmpGoSpeakTwo = 0;                      // end node: node
    int ID = 0;                                 // the character whose chapter ended
    Engine::Ref<ceshisMain> tmpCeshimen;        // the hub; set by the conversation screen
    bool CanSHowGuangGao = false;               // going on costs a rewarded video
    Engine::Ref<Engine::Text> NextLabel;        // caption of the next-chapter button
    Engine::Ref<Engine::Text> ReplayLabel;      // caption of the replay button

    std::string_view TypeName() const override { return "UI_PanelToShowWin"; }

    void Win();
    void NoWin();
    // Shows the panel with (CanGoshOWgoBuck) or without (CanGosHOW) the replay button and stores
    // the end node's position.
    void CanGoshOWgoBuck(int One, int Two, int Three);
    void CanGosHOW(int One, int Two, int Three);
    // Next-chapter button: at once when free, else through a rewarded video.
    void GoPlayGame();
    // Goes on: the character's screen records the end node and starts the next chapter; the panel
    // hides and removes itself from the gateway's continuation.
    void GoNext();
    // Replay: restarts the chapter the character's screen is on from its first node.
    void GoBickPlay();
    // The chapter that ended is the character's last: going on ends the story.
    bool storyOver() const { return storyOver_; }

    static void Reflect(Engine::TypeBuilder<UI_PanelToShowWin>& t) {
        t.Name("UI_PanelToShowWin")
            .Base<UImain>()
            .Field("OneImage", &UI_PanelToShowWin::OneImage)
            .Field("TwoImageToWin", &UI_PanelToShowWin::TwoImageToWin)
            .Field("OneGoPlayGame", &UI_PanelToShowWin::OneGoPlayGame)
            .Field("GoBick", &UI_PanelToShowWin::GoBick)
            .Field("tmpShow", &UI_PanelToShowWin::tmpShow)
            .Field("GuanggAO", &UI_PanelToShowWin::GuanggAO)
            .Field("TmpCanShowGo", &UI_PanelToShowWin::TmpCanShowGo)
            .Field("tmpLeves", &UI_PanelToShowWin::tmpLeves)
            .Field("tmpGoSpeakOne", &UI_PanelToShowWin::tmpGoSpeakOne)
            .Field("tmpGoSpeakTwo", &UI_PanelToShowWin::tmpGoSpeakTwo)
            .Field("ID", &UI_PanelToShowWin::ID)
            .Field("CanSHowGuangGao", &UI_PanelToShowWin::CanSHowGuangGao)
            .Field("NextLabel", &UI_PanelToShowWin::NextLabel)
            .Field("ReplayLabel", &UI_PanelToShowWin::ReplayLabel);
    }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Show(const char* op, int One, int Two, int Three, bool replay);
    // The conversation screen of character ID; null with one log line naming `what`.
    UI_SpeakToPlay* Conversation(std::string_view what) const;
    // The story is over: records the end node and goes back to the hub.
    void EndStory();
    bool shown_ = false;
    bool storyOver_ = false;
};
