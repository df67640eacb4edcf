/*
 * Passes the text size setting to the world's text scale and reads the factor back from there, so
 * boxes grow by the factor the texts are drawn at; a changed setting reaches Factor only once
 * Apply has run.
 */
#include "game/core/TextSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"

float TextSize::Factor() {
    return Engine::TextScale::Of(Engine::World::Current());
}

void TextSize::Apply(Engine::World& world) {
    world.Service<Engine::TextScale>().SetFactor(
        world.Service<Engine::Settings>().GetFloat(kSetting, 1.0f));
}

void TextSize::GrowListItem(Engine::GameObject& item, float from) {
    // Each grown height is its template height times `from`; it becomes that height times the
    // current factor.
    const float factor = Factor() / from;
    if (factor == 1.0f) return;
    float growth = 0;
    for (size_t i = 0; i < item.childCount(); ++i) {
        Engine::GameObject* child = item.GetChild(i);
        if (!child->GetComponentInChildren<Engine::Text>()) continue;
        Engine::RectTransform* r = child->rectTransform();
        // A child stretched between two heights of the item has no fixed height to scale, so it is
        // passed over.
        if (r->anchorMin().y != r->anchorMax().y) continue;
        const Engine::Vector2 low = r->offsetMin(), high = r->offsetMax();
        const float height = (high.y - low.y) * factor;
        // The pinned edge stays and the opposite one moves: at factor 1.5 a top child 40 high gets
        // its lower edge 20 further down, and the item gains those 20.
        if (r->anchorMin().y == 1.0f)
            r->SetOffsetMin({low.x, high.y - height});
        else if (r->anchorMin().y == 0.0f)
            r->SetOffsetMax({high.x, low.y + height});
        else
            continue;
        growth += height - (high.y - low.y);
    }
    Engine::RectTransform* rect = item.rectTransform();
    rect->SetSizeDelta({rect->sizeDelta().x, rect->sizeDelta().y + growth});
}
