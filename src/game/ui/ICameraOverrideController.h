#pragma once

#include "engine/platform/Math.h"

namespace tolvaris {

/// Lets a popup turn the world's camera to a point. Without a world it does nothing.
class ICameraOverrideController {
public:
    virtual ~ICameraOverrideController() = default;

    virtual void SetFocus(Vec3 point) = 0;
    virtual void ResetFocus() = 0;
    /// Until the focus is reset, the picture slides up, without the camera turning, so that one standing at
    /// `standing` shows above the popups that it opens.
    virtual void KeepAbovePopups(Vec3 standing) = 0;
};

} // namespace tolvaris
