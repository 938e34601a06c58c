#pragma once

#include "engine/platform/Math.h"
#include "engine/render/WidenedView.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvaris {

class Camera;
class HeroView;

/// What the player may see of the other heroes, for those who walk out of sight: such a hero still walks his path in
/// each frame, tells the search for what the local hero can reach where he walks and has his plate follow, but leaves
/// his model where it was until it may come into sight. Then it is put where he walked to, as though it had been put
/// there in every frame. Nothing else reads it: the local hero asks him where he stands, turns the focus to him and
/// tells him how near he is without it.
///
/// The look is taken before the heroes' turns, from the camera as it stood when the last frame was drawn, a little
/// wider than it draws, for the camera's turn and zoom within a frame. A second look, once the camera has moved in
/// this frame, lets go of every hero that this camera may see.
class HeroSight {
public:
    /// All that a hero's objects draw, his activity included, lies within this of the point `lift` over his feet.
    static constexpr float reach = 6;
    static constexpr float lift = 1.5f;

    /// Before the heroes' turns. Without a camera, or with one that it cannot bound, nothing is held.
    void Look(const Camera* camera);
    /// Whether a hero standing at `feet` may be drawn under the camera of the last look.
    bool Matters(Vec3 feet) const;

    /// Lists a hero whose model is left at `drawn`, and tells where it keeps him.
    std::uint32_t Hold(HeroView& view, Vec3 drawn);
    /// Where the hero has walked to since.
    void Walked(std::uint32_t slot, Vec3 position) { held[slot].position = position; }
    /// Takes him off the list; the last one moves to his slot.
    void Drop(std::uint32_t slot);
    /// After the camera has moved: every hero whom this camera may see, where he is or where his model was left, is
    /// put where he is.
    void LetGoInSight(const Camera* camera);
    /// Every hero within `distance` of `centre`, where he is or where his model was left, is put where he is.
    void LetGoNear(Vec3 centre, float distance);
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

    /// What the camera draws, widened.
    std::optional<WidenedView> view;
    std::vector<Held> held;
    bool closed = false;
};

} // namespace tolvaris
