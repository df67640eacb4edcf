/*
 * Builds the notice in code as a background bar with a text child, under the UI manager's top
 * layer. The trace line goes out before the layer is looked up, so it is written even when no bar
 * can be shown.
 */
#include "game/core/SaveFailedNotice.h"

#include "OrinBasic/UI/UIMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

Engine::GameObject* SaveFailedNotice::Show(OrinBasic::UI::UIMgr& mgr) {
    Engine::Trace::Emit("notice", {{"op", "save_failed"}});
    Engine::RectTransform* layer = mgr.GetUIParent(OrinBasic::UI::UIType::TopUI);
    if (!layer) {
        Engine::Log::Error(
            "SaveFailedNotice: the UI manager has no top layer; the player is not "
            "told that progress cannot be saved");
        return nullptr;
    }
    Engine::World* world = layer->gameObject()->world();
    Engine::GameObject* bar = world->CreateGameObject("SaveFailedNotice", layer->gameObject());
    Engine::RectTransform* rect = bar->rectTransform();
    // Both anchors and the pivot sit at the top centre, so the bar keeps its 700 by 64 size
    // whatever the layer's width, and its top edge lies 140 units below the layer's top edge.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({700, 64});
    rect->SetAnchoredPosition({0, -140});  // just below the title bar
    auto* background = bar->AddComponent<Engine::Image>();
    background->SetColor(Engine::Color::FromRGBA8(0x30, 0x30, 0x30, 0xE6));
    background->SetRaycastTarget(false);

    Engine::GameObject* label = world->CreateGameObject("Label", bar);
    Engine::RectTransform* labelRect = label->rectTransform();
    // Anchors at opposite corners with a zero size delta stretch the label to exactly the size of
    // the bar.
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<Engine::Text>();
    text->SetText(kText);
    text->SetFontSize(28);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color::White());
    text->SetRaycastTarget(false);
    return bar;
}
