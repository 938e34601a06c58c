/*
 * Puts the models of an item's visual on a hero's two roots and passes the visual's layers on to
 * the hero's textures. `Update` settles which old models go, then has `Attach` instantiate each
 * new one, mark its rarity, set its gradient and, if holstered, seat it. One gradient index, taken
 * from the item's modifier, serves both the models and the painted layers.
 */
#include "game/art/heroes/VisualsSlotConfiguration.h"

#include "core/Enum.h"
#include "core/Text.h"
#include "domain/items/InventoryItem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/art/Shadows.h"
#include "game/art/heroes/HeroVisualsTextures.h"

namespace tolvaris {
namespace {

// The slot is null before the object is destroyed, so clearing an empty slot does nothing.
void Clear(Ref<EquippedItemVisualConfig>& instance) {
    if (const auto attached = std::exchange(instance, nullptr))
        attached->Object().Destroy();
}

void MarkRarity(MeshRenderer& renderer, Rarity rarity) {
    if (!renderer.GetMaterial() || renderer.GetMaterial()->name.find("M_WeaponsEffects") == std::string::npos)
        return;
    // Keywords change on a copy, and the renderer then gets the library's variant for them, so the
    // material it shared is not altered.
    Material material = *renderer.GetMaterial();
    material.SetKeyword("_TIER_TRASH", false);
    if (rarity != Rarity::None && IsDefined(rarity))
        material.SetKeyword("_TIER_" + ToUpper(EnumName(rarity)), true);
    RenderLibrary& library = renderer.Scenes().System<RenderSystem>().Library();
    renderer.SetMaterial(library.Variant(renderer.GetMaterial(), material.keywords));
}

void SeatOnHolsterRoot(const EquippedItemVisualConfig& instance) {
    if (!instance.holsterRoot)
        return;
    // In local terms throughout: a hero that is scaled to nothing has no world positions to tell apart.
    SceneObject& object = instance.Object();
    // The origin of `holsterRoot`, carried up link by link into the object's space; the object's
    // own transform is left out.
    Vec3 seat(0);
    for (const SceneObject* link = instance.holsterRoot; link && link != &object; link = link->Parent())
        seat = link->LocalPosition() + link->LocalRotation() * (link->LocalScale() * seat);
    // Rotation comes first, because the position is worked out from it: unrotated, a seat of (0,
    // 0.5, 0) puts the object at (0, -0.5, 0), which brings the holster root to the parent's
    // origin.
    object.SetLocalRotation(glm::inverse(instance.holsterRoot->LocalRotation()));
    object.SetLocalPosition(-(object.LocalRotation() * seat));
}

Ref<EquippedItemVisualConfig> Attach(const Template<EquippedItemVisualConfig>& model, SceneObject& root, Rarity rarity,
                                     std::optional<int> gradientIndex, bool holstered) {
    const Ref<EquippedItemVisualConfig> instance = root.Scenes().Instantiate(model, &root);
    SceneObject& object = instance->Object();
    object.SetLocalPosition(Vec3(0));
    object.SetLocalRotation(Quat());
    object.SetLocalScale(1);
    for (const Ref<MeshRenderer>& renderer : object.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        MarkRarity(*renderer, rarity);
        // Plain shapes would not read it, and would no longer share their draw calls.
        if (gradientIndex && renderer->GetMaterial())
            renderer->Overrides().SetInt("_GradientIndex", *gradientIndex);
    }
    SetShadowCasting(object, false, Inactive::Include);
    // Relies on the scale of 1 set above: the seat takes no account of the object's own scale.
    if (holstered)
        SeatOnHolsterRoot(*instance);
    return instance;
}

} // namespace

// Modifiers 2 to 9 give 15 to 22 and 11 to 14 give 23 to 26, so 9 and 11 land on neighbouring
// slots while 10 has none. The range checks come before the casts, so no large id is cut short.
std::optional<int> ItemModifierToGradientMapping::GradientIndexOf(std::int64_t modifierId) {
    if (modifierId >= 2 && modifierId <= 9)
        return static_cast<int>(modifierId) + 13;
    if (modifierId >= 11 && modifierId <= 14)
        return static_cast<int>(modifierId) + 12;
    return std::nullopt;
}

void VisualsSlotConfiguration::ClearPrimary() {
    Clear(primaryInstance);
}

void VisualsSlotConfiguration::ClearSecondary() {
    Clear(secondaryInstance);
}

void VisualsSlotConfiguration::ClearExisting() {
    ClearPrimary();
    ClearSecondary();
}

void VisualsSlotConfiguration::Update(const ItemVisual* visual, const InventoryItem* item,
                                      HeroVisualsTextures* visualsTextures, bool holstered,
                                      const GradientPack* heroGradientPack, HeroClass heroClass) {
    // Comes before the null check, so that a null visual empties both roots of an item in use; for
    // a holstered one it changes nothing.
    if (!holstered)
        ClearExisting();
    if (!visual)
        return;
    const Rarity rarity = item ? item->rarity : Rarity::None;
    const auto gradientIndex = item ? ItemModifierToGradientMapping::GradientIndexOf(item->modifierId) : std::nullopt;

    const bool isMage = heroClass == HeroClass::Mage;
    // With `useSecondaryMeshForMage` set, a mage gets only the secondary model and other classes
    // only the main one; without it, both are attached.
    if (visual->mainMesh && primaryRoot && !(visual->useSecondaryMeshForMage && isMage)) {
        ClearPrimary();
        primaryInstance = Attach(visual->mainMesh, *primaryRoot, rarity, gradientIndex, holstered);
    }
    if (visual->secondaryMesh && secondaryRoot && !(visual->useSecondaryMeshForMage && !isMage)) {
        ClearSecondary();
        secondaryInstance = Attach(visual->secondaryMesh, *secondaryRoot, rarity, gradientIndex, holstered);
    }

    if (visualsTextures && (visual->texture || visual->normal || visual->effects)) {
        // The hero's pack wins only when the modifier has a slot and a pack is given; otherwise
        // the visual's own gradient is used.
        const GradientObjectPtr gradient =
            gradientIndex && heroGradientPack ? heroGradientPack->GetGradient(*gradientIndex) : visual->gradient;
        visualsTextures->Blit(visual->texture, visual->normal, visual->effects, visual->effectsUseMask, gradient.get());
    }
}

} // namespace tolvaris
