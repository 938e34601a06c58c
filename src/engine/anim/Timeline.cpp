/*
 * Extends a loaded group's duration to its latest signal or cue start; a cue's own length is not
 * counted.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>

namespace tolvaris {

void TimelineGroup::OnLoaded() {
    for (const TimelineSignal& signal : signals)
        duration = std::max(duration, signal.at);
    for (const TimelineTrack& track : tracks)
        for (const TimelineCue& cue : track.cues)
            duration = std::max(duration, cue.at);
}

} // namespace tolvaris
