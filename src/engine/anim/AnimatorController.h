#pragma once

#include "engine/anim/TurnKeyframes.h"

#include <boost/describe/class.hpp>

#include <string>
#include <utility>
#include <vector>

namespace tolvaris {

/// An animator's bools (as 0 and 1) and ints. One that was never set is 0. An animator has a handful, read every
/// frame, so they lie side by side rather than in a tree of separate nodes.
class AnimatorParameters {
public:
    int Get(std::string_view name) const {
        for (const auto& [key, value] : values)
            if (key == name)
                return value;
        return 0;
    }

    void Set(std::string_view name, int value) {
        for (auto& [key, held] : values)
            if (key == name) {
                held = value;
                return;
            }
        values.emplace_back(name, value);
    }

    /// Alike when set in the same order to the same values.
    bool operator==(const AnimatorParameters&) const = default;

private:
    std::vector<std::pair<std::string, int>> values;
};

/// Alternatives between bars, each a bool's name or "Name=number": "Run|AttackRun". An empty one always holds.
class AnimatorCondition {
public:
    static std::optional<AnimatorCondition> Parse(std::string_view text);

    bool Holds(const AnimatorParameters& parameters) const;
    bool Mentions(std::string_view parameter) const;

private:
    std::vector<std::pair<std::string, int>> alternatives;
};

/// The keys of one joint, relative to the pose it has in its model, so that a clip fits models of any build.
struct AnimationTrack {
    std::string joint;
    Keyframes position;
    TurnKeyframes rotation;
    Keyframes scale;
};
BOOST_DESCRIBE_STRUCT(AnimationTrack, (), (joint, position, rotation, scale))

/// A motion, and when to play it.
struct AnimationClip {
    std::string name;
    float duration = 1;
    /// The first looping clip whose condition holds is the stance. Other clips are actions, which play over it.
    bool loop = false;
    AnimatorCondition when;
    /// Starts this action, if its condition holds.
    std::string trigger;
    /// The action keeps its last pose, and lets no other start, for as long as its condition holds.
    bool hold = false;
    /// Seconds to blend into this clip.
    float blend = 0.12f;
    std::vector<AnimationTrack> tracks;
};
BOOST_DESCRIBE_STRUCT(AnimationClip, (), (name, duration, loop, when, trigger, hold, blend, tracks))

/// The clips of one kind of skeleton, in order of precedence.
struct AnimatorController {
    std::vector<AnimationClip> clips;
};
BOOST_DESCRIBE_STRUCT(AnimatorController, (), (clips))

} // namespace tolvaris
