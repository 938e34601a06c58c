#pragma once

namespace tolvaris {

/// The overlay's bar of energy, gold and gems.
class ITopCurrencyView {
public:
    virtual ~ITopCurrencyView() = default;

    virtual void Hide() = 0;
    virtual void Show() = 0;
};

} // namespace tolvaris
