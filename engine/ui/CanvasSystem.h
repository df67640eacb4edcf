#pragma once
// The UI of one world (`world.Service<CanvasSystem>()`, created by the first Canvas). It watches
// the scene (SceneObserver) and keeps its work to what changed:
//   FramePhase::Layout: sizes the root canvases for the output, rebuilds the layout trees that
//     were marked (see LayoutRebuilder) and tells UI components whose rect changed size. Only
//     nodes with marks, or whose parent changed size, are visited; an idle frame visits none.
//     Every place that marks a node lists it in its parent (RectTransform::LayoutState), so a
//     node finds its children with work without looking at all of them; all children are
//     looked at only on a revisit, or when the node resized and some child follows its size.
//   FramePhase::Render: when a renderer is attached, clears the output, draws every canvas in
//     drawing order (see DrawListBuilder), skipping what lies outside the output or its clip, then
//     the overlays (the inspector), and ends the frame.
// Each root canvas keeps its draw list (the graphics placed, in drawing order, without those
// outside the output or a clip) until something that places them changes: a rect, an active or
// enabled flag, the tree, sibling order, a sorting order, a render layer or the main camera's
// culling mask. Colours, pictures and texts are read from the graphics when drawing, so changing
// them keeps the list. Hit tests run on the list.
// Without a renderer the output size is the one set with SetScreenSize (750 x 1334 at first).
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObserver.h"
#include "engine/core/World.h"
#include "engine/ui/DrawItem.h"

namespace Engine {

class Canvas;
class GameObject;
class Renderer;

// Something drawn above every canvas, in output pixels.
class CanvasOverlay {
public:
    virtual void DrawOverlay(Renderer& renderer) = 0;

protected:
    ~CanvasOverlay() = default;
};

struct CanvasFrameStats {
    size_t drawItems = 0;         // graphics placed (not wholly outside the output or a clip)
    size_t drawn = 0;             // graphics that were visible and drawn
    size_t layoutRebuilds = 0;    // layout trees rebuilt in the last layout phase
    size_t layoutNodes = 0;       // nodes the last layout phase visited
    size_t layoutMeasured = 0;    // nodes measured (per axis) in the last layout phase
    size_t layoutPlaced = 0;      // groups that placed their children (per axis) in it
    size_t drawListBuilds = 0;    // canvas draw lists made so far (a running count)
    size_t drawNodesVisited = 0;  // nodes those builds visited (a running count)
    double renderMs = 0;          // wall time of the last render phase
};

class CanvasSystem final : public WorldService, public SceneObserver {
public:
    explicit CanvasSystem(World& world);
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    // The renderer the render phase draws with (not owned); null draws nothing.
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // Whether the render phase draws (default on). Off, frames run without drawing while the
    // renderer stays attached (the output size is still its size); RunRender still draws, for a
    // driver that draws only the frames it needs.
    void SetFrameDrawing(bool on) { frameDrawing_ = on; }
    bool frameDrawing() const { return frameDrawing_; }
    // Output size in pixels: the renderer's when one is attached.
    Vector2 screenSize() const;
    void SetScreenSize(Vector2 size);
    void SetClearColor(Color color) { clearColor_ = color; }

    // The scene's UI root: the active root canvas tagged "Canvas", else the first active root
    // canvas; null when there is none.
    Canvas* mainCanvas() const;

    // Asks for a rebuild of the layout tree rooted at `layoutRoot` in this frame's layout phase.
    void MarkForRebuild(GameObject* layoutRoot);
    // Something `node`'s layout sizes depend on changed: marks it and its layout parents, and
    // the tree they belong to for this frame's layout phase.
    void MarkLayoutInputs(GameObject* node);
    // The draw list of `node`'s canvas is made again before it is next used.
    void MarkDraw(GameObject* node);

    // The phases (also callable directly by tools and tests).
    void RunLayout();
    void RunRender();

    // The graphics of the world placed for drawing and hit tests, in drawing order (see
    // DrawListBuilder); made again only for the canvases that changed since the last call.
    const std::vector<DrawItem>& BuildDrawList();

    void AddOverlay(CanvasOverlay* overlay);
    void RemoveOverlay(CanvasOverlay* overlay);

    const CanvasFrameStats& stats() const { return stats_; }

    // SceneObserver
    void OnRectChanged(RectTransform& rect, RectChange change) override;
    void OnHierarchyChanged(GameObject& object) override;
    void OnComponentEnabledChanged(Component& component, bool enabled) override;

    // While the layout tree of `root` is being rebuilt its own changes do not mark it again: a
    // rect it resizes only has its children placed again and, in the width passes (1 and 2),
    // its height measured again. Returns the enclosing rebuild, to give back to EndRebuild.
    struct Rebuilding {
        GameObject* root = nullptr;
        int pass = 0;
    };
    Rebuilding BeginRebuild(GameObject* root);
    void SetRebuildPass(int pass) { rebuilding_.pass = pass; }
    void EndRebuild(Rebuilding outer) { rebuilding_ = outer; }

private:
    struct Phase : FrameSystem {
        CanvasSystem* owner;
        bool render;
        Phase(CanvasSystem* o, bool r) : owner(o), render(r) {}
        void Tick(float) override {
            if (!render)
                owner->RunLayout();
            else if (owner->frameDrawing_)
                owner->RunRender();
        }
    };
    struct CanvasList {
        Ref<GameObject> root;
        std::vector<DrawItem> items;
    };

    void LayoutVisit(GameObject* node, const Rect& parentRect, bool inParentGroup, bool revisit);
    // Visits the children of `node` listed with visit bits, in sibling order.
    template <class F>
    void VisitListed(GameObject* node, F visit);
    // Sets the "a descendant has work" bit on the ancestors of `node`.
    void MarkAncestors(GameObject* node);

    World& world_;
    Phase layoutPhase_{this, false};
    Phase renderPhase_{this, true};
    Renderer* renderer_ = nullptr;
    bool frameDrawing_ = true;
    Vector2 screenSize_{750, 1334};
    Color clearColor_ = Color::Black();
    std::vector<CanvasList> canvasLists_;
    std::vector<DrawItem> drawList_;
    Vector2 drawOutput_{-1, -1};
    uint32_t drawMask_ = ~0u;  // the culling mask the lists were made with
    bool drawDirty_ = true;
    // The first layout phase visits everything: objects made before this system existed were
    // not watched.
    bool firstLayout_ = true;
    Rebuilding rebuilding_;
    std::vector<CanvasOverlay*> overlays_;
    CanvasFrameStats stats_;
};

}  // namespace Engine
