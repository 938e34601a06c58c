/*
 * Converts points between a zone and the world map through two pairs of matching points, by
 * scaling and shifting x and z separately, without rotation.
 */
#include "game/map/ZoneMapController.h"

#include "engine/ui/RectTransform.h"

namespace tolvaris {
namespace {

// Unclamped, so points beyond the references convert too: with references at 0 and 10 whose images
// are 100 and 120, 15 gives 1.5 and lands on 130. Equal ends give 0 instead of a division by zero.
float InverseLerpUnclamped(float a, float b, float t) {
    return a == b ? 0 : (t - a) / (b - a);
}

/// Carries a point from where two others are to where their images are, along x and z separately.
Vec3 Carry(Vec3 point, Vec3 from1, Vec3 from2, Vec3 to1, Vec3 to2) {
    return {LerpUnclamped(to1.x, to2.x, InverseLerpUnclamped(from1.x, from2.x, point.x)), 0,
            LerpUnclamped(to1.z, to2.z, InverseLerpUnclamped(from1.z, from2.z, point.z))};
}

} // namespace

Vec3 ZoneMapController::GetWorldMapPosition(Vec3 zonePosition) const {
    return Carry(zonePosition, reference1->zonePosition, reference2->zonePosition, reference1->Object().Position(),
                 reference2->Object().Position());
}

Vec3 ZoneMapController::GetZonePosition(Vec3 worldMapPosition) const {
    return Carry(worldMapPosition, reference1->Object().Position(), reference2->Object().Position(),
                 reference1->zonePosition, reference2->zonePosition);
}

void ZoneMapController::UpdateSize(const ZoneAreaData::Box& bounds) {
    const Vec3 corner(bounds.extents.x, 0, bounds.extents.z);
    // Extents are half sizes, hence the doubling; an extent of 50 at a canvas scale of 0.1 needs a
    // size of 1000.
    canvas->SetSizeDelta(2.0f * Vec2(corner.x, corner.z) / canvas->Object().LocalScale().x);
    reference1->zonePosition = bounds.center;
    reference1->Object().SetLocalPosition(Vec3(0));
    reference2->zonePosition = bounds.center + corner;
    reference2->Object().SetLocalPosition(corner);
}

} // namespace tolvaris
