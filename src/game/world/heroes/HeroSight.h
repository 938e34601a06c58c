#pragma once

#include "engine/platform/Math.h"
#include "game/world/objects/WorldObjectSight.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvaris {

class Camera;
class HeroView;

/// What the player may see of the other heroes, and how near the local hero stands, for those who walk out of sight:
/// such a hero still walks his path in each frame, but leaves his model, his plate and his place among what the local
/// hero can reach where they were, until he may come into sight or near. Then he is put where he walked to, as though
/// he had been put there in every frame.
///
/// The look is taken before the heroes' turns, from the camera as it stood when the last frame was drawn. A second
/// look, once the camera has moved in this frame, lets go of every hero that this camera may see.
class HeroSight {
public:
    /// Nearer to the local hero than this, along the ground, a hero is always put where he walks: within it he may
    /// take the focus or be told his distance, and the last metres leave room for a frame's steps of either.
    static constexpr float nearHero = 24;
    /// All that a hero draws, his plate and his activity included, lies within this of the point `lift` over his feet.
    static constexpr float reach = 6;
    static constexpr float lift = 1.5f;

    /// Before the heroes' turns. Without a camera, or with one that it cannot bound, nothing is held.
    void Look(const Camera* camera, std::optional<Vec3> hero);
    /// Whether a hero standing at `feet` may be drawn under the camera of the last look, or is near the local hero.
    bool Matters(Vec3 feet) const;

    /// Lists a hero whose model is left at `drawn`, and tells where it keeps him.
    std::uint32_t Hold(HeroView& view, Vec3 drawn);
    /// Where the hero has walked to since.
    void Walked(std::uint32_t slot, Vec3 position) { held[slot].position = position; }
    /// Takes him off the list; the last one moves to his slot.
    void Drop(std::uint32_t slot);
    /// After the camera has moved: every hero whom this camera may see, where he is or where his model was left, is
    /// put where he is.
    void LetGoInSight(const Camera* camera, std::optional<Vec3> hero);
    /// Lets go of all, and holds none from now on.
    void Close();
    bool IsClosed() const { return closed; }
    std::size_t HeldCount() const { return held.size(); }

    /// Where an object reads itself to stand after it was put at `place`, under parents that all stand at the origin,
    /// unturned and unscaled: a zero that was negative comes back positive.
    static Vec3 PlacedAt(Vec3 place) { return place + Vec3(0); }
    /// How an object reads itself turned after it was turned to `turn`, under a parent turned by `parent`.
    static Quat TurnedTo(Quat parent, Quat turn) { return parent * (glm::inverse(parent) * turn); }

private:
    struct Held {
        Vec3 position;
        Vec3 drawn;
        HeroView* view;
    };

    /// Only its camera's bounds are asked: the heroes keep a distance of their own from the local hero.
    WorldObjectSight view;
    std::optional<Vec3> hero;
    std::vector<Held> held;
    bool closed = false;
};

} // namespace tolvaris
