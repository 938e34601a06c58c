#pragma once

#include "domain/Enums.h"
#include "engine/scene/SceneObject.h"

namespace tolvaris {

/// Of objects listed in the order of HeroClass, switches on the one of this class alone.
inline void ShowOnly(const std::vector<Ref<SceneObject>>& objects, HeroClass heroClass) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i]->SetActive(static_cast<HeroClass>(i) == heroClass);
}

} // namespace tolvaris
