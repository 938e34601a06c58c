#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"

namespace tolvaris {

class IWorldMapCameraController : public virtual RefCounted {
public:
    /// Glides to a point of the map.
    virtual void MoveTo(Vec3 position) = 0;
};

} // namespace tolvaris
