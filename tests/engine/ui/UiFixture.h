#pragma once
// Shared helpers for the UI tests: a world with a 750 x 1334 root canvas, object construction
// with rect values in one call, a renderer that records what it is asked to draw, and a capture
// of warning lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/LogCapture.h"

namespace UiTest {

using namespace Engine;

struct RectSetup {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};
};

inline GameObject* Make(World& world, const std::string& name, GameObject* parent,
                        const RectSetup& setup = {}) {
    GameObject* o = world.CreateGameObject(name, parent);
    RectTransform* rt = o->rectTransform();
    rt->SetAnchors(setup.anchorMin, setup.anchorMax);
    rt->SetPivot(setup.pivot);
    rt->SetAnchoredPosition(setup.position);
    rt->SetSizeDelta(setup.size);
    return o;
}

// An object anchored at the canvas's lower-left corner with its lower-left corner at `x, y`, so
// its rect in canvas space is exactly (x, y, w, h).
inline RectSetup At(float x, float y, float w, float h) {
    return RectSetup{{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}};
}

// Records the drawing calls it gets (in output pixels).
class RecordingRenderer final : public Renderer {
public:
    struct Op {
        std::string kind;  // "fill", "outline", "picture", "text"
        PixelRect rect;
        Color color;
        float blur = 0;
        std::string text;  // first line of a text
        PixelRect clip;
        PixelRect source;  // the part of a picture drawn (0..1)
    };

    RecordingRenderer(int w = 750, int h = 1334) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void BeginFrame(Color) override {
        ops.clear();
        clips_.clear();
        ++frames;
    }
    void PushClip(const PixelRect& r) override { clips_.push_back(CurrentClip().Intersect(r)); }
    void PopClip() override {
        if (!clips_.empty()) clips_.pop_back();
    }
    PixelRect CurrentClip() const override {
        return clips_.empty() ? PixelRect{0, 0, static_cast<float>(w_), static_cast<float>(h_)}
                              : clips_.back();
    }
    void FillRect(const PixelRect& r, Color c) override {
        ops.push_back({"fill", r, c, 0, {}, CurrentClip(), {}});
    }
    void OutlineRect(const PixelRect& r, Color c, float) override {
        ops.push_back({"outline", r, c, 0, {}, CurrentClip(), {}});
    }
    void DrawPicture(const Picture&, const PixelRect& dest, const PixelRect& source, Color tint,
                     float blur, float) override {
        ops.push_back({"picture", dest, tint, blur, {}, CurrentClip(), source});
    }
    void DrawText(const TextBlock& block, float x, float y, float scale, Color tint) override {
        std::string first;
        if (!block.lines.empty())
            for (auto& run : block.lines[0].runs)
                first += run.text;
        ops.push_back({"text",
                       {x, y, block.width * scale, block.height * scale},
                       tint,
                       0,
                       first,
                       CurrentClip(),
                       {}});
    }
    void EndFrame() override {}
    bool ReadPixels(Picture&) override { return false; }

    // The ops of one kind, in drawing order.
    std::vector<Op> Of(const std::string& kind) const {
        std::vector<Op> out;
        for (auto& op : ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }

    std::vector<Op> ops;
    int frames = 0;

private:
    int w_, h_;
    std::vector<PixelRect> clips_;
};

// Collects warning and error lines while it lives; standard error stays quiet meanwhile.
using LogCapture = Engine::test::ProblemLogCapture;

// A world with the scene's UI root: a 750 x 1334 canvas at scale 1.
class UiTestBase : public ::testing::Test {
protected:
    World world;
    Canvas* canvas = Canvas::CreateRoot(world);

    GameObject* root() const { return canvas->gameObject(); }
    GameObject* Add(const std::string& name, GameObject* parent, const RectSetup& setup = {}) {
        return Make(world, name, parent ? parent : root(), setup);
    }
    EventSystem& events() { return world.Service<EventSystem>(); }
    CanvasSystem& canvases() { return world.Service<CanvasSystem>(); }
    void Frame() { world.Step(); }
};

}  // namespace UiTest
