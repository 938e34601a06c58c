/*
 * Builds each primitive as a mesh around the origin, about one unit across, so that a scale gives
 * it its size. `BuildShape` picks the recipe for a kind. Most recipes sweep an outline in x and z
 * through a profile of rings: `Loft` makes the skin, and `Solid` adds the two caps. Gables, rocks
 * and planes lay their faces directly. The order of its corners decides which way a face looks, so
 * each outline runs from positive x towards positive z.
 */
#include "engine/render/ShapeMeshes.h"

#include "engine/render/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvaris {
namespace {

/// One cross-section of a shape: its outline, scaled, at a height.
struct Ring {
    float scale;
    float y;
};

using Outline = std::vector<Vec2>;
using Profile = std::vector<Ring>;

/// Turned so that a flat side, not a corner, faces forward.
Outline Circle(int sides) {
    Outline outline;
    for (int i = 0; i < sides; ++i) {
        const float angle = pi / 2 + (static_cast<float>(i) + 0.5f) * 2 * pi / static_cast<float>(sides);
        outline.push_back(Vec2(std::cos(angle), std::sin(angle)) * 0.5f);
    }
    return outline;
}

Outline Square(float bevel) {
    constexpr float h = 0.5f;
    const float c = h - bevel;
    // Without a bevel the eight points would fall together in pairs and give faces without width.
    // A bevel of 0.1 puts `c` at 0.4.
    if (bevel <= 0)
        return {{h, -h}, {h, h}, {-h, h}, {-h, -h}};
    return {{h, -c}, {h, c}, {c, h}, {-c, h}, {-h, c}, {-h, -c}, {-c, -h}, {c, -h}};
}

Vec3 PointOn(const Ring& ring, const Vec2& point) {
    return {point.x * ring.scale, ring.y, point.y * ring.scale};
}

/// Skins the rings; going up, the skin faces outward.
MeshData Loft(const Outline& outline, const Profile& profile) {
    MeshData mesh;
    for (std::size_t ring = 1; ring < profile.size(); ++ring) {
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Vec2& next = outline[(i + 1) % outline.size()];
            mesh.AddFace({PointOn(profile[ring - 1], outline[i]), PointOn(profile[ring], outline[i]),
                          PointOn(profile[ring], next), PointOn(profile[ring - 1], next)});
        }
    }
    return mesh;
}

MeshData Solid(const Outline& outline, const Profile& profile) {
    MeshData mesh = Loft(outline, profile);
    std::vector<Vec3> bottom;
    std::vector<Vec3> top;
    for (const Vec2& point : outline) {
        bottom.push_back(PointOn(profile.front(), point));
        // Inserted at the front: the reversed order makes the top face up, while the outline's own
        // order makes the bottom face down.
        top.insert(top.begin(), PointOn(profile.back(), point));
    }
    mesh.AddFace(bottom);
    mesh.AddFace(top);
    return mesh;
}

Profile Column(float taper, float bevel) {
    if (bevel <= 0)
        return {{1, -0.5f}, {taper, 0.5f}};
    // Scale 1 is half a unit from the axis, so an inset of `bevel` costs twice that in scale: 0.1
    // gives rings of 0.8, 1, `taper` and 0.8 times `taper`.
    const float cut = 1 - 2 * bevel;
    return {{cut, -0.5f}, {1, bevel - 0.5f}, {taper, 0.5f - bevel}, {taper * cut, 0.5f}};
}

/// Adds part of an ellipse's side, between two latitudes.
void AddArc(Profile& profile, float from, float to, int steps, float centerY, float radiusY) {
    for (int i = 0; i <= steps; ++i) {
        const float latitude = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
        const float scale = std::cos(latitude);
        // The cosine at a pole is not quite 0 in floating point; the exact 0 brings all points of
        // the ring together.
        profile.push_back({scale < 1e-4f ? 0 : scale, centerY + std::sin(latitude) * radiusY});
    }
}

MeshData Round(const ShapeForm& form, int sides) {
    const int quarterSteps = std::max(sides / 4, 2);
    Profile profile;
    if (form.kind == ShapeKind::Sphere) {
        AddArc(profile, -pi / 2, pi / 2, sides / 2 + 1, 0, 0.5f);
    } else if (form.kind == ShapeKind::Dome) {
        AddArc(profile, 0, pi / 2, quarterSteps + 1, -0.5f, 1);
    } else {
        // The lower cap ends and the upper one begins at full width, so the skin between these two
        // rings is the straight wall: with a bevel of 0.25 it runs from -0.25 to 0.25.
        AddArc(profile, -pi / 2, 0, quarterSteps, form.bevel - 0.5f, form.bevel);
        AddArc(profile, 0, pi / 2, quarterSteps, 0.5f - form.bevel, form.bevel);
    }
    return Solid(Circle(sides), profile);
}

MeshData Torus(int sides, float hole) {
    const float middle = (1 + hole) / 2;
    // The profile goes up the outside and down the inside, which turns the inner skin towards the
    // hole, and repeats its first ring to close. A hole of 0.6 puts `middle` at 0.8.
    return Loft(Circle(sides), {{middle, -0.5f}, {1, 0}, {middle, 0.5f}, {hole, 0}, {middle, -0.5f}});
}

/// A triangle in the x-y plane with its apex at `apexX`, drawn out along z.
MeshData Gable(float apexX) {
    const std::array<Vec2, 3> corners{{{-0.5f, -0.5f}, {apexX, 0.5f}, {0.5f, -0.5f}}};
    const auto near = [&](std::size_t i) { return Vec3(corners[i % 3], -0.5f); };
    const auto far = [&](std::size_t i) { return Vec3(corners[i % 3], 0.5f); };
    MeshData mesh;
    mesh.AddFace({near(0), near(1), near(2)});
    mesh.AddFace({far(2), far(1), far(0)});
    for (std::size_t i = 0; i < 3; ++i)
        mesh.AddFace({near(i), far(i), far(i + 1), near(i + 1)});
    return mesh;
}

// The vectors are where the old axes end up. They must form a rotation, since a mirroring would
// turn the faces inside out.
MeshData Turned(const MeshData& mesh, const Vec3& x, const Vec3& y, const Vec3& z) {
    MeshData turned;
    turned.Append(mesh, Mat4(glm::mat3(x, y, z)), {1, 1, 1, 1});
    return turned;
}

/// Staggered rings of shaken points between two poles.
MeshData Rock(int sides, int seed) {
    NoiseSequence noise(seed);
    const int ringCount = sides / 2;
    std::vector<std::vector<Vec3>> rings;
    // A pole is a ring whose points all coincide, so the loop that lays the facets needs no
    // special case for the ends.
    rings.emplace_back(sides, Vec3(0, -0.5f, 0));
    for (int ring = 0; ring < ringCount; ++ring) {
        // Symmetric about the middle: three rings lie at about -50, 0 and 50 degrees.
        const float latitude = pi * ((static_cast<float>(ring) + 0.8f) / (static_cast<float>(ringCount) + 0.6f) - 0.5f);
        std::vector<Vec3>& points = rings.emplace_back();
        for (int i = 0; i < sides; ++i) {
            const float angle =
                (static_cast<float>(i) + static_cast<float>(ring) / 2) * 2 * pi / static_cast<float>(sides);
            const Vec3 direction(std::cos(angle) * std::cos(latitude), std::sin(latitude),
                                 std::sin(angle) * std::cos(latitude));
            points.push_back(direction * 0.52f + noise.InCube() * (0.4f / static_cast<float>(sides)));
        }
    }
    rings.emplace_back(sides, Vec3(0, 0.5f, 0) + noise.InCube() * Vec3(0.08f, 0, 0.08f));

    MeshData mesh;
    const auto facet = [&](const Vec3& a, const Vec3& b, const Vec3& c) {
        // Drawn from the same sequence after the points, so the seed fixes shape and shades
        // together.
        const float shade = noise.Between(0.93f, 1);
        mesh.AddFace({a, b, c}, ToColor32({shade, shade, shade, 1}));
    };
    for (std::size_t ring = 1; ring < rings.size(); ++ring) {
        const std::vector<Vec3>& below = rings[ring - 1];
        const std::vector<Vec3>& above = rings[ring];
        for (std::size_t i = 0; i < below.size(); ++i) {
            const std::size_t next = (i + 1) % below.size();
            facet(below[i], above[i], below[next]);
            facet(below[next], above[i], above[next]);
        }
    }
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    mesh.AddFace({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    return mesh;
}

} // namespace

MeshData BuildShape(const ShapeForm& form) {
    // 0 or less takes the usual count; 2 becomes 3 and 100 becomes 64.
    const auto sides = [&](int usual) { return form.sides > 0 ? std::clamp(form.sides, 3, 64) : usual; };
    const float bevel = std::clamp(form.bevel, 0.0f, 0.5f);
    switch (form.kind) {
    case ShapeKind::Box: return Solid(Square(bevel), Column(form.taper, bevel));
    case ShapeKind::Cylinder: return Solid(Circle(sides(8)), Column(form.taper, bevel));
    case ShapeKind::Cone: return Solid(Circle(sides(7)), Column(0, 0));
    case ShapeKind::Sphere:
    case ShapeKind::Dome: return Round(form, sides(8));
    case ShapeKind::Capsule: return Round(form, sides(6));
    case ShapeKind::Wedge: return Turned(Gable(0.5f), {0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
    case ShapeKind::Prism: return Gable(0);
    case ShapeKind::Torus: return Torus(sides(10), form.hole > 0 ? form.hole : 0.6f);
    // At least 4, since 3 sides would leave a single ring between the poles.
    case ShapeKind::Rock: return Rock(std::max(sides(6), 4), form.seed);
    // Both rings lie at height 0, the wide one first, which makes a flat skin facing up; a `hole`
    // of 0 closes the middle.
    case ShapeKind::Disc: return Loft(Circle(sides(20)), {{1, 0}, {form.hole, 0}});
    case ShapeKind::Plane: return Plane();
    // Stands the plane up so that its upper side faces negative z.
    case ShapeKind::Quad: return Turned(Plane(), {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    }
    return {};
}

} // namespace tolvaris
