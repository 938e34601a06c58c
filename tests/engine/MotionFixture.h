/*
 * Gives tests a scene whose time passes only when Run is called, in frames of fixed length, with
 * objects that Make loads from xml given as text.
 */
#pragma once

#include "core/Scheduler.h"
#include "engine/anim/Motion.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace tolvaris {

inline testing::AssertionResult IsNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    // A NaN makes the comparison false, so it counts as not near.
    if (glm::distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is " << actual.x << ", " << actual.y << ", " << actual.z;
}

/// Scenes that can move, on a clock that the test turns.
class MotionFixture : public testing::Test {
protected:
    /// A power of two, so that the frames add up exactly.
    static constexpr double frame = 1.0 / 16;

    MotionFixture() { InstallMotion(scenes); }

    void Run(double seconds) {
        // A part of a frame counts as a whole one: Run(2.25) turns 36 frames, and Run(1.0 / 30)
        // turns one.
        for (double passed = 0; passed < seconds; passed += frame) {
            clock.BeginFrame(frame);
            scenes.RunFrame();
        }
    }

    Ref<SceneObject> Make(std::string xml) {
        const std::string path = "made" + std::to_string(made++);
        resources.Add(path + ".xml", std::move(xml));
        return scenes.Instantiate(scenes.GetAssets().LoadTemplate(path));
    }

    // The clock and the resources come before the scenes that are built on them, so they are
    // destroyed after them.
    Scheduler clock{DateTime::UnixEpoch()};
    Resources resources{"/nowhere"};
    SceneManager scenes{clock, resources};
    int made = 0;
};

} // namespace tolvaris
