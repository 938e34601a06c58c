/*
 * Paints a shadow, then a sprite or a box, with the fields gathered into a BoxLook. The alpha
 * found on loading is the reference for full strength: Paint compares the current alpha with it,
 * and the colours that are separate from the main one fade by that ratio.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Painter.h"

namespace tolvaris {

void Image::OnLoaded() {
    Graphic::OnLoaded();
    loadedAlpha = Alpha();
    // Having had a sprite marks it as an icon from then on, so that removing the sprite later does
    // not uncover a coloured box.
    isIcon |= static_cast<bool>(sprite);
    if (!shader.empty())
        material = std::make_shared<Material>(Material::Flat(shader));
}

void Image::SetSprite(Sprite value) {
    if (Change(sprite, std::move(value)))
        isIcon = true;
}

BoxLook Image::Look(float opacity) const {
    const Color top = HasColor() || sprite || ring > 0 || material ? GetColor() : Color::Clear();
    // Only a separate lower colour needs the opacity; `top` already carries the current alpha.
    const Color bottom = bottomColor ? bottomColor->WithAlpha(bottomColor->a * opacity) : top;
    return {.color = top,
            .bottomColor = (bottom * (1 - shade)).WithAlpha(bottom.a),
            .radius = radius,
            .border = border,
            .borderColor = borderColor.WithAlpha(borderColor.a * opacity),
            .ring = ring,
            .blur = blur,
            .fill = fill,
            .fillAmount = fillAmount,
            .fillStart = fillStart,
            .grey = greyscale ? 1.0f : 0.0f,
            .material = material.get()};
}

void Image::Paint(Painter& painter) {
    const Rect rect = GetRectTransform().LastRect();
    // Loaded at alpha 0.8 and now at 0.4, it gives 0.5. A loaded alpha of 0 allows no ratio and
    // counts as full strength.
    const float opacity = loadedAlpha > 0 ? Clamp01(Alpha() / loadedAlpha) : 1;
    if (shadowColor.a > 0)
        painter.DrawBox(
            {rect.min + shadowOffset, rect.max + shadowOffset},
            {.color = shadowColor.WithAlpha(shadowColor.a * opacity), .radius = radius, .blur = shadowBlur});
    if (sprite)
        painter.DrawSprite(GetRectTransform().Padding().Shrink(rect), sprite, Look(opacity));
    else if (!isIcon)
        painter.DrawBox(rect, Look(opacity));
}

} // namespace tolvaris
