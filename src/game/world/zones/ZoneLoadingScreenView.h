/*
 * Declares the cover that ZoneLoadingManager shows and hides through its interface, built from a
 * label, a background and a pattern.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/world/zones/ZoneLoadingManager.h"

namespace tolvaris {

class Image;
class Label;

/// Fades in real time.
class ZoneLoadingScreenView final : public Component, public IZoneLoadingScreenView {
public:
    void ShowInstant(const ZoneBlueprint& blueprint) override;
    Task<> Show() override;
    Task<> Hide() override;

private:
    void OnLoaded() override;
    Task<> Fade(float from, float to);
    void SetAlpha(float alpha);

    Ref<Label> label;
    // Seconds for a whole fade. Zero or less jumps to the end.
    float fadeDuration = 1;
    Ref<Image> background;
    // Takes its colour from the label and keeps its own starting opacity as its maximum.
    Ref<Image> pattern;
    SCENE_MEMBERS(ZoneLoadingScreenView, Component, label, fadeDuration, background, pattern)

    float patternStartAlpha = 1;
};

} // namespace tolvaris
