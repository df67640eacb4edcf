/*
 * Opens screens by template path, tracks them while open and closes them. The constructor finds
 * the canvas root, and InitUIType builds one container per layer before it sets valid_, without
 * which both ways of opening give null. An open first asks __JudgeCacheAndShow for an open or
 * hidden screen and otherwise loads the template. New and reused screens alike pass through
 * HandleUI, which parents them, numbers them and enters them in m_UIOpening. Close takes them out
 * again and, by close type, destroys them or keeps them in m_UIClose for the next open.
 */
#include "OrinBasic/UI/UIMgr.h"

#include <algorithm>
#include <limits>

#include "OrinBasic/XDebug/XDebug.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace OrinBasic::UI {
namespace {

// Debug-log key of the missing UI root.
constexpr uint32_t kUIRootKey = 1;
// The render layer of the layer containers.
constexpr int kUILayer = 5;

// A screen whose object is already marked for destruction counts as gone, so it is neither
// returned nor reused.
bool Exists(const Engine::Ref<UIBase>& ref) {
    UIBase* ui = ref.Get();
    return ui && ui->gameObject() && !ui->gameObject()->destroyPending();
}

Engine::GameObject* FindUIRoot(Engine::World& world) {
    if (Engine::GameObject* named = world.Find("Canvas")) return named;
    return world.FindWithTag("Canvas");
}

}  // namespace

UIMgr::UIMgr(Engine::AssetLoader* assets_) : assets(assets_) {
    Engine::World* world = Engine::World::Current();
    Engine::GameObject* root = world ? FindUIRoot(*world) : nullptr;
    if (!root) {
        XDebug::LogError(std::string("UIRoot not found"), kUIRootKey);
        Engine::Log::Error(
            "UIMgr: the scene has no active object named \"Canvas\"; the first scene must hold "
            "the UI root (a Canvas with a CanvasScaler and a child \"Main\"). No screen can open");
        return;
    }
    UICamera = Engine::Camera::main(world);
    CanvasTrans = root->rectTransform();
    Canvas = root->GetComponent<Engine::Canvas>();

    Engine::Vector2 screen = world->Service<Engine::CanvasSystem>().screenSize();
    // Only screens wider than 16:9 change the scaler: 2400x1080 gives 2.22 and does, 1920x1080
    // does not exceed the limit. The height test keeps the division from running on 0.
    if (screen.y > 0 && screen.x / screen.y > 1.7777778f) {
        if (auto* scaler = root->GetComponent<Engine::CanvasScaler>())
            scaler->SetMatchWidthOrHeight(1);
    }
    InitUIType(root);
}

UIMgr::~UIMgr() {
    *alive_ = false;
    // Screens outlive the manager in the scene; they must not call back into it.
    for (auto& [id, ui] : m_UIOpening)
        if (UIBase* screen = ui.Get(); screen && screen->mgr == this) screen->mgr = nullptr;
    for (auto& [path, list] : m_UIClose)
        for (auto& ui : list)
            if (UIBase* screen = ui.Get(); screen && screen->mgr == this) screen->mgr = nullptr;
}

// Leaves valid_ false when "Main" is missing, so later opens give null instead of working without
// layers.
void UIMgr::InitUIType(Engine::GameObject* root) {
    Engine::GameObject* main = root->Find("Main");
    if (!main) {
        Engine::Log::Error("UIMgr: the UI root '" + root->Path() +
                           "' has no child \"Main\" to hold the layers; add one to the scene. No "
                           "screen can open");
        return;
    }
    Engine::World* world = root->world();
    for (size_t i = 0; i < kUILayers.size(); ++i) {
        const UILayerName& layer = kUILayers[i];
        Engine::GameObject* container = world->CreateGameObject(layer.name, main);
        container->SetLayer(kUILayer);
        Engine::RectTransform* rect = container->rectTransform();
        m_UIParentCache[layer.type] = rect;
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({0, 0});
        rect->SetLocalScale({1, 1, 1});
        // Index 0 (HUDUI) lands at z 200, index 3 (WindowUI) at -100 and index 8 (TopUI) at -600.
        rect->SetAnchoredPosition3D({0, 0, 200.0f - 100.0f * static_cast<float>(i)});
        int value = static_cast<int>(layer.type);
        // HUDUI (0) and SceneBack (1) get no canvas of their own. From SceneUI up the enum value
        // is the sorting order, such as 100 for WindowUI, except that SceneUI uses 0 instead of
        // its 2.
        if (value >= 2) {
            auto* order = container->AddComponent<Engine::Canvas>();
            order->SetOverrideSorting(true);
            order->SetSortingOrder(layer.type == ::OrinBasic::UI::UIType::SceneUI ? 0 : value);
            container->AddComponent<Engine::GraphicRaycaster>();
        }
    }
    valid_ = true;
}

UIBase* UIMgr::ScreenOf(Engine::GameObject* object) {
    return object ? object->GetComponent<UIBase>() : nullptr;
}

// Tests before it increments, so the counter goes back to 0 instead of overflowing.
int64_t UIMgr::GetNextGUID() {
    if (m_nextGUID + 1 == std::numeric_limits<int64_t>::max())
        m_nextGUID = 0;
    else
        ++m_nextGUID;
    return m_nextGUID;
}

// Uses find rather than operator[], which would add an empty entry for an unknown layer.
Engine::RectTransform* UIMgr::GetUIParent(::OrinBasic::UI::UIType type) const {
    auto it = m_UIParentCache.find(type);
    return it == m_UIParentCache.end() ? nullptr : it->second.Get();
}

// Reparents first, because the scale, offsets and position set afterwards are relative to the new
// parent. Does nothing when either rectangle is null.
void UIMgr::SetUIParent(Engine::RectTransform* uiRect, Engine::RectTransform* parent,
                        bool matchParent) {
    if (!uiRect || !parent) return;
    uiRect->gameObject()->SetParent(parent->gameObject());
    uiRect->SetLocalScale({1, 1, 1});
    if (matchParent) {
        uiRect->SetOffsetMax({0, 0});
        uiRect->SetOffsetMin({0, 0});
    }
    uiRect->SetAnchoredPosition3D({0, 0, 0});
}

// The common step for new and reused screens; `a` is null for a reused one. An object without a
// UIBase gets a plain one. An unknown layer returns null before any id is given or entry made, and
// the caller decides what happens to the object.
UIBase* UIMgr::HandleUI(Engine::GameObject* obj, Engine::AssetHandle* a) {
    if (a) a->BindTo(obj);
    UIBase* ui = obj->GetComponent<UIBase>();
    if (!ui) ui = obj->AddComponent<UIBase>();
    Engine::RectTransform* parent = GetUIParent(ui->UIType());
    if (!parent) {
        Engine::Log::Error("UIMgr: screen '" + obj->name() + "' asks for layer " +
                           std::to_string(static_cast<int>(ui->UIType())) +
                           ", which is not one of the nine UIType layers; it is not opened");
        return nullptr;
    }
    SetUIParent(obj->rectTransform(), parent, true);
    // A reused screen gets a new id too, so an id kept from before its last close no longer refers
    // to it.
    ui->GUID = GetNextGUID();
    m_UIOpening[ui->GUID] = ui;
    // Runs after the registration, so the screen already has its GUID and its entry in m_UIOpening
    // when Init is called.
    ui->Init(this);
    return ui;
}

// Searches in ascending id order, so of several open screens with one path the lowest id wins.
// Entries whose screen was destroyed without Close are skipped.
UIBase* UIMgr::GetUIByPath(const std::string& uiPath) const {
    for (auto& [id, ref] : m_UIOpening)
        if (Exists(ref) && ref->UIPath == uiPath) return ref.Get();
    return nullptr;
}

// On true, `ui` is the screen to use; on false it is null and the caller must load. A screen that
// is already open is only activated: it keeps its id and Init does not run again.
bool UIMgr::__JudgeCacheAndShow(const std::string& uiPath, bool onlyOne, UIBase*& ui) {
    ui = nullptr;
    if (onlyOne) {
        ui = GetUIByPath(uiPath);
        if (ui) {
            ui->gameObject()->SetActive(true);
            return true;
        }
    }
    auto it = m_UIClose.find(uiPath);
    if (it == m_UIClose.end()) return false;
    std::vector<Engine::Ref<UIBase>>& cached = it->second;
    // A hidden screen destroyed elsewhere cannot be reused.
    while (!cached.empty() && !Exists(cached.back()))
        cached.pop_back();
    if (cached.empty()) return false;
    UIBase* reused = cached.back().Get();
    // The screen leaves the cache only after HandleUI succeeds, so a failure keeps it there.
    if (!HandleUI(reused->gameObject(), nullptr)) return false;
    cached.pop_back();
    reused->gameObject()->SetActive(true);
    ui = reused;
    return true;
}

Engine::GameObject* UIMgr::CreateUIByPath(const std::string& uiPath, bool onlyOne) {
    if (!valid_ || !assets) return nullptr;
    UIBase* ui = nullptr;
    if (__JudgeCacheAndShow(uiPath, onlyOne, ui)) return ui->gameObject();
    std::shared_ptr<Engine::AssetHandle> handle = assets->LoadSync(uiPath);
    if (!handle->object()) return nullptr;
    Engine::GameObject* obj = handle->Instantiate();
    if (!obj) return nullptr;
    UIBase* screen = HandleUI(obj, handle.get());
    if (!screen) {
        // HandleUI refused the object, so nothing tracks it; without this it would stay in the
        // scene.
        obj->world()->Destroy(obj);
        return nullptr;
    }
    // Close files a hidden screen under this path and GetUIByPath compares against it. Reused
    // screens still carry theirs.
    screen->UIPath = uiPath;
    return obj;
}

void UIMgr::CreateUIByPathAsync(const std::string& uiPath, ScreenCallback act, bool onlyOne) {
    CreateUIByPathAsyncEx(uiPath, std::move(act), onlyOne);
}

// A null callback is not queued, so a path can be loading without an entry here; OnAsyncLoaded
// allows for that.
void UIMgr::__AddloadAction(const std::string& uiPath, ScreenCallback act) {
    if (act) __loadActionDic[uiPath].Add(std::move(act));
}

void UIMgr::CreateUIByPathAsyncEx(const std::string& uiPath, ScreenCallback act, bool onlyOne) {
    if (!valid_ || !assets) {
        if (act) act(nullptr);
        return;
    }
    UIBase* ui = nullptr;
    if (__JudgeCacheAndShow(uiPath, onlyOne, ui)) {
        if (act) act(ui->gameObject());
        return;
    }
    // Queued before the in-flight check, so a request that joins a running load is answered too.
    // Three requests during one load give one LoadAsync, one screen and three callbacks, even with
    // `onlyOne` false.
    __AddloadAction(uiPath, std::move(act));
    if (__loadStateDic.count(uiPath)) return;
    // Set before the listener is added: a completion that ran at once would otherwise erase
    // nothing, and the path would stay marked as loading.
    __loadStateDic[uiPath] = true;
    std::shared_ptr<Engine::AssetHandle> handle = assets->LoadAsync(uiPath);
    std::weak_ptr<bool> alive = alive_;
    handle->AddCompletionListener(
        Engine::AssetHandle::Listener([this, alive, uiPath](Engine::AssetHandle& done) {
            if (alive.expired()) return;
            OnAsyncLoaded(uiPath, done);
        }));
}

void UIMgr::OnAsyncLoaded(const std::string& uiPath, Engine::AssetHandle& handle) {
    Engine::GameObject* obj = handle.object() ? handle.Instantiate() : nullptr;
    if (obj) {
        if (UIBase* screen = HandleUI(obj, &handle)) {
            screen->UIPath = uiPath;
        } else {
            obj->world()->Destroy(obj);
            obj = nullptr;
        }
    }
    // Cleared after success and failure alike, and before the callbacks run, so a failed path can
    // be tried again and a callback can start a new load.
    __loadStateDic.erase(uiPath);
    auto it = __loadActionDic.find(uiPath);
    if (it == __loadActionDic.end()) return;
    // Taken out before it runs: a callback that asks for the same path again queues for the next
    // load, not for this finished one.
    Engine::Action<Engine::GameObject*> actions = std::move(it->second);
    __loadActionDic.erase(it);
    actions.Invoke(obj);
}

void UIMgr::Close(int64_t uiGUID, bool force) {
    auto it = m_UIOpening.find(uiGUID);
    if (it == m_UIOpening.end()) return;
    if (std::find(closing_.begin(), closing_.end(), uiGUID) != closing_.end()) return;
    // Copied because OnClose may open or close screens and so change the map; for the same reason
    // the entry is erased by id at the end, not through `it`.
    Engine::Ref<UIBase> ref = it->second;
    if (Exists(ref)) {
        closing_.push_back(uiGUID);
        UIBase* ui = ref.Get();
        ui->OnClose();
        // OnClose may have destroyed the screen.
        if (Exists(ref)) {
            int32_t closeType = ui->CloseType();
            Engine::GameObject* object = ui->gameObject();
            if (closeType == 0 || force) {
                object->world()->Destroy(object);
            } else if (closeType == 1) {
                object->SetActive(false);
                // Added at the back, where __JudgeCacheAndShow looks first.
                m_UIClose[ui->UIPath].push_back(ref);
            }
        }
        closing_.erase(std::find(closing_.begin(), closing_.end(), uiGUID));
    }
    m_UIOpening.erase(uiGUID);
}

// Works on a copy of the ids because Close erases from m_UIOpening. An id that an earlier OnClose
// already closed is ignored by Close, and screens opened meanwhile stay open.
void UIMgr::CloseAll(bool force) {
    std::vector<int64_t> ids;
    ids.reserve(m_UIOpening.size());
    for (auto& [id, ui] : m_UIOpening)
        ids.push_back(id);
    for (int64_t id : ids)
        Close(id, force);
}

}  // namespace OrinBasic::UI
