#pragma once

#include "engine/anim/Keyframes.h"

#include <boost/describe/class.hpp>

#include <string>

namespace tolvaris {

/// Plays a clip on a track's animator, for `length` seconds or else once through.
struct TimelineCue {
    float at = 0;
    std::string clip;
    float length = 0;
};
BOOST_DESCRIBE_STRUCT(TimelineCue, (), (at, clip, length))

struct TimelineSignal {
    float at = 0;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(TimelineSignal, (), (at, name))

/// Drives one animator: its clips, and the local position and rotation of its object.
struct TimelineTrack {
    std::string name;
    Keyframes position;
    Keyframes rotation;
    std::vector<TimelineCue> cues;
};
BOOST_DESCRIBE_STRUCT(TimelineTrack, (), (name, position, rotation, cues))

/// Tracks and signals that are muted together. It lasts `duration` seconds, or until its last cue or signal.
struct TimelineGroup {
    std::string name;
    float duration = 0;
    std::vector<TimelineTrack> tracks;
    /// Those that fall into one frame are sent in this order.
    std::vector<TimelineSignal> signals;

    void OnLoaded();
};
BOOST_DESCRIBE_STRUCT(TimelineGroup, (), (name, duration, tracks, signals))

struct Timeline {
    std::vector<TimelineGroup> groups;
};
BOOST_DESCRIBE_STRUCT(Timeline, (), (groups))

} // namespace tolvaris
