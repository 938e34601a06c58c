/*
 * Makes models and icons from the entries of one settings collection, found by key through a map
 * built in the constructor. The world, combat and icon lookups share `SettingOr`, which falls back
 * to the collection's default. Hero views bypass the map: the spawn helper makes the body, and the
 * item visuals dress it.
 */
#include "game/art/objects/WorldObjectViewManager.h"

#include "domain/player/PlayerRecords.h"
#include "engine/scene/SceneManager.h"
#include "game/art/Shadows.h"
#include "game/art/heroes/HeroVisuals.h"
#include "game/art/heroes/ItemVisualsCollection.h"

namespace tolvaris {

WorldObjectViewManager::WorldObjectViewManager(SceneManager& scenes,
                                               std::shared_ptr<const WorldObjectViewSettingsCollection> collection)
    : scenes(scenes), collection(std::move(collection)) {
    // The parameter has the member's name and is already moved from, so the body must say
    // `this->collection`.
    if (!this->collection || !this->collection->heroViewSpawnHelper)
        throw ArgumentError("The world object views and their hero templates must be set.");
    // The map points into the collection's own vector. The shared pointer keeps that vector alive,
    // and its elements must not move while this manager exists.
    for (const WorldObjectViewSettings& entry : this->collection->settings)
        if (!settings.emplace(entry.key, &entry).second)
            throw ArgumentError("Two world object views have the key " + entry.key);
}

template <class T>
const T& WorldObjectViewManager::SettingOr(const std::string& key, T WorldObjectViewSettings::* member,
                                           const T& fallback) const {
    // An unknown key and an entry whose member is unset both give the fallback. The result is a
    // reference to the entry or to `fallback`, so a caller must not pass a temporary and keep the
    // result.
    const auto entry = settings.find(key);
    return entry != settings.end() && entry->second->*member ? entry->second->*member : fallback;
}

Ref<WorldObjectVisualBase> WorldObjectViewManager::CreateWorldView(const std::string& key) {
    const Ref<SceneObject> model =
        scenes.Instantiate(SettingOr(key, &WorldObjectViewSettings::worldTemplate, collection->defaultWorldTemplate));
    auto& visual = model->GetOrAddComponent<WorldObjectVisualBase>();
    // A model without the component has just been given one with the default, which casts no
    // shadows. Inactive objects are included, so a look that is switched on later, such as the
    // unavailable one, casts none either.
    if (!visual.CastDynamicShadows())
        SetShadowCasting(*model, false, Inactive::Include);
    return &visual;
}

Ref<WorldObjectVisualBase> WorldObjectViewManager::CreateCombatView(const std::string& key) {
    const Ref<SceneObject> model =
        scenes.Instantiate(SettingOr(key, &WorldObjectViewSettings::combatTemplate, collection->defaultCombatTemplate));
    return &model->GetOrAddComponent<WorldObjectVisualBase>();
}

Sprite WorldObjectViewManager::GetIcon(const std::string& key) const {
    const auto entry = settings.find(key);
    // A portrait is drawn just for a known key with a template of its own, the combat one first.
    // An entry without templates shows its icon, not a portrait of the default model.
    if (IconStudio* const studio = IconStudio::Of(scenes); studio && entry != settings.end()) {
        const WorldObjectViewSettings& setting = *entry->second;
        const AnyTemplate& model = setting.combatTemplate ? setting.combatTemplate : setting.worldTemplate;
        if (model)
            return Sprite(studio->Picture("Portraits/" + key, {model}, setting.portrait));
    }
    return SettingOr(key, &WorldObjectViewSettings::icon, collection->defaultIcon);
}

Ref<WorldObjectVisualBase>
WorldObjectViewManager::CreateHeroCombatView(const HeroPublicProfile& heroProfile,
                                             const ItemVisualsCollection& visualsCollection) {
    const auto visuals = visualsCollection.GetVisualsFromItems(heroProfile.equippedItems, heroProfile.heroClass);
    const Ref<SceneObject> model =
        collection->heroViewSpawnHelper->InstantiateCombatHeroView(heroProfile.heroClass, scenes);
    if (HeroVisuals* const hero = model->GetComponentInChildren<HeroVisuals>())
        hero->ApplyVisuals(visuals, heroProfile.heroId, false);
    // Comes after `ApplyVisuals`, so that it also reaches active objects which that call may have
    // added.
    SetShadowCasting(*model, true, Inactive::Skip);
    return &model->GetOrAddComponent<WorldObjectVisualBase>();
}

} // namespace tolvaris
