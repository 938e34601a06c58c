/*
 * Rebuilds a hero's look from its worn items: body maps, models in the slots, hidden regions and
 * hair. ApplyVisuals opens the textures, paints the bare body, clears the slots, wears each item
 * and closes the textures before their maps reach the body's material. SetHeroClass has to run
 * earlier, because the class decides which bare body is painted.
 */
#include "game/art/heroes/HeroVisuals.h"

#include "domain/random/SeededRandom.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skin.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/art/gradients/GradientBaker.h"

namespace tolvaris {
namespace {

constexpr int bodyTextureSize = 256;
constexpr int hairColorCount = 6;

// A map is null when no layer painted into it, and the plain colour then replaces the one from the
// last dressing.
TexturePtr OrSolid(const TexturePtr& texture, Color32 fallback) {
    return texture ? texture : Texture::Solid(fallback);
}

} // namespace

void HeroHairStyle::SetGradientIndex(int index) {
    for (const Ref<Renderer>& lock : Object().GetComponentsInChildren<Renderer>(Inactive::Include))
        if (lock->GetMaterial())
            lock->Overrides().SetInt("_GradientIndex", index);
}

void HeroVisuals::ApplyVisuals(std::span<const ItemVisualInstance> visuals, std::int64_t seed, bool weaponHolstered) {
    if (IsDestroyed())
        return;
    visualsTextures.BeginModification(Scenes().System<RenderSystem>().Device(), bodyTextureSize,
                                      blitMaterial ? *blitMaterial : Material::Flat("Copy"));
    // Painted first, so that the items' layers come over it.
    visualsTextures.Blit(isHunter && hunterBodyTexture ? hunterBodyTexture : bodyBaseTexture, bodyBaseNormal, nullptr,
                         false, nullptr);
    // Both sets are emptied, since a weapon may have moved between hand and holster.
    for (auto* slots : {&visualsSlots, &holsterSlots})
        for (VisualsSlotConfiguration& slot : *slots)
            slot.ClearExisting();
    // The remembered meshes may belong to models that were just cleared.
    headMeshes.Forget();

    bool hideHair = false;
    for (const ItemVisualInstance& worn : visuals) {
        if (worn.visual) {
            hideHair |= worn.visual->hideHair;
            Wear(worn, weaponHolstered);
        }
    }
    // Counts every visual in the list, a holstered one too.
    HeroMeshHide::ConfigureRenderer(*bodyMeshRenderer, HeroMeshHide::GetHideFlagValue(visuals));
    visualsTextures.EndModification();

    ShaderValues& maps = bodyMeshRenderer->OwnMaterial().values;
    maps.SetTexture("_BaseMap", OrSolid(visualsTextures.bodyTexture, {255, 255, 255}));
    // This is the usual colour of a flat normal map, so the body shows no relief.
    maps.SetTexture("_NormalMap", OrSolid(visualsTextures.bodyNormal, {128, 128, 255}));
    maps.SetTexture("_EmissionMap", OrSolid(visualsTextures.bodyTexture, {0, 0, 0}));
    maps.SetTexture("_EffectsMap", OrSolid(visualsTextures.bodyEffects, {0, 0, 0}));
    UpdateHair(seed, hideHair);
}

void HeroVisuals::UpdateHair(std::int64_t seed, bool hideHair) {
    SeededRandom random(seed);
    // Style is drawn before colour, and both even for hidden hair. Another order would give the
    // same seed a different look.
    const int style = random.Next(static_cast<int>(hairStyles.size()));
    const int color = random.Next(hairColorCount);
    for (int index = 0; const Ref<HeroHairStyle>& hair : hairStyles) {
        hair->SetActive(index++ == style && !hideHair);
        hair->SetGradientIndex(color);
    }
}

void HeroVisuals::ConnectAnimator(Animator& animator) {
    animator.SetEnabled(false);
    for (const Ref<Skin>& skin : animator.Object().GetComponentsInChildren<Skin>())
        skin->SetBones(bodyMeshRenderer->Object());
}

void HeroVisuals::SetHeroClass(HeroClass heroClass) {
    // The marks change at once, but the body texture only with the next ApplyVisuals.
    isHunter = heroClass == HeroClass::Hunter;
    if (warriorMark)
        warriorMark->SetActive(heroClass == HeroClass::Warrior);
    if (hunterMark)
        hunterMark->SetActive(isHunter);
}

const VisualsSlotConfiguration& HeroVisuals::VisualsSlot(ItemSlot slot) const {
    // The enum's value is the index, so the slots in the scene file must follow the order of
    // ItemSlot.
    return At(visualsSlots, static_cast<int>(slot));
}

std::optional<Rect> HeroVisuals::HeadOnScreen(const ScreenProjection& projection) const {
    const SceneObject* const head = Head();
    return head ? headMeshes.OnScreen(*head, projection) : std::nullopt;
}

const VisualsSlotConfiguration& HeroVisuals::HolsterSlot(HeroHolsterSlot slot) const {
    return At(holsterSlots, static_cast<int>(slot));
}

void HeroVisuals::OnCreated() {
    // Shows the bare body until the first dressing, and leaves the map alone if that has already
    // happened.
    if (!visualsTextures.bodyTexture)
        bodyMeshRenderer->OwnMaterial().values.SetTexture("_BaseMap", bodyBaseTexture);
    // A hero may be shown where no GlobalGraphicsManager has baked the pack yet, and hair has no other colour.
    if (heroGradientPack && !heroGradientPack->bakedArray) {
        // The array stays on the shared pack, so the next hero with this pack skips the bake.
        GradientBaker::BakePack(*heroGradientPack, GradientBaker::usualTextureWidth);
        Scenes().System<RenderSystem>().Globals().SetTexture("_HeroGradientArray", heroGradientPack->bakedArray);
    }
}

void HeroVisuals::Wear(const ItemVisualInstance& worn, bool weaponHolstered) {
    const ItemVisual& visual = *worn.visual;
    // An item without a mesh stays in its usual slot, because HolsterOf reads the holster from a
    // mesh.
    const bool holstered = weaponHolstered && (visual.slot == ItemSlot::Weapon || visual.slot == ItemSlot::Offhand) &&
                           (visual.mainMesh || visual.secondaryMesh);
    VisualsSlotConfiguration& slot = holstered ? At(holsterSlots, static_cast<int>(HolsterOf(visual)))
                                               : At(visualsSlots, static_cast<int>(visual.slot));
    // Needs the textures open, between BeginModification and EndModification.
    slot.Update(&visual, worn.item.get(), &visualsTextures, holstered, heroGradientPack.get(), worn.heroClass);
    if (holstered)
        return;
    // Only items in their usual slots get here, so a holstered one never follows the hero's
    // skeleton through this loop.
    for (const auto& attached : {slot.primaryInstance, slot.secondaryInstance})
        if (attached && attached->mimicPlayerAnimation)
            if (Animator* const animator = attached->Object().GetComponentInChildren<Animator>())
                ConnectAnimator(*animator);
}

// The main mesh decides when there are two. The caller makes sure that there is at least one.
HeroHolsterSlot HeroVisuals::HolsterOf(const ItemVisual& visual) const {
    // A template's values can only be read from a copy.
    const auto copy = Instantiate(visual.mainMesh ? visual.mainMesh : visual.secondaryMesh, &Object());
    copy->Object().Destroy();
    return copy->holsterSlot;
}

} // namespace tolvaris
