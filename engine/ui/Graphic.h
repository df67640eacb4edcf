#pragma once
// Base of everything the canvas draws: a colour (alpha included) and whether pointer rays stop
// here. Subclasses draw themselves into the placement the canvas computed (DrawItem) and may
// refine the hit test (an image's alpha threshold). A disabled graphic is neither drawn nor hit.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Renderer;

class Graphic : public UIBehaviour {
public:
    std::string_view TypeName() const override { return "Graphic"; }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // A multiplier applied on top of the colour while drawing; selectables (Button) set it for
    // their pressed and disabled looks, so the colour the game set stays what it reads back.
    Color transitionTint() const { return transitionTint_; }
    void SetTransitionTint(Color tint) { transitionTint_ = tint; }
    // colour x transition tint, per channel.
    Color DrawColor() const;

    // Draws into the renderer at the item's placement. The base draws nothing.
    virtual void Draw(Renderer& renderer, const DrawItem& item);
    // Whether a pointer at `pixel` (output pixels), already known to be inside the item's rect
    // and clip, hits this graphic. The base accepts every point.
    virtual bool IsRaycastLocationValid(Vector2 pixel, const DrawItem& item) const;

    static void Reflect(TypeBuilder<Graphic>& t) {
        t.Name("Graphic")
            .Field("color", &Graphic::color_)
            .Field("raycastTarget", &Graphic::raycastTarget_);
    }

protected:
    Graphic() = default;
    // A button on this object that shows its state on its object's graphic tints this one (it
    // may have been added after the button). Subclasses that override OnEnable call this.
    void OnEnable() override;

    Color color_ = Color::White();
    bool raycastTarget_ = true;

private:
    Color transitionTint_ = Color::White();
};

}  // namespace Engine
