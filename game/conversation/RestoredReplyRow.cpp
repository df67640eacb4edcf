/*
 * Spends one random number and writes the trace line when a rebuilt reply's row starts; without a
 * world only the trace.
 */
#include "game/conversation/RestoredReplyRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/conversation/ConversationWidgets.h"

void RestoredReplyRow::Start() {
    if (Engine::World* world = gameObject() ? gameObject()->world() : nullptr)
        world->Service<Engine::Random>().NextU64();
    ConversationWidgets::TraceBubble(ai_, n_, "player", "shown", &text_);
}
