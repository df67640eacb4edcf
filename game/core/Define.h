#pragma once
// Template paths of the game's screens and bubbles. A path that begins "Assets/Resources/" is
// opened through the UI manager; the "UI/" paths are created directly by the game.
class Define {
public:
    static constexpr const char* UIMain = "Assets/Resources/UI/UIMainGoSpeaak/UIMainGoShow.prefab";
    static constexpr const char* UIMainButton = "UI/UIMainGoSpeaak/iteamToSpeak";
    static constexpr const char* UIToSpeak = "Assets/Resources/UI/UIToSpeak/UISpeakToPlay.prefab";
    static constexpr const char* UIToPlayer = "UI/UIToSpeak/UIToPlayer";
    static constexpr const char* UIToAi = "UI/UIToSpeak/UIToAi";
    static constexpr const char* UIMainButton2 = "UI/UIMainGoSpeaak/iteamToSpeakToHaoYou";
    static constexpr const char* UIToAiTuPian = "UI/UIToSpeak/UIToAiTuPian";
    static constexpr const char* UIToAiTuPian2 = "UI/UIToSpeak/UIToAiTuPianTwo";
    static constexpr const char* UIToAiJiaHaoYou = "UI/UIToSpeak/UIToAiToHaoYou";
    static constexpr const char* UIMainButton3 = "UI/UIMainGoSpeaak/iteamToSpeakToweiJiaHaoYou";
    static constexpr const char* UIImageToTiXIng =
        "Assets/Resources/UI/UIMainGoSpeaak/ImageToTiXing.prefab";
    static constexpr const char* UIImageToxinxi =
        "Assets/Resources/UI/UIToXiaoXi/UIPanelToShowPlay.prefab";
    static constexpr const char* UIPanelToDian =
        "Assets/Resources/UI/UIMainGoSpeaak/PanelTodian.prefab";
    static constexpr const char* UICanGoShowText =
        "Assets/Resources/UI/UIMainGoSpeaak/TextToPlaye.prefab";
    static constexpr const char* UIGoToShowOther =
        "Assets/Resources/UI/UIToXiaoXi/PanelGoShowText.prefab";
    static constexpr const char* UIGoToShowWin =
        "Assets/Resources/UI/UIToXiaoXi/PanelToShowwIN.prefab";
    // The same template as UIToAiTuPian2.
    static constexpr const char* UIToAiTuPianTe = "UI/UIToSpeak/UIToAiTuPianTwo";
    static constexpr const char* UIShowTwoFuJin =
        "Assets/Resources/UI/UIMainGoSpeaak/UITwoFuJin.prefab";
    static constexpr const char* UIImageSueen = "UI/UIToXiaoXi/ImageSueen";
    // The line in a transcript where a replayed chapter begins again.
    static constexpr const char* UIReplayMark = "UI/UIToSpeak/ReplayMark";
};
