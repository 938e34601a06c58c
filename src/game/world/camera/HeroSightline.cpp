#include "game/world/camera/HeroSightline.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/RenderLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Scatter.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeRoster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/world/IInteractable.h"
#include "game/world/camera/CameraRig.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace tolvaris {
namespace {

/// Where the camera looks at the hero, in metres across the screen from his middle and up from his feet: the feet, the
/// middle and the head, and across his body out to his arms, closer together than a lamp post is thick, so that a thin
/// pole that crosses him anywhere is in the way too.
struct SightPoint {
    float across = 0, up = 0;
};
constexpr SightPoint sightPoints[] = {{0, 0.4f},      {0, 1.1f},     {0, 1.9f},    {-0.45f, 1.1f}, {-0.3f, 1.1f},
                                      {-0.15f, 1.1f}, {0.15f, 1.1f}, {0.3f, 1.1f}, {0.45f, 1.1f}};
constexpr std::size_t middleSight = 1;
constexpr std::size_t headSight = 2;
using SightTargets = std::array<Vec3, std::size(sightPoints)>;

/// The points of the hero that the lines of sight end at.
SightTargets SightTargetsOf(Vec3 eye, Vec3 feet) {
    Vec3 across = glm::cross(Axis::up, feet - eye);
    across.y = 0;
    const float length = glm::length(across);
    across = length > 1e-4f ? across / length : Axis::right;
    SightTargets targets;
    for (std::size_t i = 0; i < std::size(sightPoints); ++i)
        targets[i] = feet + across * sightPoints[i].across + Axis::up * sightPoints[i].up;
    return targets;
}
/// Where the near lines cross the screen, in shares of it from the bottom left: the lower middle, from just above the
/// tab bar to the hero's feet, where the joystick and the ground ahead of the hero lie.
constexpr Vec2 nearSightPoints[] = {{0.3f, 0.12f}, {0.4f, 0.12f}, {0.5f, 0.12f}, {0.6f, 0.12f}, {0.7f, 0.12f},
                                    {0.3f, 0.2f},  {0.4f, 0.2f},  {0.5f, 0.2f},  {0.6f, 0.2f},  {0.7f, 0.2f},
                                    {0.3f, 0.28f}, {0.4f, 0.28f}, {0.5f, 0.28f}, {0.6f, 0.28f}, {0.7f, 0.28f},
                                    {0.3f, 0.36f}, {0.4f, 0.36f}, {0.6f, 0.36f}, {0.7f, 0.36f}};
/// A shape's bounding sphere is larger than the shape; this much of it counts as in the way.
constexpr float solidShare = 0.75f;

/// Room, in metres, for rounding where a test that rules out at once must never rule out more than the exact one.
constexpr float roundingRoom = 0.01f;

/// How many occluders, or shapes, ahead of the one looked at are loaded from memory.
constexpr std::size_t occluderLookAhead = 8;
constexpr std::size_t shapeLookAhead = 16;

/// Room for the joints of a model to carry its shapes farther from its origin than they were when gathered.
constexpr float reachGrowth = 1.5f;
constexpr float reachMargin = 1;

/// The lines of sight all start at the eye and end at most this far, in metres, from the middle one, so no point of
/// one lies farther than that from the middle one; with room for rounding.
constexpr float sightSpread = [] {
    const auto size = [](float value) { return value < 0 ? -value : value; };
    float farthest = 0;
    for (const SightPoint& point : sightPoints)
        farthest = std::max(farthest, size(point.across - sightPoints[middleSight].across) +
                                          size(point.up - sightPoints[middleSight].up));
    return farthest + 0.2f;
}();

/// Whether a point lies so far from the middle line of sight that it lies farther than `distance` from every line:
/// most of a crowd does, and is then told apart with one line in place of all.
bool FarFromSight(Vec3 point, float distance, Vec3 eye, Vec3 feet) {
    return DistanceToSegment(point, eye, feet + Axis::up * sightPoints[middleSight].up) >= distance + sightSpread;
}

/// A shape hides the hero only when its centre lies within its radius of a line of sight; one that lies within
/// `reach` of `origin` cannot when the origin is farther than that from every line.
bool MayHideHero(Vec3 origin, float reach, Vec3 eye, Vec3 feet) {
    if (FarFromSight(origin, reach, eye, feet))
        return false;
    for (const Vec3& target : SightTargetsOf(eye, feet))
        if (DistanceToSegment(origin, eye, target) < reach)
            return true;
    return false;
}

/// Whether the segment from `from` to `to` passes through the box from `min` to `max`.
bool SegmentMeetsBox(Vec3 from, Vec3 to, Vec3 min, Vec3 max) {
    const Vec3 along = to - from;
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(along[axis]) < 1e-6f) {
            if (from[axis] < min[axis] || from[axis] > max[axis])
                return false;
            continue;
        }
        float near = (min[axis] - from[axis]) / along[axis], far = (max[axis] - from[axis]) / along[axis];
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave)
            return false;
    }
    return true;
}

/// The first model among the object's components. An object that holds no render group, as most parts do, tells
/// so from what it keeps beside its pose; only one that holds another kind of group first is searched through.
Model* ModelOn(const SceneObject& object) {
    Component* const group = object.GetComponentOfKind(RenderGroup::Kind());
    if (!group)
        return nullptr;
    if (auto* const model = dynamic_cast<Model*>(group))
        return model;
    return object.GetComponent<Model>();
}

/// The object and everything below it, switched on or off.
void AddTree(const SceneObject& root, std::unordered_set<const SceneObject*>& objects) {
    objects.insert(&root);
    for (const Ref<SceneObject>& child : root.Children())
        AddTree(*child, objects);
}

} // namespace

const HeroSightline::MeshBox* HeroSightline::BoxOf(const Shape& shape) {
    const MeshPtr& mesh = shape.GetMesh();
    if (!mesh)
        return nullptr;
    auto [entry, isNew] = meshBoxes.try_emplace(mesh.get());
    MeshBox& box = entry->second;
    if (isNew) {
        box.mesh = mesh;
        box.min = Vec3(std::numeric_limits<float>::infinity());
        box.max = -box.min;
        for (const MeshVertex& vertex : mesh->Data().vertices) {
            box.min = glm::min(box.min, vertex.position);
            box.max = glm::max(box.max, vertex.position);
        }
    }
    return box.min.x > box.max.x ? nullptr : &box;
}

float HeroSightline::TopOf(const Shape& shape, const BoundingSphere& bounds) {
    const MeshBox* const box = BoxOf(shape);
    if (!box)
        return bounds.center.y + bounds.radius * solidShare;
    const Mat4 toWorld = shape.MeshToWorld();
    float top = -std::numeric_limits<float>::infinity();
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point((corner & 1) ? box->max.x : box->min.x, (corner & 2) ? box->max.y : box->min.y,
                         (corner & 4) ? box->max.z : box->min.z);
        top = std::max(top, (toWorld * Vec4(point, 1)).y);
    }
    return top;
}

bool HeroSightline::BoxMeets(const Shape& shape, Vec3 from, std::span<const Vec3> to) {
    const MeshBox* const found = BoxOf(shape);
    if (!found)
        return false;
    const MeshBox& box = *found;
    // The lines in the mesh's own space, where its box is square to the axes.
    const Mat4 toMesh = glm::inverse(shape.MeshToWorld());
    const Vec3 localFrom = Vec3(toMesh * Vec4(from, 1));
    for (const Vec3& target : to)
        if (SegmentMeetsBox(localFrom, Vec3(toMesh * Vec4(target, 1)), box.min, box.max))
            return true;
    return false;
}

bool HeroSightline::BoxHidesHero(const Shape& shape, Vec3 eye, Vec3 feet) {
    return BoxMeets(shape, eye, SightTargetsOf(eye, feet));
}

bool HeroSightline::BoxMeetsNearSight(const Shape& shape, bool tall) {
    const std::vector<Vec3>& ends = tall ? tallSight : nearSight;
    return !ends.empty() && BoxMeets(shape, nearEye, ends);
}

bool HeroSightline::IsTall(const BoundingSphere& bounds, Vec3 feet) const {
    return bounds.radius >= tallRadius && bounds.center.y + bounds.radius * solidShare >= feet.y + tallHeight;
}

bool HeroSightline::BeforeTheLens(const BoundingSphere& bounds) const {
    return glm::dot(bounds.center - nearEye, nearForward) - bounds.radius * solidShare < lensDepth;
}

void HeroSightline::PlaceNearSight(Vec3 eye, Vec3 feet) {
    nearSight.clear();
    tallSight.clear();
    nearEye = eye;
    lensDepth = 0;
    const Camera& camera = cameraRig->TargetCamera();
    if (camera.IsOrthographic())
        return;
    const float ahead = glm::dot(feet + Axis::up * sightPoints[middleSight].up - eye, camera.Object().Forward());
    if (ahead <= 0)
        return;
    nearForward = camera.Object().Forward();
    lensDepth = ahead * nearShare;
    for (const Vec2& point : nearSightPoints) {
        nearSight.push_back(camera.ViewportToWorldPoint(Vec3(point, ahead * nearShare)));
        tallSight.push_back(camera.ViewportToWorldPoint(Vec3(point, ahead * tallShare)));
    }
    // The part of the screen that the lines cross, from its lower left to its upper right.
    Vec2 lowest(1), highest(0);
    for (const Vec2& point : nearSightPoints) {
        lowest = glm::min(lowest, point);
        highest = glm::max(highest, point);
    }
    const Vec3 forward = camera.Object().Forward();
    const auto hullOf = [&](float depth, NearHull& hull) {
        const Vec3 corners[] = {camera.ViewportToWorldPoint(Vec3(lowest.x, lowest.y, depth)),
                                camera.ViewportToWorldPoint(Vec3(lowest.x, highest.y, depth)),
                                camera.ViewportToWorldPoint(Vec3(highest.x, highest.y, depth)),
                                camera.ViewportToWorldPoint(Vec3(highest.x, lowest.y, depth))};
        hull.centre = eye;
        for (const Vec3& corner : corners)
            hull.centre += corner;
        hull.centre /= static_cast<float>(std::size(corners) + 1);
        hull.radius = glm::distance(eye, hull.centre);
        for (const Vec3& corner : corners)
            hull.radius = std::max(hull.radius, glm::distance(corner, hull.centre));
        for (std::size_t i = 0; i < std::size(corners); ++i) {
            Vec3 normal = glm::normalize(glm::cross(corners[i] - eye, corners[(i + 1) % std::size(corners)] - eye));
            if (glm::dot(normal, hull.centre - eye) > 0)
                normal = -normal;
            hull.planes[i] = Vec4(normal, -glm::dot(normal, eye));
        }
        hull.planes[std::size(corners)] = Vec4(forward, -glm::dot(forward, eye) - depth);
    };
    hullOf(ahead * nearShare, nearHull);
    hullOf(ahead * tallShare, tallHull);
}

bool HeroSightline::NearSightMayMeet(Vec3 centre, float radius, bool tall) const {
    if (nearSight.empty())
        return false;
    // Most of a crowd lies outside the ball or the pyramid around the lines by more than its radius.
    const NearHull& hull = tall ? tallHull : nearHull;
    const Vec3 apart = centre - hull.centre;
    const float within = radius + hull.radius + roundingRoom;
    if (glm::dot(apart, apart) >= within * within)
        return false;
    for (const Vec4& plane : hull.planes)
        if (glm::dot(Vec3(plane), centre) + plane.w >= radius + roundingRoom)
            return false;
    return std::ranges::any_of(tall ? tallSight : nearSight,
                               [&](Vec3 end) { return DistanceToSegment(centre, nearEye, end) < radius; });
}

bool HeroSightline::HidesHero(Vec3 centre, float radius, Vec3 eye, Vec3 feet) {
    if (FarFromSight(centre, radius * solidShare, eye, feet))
        return false;
    for (const Vec3& target : SightTargetsOf(eye, feet)) {
        // What stands behind the hero, as the camera sees it, may hide only the hero's back.
        if (glm::dot(centre - target, eye - target) > 0 && DistanceToSegment(centre, eye, target) < radius * solidShare)
            return true;
    }
    return false;
}

void HeroSightline::OnLateUpdate() {
    SceneObject* const hero = cameraRig->FollowTransform();
    if (!hero || !hero->IsActiveInHierarchy()) {
        OnDisabled();
        return;
    }
    const bool gathers = (untilGather -= UnscaledDeltaTime()) <= 0;
    if (gathers) {
        untilGather = gatherInterval;
        GatherCandidates(*hero);
    }

    // The camera is placed in its own late update, which may come after this one: a frame late is not seen.
    const SceneObject& cameraObject = cameraRig->TargetCamera().Object();
    const Vec3 eye = cameraObject.Position();
    const Vec3 feet = hero->Position();
    // What looms is looked for again whenever the camera or the hero moved, and otherwise every `loomInterval`: what
    // walks into the lower middle of the screen before a still camera turns to glass a moment later, which is not
    // seen, and a crowd costs about what it did without the near lines.
    const Quat cameraRotation = cameraObject.Rotation();
    const bool looks = gathers || (untilLoom -= UnscaledDeltaTime()) <= 0 || eye != loomEye ||
                       cameraRotation != loomRotation || feet != loomFeet;
    if (looks) {
        untilLoom = loomInterval;
        loomEye = eye;
        loomRotation = cameraRotation;
        loomFeet = feet;
        PlaceNearSight(eye, feet);
        looming.clear();
        beforeTheLens.clear();
        glassAlphas.clear();
        strewnLooming.assign(strewn.size(), false);
    }
    // Each model in the way, with where it lies among the occluders.
    std::unordered_map<SceneObject*, std::size_t> inTheWay;
    // Those of them that hide the hero: glass over him tells what he stands behind, unless it reaches the lens.
    std::unordered_set<std::size_t> hiding;
    if (!looks)
        for (const std::size_t index : looming)
            if (!occluders[index].object->IsDestroyed())
                inTheWay.emplace(occluders[index].object.Get(), index);
    // Most of a crowd stands well away from the lines of sight and the near lines: placing its shapes would take most
    // of the frame. What lies within its reach of neither rules out each of its shapes with the same test. Where the
    // models stand is read from the culling, once it has followed what moved since the last draw: the draw then walks
    // only what moves after this.
    GroupCulling& culling = Scenes().System<RenderSystem>().Culling();
    culling.TakeMovers();
    for (std::size_t index = 0; index < occluders.size(); ++index) {
        // The crowd's objects lie all over memory: those a few ahead are loaded while this one is looked at.
        if (index + occluderLookAhead < occluders.size() &&
            !culling.Whereabouts(occluders[index + occluderLookAhead].watch))
            occluders[index + occluderLookAhead].object->PrefetchPose();
        const Occluder& occluder = occluders[index];
        BoundingSphere pose;
        if (const Vec4* const known = culling.Whereabouts(occluder.watch))
            pose = {Vec3(*known), known->w};
        else if (occluder.object->IsDestroyed())
            continue;
        else
            pose = BoundingSphere{{}, 1}.Transformed(occluder.object->WorldMatrix());
        const auto [origin, scale] = pose;
        const float reach = (occluder.reach * reachGrowth + reachMargin) * scale;
        const bool mayHide = scale <= 0 || MayHideHero(origin, reach, eye, feet);
        const bool mayLoom = looks && (scale <= 0 || NearSightMayMeet(origin, reach, true));
        if (!mayHide && !mayLoom)
            continue;
        if (occluder.object->IsDestroyed())
            continue;
        bool hides = false, looms = false;
        for (std::size_t i = occluder.begin; i < occluder.end && ((mayHide && !hides) || (mayLoom && !looms)); ++i) {
            const Candidate& candidate = candidates[i];
            if (candidate.shape->IsDestroyed() || !candidate.shape->Object().IsActiveInHierarchy())
                continue;
            const auto bounds = candidate.shape->WorldBounds();
            if (!bounds || bounds->radius <= 0)
                continue;
            // The sphere rules out most shapes cheaply; the box then tells a wall beside the line from one across it.
            hides = hides || (mayHide && HidesHero(bounds->center, bounds->radius, eye, feet) &&
                              BoxHidesHero(*candidate.shape, eye, feet));
            const bool tall = mayLoom && IsTall(*bounds, feet) && TopOf(*candidate.shape, *bounds) >= feet.y + tallTop;
            looms = looms || (mayLoom && NearSightMayMeet(bounds->center, bounds->radius, tall) &&
                              BoxMeetsNearSight(*candidate.shape, tall));
        }
        if (looms) {
            looming.push_back(index);
            for (std::size_t i = occluder.begin; i < occluder.end; ++i) {
                const Shape& shape = *candidates[i].shape;
                const auto bounds =
                    shape.IsDestroyed() || !shape.Object().IsActiveInHierarchy() ? std::nullopt : shape.WorldBounds();
                if (bounds && bounds->radius > 0 && BeforeTheLens(*bounds)) {
                    beforeTheLens.insert(index);
                    break;
                }
            }
        }
        if (hides)
            hiding.insert(index);
        if (hides || looms)
            inTheWay.emplace(occluder.object.Get(), index);
    }
    // Someone who stands before the hero and is drawn stays whole: the hero shows through him as a silhouette.
    bool someoneBefore = false;
    std::vector<std::pair<std::size_t, float>> glass;
    for (auto entry = inTheWay.begin(); entry != inTheWay.end();) {
        const std::size_t index = entry->second;
        const bool vanishes = std::ranges::find(looming, index) != looming.end() &&
                              (!hiding.contains(index) || beforeTheLens.contains(index));
        if (!vanishes && FadesAsCharacter(*entry->first)) {
            someoneBefore = true;
            entry = inTheWay.erase(entry);
            continue;
        }
        glass.emplace_back(index, vanishes ? 0 : GlassAlphaOf(index, feet));
        ++entry;
    }
    std::vector<SceneObject*> clear;
    for (const auto& [occluder, model] : faded)
        if (!inTheWay.contains(occluder))
            clear.push_back(occluder);
    for (SceneObject* const occluder : clear)
        Unfade(occluder);
    for (const auto& [index, alpha] : glass)
        Fade(occluders[index], gathers, alpha);

    // A strewn copy that looms is left out as a model that looms is.
    std::vector<std::size_t> copies, hidden;
    bool anyStrewnFaded = false;
    for (std::size_t i = 0; i < strewn.size(); ++i) {
        const StrewnCandidate& candidate = strewn[i];
        if (looks && NearSightMayMeet(candidate.centre, candidate.radius * solidShare,
                                      IsTall({candidate.centre, candidate.radius}, feet)))
            strewnLooming[i] = true;
        const bool hidesHero = HidesHero(candidate.centre, candidate.radius, eye, feet);
        if (strewnLooming[i] && (!hidesHero || BeforeTheLens({candidate.centre, candidate.radius})))
            hidden.push_back(candidate.copy);
        else if (strewnLooming[i] || hidesHero)
            copies.push_back(candidate.copy);
        anyStrewnFaded = anyStrewnFaded || !copies.empty() || !hidden.empty();
        if (i + 1 == strewn.size() || strewn[i + 1].scatter != candidate.scatter)
            candidate.scatter->SetSeeThrough(std::exchange(copies, {}), fadedAlpha, std::exchange(hidden, {}));
    }
    // The hero's meshes change with what he wears, so they are looked for again when the shapes around are. Drawn
    // again, they also keep his silhouette off what of him is seen.
    ShowHeroThrough(hero, anyStrewnFaded || !faded.empty() || someoneBefore, gathers, someoneBefore);
}

void HeroSightline::ShowHeroThrough(const SceneObject* hero, bool show, bool anew, bool outlined) {
    outlined = outlined && rimMaterial;
    if (show && !anew && !shownThrough.empty() && outlined == rimmed)
        return;
    for (const Ref<MeshRenderer>& renderer : std::exchange(shownThrough, {}))
        if (!renderer->IsDestroyed())
            std::erase_if(renderer->ExtraMaterials(),
                          [](const MaterialPtr& extra) { return extra && (extra->last || extra->behind > 0); });
    rimmed = false;
    if (!show || !hero)
        return;
    RenderLibrary& library = Scenes().System<RenderSystem>().Library();
    if (outlined && !rimThrough) {
        rimThrough = std::make_shared<Material>(*rimMaterial);
        rimThrough->last = true;
        // The silhouette first, each pixel once, and then the rim around it where it is not.
        hiddenFill = std::make_shared<Material>(*rimMaterial);
        hiddenFill->SetKeyword("SILHOUETTE", true);
        hiddenFill->blend = BlendMode::Alpha;
        hiddenFill->cull = CullMode::Back;
        hiddenFill->values.SetColor("_SilhouetteColor", hiddenColor);
        hiddenFill->behind = 1;
        hiddenRim = std::make_shared<Material>(*rimMaterial);
        hiddenRim->behind = 2;
    }
    // Only what is solid is drawn again: what is see-through already would show twice as dense.
    for (const Ref<MeshRenderer>& renderer : hero->GetComponentsInChildren<MeshRenderer>()) {
        const MaterialPtr& own = renderer->GetMaterial();
        if (renderer->GetColor().a < 1 || (own && own->blend != BlendMode::Opaque))
            continue;
        renderer->ExtraMaterials().push_back(library.ShowThrough(own));
        if (outlined) {
            renderer->ExtraMaterials().push_back(rimThrough);
            renderer->ExtraMaterials().push_back(hiddenFill);
            renderer->ExtraMaterials().push_back(hiddenRim);
            ShaderValues& values = renderer->Overrides();
            values.SetColor("_OutlineColor", rimColor);
            values.SetFloat("_OutlineSize", rimWidth);
            values.SetFloat("_OutlineDepthFade", 1);
        }
        shownThrough.push_back(renderer);
    }
    rimmed = outlined;
}

void HeroSightline::OnDisabled() {
    ShowHeroThrough(nullptr, false);
    while (!faded.empty())
        Unfade(faded.begin()->first);
    candidates.clear();
    occluders.clear();
    for (const Ref<Scatter>& scatter : std::exchange(scatters, {}))
        scatter->SetSeeThrough({}, 1);
    strewn.clear();
    looming.clear();
    beforeTheLens.clear();
    glassAlphas.clear();
    strewnLooming.clear();
    untilGather = 0;
}

void HeroSightline::GatherCandidates(const SceneObject& hero) {
    candidates.clear();
    occluders.clear();
    std::unordered_map<SceneObject*, std::size_t> occluderIndices;
    std::vector<std::size_t> occluderOfCandidate;
    const Vec3 centre = hero.Position();
    // The hero's and the camera's own objects never fade. Listing them once spares each shape of the crowd two walks
    // up its chain of parents.
    std::unordered_set<const SceneObject*> own;
    AddTree(hero, own);
    AddTree(cameraRig->Object(), own);
    // The roster holds every shape, also those switched off or not yet placed: only those that are drawn count.
    const ShapeRoster& roster = Scenes().System<ShapeRoster>();
    const GroupCulling& culling = Scenes().System<RenderSystem>().Culling();
    // Each occluder's origin and scale, as its object lies now.
    std::vector<BoundingSphere> occluderPoses;
    const SceneObject* lastParent = nullptr;
    SceneObject* lastParentModel = nullptr;
    const SceneObject* lastModel = nullptr;
    std::size_t lastIndex = 0;
    const std::span<Shape* const> shapes = roster.shapes.Items();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Each shape, then its object, is loaded some way ahead: the walk would otherwise wait on memory at each.
        if (i + shapeLookAhead < shapes.size())
            __builtin_prefetch(shapes[i + shapeLookAhead]);
        if (i + shapeLookAhead / 2 < shapes.size())
            shapes[i + shapeLookAhead / 2]->Object().PrefetchPose();
        Shape* const shape = shapes[i];
        SceneObject& object = shape->Object();
        if (!object.IsActiveInHierarchy())
            continue;
        // Most of a crowd lies beyond the reach: that is told first, and only the rest are looked up among the own.
        const auto bounds = shape->WorldBounds();
        if (!bounds || bounds->radius <= 0 || 2 * bounds->radius > largest ||
            glm::distance(bounds->center, centre) > reach + bounds->radius || own.contains(&object))
            continue;
        // The parts of a model mostly follow each other in the roster, and many hang from the same joint: the model
        // above the last parent, and the last model's place among the occluders, are asked for only when they change.
        SceneObject* const model = [&]() -> SceneObject* {
            if (const auto* const group = ModelOn(object))
                return &group->Object();
            SceneObject* const parent = object.Parent();
            if (!parent)
                return &object;
            if (parent != lastParent) {
                lastParent = parent;
                const auto* const group = ModelAbove(*parent);
                lastParentModel = group ? &group->Object() : nullptr;
            }
            return lastParentModel ? lastParentModel : &object;
        }();
        if (model != lastModel) {
            lastModel = model;
            const auto [entry, isNew] = occluderIndices.try_emplace(model, occluders.size());
            if (isNew) {
                occluders.push_back({model});
                occluderPoses.push_back(BoundingSphere{{}, 1}.Transformed(model->WorldMatrix()));
                // The culling's walk finds only the first group on an object below a mover.
                if (const auto* const group =
                        dynamic_cast<const Model*>(model->GetComponentOfKind(RenderGroup::Kind())))
                    occluders.back().watch = culling.WatchOf(*group);
            }
            lastIndex = entry->second;
        }
        Occluder& occluder = occluders[lastIndex];
        const auto [origin, scale] = occluderPoses[lastIndex];
        const float reach = scale > 0 ? (glm::distance(bounds->center, origin) + bounds->radius) / scale
                                      : std::numeric_limits<float>::infinity();
        occluder.reach = std::max(occluder.reach, reach);
        ++occluder.count;
        candidates.push_back({shape, model});
        occluderOfCandidate.push_back(lastIndex);
    }
    // Each occluder's shapes together, in the order they were found.
    std::size_t begin = 0;
    for (Occluder& occluder : occluders) {
        occluder.begin = occluder.end = begin;
        begin += occluder.count;
    }
    std::vector<Candidate> grouped(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        grouped[occluders[occluderOfCandidate[i]].end++] = std::move(candidates[i]);
    candidates = std::move(grouped);

    for (const Ref<Scatter>& scatter : scatters)
        scatter->SetSeeThrough({}, 1);
    scatters.clear();
    strewn.clear();
    for (Scatter* const scatter : roster.scatters.Items()) {
        if (!scatter->Object().IsActiveInHierarchy())
            continue;
        const auto& copies = scatter->Copies();
        const std::size_t before = strewn.size();
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const BoundingSphere& bounds = copies[i].bounds;
            if (2 * bounds.radius >= smallest && 2 * bounds.radius <= largest &&
                glm::distance(bounds.center, centre) <= reach + bounds.radius)
                strewn.push_back({scatter, i, bounds.center, bounds.radius});
        }
        if (strewn.size() > before)
            scatters.push_back(scatter);
    }
}

void HeroSightline::Unfade(SceneObject* occluder) {
    const auto model = faded.find(occluder);
    if (model == faded.end())
        return;
    for (const auto& [shape, color] : model->second.shapes)
        if (!shape->IsDestroyed())
            shape->SetColor(color);
    for (const auto& [glow, color] : model->second.glows)
        if (!glow->IsDestroyed())
            glow->SetColor(color);
    CastShadows(*occluder, model->second, true);
    faded.erase(model);
}

float HeroSightline::CoverOf(const Occluder& occluder, Vec3 feet) {
    const Camera& camera = cameraRig->TargetCamera();
    const float heroHeight =
        glm::distance(Vec2(camera.WorldToScreenPoint(feet)),
                      Vec2(camera.WorldToScreenPoint(feet + Axis::up * sightPoints[headSight].up)));
    if (heroHeight < 1)
        return 0;
    Vec2 lowest(std::numeric_limits<float>::infinity()), highest = -lowest;
    for (std::size_t i = occluder.begin; i < occluder.end; ++i) {
        const Shape& shape = *candidates[i].shape;
        if (shape.IsDestroyed() || !shape.Object().IsActiveInHierarchy())
            continue;
        const MeshBox* const box = BoxOf(shape);
        if (!box)
            continue;
        const Mat4 toWorld = shape.MeshToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point((corner & 1) ? box->max.x : box->min.x, (corner & 2) ? box->max.y : box->min.y,
                             (corner & 4) ? box->max.z : box->min.z);
            const Vec3 onScreen = camera.WorldToScreenPoint(Vec3(toWorld * Vec4(point, 1)));
            if (onScreen.z <= 0)
                return std::numeric_limits<float>::infinity();
            lowest = glm::min(lowest, Vec2(onScreen));
            highest = glm::max(highest, Vec2(onScreen));
        }
    }
    const Vec2 size = glm::max(glm::min(highest, camera.PixelSize()) - glm::max(lowest, Vec2(0)), Vec2(0));
    return size.x * size.y / (heroHeight * heroHeight);
}

float HeroSightline::GlassAlphaOf(std::size_t index, Vec3 feet) {
    const auto [entry, isNew] = glassAlphas.try_emplace(index);
    if (isNew) {
        const Occluder& occluder = occluders[index];
        const float usual = occluder.reach >= largeReach ? fadedLargeAlpha : fadedAlpha;
        const float cover = CoverOf(occluder, feet);
        const float wide = cover <= wideCover     ? 0
                           : cover >= widestCover ? 1
                                                  : (cover - wideCover) / (widestCover - wideCover);
        entry->second = Lerp(usual, std::min(usual, faintestAlpha), wide);
    }
    return entry->second;
}

Model* HeroSightline::ModelAbove(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent())
        if (Model* const model = ModelOn(*at))
            return model;
    return nullptr;
}

bool HeroSightline::Hides(const SceneObject& wall, Vec3 eye, Vec3 point) {
    if (const Model* const model = ModelAbove(wall); model && faded.contains(&model->Object()))
        return false;
    // The copies that a scatter strews are only pictures, with no shapes of their own: one hides where the line meets
    // its solid middle, unless it is drawn as glass or not at all.
    if (const auto* const scatter = wall.GetComponent<Scatter>()) {
        const auto& copies = scatter->Copies();
        for (std::size_t i = 0; i < copies.size(); ++i)
            if (DistanceToSegment(copies[i].bounds.center, eye, point) < copies[i].bounds.radius * solidShare &&
                !std::ranges::binary_search(scatter->SeeThrough(), i) &&
                !std::ranges::binary_search(scatter->Hidden(), i))
                return true;
        return false;
    }
    return std::ranges::any_of(wall.GetComponentsInChildren<Shape>(),
                               [&](const Ref<Shape>& shape) { return BoxMeets(*shape, eye, std::span(&point, 1)); });
}

void HeroSightline::CastShadows(const SceneObject& occluder, FadedModel& model, bool casts) {
    if (casts) {
        for (const Ref<BlobShadow>& shadow : std::exchange(model.shadowsOff, {}))
            if (!shadow->IsDestroyed())
                shadow->SetEnabled(true);
        return;
    }
    // Only those that cast now are switched off, and so back on: a model may bring shadows that are off for good.
    for (const Ref<BlobShadow>& shadow : occluder.GetComponentsInChildren<BlobShadow>())
        if (shadow->IsEnabled() && std::ranges::find(model.shadowsOff, shadow) == model.shadowsOff.end()) {
            shadow->SetEnabled(false);
            model.shadowsOff.push_back(shadow);
        }
}

bool HeroSightline::FadesAsCharacter(const SceneObject& model) {
    const auto* const owner = model.GetComponentInParent<IInteractable>();
    if (!owner)
        return false;
    switch (owner->ContentType()) {
    case WorldObjectContentType::Player:
    case WorldObjectContentType::EnemyEncounter:
    case WorldObjectContentType::QuestGiver:
    case WorldObjectContentType::Vendor: return true;
    default: return false;
    }
}

void HeroSightline::Fade(const Occluder& occluder, bool anew, float alpha) {
    SceneObject* const object = occluder.object.Get();
    const auto [entry, isNew] = faded.try_emplace(object);
    FadedModel& model = entry->second;
    if (!isNew && !anew && model.alpha == alpha)
        return;
    model.occluder = object;
    // What came to loom, or stepped out of the lower screen while it still hides the hero, changes its glass.
    if (model.alpha != alpha) {
        for (const auto& [shape, color] : model.shapes)
            if (!shape->IsDestroyed())
                shape->SetColor(color.WithAlpha(color.a * alpha));
        for (const auto& [glow, color] : model.glows)
            if (!glow->IsDestroyed())
                glow->SetColor(color.WithAlpha(color.a * alpha));
    }
    model.alpha = alpha;
    CastShadows(*object, model, alpha >= shadowlessAlpha);
    // Parts switched on while the model is faded, such as a loft under a lifted roof, fade with it once gathered.
    for (std::size_t i = occluder.begin; i < occluder.end; ++i) {
        const Candidate& candidate = candidates[i];
        if (!candidate.shape->IsDestroyed() && std::ranges::find(model.shapes, candidate.shape, [](const auto& faded) {
                                                   return faded.first;
                                               }) == model.shapes.end()) {
            const Color color = candidate.shape->GetColor();
            model.shapes.emplace_back(candidate.shape, color);
            candidate.shape->SetColor(color.WithAlpha(color.a * alpha));
        }
    }
    if (!isNew && !anew)
        return;
    // Its shadows are switched off with it, and its shapes are among the candidates.
    const auto fadesWithIt = [](const Renderer& renderer) {
        return (dynamic_cast<const SpriteRenderer*>(&renderer) && !dynamic_cast<const BlobShadow*>(&renderer)) ||
               dynamic_cast<const ParticleSystem*>(&renderer);
    };
    for (const Ref<Renderer>& glow : object->GetComponentsInChildren<Renderer>())
        if (fadesWithIt(*glow) &&
            std::ranges::find(model.glows, glow, [](const auto& faded) { return faded.first; }) == model.glows.end()) {
            const Color color = glow->GetColor();
            model.glows.emplace_back(glow, color);
            glow->SetColor(color.WithAlpha(color.a * alpha));
        }
}

} // namespace tolvaris
