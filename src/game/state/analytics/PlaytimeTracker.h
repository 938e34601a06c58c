#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class IAnalyticsManager;

/// Counts the real time that the game is played, from its creation and across scene loads.
class PlaytimeTracker final : public Component {
public:
    /// From now on the time is reported every frame, and saved when the game pauses or resumes.
    void Initialize(IAnalyticsManager& manager) { analyticsManager = &manager; }

private:
    void OnCreated() override;
    void OnUpdate() override;
    void Report(bool forceSave) const;

    /// A frame this long means that the game was in the background, and does not count.
    float backgroundTimeCap = 5;
    double playTime = 0;
    IAnalyticsManager* analyticsManager = nullptr;
    SCENE_MEMBERS(PlaytimeTracker, Component, backgroundTimeCap)
};

} // namespace tolvaris
