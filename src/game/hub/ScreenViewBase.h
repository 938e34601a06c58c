#pragma once

#include "engine/scene/Component.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

/// A screen that is shown and hidden at once, by switching its object.
class ScreenViewBase : public Component, public virtual IScreenView {
public:
    Task<> Show() override {
        SetActive(true);
        return {};
    }

    Task<> Hide() override {
        SetActive(false);
        return {};
    }
};

} // namespace tolvaris
