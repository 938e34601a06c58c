#pragma once

#include "engine/platform/Math.h"

#include <optional>
#include <string>

namespace tolvaris {

class RectTransform;
class Sprite;

/// Where the tutorial's info card stands.
enum class FTUEMessagePlacement { TopLeft, TopRight, MidLeft, MidRight, BottomLeft, BottomRight };

/// Runs the first-time tutorial's sequences, one at a time, and lends them its highlight.
class IFTUEManager {
public:
    virtual ~IFTUEManager() = default;

    virtual bool IsRunningSequence() const = 0;
    /// Shows the info card and blocks all but `target`. A highlight that is showing moves there.
    virtual void ShowBlocker(const std::string& title, const std::string& message, const Sprite& icon,
                             RectTransform& target, FTUEMessagePlacement placement, float padding,
                             std::optional<float> overrideY) = 0;
    virtual void HideBlocker() = 0;
    /// Where the info card stands, in pixels, while it is shown.
    virtual std::optional<Rect> CardOnScreen() const = 0;
    /// Chooses the sequences that this session may show.
    virtual void OnGameStarted() = 0;
};

} // namespace tolvaris
