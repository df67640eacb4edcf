#pragma once
// Overrides the sizes the layout system reads for its object (priority 1, above the text and
// image defaults). -1 leaves a value to the other elements; `ignoreLayout` takes the object out
// of its parent's layout group entirely.
#include "engine/core/Reflection.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

// Set by LayoutElement: layout asks only objects that have one whether they ignore layout.
constexpr uint32_t kLayoutElementTrait = 1u << 1;

class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    LayoutElement() { AddTraits(kLayoutElementTrait); }
    std::string_view TypeName() const override { return "LayoutElement"; }

    bool ignoreLayout() const { return ignoreLayout_; }
    // Leaving or joining the parent's group changes the parent's layout as well.
    void SetIgnoreLayout(bool v);
    void SetMinWidth(float v) {
        minWidth_ = v;
        SetLayoutDirty();
    }
    void SetMinHeight(float v) {
        minHeight_ = v;
        SetLayoutDirty();
    }
    void SetPreferredWidth(float v) {
        preferredWidth_ = v;
        SetLayoutDirty();
    }
    void SetPreferredHeight(float v) {
        preferredHeight_ = v;
        SetLayoutDirty();
    }
    void SetFlexibleWidth(float v) {
        flexibleWidth_ = v;
        SetLayoutDirty();
    }
    void SetFlexibleHeight(float v) {
        flexibleHeight_ = v;
        SetLayoutDirty();
    }

    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return 1; }

    static void Reflect(TypeBuilder<LayoutElement>& t) {
        t.Name("LayoutElement")
            .Field("ignoreLayout", &LayoutElement::ignoreLayout_)
            .Field("minWidth", &LayoutElement::minWidth_)
            .Field("minHeight", &LayoutElement::minHeight_)
            .Field("preferredWidth", &LayoutElement::preferredWidth_)
            .Field("preferredHeight", &LayoutElement::preferredHeight_)
            .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
            .Field("flexibleHeight", &LayoutElement::flexibleHeight_);
    }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
};

}  // namespace Engine
