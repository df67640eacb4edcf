/*
 * At start, an object that carries no image is simply left unchanged.
 */
#include "game/social/UI_ButtonToText.h"

#include "engine/core/GameObject.h"

void UI_ButtonToText::Start() {
    tmpCamPlayer = gameObject()->GetComponent<Engine::Image>();
    if (Engine::Image* image = tmpCamPlayer.Get()) image->SetAlphaHitTestMinimumThreshold(0.5f);
}
