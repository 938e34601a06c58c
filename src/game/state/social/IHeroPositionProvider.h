#pragma once

#include "core/Ref.h"
#include "domain/Forward.h"
#include "engine/platform/Math.h"

#include <optional>

namespace tolvaris {

struct HeroPosition {
    Vec3 position{0};
    Id<ZoneBlueprint> zoneId;
};

/// Knows where the world shows other heroes.
class IHeroPositionProvider : public virtual RefCounted {
public:
    /// Empty for a hero that has no view.
    virtual std::optional<HeroPosition> TryGetHeroPosition(std::int64_t heroId) const = 0;
};

} // namespace tolvaris
