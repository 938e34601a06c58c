#include "game/world/camera/HeroSightline.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/RenderLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Scatter.h"
#include "engine/render/Shape.h"
#include "engine/scene/SceneManager.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/camera/SightLines.h"
#include "game/world/heroes/HeroMovementView.h"
#include "game/world/heroes/HeroSight.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace tolvaris {
namespace {

/// How many occluders ahead of the one looked at are loaded from memory.
constexpr std::size_t occluderLookAhead = 8;

/// A mesh of the hero lower than this, in metres, lies flat on the ground.
constexpr float flatFigure = 0.05f;

/// A sphere around every one of the points, or around nothing where there are none.
BoundingSphere AroundAll(std::span<const Vec3> points) {
    if (points.empty())
        return {};
    Vec3 low = points.front(), high = low;
    for (const Vec3& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    BoundingSphere sphere{.center = (low + high) * 0.5f, .radius = 0};
    for (const Vec3& point : points)
        sphere.radius = std::max(sphere.radius, glm::distance(sphere.center, point));
    return sphere;
}

/// The corners of the boxes around the hero's meshes, eight a box: his figure as drawn, the tip of his blade and his
/// boots too. The box of each mesh is found once, not from its vertices in every frame.
std::vector<Vec3> FigureCorners(const SceneObject& hero, MeshBoxes& boxes) {
    std::vector<Vec3> corners;
    for (const Ref<MeshRenderer>& renderer : hero.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->GetMesh() || !renderer->Object().IsActiveInHierarchy())
            continue;
        const MeshBoxes::Box* const box = boxes.BoxOf(*renderer);
        if (!box)
            continue;
        const Mat4 toWorld = renderer->MeshToWorld();
        const std::size_t first = corners.size();
        float bottom = std::numeric_limits<float>::infinity(), top = -bottom;
        for (int corner = 0; corner < 8; ++corner) {
            corners.emplace_back(toWorld * Vec4(box->Corner(corner), 1));
            bottom = std::min(bottom, corners.back().y);
            top = std::max(top, corners.back().y);
        }
        // What lies flat on the ground around him, such as a ring, is not his figure.
        if (top - bottom < flatFigure)
            corners.resize(first);
    }
    return corners;
}

} // namespace

void HeroSightline::OnLateUpdate() {
    SceneObject* const hero = cameraRig->FollowTransform();
    if (!hero || !hero->IsActiveInHierarchy()) {
        OnDisabled();
        return;
    }
    const bool gathers = (untilGather -= UnscaledDeltaTime()) <= 0;
    // Heroes far out of sight leave their models where they were. Those that this camera may see now, and at a
    // gathering those within its reach, are put where they walked before anything of theirs is read here.
    if (gathers && !heroMovement.Lock())
        heroMovement = Scenes().Find<HeroMovementView>();
    if (const Ref<HeroMovementView> heroes = heroMovement.Lock())
        heroes->LetGoFor(&cameraRig->TargetCamera(), hero->Position(),
                         gathers ? reach + HeroSight::reach + HeroSight::lift : 0);
    if (gathers) {
        untilGather = gatherInterval;
        candidates.Gather(Scenes(), *hero, cameraRig->Object(), {reach, largest, smallest});
    }

    // The camera is placed in its own late update, which may come after this one: a frame late is not seen.
    const Camera& camera = cameraRig->TargetCamera();
    const SceneObject& cameraObject = camera.Object();
    const Vec3 eye = cameraObject.Position();
    const Vec3 feet = hero->Position();
    const SightLines sight(eye, feet);
    // What looms is looked for again whenever the camera or the hero moved, and otherwise every `loomInterval`: what
    // walks into the lower middle of the screen before a still camera turns to glass a moment later, which is not
    // seen, and a crowd costs about what it did without the near lines.
    const Quat cameraRotation = cameraObject.Rotation();
    const bool looks = gathers || (untilLoom -= UnscaledDeltaTime()) <= 0 || eye != loomEye ||
                       cameraRotation != loomRotation || feet != loomFeet;
    const std::vector<SightlineCandidates::Occluder>& occluders = candidates.Occluders();
    const std::vector<SightlineCandidates::StrewnCandidate>& strewn = candidates.Strewn();
    if (looks) {
        untilLoom = loomInterval;
        loomEye = eye;
        loomRotation = cameraRotation;
        loomFeet = feet;
        std::swap(nearSight, nearBefore);
        nearSight.Place(camera, eye, feet, {nearShare, tallShare, tallHeight, tallRadius, tallTop});
        looming.clear();
        beforeTheLens.clear();
        glass.Forget();
        strewnLooming.assign(strewn.size(), false);
    }
    // Each model in the way, with where it lies among the occluders and whether it is not drawn at all.
    struct Way {
        std::size_t index = 0;
        bool vanishes = false;
    };
    std::unordered_map<const SceneObject*, Way> inTheWay;
    // Those of them that hide the hero: glass over him tells what he stands behind, unless it reaches the lens.
    std::unordered_set<std::size_t> hiding;
    if (!looks)
        for (const std::size_t index : looming)
            if (!occluders[index].object->IsDestroyed())
                inTheWay.emplace(occluders[index].object.Get(), Way{index});
    // Most of a crowd stands well away from the lines of sight and the near lines: placing its shapes would take most
    // of the frame. What lies within its reach of neither rules out each of its shapes with the same test. Where the
    // models stand is read from the culling, once it has followed what moved since the last draw: the draw then walks
    // only what moves after this.
    GroupCulling& culling = Scenes().System<RenderSystem>().Culling();
    culling.TakeMovers();
    // Found only when someone stands close, for it takes each of his meshes: a sphere around all of his figure, and
    // one around each box of it, so that the boxes that no line to them passes near someone need no look.
    std::optional<std::vector<Vec3>> heroCorners;
    std::vector<BoundingSphere> heroBoxes;
    BoundingSphere heroSphere;
    bool someoneClose = false;
    // Each occluder's origin is told by the culling and read from the probes alone, which lie in a few lines: only
    // those that may stand in the way, and those whose whereabouts the culling cannot tell, are read any further.
    const std::vector<SightlineCandidates::Probe>& probes = candidates.Probes();
    mayStandInTheWay.clear();
    untold.clear();
    const auto probe = [&](std::size_t at, const SightlineCandidates::Probe& each, const BoundingSphere& pose) {
        const auto [origin, scale] = pose;
        const float reach = each.reach * scale;
        const bool mayHide = scale <= 0 || sight.MayCross(origin, reach);
        const bool mayLoom = looks && (scale <= 0 || nearSight.MayMeet(origin, reach, true));
        if (mayHide || mayLoom)
            mayStandInTheWay.push_back({candidates.OccluderOf(at), mayHide, mayLoom});
    };
    // What each probe told holds while nothing that it read has changed: the lines to the hero and the near lines, to
    // the bit, the probes, which a gathering makes anew, and the entries that they name. Of a still crowd, only the
    // occluders that the culling moved since are probed again.
    const auto sameBits = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; };
    const bool keeps = keepsProbes && !gathers && told.size() == probes.size() && sameBits(eye, toldEye) &&
                       sameBits(feet, toldFeet) && culling.Reuses() == toldReuses &&
                       (!looks || (toldMeets && nearSight.SameAs(nearBefore)));
    const std::uint32_t since = std::exchange(toldMark, culling.Mark());
    if (!keeps) {
        told.assign(probes.size(), 0);
        toldMeets = looks;
        toldEye = eye;
        toldFeet = feet;
        toldReuses = culling.Reuses();
    }
    const auto tell = [&](const SightlineCandidates::Probe& each, const Vec4* known) -> std::uint8_t {
        if (!known)
            return untoldWhere;
        const Vec3 origin(*known);
        const float scale = known->w;
        const float reach = each.reach * scale;
        return static_cast<std::uint8_t>(
            (scale <= 0 || sight.MayCross(origin, reach) ? mayCross : 0) |
            (toldMeets && (scale <= 0 || nearSight.MayMeet(origin, reach, true)) ? mayMeet : 0));
    };
    // Until the culling uses an entry again, each probe's entry is its occluder's model's still, or tells nothing.
    const auto probeAll = [&](auto&& whereabouts) {
        for (std::size_t i = 0; i < probes.size(); ++i) {
            if (!keeps || culling.ChangedSince(probes[i].Watch(), since))
                told[i] = tell(probes[i], whereabouts(probes[i].Watch()));
            const std::uint8_t answer = told[i];
            if (answer & untoldWhere)
                untold.push_back(i);
            else if ((answer & mayCross) || (looks && (answer & mayMeet)))
                mayStandInTheWay.push_back(
                    {candidates.OccluderOf(i), (answer & mayCross) != 0, looks && (answer & mayMeet) != 0});
        }
    };
    if (culling.Reuses() == candidates.CullingReuses())
        probeAll([&](const GroupCulling::Watch& watch) { return culling.WhereaboutsUnreused(watch); });
    else
        probeAll([&](const GroupCulling::Watch& watch) { return culling.Whereabouts(watch); });
    // The crowd's objects lie all over memory: those a few ahead are loaded while this one is looked at.
    for (std::size_t i = 0; i < untold.size(); ++i) {
        if (i + occluderLookAhead < untold.size())
            occluders[candidates.OccluderOf(untold[i + occluderLookAhead])].object->PrefetchPose();
        const SceneObject& object = *occluders[candidates.OccluderOf(untold[i])].object;
        if (!object.IsDestroyed())
            probe(untold[i], probes[untold[i]], BoundingSphere{{}, 1}.Transformed(object.WorldMatrix()));
    }
    // In the order of the occluders, as if each were looked at in turn.
    std::ranges::sort(mayStandInTheWay, {}, &MayStandInTheWay::index);
    // A character near the lines has dozens of shapes, most of which no line passes near: until a shape is destroyed,
    // none of the candidates is, and each is read only for its bounds and its object's pose, with no look at the rest
    // of the shape.
    const bool anyShapeWent = candidates.AnyShapeWent();
    const auto isDrawn = [&](const SightlineCandidates::Candidate& candidate) {
        return (!anyShapeWent || !candidate.shape->IsDestroyed()) && candidate.object->IsActiveInHierarchy();
    };
    // The shapes' bounds of the occluder two ahead, then the objects of those one ahead, are loaded while this one's
    // are read.
    const auto loadAhead = [&](std::size_t at) {
        if (at + 2 < mayStandInTheWay.size())
            for (const SightlineCandidates::Candidate& candidate :
                 candidates.Of(occluders[mayStandInTheWay[at + 2].index]))
                candidate.shape->PrefetchBounds();
        if (at + 1 < mayStandInTheWay.size())
            for (const SightlineCandidates::Candidate& candidate :
                 candidates.Of(occluders[mayStandInTheWay[at + 1].index]))
                candidate.object->PrefetchPose();
    };
    if (!mayStandInTheWay.empty())
        for (const SightlineCandidates::Candidate& candidate : candidates.Of(occluders[mayStandInTheWay[0].index]))
            candidate.object->PrefetchPose();
    for (std::size_t at = 0; at < mayStandInTheWay.size(); ++at) {
        loadAhead(at);
        const auto [index, mayHide, mayLoom] = mayStandInTheWay[at];
        const SightlineCandidates::Occluder& occluder = occluders[index];
        if (occluder.object->IsDestroyed())
            continue;
        bool hides = false, looms = false;
        for (const SightlineCandidates::Candidate& candidate : candidates.Of(occluder)) {
            if ((!mayHide || hides) && (!mayLoom || looms))
                break;
            if (!isDrawn(candidate))
                continue;
            const auto bounds = candidate.shape->WorldBoundsOn(*candidate.object);
            if (!bounds || bounds->radius <= 0)
                continue;
            // The sphere rules out most shapes cheaply; the box then tells a wall beside the line from one across it.
            hides = hides || (mayHide && sight.SphereHides(bounds->center, bounds->radius) &&
                              sight.FacesHide(boxes, *candidate.shape));
            const bool tall = mayLoom && nearSight.IsTall(boxes, *candidate.shape, *bounds);
            looms = looms || (mayLoom && nearSight.MayMeet(bounds->center, bounds->radius, tall) &&
                              nearSight.Meets(boxes, *candidate.shape, tall));
        }
        if (looms) {
            looming.push_back(index);
            for (const SightlineCandidates::Candidate& candidate : candidates.Of(occluder)) {
                const auto bounds =
                    isDrawn(candidate) ? candidate.shape->WorldBoundsOn(*candidate.object) : std::nullopt;
                if (bounds && bounds->radius > 0 && nearSight.BeforeTheLens(*bounds)) {
                    beforeTheLens.insert(index);
                    break;
                }
            }
        }
        if (hides)
            hiding.insert(index);
        if (hides || looms)
            inTheWay.emplace(occluder.object.Get(), Way{index});
        // Someone who stands close before the hero may hide no more than the edge of his figure, such as a boot or
        // the tip of his blade, between the lines: where the two overlap, the hero shows through him all the same.
        else if (mayHide && !someoneClose && GlassCover::FadesAsCharacter(*occluder.object)) {
            if (!heroCorners) {
                heroCorners = FigureCorners(*hero, boxes);
                heroSphere = AroundAll(*heroCorners);
                for (std::size_t first = 0; first < heroCorners->size(); first += 8)
                    heroBoxes.push_back(AroundAll(std::span(*heroCorners).subspan(first, 8)));
            }
            someoneClose = std::ranges::any_of(candidates.Of(occluder), [&](const auto& candidate) {
                return isDrawn(candidate) && boxes.Meets(*candidate.shape, eye, *heroCorners, 8, heroBoxes, heroSphere);
            });
        }
    }
    // Someone who stands before the hero and is drawn stays whole: the hero shows through him as a silhouette. What
    // looms is not drawn at all, unless it hides the hero too and keeps clear of the lens.
    bool someoneBefore = someoneClose;
    for (auto entry = inTheWay.begin(); entry != inTheWay.end();) {
        Way& way = entry->second;
        way.vanishes = std::ranges::find(looming, way.index) != looming.end() &&
                       (!hiding.contains(way.index) || beforeTheLens.contains(way.index));
        if (!way.vanishes && GlassCover::FadesAsCharacter(*entry->first)) {
            someoneBefore = true;
            entry = inTheWay.erase(entry);
            continue;
        }
        ++entry;
    }
    fades.UnfadeAllBut([&](const SceneObject* occluder) { return inTheWay.contains(occluder); });
    const GlassCover::Settings glassSettings{fadedAlpha, fadedLargeAlpha, largeReach,
                                             wideCover,  widestCover,     faintestAlpha};
    for (const auto& [occluder, way] : inTheWay)
        fades.Fade(occluders[way.index], candidates.Of(occluders[way.index]), gathers,
                   way.vanishes ? 0 : glass.AlphaOf(candidates, way.index, camera, boxes, feet, glassSettings),
                   shadowlessAlpha);

    // A strewn copy that looms is left out as a model that looms is. Its sphere only rules it out: the sphere around
    // a pine holds much air beside its narrow top, so its faces tell whether it is in the way.
    std::vector<std::size_t> copies, hidden;
    bool anyStrewnFaded = false;
    for (std::size_t i = 0; i < strewn.size(); ++i) {
        const SightlineCandidates::StrewnCandidate& candidate = strewn[i];
        if (looks) {
            const bool tall = nearSight.IsTall({candidate.centre, candidate.radius});
            strewnLooming[i] = nearSight.MayMeet(candidate.centre, candidate.radius, tall) &&
                               nearSight.MeetsCopy(*candidate.scatter, candidate.copy, tall);
        }
        const bool hidesHero =
            sight.MayCross(candidate.centre, candidate.radius) && sight.CopyHides(*candidate.scatter, candidate.copy);
        if (strewnLooming[i] && (!hidesHero || nearSight.BeforeTheLens({candidate.centre, candidate.radius})))
            hidden.push_back(candidate.copy);
        else if (strewnLooming[i] || hidesHero)
            copies.push_back(candidate.copy);
        anyStrewnFaded = anyStrewnFaded || !copies.empty() || !hidden.empty();
        if (i + 1 == strewn.size() || strewn[i + 1].scatter != candidate.scatter)
            candidate.scatter->SetSeeThrough(std::exchange(copies, {}), fadedAlpha, std::exchange(hidden, {}));
    }
    // The hero's meshes change with what he wears, so they are looked for again when the shapes around are. Drawn
    // again, they also keep his silhouette off what of him is seen.
    ShowHeroThrough(hero, anyStrewnFaded || !fades.Empty() || someoneBefore, gathers, someoneBefore);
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
        // Around what of him shows, never over it: each of his parts grown all round would draw the edges where one
        // lies over another, such as a lock of hair over the next.
        rimThrough->rim = true;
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
    fades.UnfadeAll();
    candidates.Clear();
    looming.clear();
    beforeTheLens.clear();
    glass.Forget();
    strewnLooming.clear();
    told.clear();
    untilGather = 0;
}

bool HeroSightline::Hides(const SceneObject& wall, Vec3 eye, Vec3 point) {
    if (const Model* const model = SightlineCandidates::ModelAbove(wall); model && fades.IsFaded(model->Object()))
        return false;
    // The copies that a scatter strews are only pictures, with no shapes of their own: one hides where the line meets
    // its solid middle, unless it is drawn as glass or not at all.
    if (const auto* const scatter = wall.GetComponent<Scatter>()) {
        const auto& copies = scatter->Copies();
        for (std::size_t i = 0; i < copies.size(); ++i)
            if (DistanceToSegment(copies[i].bounds.center, eye, point) <
                    copies[i].bounds.radius * SightLines::solidShare &&
                !std::ranges::binary_search(scatter->SeeThrough(), i) &&
                !std::ranges::binary_search(scatter->Hidden(), i))
                return true;
        return false;
    }
    return std::ranges::any_of(wall.GetComponentsInChildren<Shape>(),
                               [&](const Ref<Shape>& shape) { return boxes.Meets(*shape, eye, std::span(&point, 1)); });
}

} // namespace tolvaris
