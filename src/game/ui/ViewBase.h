#pragma once

#include "core/Cancellation.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// A view that is neither a popup nor one of a ScreenManager's screens.
class IView : public virtual RefCounted {
public:
    virtual Task<> Show(CancellationToken token) = 0;
    virtual Task<> Hide(CancellationToken token) = 0;
};

class ViewBase : public Component, public virtual IView {};

} // namespace tolvaris
