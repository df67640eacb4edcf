#pragma once
// A picture (a PNG under the content root, by resource path) tinted by the colour, or a plain
// rectangle of the colour when no picture is set. A picture that is set but missing draws nothing
// (Resources logs it once per path).
//
// Filled images draw a part of the picture: horizontally from the left (fillOrigin 0) or the
// right (1), vertically from the bottom (0) or the top (1), `fillAmount` 0..1 of it. A material
// parameter "_BlurSize" blurs the picture. With `alphaHitTestMinimumThreshold` > 0 a pointer
// passes through the pixels of the picture whose alpha is below it. `cornerRadius` > 0 (canvas
// units) draws the picture, or the plain rectangle, with its corners cut round.
#include <memory>
#include <string>

#include "engine/core/Picture.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Material.h"

namespace Engine {

enum class ImageType { Simple = 0, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

inline void ReflectEnum(TypeBuilder<ImageType>& t, ImageType*) {
    t.Name("ImageType").Member("Simple", 0).Member("Filled", 3);
}
inline void ReflectEnum(TypeBuilder<FillMethod>& t, FillMethod*) {
    t.Name("FillMethod").Member("Horizontal", 0).Member("Vertical", 1);
}

class Image : public Graphic, public ILayoutElement {
public:
    Image() = default;
    std::string_view TypeName() const override { return "Image"; }

    // The picture's resource path ("Art/Head/1"); "" for none.
    const std::string& sprite() const { return sprite_; }
    // Loads the picture through Resources; "" clears it.
    void SetSprite(std::string path);
    // A picture made in code (a decoded download, a generated texture); `path` names it in logs.
    void SetPicture(std::shared_ptr<const Picture> picture);
    // The picture to draw; null when none is set or it is missing.
    std::shared_ptr<const Picture> picture() const;

    // Makes the rect the picture's size in canvas units (anchors joined at their lower corner).
    void SetNativeSize();

    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    float alphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float v) { alphaHitTestMinimumThreshold_ = v; }

    const Material& material() const { return material_; }
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float r) { cornerRadius_ = r; }
    bool hasMaterial() const { return !material_.Empty(); }
    void SetMaterial(Material material) { material_ = std::move(material); }
    // Back to plain drawing.
    void ClearMaterial() { material_ = Material{}; }
    void SetMaterialFloat(const std::string& property, float value) {
        material_.SetFloat(property, value);
    }

    void Draw(Renderer& renderer, const DrawItem& item) override;
    bool IsRaycastLocationValid(Vector2 pixel, const DrawItem& item) const override;

    // ILayoutElement: the picture's size.
    float preferredWidth() const override;
    float preferredHeight() const override;

    static void Reflect(TypeBuilder<Image>& t) {
        t.Name("Image")
            .Base<Graphic>()
            .Field("sprite", &Image::sprite_)
            .Field("type", &Image::type_)
            .Field("fillMethod", &Image::fillMethod_)
            .Field("fillOrigin", &Image::fillOrigin_)
            .Field("fillAmount", &Image::fillAmount_)
            .Field("preserveAspect", &Image::preserveAspect_)
            .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold_)
            .Field("material", &Image::material_)
            .Field("cornerRadius", &Image::cornerRadius_);
    }

private:
    // The part of the picture (0..1, top-left origin) and of `dest` the fill leaves visible.
    bool FilledPart(PixelRect& dest, PixelRect& source) const;
    PixelRect AspectFit(const PixelRect& dest, const Picture& picture) const;

    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    float alphaHitTestMinimumThreshold_ = 0;
    Material material_;
    float cornerRadius_ = 0;
    // A white picture the size of the last rounded plain rectangle, in output pixels.
    std::shared_ptr<Picture> roundedFill_;

    // The picture of `loadedPath_`; reloaded when the sprite path changes (templates write the
    // path field directly).
    mutable std::shared_ptr<const Picture> picture_;
    mutable std::string loadedPath_;
    mutable bool pictureFromCode_ = false;
};

}  // namespace Engine
