#pragma once
// The in-game inspector (`world.Service<Inspector>()`; the app's render driver makes one in window
// and headless runs). It is an input interceptor of the world's event system: F12 toggles it
// (the key never reaches the game), and while it shows it takes the clicks on its panels. An
// overlay drawn above every canvas, in output pixels:
//   - a header with the frame time (wall clock between frames), the frame delta, the render time
//     and the object and graphic counts;
//   - the scene tree (names, active flags; inactive objects greyed), where a click selects a row
//     and a click on its +/- folds it; the wheel scrolls;
//   - the selected object: path, tag, active flags, its rect (anchors, pivot, anchored position,
//     size delta, scale, the rect in canvas space) and every component with the fields of its
//     registered field table, read through the component registry;
//   - the running tweens and the pending delayed calls;
//   - outlines of the hovered object (under the mouse, or the tree row under it) and of the
//     selected one.
// Clicks on the panels are taken by the inspector; elsewhere they reach the game as usual and
// also select the object clicked.
#include <chrono>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/InputInterceptor.h"
#include "engine/ui/KeyCode.h"

namespace Engine {

class GameObject;

class Inspector final : public WorldService, public CanvasOverlay, public InputInterceptor {
public:
    explicit Inspector(World& world);
    ~Inspector() override;
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    static constexpr KeyCode kToggleKey = KeyCode::F12;

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    void Toggle() { visible_ = !visible_; }

    GameObject* selected() const { return selected_.Get(); }
    void Select(GameObject* object) { selected_ = object; }
    GameObject* hovered() const { return hovered_.Get(); }

    // The text of the panels as they are drawn now (tests and the trace read them).
    struct TreeRow {
        Ref<GameObject> object;
        int depth = 0;
        std::string text;
    };
    std::vector<TreeRow> TreeRows() const;
    std::vector<std::string> DetailLines() const;
    std::vector<std::string> ActivityLines() const;

    void DrawOverlay(Renderer& renderer) override;
    bool InterceptInput(const InputEvent& event) override;

private:
    struct Panels {
        PixelRect header, tree, details, activity;
        float row = 18;
        int fontSize = 14;
    };
    Panels Layout(float width, float height) const;
    Panels CurrentPanels() const;
    void DrawLines(Renderer& r, const PixelRect& panel, const std::vector<std::string>& lines,
                   float scroll, const Panels& p) const;
    void DrawTree(Renderer& r, const Panels& p, const std::vector<TreeRow>& rows) const;
    void Outline(Renderer& r, GameObject* object, Color color, float thickness) const;
    // The top-most drawn object under a pixel (any graphic, raycast target or not).
    GameObject* ObjectAt(Vector2 pixel) const;

    World& world_;
    bool visible_ = false;
    Ref<GameObject> selected_;
    Ref<GameObject> hovered_;
    std::unordered_set<uint64_t> folded_;
    float treeScroll_ = 0, detailScroll_ = 0, activityScroll_ = 0;
    Vector2 mousePixel_{-1, -1};
    std::chrono::steady_clock::time_point lastFrame_{};
    double frameMs_ = 0;
};

}  // namespace Engine
