#pragma once

#include "core/Ref.h"
#include "game/ui/ICameraOverrideController.h"

namespace tolvaris {

class CameraOffsetTouchArea;
class CameraRig;

/// Focusing zooms all the way in and pans to the point.
class CameraOverrideController final : public ICameraOverrideController {
public:
    void SetCamera(CameraRig& rig, CameraOffsetTouchArea& touchArea);
    void SetFocus(Vec3 point) override;
    void ResetFocus() override;
    void KeepAbovePopups(Vec3 standing) override;

private:
    Ref<CameraRig> cameraRig;
    Ref<CameraOffsetTouchArea> offsetTouchArea;
};

} // namespace tolvaris
