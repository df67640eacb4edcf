// Bodies still to come; keeps the class linkable for the widgets that call into it.
#include "game/conversation/UI_SpeakToPlay.h"

// A non-inline member may have only one definition in the linked program, so a body here and
// another body for the same signature cannot both be built in. An empty body leaves the screen's
// state exactly as it was.
void UI_SpeakToPlay::LoadMyData() {}
// Returns an empty string, not an error, so a caller gets a valid value and has to test for
// emptiness itself.
std::string UI_SpeakToPlay::EstimateMyAiGo() {
    return {};
}
void UI_SpeakToPlay::LoadUpAddInIteamToShow(const std::vector<std::string>&) {}
void UI_SpeakToPlay::CanGoNext(int, int, int, int, int) {}
void UI_SpeakToPlay::NextToPlay() {}
void UI_SpeakToPlay::CanShow() {}
void UI_SpeakToPlay::GoMySpeakGoing(int, int, int, int) {}
void UI_SpeakToPlay::GoBickPlayer() {}
void UI_SpeakToPlay::GoBacks() {}
// The arguments are ignored, so with this body the text passed in has no effect on the label's
// size.
void UI_SpeakToPlay::OnPlayerText(Engine::Text*, const std::string&) {}
void UI_SpeakToPlay::OnGUI(const Engine::GuiEvent&) {}
// Parameters are left unnamed because nothing reads them; only their types matter, and they must
// match the declarations in the header exactly.
void UI_SpeakToPlay::AddSpeakLoadingToAis(int, int, int, const std::string&, int) {}
void UI_SpeakToPlay::QuickLoadAiToShow(int, int, int, const std::string&) {}
void UI_SpeakToPlay::AddSpeakOneToFaterAI(int, int, int, const std::string&) {}
void UI_SpeakToPlay::QuickLoadAiToShowWuHuifu(int, int, int, const std::string&) {}
void UI_SpeakToPlay::AddSpeakOneToFaterAIWuHuiFu(int, int, int, const std::string&) {}
void UI_SpeakToPlay::QuickLoadAiToShowTuPian(int, int, int, const std::string&) {}
void UI_SpeakToPlay::AddSpeakOneToFaterAITuPianHuiFu(int, int, int, const std::string&) {}
void UI_SpeakToPlay::QuickLoadAiToShowhuizhi(int, int, int, const std::string&) {}
void UI_SpeakToPlay::AddSpeakOneToFaterAIhuizhi(int, int, int, const std::string&) {}
void UI_SpeakToPlay::QuickLoadAiToShowQiangZhiHuiFu(int, int, int, const std::string&) {}
void UI_SpeakToPlay::AddSpeakOneToFaterAIQiangZhiHuiFu(int, int, int, const std::string&) {}
void UI_SpeakToPlay::QuickLoadAiToShowTiXing(int, int, int, const std::string&) {}
void UI_SpeakToPlay::AddSpeakOneToFaterAItixing(int, int, int, const std::string&) {}
void UI_SpeakToPlay::QuickLoadAiToShowTuPianTe(int, int, int, const std::string&) {}
void UI_SpeakToPlay::AddSpeakOneToFaterAITuPianHuiFuTe(int, int, int, const std::string&) {}
void UI_SpeakToPlay::QuickLoadAiToShowJiaHaoYou(int, int, int, const std::string&) {}
void UI_SpeakToPlay::AddSpeakOneToFaterAIJiaHaoyou(int, int, int, const std::string&) {}
// UI_ToAi calls this as the last step of its bubble. With this body the sequence ends there: no
// reply is offered and no panel is opened.
void UI_SpeakToPlay::CanGoOutPlayer(UI_ToAi*, UI_ToAiTuPian*, UI_ToAiHaoYou*, UI_ToAiTuPianTe*) {}
void UI_SpeakToPlay::AddSpeakLoadingToPlayerWai(int, int, int, int, Engine::Vector2,
                                                Engine::Vector2, int, float) {}
// The flag that chooses between quick and live posting is ignored, so both routes give the same
// result, which is no bubble.
void UI_SpeakToPlay::AddSpeakLoadIngToPlayerNei(int, int, int, int, bool) {}
// From here to the last QuickLoad body the `continues` flag is dropped as well. No counter rises
// and no bubble is registered.
void UI_SpeakToPlay::AddSpeakOneToFaterPlayer(int, int, int, int, bool) {}
void UI_SpeakToPlay::AddSpeakOneToFaterPlayerToTuPian(int, int, int, int, bool) {}
void UI_SpeakToPlay::AddSpeakOneToFaterPlayerJiaHaoYou(int, int, int, int, bool) {}
void UI_SpeakToPlay::AddSpeakOneToFaterPlayerToqiangzhihuifu(int, int, int, int, bool) {}
void UI_SpeakToPlay::AddSpeakOneToFaterPlayerTotixiang(int, int, int, int, bool) {}
void UI_SpeakToPlay::AddSpeakOneToFaterPlayerToHuizhi(int, int, int, int, bool) {}
void UI_SpeakToPlay::AddSpeakOneToFaterPlayerToTuPianTe(int, int, int, int, bool) {}
void UI_SpeakToPlay::QuickLoadPlayerOutToShow(int, int, int, int, bool) {}
void UI_SpeakToPlay::QuickLoadPlayerOutToShowToTuPian(int, int, int, int, bool) {}
void UI_SpeakToPlay::QuickLoadPlayerOutToShowJiaHaoYou(int, int, int, int, bool) {}
void UI_SpeakToPlay::QuickLoadPlayerOutToShowToqiangzhihuifu(int, int, int, int, bool) {}
void UI_SpeakToPlay::QuickLoadPlayerOutToShowTotixing(int, int, int, int, bool) {}
void UI_SpeakToPlay::QuickLoadPlayerOutToShowToHuizhi(int, int, int, int, bool) {}
void UI_SpeakToPlay::QuickLoadPlayerOutToShowToTuPianTe(int, int, int, int, bool) {}
// The height is discarded, so the column keeps its offsets, padding and spacing.
void UI_SpeakToPlay::CanSeeGOVoidSpeact(float, int) {}
void UI_SpeakToPlay::Start() {}
void UI_SpeakToPlay::Update() {}
void UI_SpeakToPlay::OnDisable() {}
