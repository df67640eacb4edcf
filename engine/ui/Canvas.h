#pragma once
// A drawing surface. On a root object it is the UI root: everything below it is laid out in its
// canvas space (y up, origin at the lower-left corner, one unit = `scaleFactor` output pixels) and
// drawn by the world's CanvasSystem. The root canvas owns its rect: it always spans
// (0, 0)-(width, height) of canvas space, sized by its CanvasScaler (or to the output in pixels
// without one).
//
// Below the root, a Canvas is the drawing-order override: with `overrideSorting` on, its subtree
// draws in the group of `sortingOrder` (higher draws later, on top; equal orders keep tree order)
// instead of with its parent.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class GameObject;
class World;

class Canvas : public UIBehaviour {
public:
    Canvas() = default;
    std::string_view TypeName() const override { return "Canvas"; }

    // Makes the scene's UI root: an object named `name` and tagged "Canvas" with a Canvas, a
    // CanvasScaler (reference 750 x 1334, match width) and a GraphicRaycaster.
    static Canvas* CreateRoot(World& world, std::string name = "Canvas");

    // The Canvas of `object` (as GetComponent<Canvas> finds it, without casting); null for none.
    static Canvas* On(const GameObject* object);

    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) {
        overrideSorting_ = value;
        SetDrawDirty();
    }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        sortingOrder_ = order;
        SetDrawDirty();
    }

    // True when no enabled Canvas sits above this one.
    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself for a root); null when detached.
    Canvas* rootCanvas() const;

    // Output pixels per canvas unit (of the root canvas).
    float scaleFactor() const;
    // Size of the root canvas's space in canvas units (the height is what screens read as the
    // canvas height).
    Vector2 canvasSize() const;

    // Canvas space (y up) <-> output pixels (top-left origin, y down), through the root canvas.
    Vector2 CanvasToPixel(Vector2 canvasPoint) const;
    Vector2 PixelToCanvas(Vector2 pixel) const;

    // Sizes the root canvas for an output of `screen` pixels (the canvas system calls this every
    // layout phase; it runs at Awake as well so the size is right before the first frame).
    void ApplyScreenSize(Vector2 screen);

    static void Reflect(TypeBuilder<Canvas>& t) {
        t.Name("Canvas")
            .Field("overrideSorting", &Canvas::overrideSorting_)
            .Field("sortingOrder", &Canvas::sortingOrder_);
    }

protected:
    void Awake() override;

private:
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace Engine
