#pragma once

#include "engine/platform/Math.h"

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

    /// Lists a mob whose model is left at `drawn`, and tells where it keeps it.
    std::uint32_t Hold(WorldObjectMovement& movement, Vec3 drawn, float radius, float lift);
    /// Where the mob has walked to since.
    void Walked(std::uint32_t slot, Vec3 position) { held[slot].position = position; }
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
    /// A bound of what a perspective camera may show, as wide as a name plate may still reach into it, and wider: its
    /// four sides and its front, with unit normals that point inward. Nothing is left out for being far.
    struct View {
        std::array<Vec4, 5> sides{};
        bool Sees(Vec3 centre, float radius) const;
    };
    static std::optional<View> ViewOf(const Camera* camera);

    struct Held {
        Vec3 position;
        Vec3 drawn;
        float radius;
        float lift;
        WorldObjectMovement* movement;
    };

    std::optional<View> view;
    std::optional<Vec3> hero;
    std::vector<Held> held;
    bool closed = false;
};

} // namespace tolvaris
