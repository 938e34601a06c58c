#pragma once

#include "engine/scene/Component.h"
#include "game/state/areas/ZoneAreaData.h"

namespace tolvaris {

class RectTransform;

/// A point on the map, and the point of a zone that it stands for.
class ReferenceCoordinate final : public Component {
public:
    Vec3 zonePosition{0};

    SCENE_MEMBERS(ReferenceCoordinate, Component, zonePosition)
};

/// The picture of one zone. Its two references, which must differ in x and in z, fix how the zone lies on the map.
class ZoneMapController final : public Component {
public:
    std::int64_t ZoneId() const { return zoneId; }

    /// Both conversions drop the height.
    Vec3 GetWorldMapPosition(Vec3 zonePosition) const;
    Vec3 GetZonePosition(Vec3 worldMapPosition) const;

    /// For authoring: makes the canvas and the references span a zone's bounds.
    void UpdateSize(const ZoneAreaData::Box& bounds);

private:
    std::int64_t zoneId = 0;
    Ref<ReferenceCoordinate> reference1, reference2;
    /// Holds the lettering.
    Ref<RectTransform> canvas;
    SCENE_MEMBERS(ZoneMapController, Component, zoneId, reference1, reference2, canvas)
};

} // namespace tolvaris
