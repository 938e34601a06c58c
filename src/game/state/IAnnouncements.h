#pragma once

#include "engine/anim/Ease.h"

#include <string>

namespace tolvaris {

/// A `QuickWarning` is dropped when any other banner is waiting or showing.
enum class AnnouncementMessageType { Good, Neutral, Warning, QuickWarning };

/// One centre-screen banner.
struct AnnouncementObject {
    std::string message;
    std::string subMessage;
    AnnouncementMessageType messageType = AnnouncementMessageType::Good;
    /// The ease with which it grows into view.
    Ease tweenType = Ease::OutElastic;
    /// It tells how the action of the open popup went, so it shows over the popups' dim, beside them, where it can be
    /// read; any other banner stays under the dim, since the popup is what the player deals with.
    bool aboutOpenPopup = false;
};

/// Shows banners one at a time, in the order they were posted.
class IAnnouncements {
public:
    virtual ~IAnnouncements() = default;

    virtual void AddAnnouncement(AnnouncementObject announcement) = 0;
    /// Banners wait until this is set.
    virtual void SetReady(bool ready) = 0;
    /// Whether a banner is in sight or waits to be.
    virtual bool IsBusy() const = 0;
};

} // namespace tolvaris
