/*
 * Turns focus requests into a zoom override on the rig and a position override on the touch area.
 * Until SetCamera has supplied both, the requests do nothing.
 */
#include "game/world/camera/CameraOverrideController.h"

#include "game/world/camera/CameraOffsetTouchArea.h"
#include "game/world/camera/CameraRig.h"

namespace tolvaris {
namespace {

constexpr float zoomOverride = 0;

} // namespace

// Both are stored together, which is why the other methods test only cameraRig.
void CameraOverrideController::SetCamera(CameraRig& rig, CameraOffsetTouchArea& touchArea) {
    cameraRig = &rig;
    offsetTouchArea = &touchArea;
}

void CameraOverrideController::SetFocus(Vec3 point) {
    if (!cameraRig)
        return;
    cameraRig->SetZoomOverride(zoomOverride);
    offsetTouchArea->OverrideTargetPosition(point);
}

void CameraOverrideController::ResetFocus() {
    if (!cameraRig)
        return;
    cameraRig->ResetZoomOverride();
    // With nobody to keep in sight, the rig eases its slide back.
    cameraRig->KeepAbovePopups(std::nullopt);
    offsetTouchArea->ResetOverrideTargetPosition();
}

void CameraOverrideController::KeepAbovePopups(Vec3 standing) {
    if (cameraRig)
        cameraRig->KeepAbovePopups(standing);
}

} // namespace tolvaris
