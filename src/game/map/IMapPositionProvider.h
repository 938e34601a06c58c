#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"

#include <cstdint>

namespace tolvaris {

/// Places what is in a zone on the world map. For a zone without a map, positions stay as they are.
class IMapPositionProvider : public virtual RefCounted {
public:
    virtual Vec3 GetMapPosition(std::int64_t zoneId, Vec3 zonePosition) const = 0;
    virtual float ZoneToMapScale(std::int64_t zoneId, float value) const = 0;
};

} // namespace tolvaris
