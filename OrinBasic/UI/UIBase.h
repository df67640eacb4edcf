#pragma once
// Base of every screen the UI manager opens: the component on a screen template's root object.
// A screen says which layer it lives on (`UIType`), which drawing order it asks for (`UIDepth`)
// and whether closing destroys it (close type 0) or hides it for reuse under its template path
// (close type 1). The manager gives it a fresh `GUID` at every open.
#include <cstdint>
#include <string>

#include "OrinBasic/UI/UIType.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace Engine {
class GameObject;
}

namespace OrinBasic::UI {

class UIMgr;

class UIBase : public Engine::Component {
public:
    UIBase() = default;
    std::string_view TypeName() const override { return "UIBase"; }

    // Runs when the screen is closed (from the default OnClose).
    Engine::Delegate<void()> OnCloseCall;
    // Id given at the last open; never valid again once the screen is closed.
    int64_t GUID = 0;
    // The template path the screen was created from; the key of the close cache.
    std::string UIPath;
    // Set by the screen's own Close, cleared at every (re)open.
    bool IsClose = false;
    // The manager that opened the screen; null before the first open or once it is gone.
    UIMgr* mgr = nullptr;

    // The layer; screens on another layer than WindowUI override it.
    virtual ::OrinBasic::UI::UIType UIType() const;
    // The drawing order the screen asks for; by default its layer's value.
    virtual int32_t UIDepth() const;
    // 0: destroy on close; 1: hide and keep for reuse.
    virtual int32_t CloseType() const;
    // Called by the manager when the screen is closed.
    virtual void OnClose();

    void Init(UIMgr* mgr);
    // Marks the screen closed and asks its manager to close it.
    void Close();

    // The input-blocking mask over the whole screen: true when it exists and is active.
    bool ScreenMask() const;
    void SetScreenMask(bool value);

    // Gives the screen a drawing order of its own when UIDepth differs from its layer.
    void SetChangeDepth();

    static void Reflect(Engine::TypeBuilder<UIBase>& t) { t.Name("UIBase"); }

private:
    Engine::Ref<Engine::GameObject> __screenmask;
};

}  // namespace OrinBasic::UI
