#pragma once

#include "engine/render/MeshMerger.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShapeRoster.h"
#include "engine/render/Surfaces.h"

#include <span>

namespace tolvaris {

/// Strews copies of its children over an area, the same ones every time. The copies are only pictures, fixed in the
/// world where they were strewn; the children themselves are switched off.
class Scatter final : public Renderer {
public:
    struct Copy {
        /// Which child.
        std::size_t kind;
        Mat4 matrix;
        Color32 tint;
        BoundingSphere bounds;
    };

    /// Strews when first called.
    const std::vector<Copy>& Copies() const;

    /// Draws these copies, indices into `Copies`, as glass of this opacity: those that stand in front of something
    /// that must stay in sight. The `hidden` ones are not drawn at all, nor their shadows.
    void SetSeeThrough(std::vector<std::size_t> indices, float alpha, std::vector<std::size_t> hidden = {});
    const std::vector<std::size_t>& SeeThrough() const { return seeThrough; }
    float SeeThroughAlpha() const { return seeThroughAlpha; }
    const std::vector<std::size_t>& Hidden() const { return hidden; }

    /// Whether a segment from `from` to one of `to` meets a solid face of the copy at `index` into `Copies`: its
    /// bounds hold much that it does not draw, such as the air beside the narrow top of a pine.
    bool Meets(std::size_t index, Vec3 from, std::span<const Vec3> to) const;

    void Submit(RenderQueue& queue) override;
    void AppendSolidTriangles(std::vector<Vec3>& corners) const override;

private:
    struct Kind {
        std::vector<MergedMesh> parts;
        BoundingSphere bounds;
    };

    friend class Roster<Scatter>;

    void OnLoaded() override;
    void OnDestroyed() override;
    void CaptureKinds() const;
    std::vector<Copy> Strew() const;
    bool IsFree(const Vec3& place) const;

    std::vector<Vec2> points;
    /// A rectangle, for a scatter without points. Without either it covers its ground.
    std::optional<Vec2> size;
    int rounding = 0;
    float spacing = 4;
    float density = 1;
    float clumping = 0;
    Vec2 scales{0.8f, 1.2f};
    float variation = 0.15f;
    std::vector<WeakRef<Surface>> avoid;
    float margin = 1;
    /// Each is x, z and radius, in the world.
    std::vector<Vec3> clearings;
    WeakRef<Ground> ground;
    int seed = 0;
    /// How far from the camera copies are still drawn; 0 draws them as far as the camera sees. Small ground detail
    /// beyond a few dozen metres is a speck in the haze, and drawing it would only cost triangles.
    float drawDistance = 0;

    mutable std::vector<Kind> kinds;
    /// Strewn late, when the surfaces that it avoids are built and in place.
    mutable std::optional<std::vector<Copy>> copies;
    /// Each copy's bounds, centre and radius, beside `copies`: drawing tests every copy against the view and reads
    /// the rest of few, and a copy's own lines would bring it six times the memory.
    mutable std::vector<Vec4> spheres;
    /// Sorted.
    std::vector<std::size_t> seeThrough;
    float seeThroughAlpha = 1;
    std::vector<std::size_t> hidden;
    RosterPlace rosterPlace;

    SCENE_MEMBERS(Scatter, Renderer, points, size, rounding, spacing, density, clumping, scales, variation, avoid,
                  margin, clearings, ground, seed, drawDistance)
};

} // namespace tolvaris
