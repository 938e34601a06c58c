#pragma once

#include "core/DateTime.h"
#include "engine/platform/Math.h"
#include "engine/render/WidenedView.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvaris {

class Camera;
class WorldObjectMovement;

/// What the player may see of a zone's objects, and how near the hero stands, for the mobs that walk far out of
/// sight: such a mob still walks in each of its frames, but leaves its model, its plate and its place in the search
/// for what the hero can reach where they were, until it may come into sight or near the hero. Then it is put where
/// it walked to, as though it had been put there step by step.
///
/// The look is taken before the objects' turns, from the camera as it stood when the last frame was drawn. A second
/// look, once the camera has moved in this frame, lets go of every mob that this camera may see: a mob is never drawn
/// where it no longer stands.
///
/// A mob that only walks about out of sight leaves even its frames to it: its strolls lie here, beside where it stands,
/// and one pass over them, before the objects' turns, walks them all as each mob's own frame would. A frame that would
/// do more, such as come into sight, come to rest or tell the animator of a new gait, is handed back to the mob before
/// anything of it is done, and the mob has it in full.
class WorldObjectSight {
public:
    /// Nearer to the hero than this, in metres along the ground, a mob is always put where it walks: the hero could
    /// notice it, reach it or be noticed by it within the frame.
    static constexpr float nearHero = 16;

    /// Before the objects' turns. Without a camera, or with one that it cannot bound, nothing is held.
    void Look(const Camera* camera, std::optional<Vec3> hero);
    /// Whether anything within `radius` of `centre` may be drawn under the camera of the last look, or within reach of
    /// the hero.
    bool Matters(Vec3 centre, float radius) const;

    /// What a mob that walks about out of sight goes by, which stays the same until its strolls are its own again.
    struct Stroll {
        Vec3 home{0};
        /// Where it last turned to walk.
        Vec3 lookDirection{0};
        /// The last stroll's target, and the wander step that it is for.
        Vec3 target{0};
        std::int64_t step = 0;
        std::int64_t seed = 0;
        /// As its movement has them.
        float moveDistance = 0;
        float catchUpDistance = 0;
        float moveSpeed = 0;
        float minMoveSpeed = 0;
        float maxMoveSpeed = 0;
        /// Whether it is shown, which lets it step.
        bool mayMove = false;
        /// Whether its animator is told of a gait, and what it was last told: walking or not, at playback speed 1.
        bool hasAnimator = false;
        bool walking = false;
        /// The look in which it last stepped.
        std::uint32_t look = 0;
    };

    /// Lists a mob whose model is left at `drawn`, turned by `rotation`, and tells where it keeps it.
    std::uint32_t Hold(WorldObjectMovement& movement, Vec3 drawn, Quat rotation, float radius, float lift);
    /// Where the mob has walked to since, and how it has turned.
    void Walked(std::uint32_t slot, Vec3 position) { held[slot].position = position; }
    void Turned(std::uint32_t slot, Quat rotation) { held[slot].rotation = rotation; }
    Vec3 Position(std::uint32_t slot) const { return held[slot].position; }
    Quat Rotation(std::uint32_t slot) const { return held[slot].rotation; }
    Vec3 Drawn(std::uint32_t slot) const { return held[slot].drawn; }

    /// Walks the mob in its slot in the passes from the next look on, until it is handed back or ends it.
    void StartStroll(std::uint32_t slot, const Stroll& stroll);
    /// Its strolls are its own again. Returns what they went by, as they left it.
    Stroll EndStroll(std::uint32_t slot);
    const Stroll& StrollOf(std::uint32_t slot) const { return held[slot].stroll; }
    /// Counts the looks.
    std::uint32_t Looks() const { return looks; }
    /// Right after the look, before the objects' turns: walks every stroll by the frame's time, at this server time.
    void WalkStrolls(DateTime serverTime, float deltaTime);
    /// Takes it off the list; the last one moves to its slot.
    void Drop(std::uint32_t slot);
    /// After the camera has moved: every mob that this camera may see, where it is or where its model was left, is
    /// put where it is.
    void LetGoInSight(const Camera* camera);
    /// Lets go of all, and holds none from now on.
    void Close();
    bool IsClosed() const { return closed; }
    std::size_t HeldCount() const { return held.size(); }

private:
    struct Held {
        Vec3 position;
        Vec3 drawn;
        float radius;
        float lift;
        WorldObjectMovement* movement;
        Quat rotation;
        bool strolls = false;
        Stroll stroll;
    };
    /// Hands its frames back to the mob, from this one on.
    void HandBack(Held& each);

    /// What a perspective camera may show, as wide as a name plate may still reach into it, and wider.
    std::optional<WidenedView> view;
    std::optional<Vec3> hero;
    std::vector<Held> held;
    std::uint32_t looks = 0;
    bool closed = false;
};

} // namespace tolvaris
