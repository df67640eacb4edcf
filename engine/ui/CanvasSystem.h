#pragma once
// The UI of one world (`world.Service<CanvasSystem>()`, created by the first Canvas). Two frame
// systems:
//   FramePhase::Layout: sizes the root canvases for the output, rebuilds every layout tree whose
//     signature changed or that was marked, then tells UI components whose rect changed size.
//   FramePhase::Render: when a renderer is attached, clears the output, draws every canvas in
//     drawing order (see DrawListBuilder), skipping what lies outside the output or its clip, then
//     the overlays (the inspector), and ends the frame.
// Without a renderer the output size is the one set with SetScreenSize (750 x 1334 at first).
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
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
    size_t drawItems = 0;       // graphics placed
    size_t drawn = 0;           // graphics that were visible and drawn
    size_t layoutRebuilds = 0;  // layout trees rebuilt in the last layout phase
    double renderMs = 0;        // wall time of the last render phase
};

class CanvasSystem final : public WorldService {
public:
    explicit CanvasSystem(World& world);
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    // The renderer the render phase draws with (not owned); null draws nothing.
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // Output size in pixels: the renderer's when one is attached.
    Vector2 screenSize() const;
    void SetScreenSize(Vector2 size);
    void SetClearColor(Color color) { clearColor_ = color; }

    // The scene's UI root: the active root canvas tagged "Canvas", else the first active root
    // canvas; null when there is none.
    Canvas* mainCanvas() const;

    void MarkForRebuild(GameObject* layoutRoot);

    // The phases (also callable directly by tools and tests).
    void RunLayout();
    void RunRender();

    // Places every graphic of the world now (see DrawListBuilder); the list stays valid until the
    // scene changes.
    const std::vector<DrawItem>& BuildDrawList();

    void AddOverlay(CanvasOverlay* overlay);
    void RemoveOverlay(CanvasOverlay* overlay);

    const CanvasFrameStats& stats() const { return stats_; }

private:
    struct Phase : FrameSystem {
        CanvasSystem* owner;
        bool render;
        Phase(CanvasSystem* o, bool r) : owner(o), render(r) {}
        void Tick(float) override {
            if (render)
                owner->RunRender();
            else
                owner->RunLayout();
        }
    };

    void LayoutVisit(GameObject* node, const Rect& rect, bool inParentGroup);

    World& world_;
    Phase layoutPhase_{this, false};
    Phase renderPhase_{this, true};
    Renderer* renderer_ = nullptr;
    Vector2 screenSize_{750, 1334};
    Color clearColor_ = Color::Black();
    std::vector<DrawItem> drawList_;
    std::vector<CanvasOverlay*> overlays_;
    // Layout trees by root object id: the signature after their last rebuild.
    std::unordered_map<uint64_t, uint64_t> signatures_;
    std::unordered_map<uint64_t, uint64_t> seenSignatures_;
    std::unordered_set<uint64_t> marked_;
    CanvasFrameStats stats_;
};

}  // namespace Engine
