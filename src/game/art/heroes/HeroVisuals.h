#pragma once

#include "game/art/MeshOnScreen.h"
#include "game/art/heroes/BodyMeshRenderer.h"
#include "game/art/heroes/HeroVisualsTextures.h"
#include "game/art/heroes/VisualsSlotConfiguration.h"

namespace tolvaris {

class Animator;

/// One haircut: the shapes below its object.
class HeroHairStyle final : public Component {
public:
    /// Picks the colour from the heroes' gradient pack.
    void SetGradientIndex(int index);
};

/// Dresses a hero's model in its equipment, and gives it the hair of its seed.
class HeroVisuals final : public Component {
public:
    /// Rebuilds everything. `seed` is the hero's id, so that a hero looks the same wherever it is shown.
    void ApplyVisuals(std::span<const ItemVisualInstance> visuals, std::int64_t seed, bool weaponHolstered);
    void UpdateHair(std::int64_t seed, bool hideHair);
    /// Switches an item's own animator off, and makes the skins at and below it follow this hero's skeleton.
    void ConnectAnimator(Animator& animator);
    /// Shows what marks a class out among those that share a model. Call it before dressing.
    void SetHeroClass(HeroClass heroClass);

    const VisualsSlotConfiguration& VisualsSlot(ItemSlot slot) const;
    /// What bears the head, with the face, the hair and a worn hat; none on a model without one.
    SceneObject* Head() const { return VisualsSlot(ItemSlot::Head).LeftRoot(); }
    /// Where that is drawn under `projection`, in pixels; none where none of it is, as while the hero is hidden. Its
    /// meshes are looked for once after each dressing, not at every measure.
    std::optional<Rect> HeadOnScreen(const ScreenProjection& projection) const;
    const VisualsSlotConfiguration& HolsterSlot(HeroHolsterSlot slot) const;

private:
    void OnCreated() override;

    void Wear(const ItemVisualInstance& worn, bool weaponHolstered);
    HeroHolsterSlot HolsterOf(const ItemVisual& visual) const;

    /// One for each ItemSlot, and one for each HeroHolsterSlot.
    std::vector<VisualsSlotConfiguration> visualsSlots;
    std::vector<VisualsSlotConfiguration> holsterSlots;
    GradientPackPtr heroGradientPack;
    std::vector<Ref<HeroHairStyle>> hairStyles;
    TexturePtr bodyBaseTexture;
    TexturePtr bodyBaseNormal;
    MaterialPtr blitMaterial;
    Ref<BodyMeshRenderer> bodyMeshRenderer;
    OptionalRef<SceneObject> warriorMark;
    OptionalRef<SceneObject> hunterMark;
    TexturePtr hunterBodyTexture;
    SCENE_MEMBERS(HeroVisuals, Component, visualsSlots, holsterSlots, heroGradientPack, hairStyles, bodyBaseTexture,
                  bodyBaseNormal, blitMaterial, bodyMeshRenderer, warriorMark, hunterMark, hunterBodyTexture)

    HeroVisualsTextures visualsTextures;
    bool isHunter = false;
    mutable RigidMeshes headMeshes;
};

} // namespace tolvaris
