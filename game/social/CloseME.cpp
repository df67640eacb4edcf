/*
 * Closes a panel in three linked steps: Start hooks up the button, a tap starts the scale tween,
 * and the tween's completion deactivates the object, which therefore stays active while it
 * shrinks.
 */
#include "game/social/CloseME.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

void CloseME::Start() {
    if (tmpMe)
        tmpMe->onClick().AddListener(Engine::Delegate<void()>::Bind(this, &CloseME::CloseMe));
}

void CloseME::CloseMe() {
    Engine::Tweens::Scale(gameObject()->rectTransform(), {0, 0, 0}, 0.35f)
        .OnComplete(Engine::Delegate<void()>::Bind(this, &CloseME::Hide));
}

void CloseME::Hide() {
    gameObject()->SetActive(false);
}
