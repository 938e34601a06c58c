/*
 * Records the clock at creation, at start and one frame later, and shows the three times on a
 * label. The object survives scene unloads, so the figures stay on view.
 */
#include "game/startup/device/TimeToStart.h"

#include "core/Scheduler.h"
#include "core/Waits.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"

namespace tolvaris {

void TimeToStart::OnCreated() {
    timeToAwake = Clock().RealtimeSinceStartup();
    Scenes().KeepAcrossUnloads(Object());
}

void TimeToStart::OnStarted() {
    timeToStart = Clock().RealtimeSinceStartup();
    Ignore(MeasureFirstFrame());
}

Task<> TimeToStart::MeasureFirstFrame() {
    co_await NextFrame();
    timeToFirstFrame = Clock().RealtimeSinceStartup();
}

// A time not yet taken shows as 0.000.
void TimeToStart::OnUpdate() {
    label->SetText(fmt::format("Name: {}\nAwake: {:.3f}\nStart: {:.3f}\nFrame: {:.3f}", sceneName, timeToAwake,
                               timeToStart, timeToFirstFrame));
}

} // namespace tolvaris
