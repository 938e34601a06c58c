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
};

/// Shows banners one at a time, in the order they were posted.
class IAnnouncements {
public:
    virtual ~IAnnouncements() = default;

    virtual void AddAnnouncement(AnnouncementObject announcement) = 0;
    /// Banners wait until this is set.
    virtual void SetReady(bool ready) = 0;
};

} // namespace tolvaris
