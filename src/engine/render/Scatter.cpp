/*
 * Fills an area with copies of an object's children by a seeded grid, and draws them itself.
 * Loading only switches the children off; the first call of `Copies`, from drawing, `Meets` or the
 * gathering of solid triangles, merges each child's meshes into a kind, strews the copies and
 * keeps the result. From then on an index into `Copies` names the same copy in `spheres`,
 * `seeThrough` and `hidden`. The ground and the surfaces to avoid must be in place before that
 * first call, since nothing is strewn again.
 */
#include "engine/render/Scatter.h"

#include "engine/render/Noise.h"
#include "engine/render/RenderLibrary.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {
namespace {

constexpr float mostPlacesAcross = 300;
constexpr float clumpWidthInPlaces = 5;

Outlines::Points InWorld(Outlines::Points points, const SceneObject& object) {
    for (Vec2& point : points) {
        const Vec3 world = object.TransformPoint({point.x, 0, point.y});
        point = {world.x, world.z};
    }
    return points;
}

} // namespace

void Scatter::OnLoaded() {
    Scenes().System<ShapeRoster>().scatters.Add(*this);
    for (const Ref<SceneObject>& child : Object().Children())
        child->SetActive(false);
}

void Scatter::OnDestroyed() {
    Scenes().System<ShapeRoster>().scatters.Remove(*this);
    Renderer::OnDestroyed();
}

const std::vector<Scatter::Copy>& Scatter::Copies() const {
    if (!copies) {
        CaptureKinds();
        copies = Strew();
        spheres.clear();
        spheres.reserve(copies->size());
        for (const Copy& copy : *copies)
            spheres.emplace_back(copy.bounds.center, copy.bounds.radius);
    }
    return *copies;
}

void Scatter::CaptureKinds() const {
    // Parts are taken relative to the scatter, and each child adds a kind even if it has no
    // meshes, so that `Copy::kind` is the child's index.
    const Mat4 worldToLocal = glm::inverse(Object().WorldMatrix());
    for (const Ref<SceneObject>& child : Object().Children()) {
        MeshMerger merger;
        for (const Ref<MeshRenderer>& part : child->GetComponentsInChildren<MeshRenderer>())
            merger.Add(*part, worldToLocal);
        Kind& kind = kinds.emplace_back(Kind{merger.Finish()});
        for (const MergedMesh& part : kind.parts)
            kind.bounds.Enclose(part.mesh->Bounds());
    }
}

bool Scatter::IsFree(const Vec3& place) const {
    for (const Vec3& clearing : clearings)
        if (glm::distance(Vec2(place.x, place.z), Vec2(clearing)) < clearing.z)
            return false;
    for (const WeakRef<Surface>& avoided : avoid)
        if (const Ref<Surface> surface = avoided.Lock(); surface && surface->DistanceTo(place) < margin)
            return false;
    const Ref<Ground> land = ground.Lock();
    // Distances are negative inside the ground, so with a margin of 1 a place 0.5 inside the edge
    // is refused and one 1.5 inside passes.
    return !land || land->DistanceTo(place) < -margin;
}

std::vector<Scatter::Copy> Scatter::Strew() const {
    const Ref<Ground> land = ground.Lock();
    Outlines::Points area =
        InWorld(Outlines::Rounded(size ? Outlines::Rectangle(*size) : points, true, rounding), Object());
    if (area.empty() && land)
        area = InWorld(land->Outline(), land->Object());
    if (area.empty() || kinds.empty())
        return {};

    const Rect extent = Outlines::Extent(area);
    // The grid has at most about 300 places each way: an area 600 wide with a spacing of 1 gets a
    // step of 2.
    const float step =
        std::max({spacing, 0.05f, extent.Width() / mostPlacesAcross, extent.Height() / mostPlacesAcross});
    // Scatters that share an area and leave their seeds alone must still not pick the same places.
    const int ownSeed = WrapAdd(seed, SaturateCast<int>(spacing * 1000));
    std::vector<Copy> strewn;
    for (int row = 0; static_cast<float>(row) * step < extent.Height(); ++row) {
        for (int column = 0; static_cast<float>(column) * step < extent.Width(); ++column) {
            // Each place has its own numbers, so that moving a road changes only what stands near it.
            NoiseSequence noise(static_cast<int>(HashNoise(column, row, ownSeed) * (1 << 24)));
            // The draws from `noise` have a fixed order, so one added in the middle would change
            // all that follow for the place. Staying between 0.1 and 0.9 of its cell keeps a place
            // at least 0.2 steps from its neighbours.
            const Vec2 cell = Vec2(column, row) + Vec2{noise.Between(0.1f, 0.9f), noise.Between(0.1f, 0.9f)};
            const Vec2 point = extent.min + cell * step;
            const float clump = InverseLerp(0.4f, 0.6f, SmoothNoise(cell / clumpWidthInPlaces, ownSeed));
            Vec3 place(point.x, Object().Position().y, point.y);
            // With a density of 0.8, a clumping of 1 and a clump of 0.5, about four places in ten
            // pass the first test. The surfaces are asked last, and only for places that are left.
            if (noise.Next() >= density * Lerp(1.0f, clump, clumping) || !Outlines::Contains(area, point) ||
                !IsFree(place))
                continue;
            if (land)
                place.y = land->HeightAt(place);

            // The remainder catches a product that rounds up to the count; with 3 kinds, 0.5 gives
            // 1.5 and so kind 1.
            const auto kind = static_cast<std::size_t>(noise.Next() * static_cast<float>(kinds.size())) % kinds.size();
            const Quat turn = AngleAxis(noise.Between(0, 360), Axis::up);
            const Mat4 matrix = ComposeMatrix(place, turn, Vec3(noise.Between(scales)));
            const Color tint = (color * (1 - variation * noise.Next())).WithAlpha(1);
            strewn.push_back({kind, matrix, ToColor32(tint), kinds[kind].bounds.Transformed(matrix)});
        }
    }
    return strewn;
}

void Scatter::SetSeeThrough(std::vector<std::size_t> indices, float alpha, std::vector<std::size_t> hiddenOnes) {
    // Sorted for the binary searches in `Submit`, and so that the same copies in another order
    // count as no change.
    std::ranges::sort(indices);
    std::ranges::sort(hiddenOnes);
    if (indices == seeThrough && alpha == seeThroughAlpha && hiddenOnes == hidden)
        return;
    seeThrough = std::move(indices);
    seeThroughAlpha = alpha;
    hidden = std::move(hiddenOnes);
    LookChanged();
}

// Copies that are hidden or see-through at present are tested too, so the answer does not flip
// once a copy in the way has been faded.
bool Scatter::Meets(std::size_t index, Vec3 from, std::span<const Vec3> to) const {
    const std::vector<Copy>& all = Copies();
    if (index >= all.size())
        return false;
    const Copy& copy = all[index];
    // The segments in the copy's own space, where its kind's meshes lie.
    const Mat4 toCopy = glm::inverse(copy.matrix);
    // An affine matrix keeps straight lines straight, so moving the few ends into the copy's space
    // answers the same as moving all its triangles out.
    const Vec3 start(toCopy * Vec4(from, 1));
    std::vector<Vec3> ends;
    ends.reserve(to.size());
    for (const Vec3& end : to)
        ends.emplace_back(toCopy * Vec4(end, 1));
    // Only what is drawn solid: not the shadow that a kind may bring along.
    for (const MergedMesh& part : kinds[copy.kind].parts) {
        if (part.material->blend != BlendMode::Opaque)
            continue;
        const MeshData& data = part.mesh->Data();
        for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            const Vec3 a = data.vertices[data.indices[i]].position, b = data.vertices[data.indices[i + 1]].position,
                       c = data.vertices[data.indices[i + 2]].position;
            for (const Vec3& end : ends)
                if (SegmentMeetsTriangle(start, end, a, b, c))
                    return true;
        }
    }
    return false;
}

void Scatter::Submit(RenderQueue& queue) {
    const Vec3 eye = queue.View().position;
    const std::vector<Copy>& all = Copies();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Vec3 center(spheres[i]);
        const float radius = spheres[i].w;
        // Each copy has a reach of its own between 60 and 100% of the distance, so that detail thins out in the
        // distance instead of ending at a line.
        const float reach = drawDistance * (0.6f + 0.4f * glm::fract(static_cast<float>(i) * 0.618034f));
        // With a distance of 50, copy 0 reaches 30 and copy 1 about 42. The radius is subtracted
        // so that a large copy goes only when its near side is out of reach.
        if (drawDistance > 0 && glm::distance(center, eye) - radius > reach)
            continue;
        if (!queue.View().SeesSphere(center, radius))
            continue;
        const Copy& copy = all[i];
        const bool isGlass = std::ranges::binary_search(seeThrough, i);
        const bool isHidden = std::ranges::binary_search(hidden, i);
        // A copy left out takes its shadow along: on the ground, it would be the dark ghost of what is not drawn.
        if (isHidden)
            continue;
        for (const MergedMesh& part : kinds[copy.kind].parts) {
            // Parts that already blend, such as shadows, keep their material. An opacity of 0.4
            // turns a tint's alpha of 255 into 102, and each glass part is sorted by its own
            // copy's centre.
            if (isGlass && part.material->blend == BlendMode::Opaque) {
                Color32 tint = copy.tint;
                tint.a = static_cast<std::uint8_t>(std::lround(tint.a * Clamp01(seeThroughAlpha)));
                queue.Add({&part.mesh->Buffer(), Library().glass.get()}, MakeInstance(copy.matrix, tint),
                          {part.sortingOrder, copy.bounds.center});
                continue;
            }
            // Sorting all copies as one keeps each kind's shadows in one call.
            queue.Add({&part.mesh->Buffer(), part.material.get()}, MakeInstance(copy.matrix, copy.tint),
                      {part.sortingOrder, Object().Position()});
        }
    }
}

// Faded and hidden copies are included, so what is solid does not depend on the view.
void Scatter::AppendSolidTriangles(std::vector<Vec3>& corners) const {
    for (const Copy& copy : Copies())
        for (const MergedMesh& part : kinds[copy.kind].parts)
            tolvaris::AppendSolidTriangles(*part.mesh, *part.material, copy.matrix, corners);
}

} // namespace tolvaris
