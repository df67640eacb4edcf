#pragma once
// The UI manager: opens screens from templates by path, puts each under the container of its
// layer (UIType) below the canvas's "Main" object, gives it a 64-bit id, keeps the open screens by
// id, and on close destroys a screen or hides it and keeps it for reuse under its path.
//
//   GameObject* hub =
//   uiMgr.CreateUIByPath("Assets/Resources/UI/UIMainGoSpeaak/UIMainGoShow.prefab");
//   uiMgr.CreateUIByPathAsync<UIPanelGoDian>(path, Delegate<void(UIPanelGoDian*)>(...));
//
// Opening with `onlyOne` returns a screen of that path that is already open, unchanged. Otherwise
// a hidden screen of that path is reused (the one closed last) or a new one is instantiated.
// Asynchronous opens of one path share one load: every callback queued while it is in flight gets
// the one new screen, in the order asked. A load that yields nothing hands null to the callbacks.
//
// The manager is built over the scene's UI root, the object named "Canvas" (a Canvas with a
// CanvasScaler) with a child "Main". The layer containers are on render layer 5, the
// layer of the UI. Without a root it logs "UIRoot not found" and every open
// gives null.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/UI/UIBase.h"
#include "OrinBasic/UI/UIType.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace Engine {
class AssetHandle;
class AssetLoader;
class Camera;
class Canvas;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace OrinBasic::UI {

class UIMgr {
public:
    using ScreenCallback = Engine::Delegate<void(Engine::GameObject*)>;

    explicit UIMgr(Engine::AssetLoader* assets);
    ~UIMgr();
    UIMgr(const UIMgr&) = delete;
    UIMgr& operator=(const UIMgr&) = delete;

    // False when the scene had no UI root: nothing can be opened.
    bool valid() const { return valid_; }

    // The scene's main camera when the manager was built (null when the scene has none).
    Engine::Ref<Engine::Camera> UICamera;
    // The UI root's rectangle and drawing surface.
    Engine::Ref<Engine::RectTransform> CanvasTrans;
    Engine::Ref<Engine::Canvas> Canvas;
    // Layer containers by layer.
    std::map<::OrinBasic::UI::UIType, Engine::Ref<Engine::RectTransform>> m_UIParentCache;
    // Every open screen by id.
    std::map<int64_t, Engine::Ref<UIBase>> m_UIOpening;
    // Hidden screens by template path, most recently closed last.
    std::map<std::string, std::vector<Engine::Ref<UIBase>>> m_UIClose;
    // The last id handed out.
    int64_t m_nextGUID = 0;
    Engine::AssetLoader* assets = nullptr;

    // Synchronous open: the screen's object, or null when the template does not load.
    Engine::GameObject* CreateUIByPath(const std::string& uiPath, bool onlyOne = true);
    // The synchronous open, then the screen's component as a T (null when it is not a T).
    template <class T>
    T* CreateUIByPath(const std::string& uiPath, bool onlyOne = true) {
        Engine::GameObject* object = CreateUIByPath(uiPath, onlyOne);
        return object ? dynamic_cast<T*>(ScreenOf(object)) : nullptr;
    }

    // Asynchronous open; `act` (may be null) receives the screen's object, at once when an open
    // or hidden screen serves the request.
    void CreateUIByPathAsync(const std::string& uiPath, ScreenCallback act, bool onlyOne = true);
    // As above; `act` receives the screen's component as a T (null when it is not a T), once.
    template <class T>
    void CreateUIByPathAsync(const std::string& uiPath, Engine::Delegate<void(T*)> act = nullptr,
                             bool onlyOne = true) {
        auto pending = std::make_shared<Engine::Delegate<void(T*)>>(std::move(act));
        CreateUIByPathAsyncEx(uiPath, ScreenCallback([pending](Engine::GameObject* object) {
                                  if (!*pending) return;
                                  Engine::Delegate<void(T*)> call = std::move(*pending);
                                  *pending = nullptr;
                                  call(object ? dynamic_cast<T*>(ScreenOf(object)) : nullptr);
                              }),
                              onlyOne);
    }

    // An open screen created from `uiPath`; null if none. Hidden screens are not returned.
    UIBase* GetUIByPath(const std::string& uiPath) const;
    // The container of a layer; null when the value is not one of the nine layers.
    Engine::RectTransform* GetUIParent(::OrinBasic::UI::UIType type) const;
    // 1, 2, ...; after 9 223 372 036 854 775 806 comes 0 (the largest value is never used).
    int64_t GetNextGUID();

    // Closes one open screen; an id that is not open does nothing. `force` destroys even a
    // screen of close type 1.
    void Close(int64_t uiGUID, bool force = false);
    // Closes every screen that is open when the call begins.
    void CloseAll(bool force = false);

    // Puts `uiRect` under `parent` with scale 1 and position 0; with `matchParent` it also fills
    // the parent (offsets 0).
    void SetUIParent(Engine::RectTransform* uiRect, Engine::RectTransform* parent,
                     bool matchParent = true);

    // Whether an asynchronous load of `uiPath` is in flight.
    bool IsLoading(const std::string& uiPath) const { return __loadStateDic.count(uiPath) != 0; }

private:
    static UIBase* ScreenOf(Engine::GameObject* object);

    void InitUIType(Engine::GameObject* root);
    void CreateUIByPathAsyncEx(const std::string& uiPath, ScreenCallback act, bool onlyOne);
    void __AddloadAction(const std::string& uiPath, ScreenCallback act);
    bool __JudgeCacheAndShow(const std::string& uiPath, bool onlyOne, UIBase*& ui);
    UIBase* HandleUI(Engine::GameObject* obj, Engine::AssetHandle* a);
    void OnAsyncLoaded(const std::string& uiPath, Engine::AssetHandle& handle);

    // Callbacks waiting for an asynchronous load, by path.
    std::map<std::string, Engine::Action<Engine::GameObject*>> __loadActionDic;
    // Paths whose asynchronous load is in flight.
    std::map<std::string, bool> __loadStateDic;

    bool valid_ = false;
    // Ids whose close is running, so a screen closing itself from OnClose does not recurse.
    std::vector<int64_t> closing_;
    // Completion listeners check it, so a load finishing after the manager is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace OrinBasic::UI
