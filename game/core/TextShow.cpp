/*
 * Fills the Text component on its own object during Awake, or logs a warning with the object's
 * path and changes nothing.
 */
#include "game/core/TextShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

void TextShow::Awake() {
    auto* text = GetComponent<Engine::Text>();
    if (!text) {
        Engine::Log::Warning("TextShow on '" + gameObject()->Path() +
                             "' has no Text on its object to fill; add a Text component");
        return;
    }
    text->SetText(kText);
}
