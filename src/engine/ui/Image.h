#pragma once

#include "engine/ui/FillMethod.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace tolvaris {

struct BoxLook;
struct Material;

/// A coloured box, or a sprite tinted by the colour. With neither a colour nor a sprite it shows only its border.
class Image : public Graphic {
public:
    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value);
    bool IsGreyscale() const { return greyscale; }
    /// Drawn as an icon: a symbol takes the tint as its colour, and no panel is drawn behind it.
    bool IsIcon() const { return isIcon; }
    void SetGreyscale(bool value) { Change(greyscale, value); }

    /// The share that shows, from 0 to 1, when the scene file gives a `fill`.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { Change(fillAmount, Clamp01(value)); }
    /// Of the corners, in units; at least half the shorter side makes a circle or a pill.
    float Radius() const { return radius; }
    /// How far its edges spread out soft, in units, as a glow's do.
    float Blur() const { return blur; }
    /// The width, in units, of the band along its edge that it draws as a ring; 0 where it is filled.
    float RingWidth() const { return ring; }

    Color BorderColor() const { return borderColor; }
    void SetBorderColor(Color value) { Change(borderColor, value); }
    void SetShadowColor(Color value) { Change(shadowColor, value); }

    /// Null unless the image has a shader of its own, which includes `shaders/Widget.glsl`.
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value) { Change(material, std::move(value)); }

    bool IsSolid() const override { return sprite.GetTexture() || (HasColor() && !isIcon); }
    void Paint(Painter& painter) override;
    std::string Describe() const override { return sprite.Symbol(); }

protected:
    void OnLoaded() override;

private:
    BoxLook Look(float opacity) const;

    Sprite sprite;
    /// An icon without a sprite shows nothing, whatever its colour.
    bool isIcon = false;
    bool greyscale = false;
    float radius = 0;
    float border = 0;
    Color borderColor;
    float ring = 0;
    float blur = 0;
    std::optional<Color> bottomColor;
    /// How much darker than the colour the lower edge is.
    float shade = 0;
    Color shadowColor = Color::Clear();
    float shadowBlur = 0;
    Vec2 shadowOffset{0};
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    float fillStart = 0;
    std::string shader;

    std::shared_ptr<Material> material;
    /// The border, shadow and gradient fade as the colour does from this alpha.
    float loadedAlpha = 1;

    SCENE_MEMBERS(Image, Graphic, sprite, isIcon, greyscale, radius, border, borderColor, ring, blur, bottomColor,
                  shade, shadowColor, shadowBlur, shadowOffset, fill, fillAmount, fillStart, shader)
};

} // namespace tolvaris
