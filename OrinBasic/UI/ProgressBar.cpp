/*
 * Pushes progress and text into the widgets that are set and skips those that are not.
 */
#include "OrinBasic/UI/ProgressBar.h"

namespace OrinBasic::UI {

void ProgressBar::SetProgress(float progress) {
    // _progress starts at -1, so a first call with 0 is still applied.
    if (progress == _progress) return;
    _progress = progress;
    if (Engine::Image* image = _value.Get()) image->SetFillAmount(progress);
}

void ProgressBar::SetText(const std::string& v) {
    if (Engine::Text* text = _num.Get()) text->SetText(v);
}

void ProgressBar::OnDestroy() {
    if (Engine::Image* image = _value.Get()) image->SetSprite("");
}

}  // namespace OrinBasic::UI
