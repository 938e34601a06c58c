/*
 * Creates a hero model from one of two templates and tells its visuals the class, so that it is
 * set before the caller dresses the hero. Inactive objects are searched too, and a model without
 * HeroVisuals is returned as it is.
 */
#include "game/art/heroes/HeroViewSpawnHelper.h"

#include "engine/scene/SceneManager.h"
#include "game/art/heroes/HeroVisuals.h"

namespace tolvaris {

Ref<SceneObject> HeroViewSpawnHelper::Spawn(const AnyTemplate& male, const AnyTemplate& female, HeroClass heroClass,
                                            SceneManager& scenes, SceneObject* parent) {
    const Ref<SceneObject> hero = scenes.InstantiateObject(heroClass == HeroClass::Mage ? female : male, parent);
    if (HeroVisuals* const visuals = hero->GetComponentInChildren<HeroVisuals>(Inactive::Include))
        visuals->SetHeroClass(heroClass);
    return hero;
}

} // namespace tolvaris
