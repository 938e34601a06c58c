#pragma once

#include "engine/platform/Math.h"

#include <array>

namespace tolvaris {

class MeshBoxes;
class Scatter;
class Shape;

/// The lines from the camera's eye to the hero: to his boots, his legs, his middle and his head, and across his body
/// out to his arms, closer together than a lamp post is thick, so that a thin pole that crosses him anywhere is in the
/// way too, and so is a fence rail or a slime before his boots.
class SightLines {
public:
    SightLines(Vec3 eye, Vec3 feet);

    /// Whether anything within `reach` of `origin` may cross a line: a model whose shapes all lie so near its origin
    /// hides the hero only then.
    bool MayCross(Vec3 origin, float reach) const;
    /// Whether the solid share of the sphere crosses a line in front of the hero, as the camera sees it: what stands
    /// behind him may hide only his back.
    bool SphereHides(Vec3 centre, float radius) const;
    /// Whether a line crosses a face of the shape's mesh.
    bool FacesHide(MeshBoxes& boxes, const Shape& shape) const;
    /// Whether a line meets a solid face of the strewn copy.
    bool CopyHides(const Scatter& scatter, std::size_t copy) const;

    /// How high over the feet the camera looks at the hero's boots, his middle and his head, in metres.
    static constexpr float bootsHeight = 0.12f;
    static constexpr float middleHeight = 1.1f;
    static constexpr float headHeight = 1.9f;
    /// A shape's bounding sphere is larger than the shape; this much of it counts as in the way.
    static constexpr float solidShare = 0.75f;

private:
    static constexpr std::size_t pointCount = 14;
    /// Whether a point lies so far from the middle line that it lies farther than `distance` from every line: most of
    /// a crowd does, and is then told apart with one line in place of all.
    bool FarFrom(Vec3 point, float distance) const;

    /// A line from the eye, with what DistanceToSegment works out of the line alone worked out once: a crowd asks for
    /// each of its models and shapes.
    struct Line {
        Vec3 along{0};
        float lengthSq = 0;
        /// From the end back to the eye.
        Vec3 back{0};
    };
    static Line LineTo(Vec3 eye, Vec3 end);
    /// DistanceToSegment(point, eye, end), to the bit, given `fromEye` = point - eye.
    float DistanceTo(const Line& line, Vec3 point, Vec3 fromEye) const;

    /// Far more than the rounding of a distance between points this many times as far from the world's middle.
    static constexpr float roundingShare = 1e-4f;

    Vec3 eye, feet;
    std::array<Vec3, pointCount> targets;
    std::array<Line, pointCount> lines;
    Line middle;
    /// Around the middle line, and the largest of its coordinates' sizes.
    Vec3 low{0}, high{0};
    float boxSize = 0;
};

} // namespace tolvaris
