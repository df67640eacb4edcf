#pragma once
// The notification banner ("Assets/Resources/UI/UIMainGoSpeaak/ImageToTiXing.prefab"), one for
// the whole game: opened once by the hub on the display layer, parked above the screen. A reply
// that reaches into another character's conversation slides it in to (0, -30) for two seconds
// with that character's avatar and a notice; tapping it switches to that conversation.
//
// Trace: showing writes {"ev":"banner","ai":OneID,"text":..}.
#include <string>
#include <string_view>

#include "OrinBasic/UI/UIType.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class UIToSpeak : public UImain {
public:
    static constexpr const char* kSendMessage = "向您发送了一条消息";
    static constexpr const char* kAskFriend = "申请你为好友";
    static constexpr const char* kNotFriend = "您未添加好友";
    static constexpr const char* kAddedYou = "添加你为好友";

    Engine::Ref<Engine::Image> Hand;
    Engine::Ref<Engine::Text> tmpSpeak;
    Engine::Ref<Engine::Button> TmpCanGo;
    // The single banner, set when it is created.
    static UIToSpeak* ins;
    // The hub; set by the hub after it creates the banner.
    UImain* tmpCeShiMEn = nullptr;
    int OneID = 0;
    int TwoID = 0;

    std::string_view TypeName() const override { return "UIToSpeak"; }
    ::OrinBasic::UI::UIType UIType() const override { return ::OrinBasic::UI::UIType::DisplayUI; }

    // Shows the banner about character `Id` with its profile avatar (`LevelConfig.AIhand`).
    void CanGoShow(int Id, int IDtwo);
    // Shows the banner about character `ID` with its script avatar (`tmpAiHandSpr`).
    void CanGoShow2(int ID, int IDtwo);
    // Tap: switches to the conversation of `OneID`.
    void CanGoShows();
    // Leaves upwards; the button is interactable again afterwards.
    void GoSide();
    // Sets the notice text.
    void SetText(const std::string& text);

    static void Reflect(Engine::TypeBuilder<UIToSpeak>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Slide(int id, const std::string& avatar);
    void OnLeft();
    // After the sender's screen slid in: the screen of `TwoID` moves off to the right.
    void MoveCurrentAside();
};
