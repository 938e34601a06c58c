#pragma once

#include "engine/platform/Math.h"

#include <array>
#include <vector>

namespace tolvaris {

class Camera;
class MeshBoxes;
class Scatter;
class Shape;
struct BoundingSphere;

/// The lines from the eye over the lower middle of the screen, where the player's thumb and the ground ahead of the
/// hero are, as far as what counts as close to the camera: what they meet looms before the lens.
class NearSight {
public:
    /// What lies nearer to the camera than `nearShare` of the hero's distance looms; so does, as far as `tallShare` of
    /// it, a tall part: one whose bounds reach `tallRadius` or more from their middle and rise higher than `tallHeight`
    /// above the hero's feet, in metres, and whose box rises higher than `tallTop`.
    struct Settings {
        float nearShare, tallShare, tallHeight, tallRadius, tallTop;
    };

    /// Places the lines for the camera as it stands now; an orthographic camera, or a hero behind it, has none.
    void Place(const Camera& camera, Vec3 eye, Vec3 feet, const Settings& settings);
    /// Whether a part with these bounds counts as tall, as far as its bounds tell.
    bool IsTall(const BoundingSphere& bounds) const;
    /// Whether the shape is tall, its box rising high enough too: the sphere around a wide flat shape reaches far
    /// higher than the shape.
    bool IsTall(MeshBoxes& boxes, const Shape& shape, const BoundingSphere& bounds) const;
    /// Whether a line, the tall ones or the near ones, may meet the sphere: false rules it out for sure.
    bool MayMeet(Vec3 centre, float radius, bool tall) const;
    /// Whether a line crosses the box around the shape's mesh.
    bool Meets(MeshBoxes& boxes, const Shape& shape, bool tall) const;
    /// Whether a line meets a solid face of the strewn copy.
    bool MeetsCopy(const Scatter& scatter, std::size_t copy, bool tall) const;
    /// Whether a part with these bounds reaches nearer to the camera than what counts as right before the lens.
    bool BeforeTheLens(const BoundingSphere& bounds) const;
    /// Whether these lines meet just what the other's do, to the bit, as MayMeet, Meets and MeetsCopy tell: also when
    /// neither has any, wherever the eyes are.
    bool SameAs(const NearSight& other) const;

private:
    /// What holds a set of lines, so that what lies well away from them is ruled out at once: a ball around them, and
    /// the pyramid from the eye over the part of the screen they cross, as far as they reach, as planes whose normals
    /// point out and whose `w` is their offset. No point of a line lies outside a plane or the ball.
    struct Hull {
        Vec3 centre{0};
        float radius = 0;
        std::array<Vec4, 5> planes{};
    };

    Settings settings{};
    Vec3 feet{0};
    /// Where the lines end.
    std::vector<Vec3> nearEnds, tallEnds;
    Vec3 eye{0};
    /// Where the camera looks, and how far before it what stands counts as right before the lens.
    Vec3 forward{0};
    float lensDepth = 0;
    Hull nearHull, tallHull;
};

} // namespace tolvaris
