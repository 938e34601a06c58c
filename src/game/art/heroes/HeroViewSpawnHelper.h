#pragma once

#include "domain/Enums.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <boost/describe/class.hpp>

namespace tolvaris {

class HeroView;
class LocalHeroView;

/// Makes the model of a hero of a class: the female one for a mage, and the male one for every other.
/// The game's is "data/HeroViewSpawner".
class HeroViewSpawnHelper {
public:
    // These two are templates only because the views are defined above this library.
    template <class View = LocalHeroView>
    Ref<View> InstantiateLocalHeroView(HeroClass heroClass, SceneObject& parent) const {
        return Spawn(localHeroMalePrefab, localHeroFemalePrefab, heroClass, parent.Scenes(), &parent)
            ->template As<View>();
    }

    template <class View = HeroView>
    Ref<View> InstantiateHeroView(HeroClass heroClass, SceneObject& parent) const {
        return Spawn(heroMalePrefab, heroFemalePrefab, heroClass, parent.Scenes(), &parent)->template As<View>();
    }

    Ref<SceneObject> InstantiateCombatHeroView(HeroClass heroClass, SceneManager& scenes,
                                               SceneObject* parent = nullptr) const {
        return Spawn(heroMaleCombatPrefab, heroFemaleCombatPrefab, heroClass, scenes, parent);
    }

private:
    static Ref<SceneObject> Spawn(const AnyTemplate& male, const AnyTemplate& female, HeroClass heroClass,
                                  SceneManager& scenes, SceneObject* parent);

    Template<LocalHeroView> localHeroMalePrefab, localHeroFemalePrefab;
    Template<HeroView> heroMalePrefab, heroFemalePrefab;
    Template<> heroMaleCombatPrefab, heroFemaleCombatPrefab;

    BOOST_DESCRIBE_CLASS(HeroViewSpawnHelper, (), (), (),
                         (localHeroMalePrefab, localHeroFemalePrefab, heroMalePrefab, heroFemalePrefab,
                          heroMaleCombatPrefab, heroFemaleCombatPrefab))
};

} // namespace tolvaris
