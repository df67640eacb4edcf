/*
 * Copies the GameMain::Ins pointer once, at Awake; a later change of it does not reach the screen.
 */
#include "game/core/UImain.h"

#include "game/core/GameMain.h"

void UImain::Awake() {
    gameMain = GameMain::Ins;
}
