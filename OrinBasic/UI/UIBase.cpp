/*
 * Gives a screen its default layer, depth and close type, and manages the mask and canvas on its
 * object. Closing passes through the manager: Close sets the flag and hands over the GUID, then
 * the manager calls OnClose and reads CloseType. Init has to come first, since without a manager
 * Close only sets the flag.
 */
#include "OrinBasic/UI/UIBase.h"

#include "OrinBasic/UI/Empty4Raycast.h"
#include "OrinBasic/UI/UIMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace OrinBasic::UI {

::OrinBasic::UI::UIType UIBase::UIType() const {
    return ::OrinBasic::UI::UIType::WindowUI;
}

int32_t UIBase::UIDepth() const {
    return static_cast<int32_t>(UIType());
}

int32_t UIBase::CloseType() const {
    return 0;
}

void UIBase::OnClose() {
    if (OnCloseCall) OnCloseCall();
}

void UIBase::Init(UIMgr* uiMgr) {
    mgr = uiMgr;
    IsClose = false;
}

void UIBase::Close() {
    IsClose = true;
    if (mgr) mgr->Close(GUID, false);
}

bool UIBase::ScreenMask() const {
    Engine::GameObject* mask = __screenmask.Get();
    return mask && mask->activeInHierarchy();
}

void UIBase::SetScreenMask(bool value) {
    Engine::GameObject* mask = __screenmask.Get();
    // The first call builds the mask even when `value` is false; later calls find it through the
    // Ref.
    if (!mask) {
        Engine::GameObject* root = gameObject();
        if (!root || !root->world()) return;
        mask = root->world()->CreateGameObject("__screenmask", root);
        mask->AddComponent<Empty4Raycast>()->SetRaycastTarget(true);
        Engine::RectTransform* rect = mask->rectTransform();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        __screenmask = mask;
    }
    // Moved on every call, so the mask also ends up after children added since the last one.
    mask->SetAsLastSibling();
    mask->SetActive(value);
}

void UIBase::SetChangeDepth() {
    // A WindowUI screen with depth 100 stays in its layer's canvas; with depth 150 it gets a
    // canvas sorted at 150.
    if (UIDepth() == static_cast<int32_t>(UIType())) return;
    Engine::GameObject* root = gameObject();
    if (!root) return;
    auto* canvas = root->GetComponent<Engine::Canvas>();
    if (!canvas) canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(UIDepth());
    if (!root->GetComponent<Engine::GraphicRaycaster>())
        root->AddComponent<Engine::GraphicRaycaster>();
}

}  // namespace OrinBasic::UI
