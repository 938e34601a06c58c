#pragma once

#include "core/Event.h"

#include <string>

namespace tolvaris {

/// A button with a label, as views see it.
class IButton : public virtual RefCounted {
public:
    Event<> clicked;

    virtual const std::string& GetLabel() const = 0;
    virtual void SetLabel(const std::string& text) = 0;
    virtual bool Interactable() const = 0;
    virtual void SetInteractable(bool interactable) = 0;
};

} // namespace tolvaris
