#pragma once

#include "game/ui/ViewBase.h"

namespace tolvaris {

class IProgressBarView : public virtual IView {
public:
    /// Moves there from the value that is shown now.
    virtual void SetProgress(float progress, float overTimeInSeconds) = 0;
    virtual void ResetProgress(float progress) = 0;
};

} // namespace tolvaris
