#pragma once

#include "core/Ref.h"

#include <cstdint>

namespace tolvaris {

class SceneObject;

/// Finds the models of other players' heroes.
class IHeroTransformProvider : public virtual RefCounted {
public:
    /// Null for a hero that has no view. The model is inactive while its hero is out of the zone.
    virtual SceneObject* TryGetTransform(std::int64_t heroId) const = 0;
};

} // namespace tolvaris
