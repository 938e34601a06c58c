#include "game/world/camera/SightlineCandidates.h"

#include "engine/render/RenderGroup.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Scatter.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeRoster.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace tolvaris {
namespace {

/// How many shapes ahead of the one looked at are loaded from memory.
constexpr std::size_t shapeLookAhead = 16;

/// Room for the joints of a model to carry its shapes farther from its origin than they were when gathered.
constexpr float reachGrowth = 1.5f;
constexpr float reachMargin = 1;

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

/// The object and everything below it.
void AddTree(const SceneObject& root, std::unordered_set<const SceneObject*>& objects) {
    objects.insert(&root);
    for (const Ref<SceneObject>& child : root.Children())
        AddTree(*child, objects);
}

} // namespace

static_assert(sizeof(SightlineCandidates::Probe) == 16);

Model* SightlineCandidates::ModelAbove(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent())
        if (Model* const model = ModelOn(*at))
            return model;
    return nullptr;
}

void SightlineCandidates::Gather(SceneManager& scenes, const SceneObject& hero, const SceneObject& camera,
                                 const Settings& settings) {
    candidates.clear();
    occluders.clear();
    probes.clear();
    probeOccluders.clear();
    // The same shapes mostly stand again where they stood in the roster: the references held to them move over, so
    // that taking them and letting the last ones go does not write to each shape of the crowd again.
    std::vector<Ref<Shape>> before = std::exchange(held, {});
    const std::vector<std::uint32_t> beforeAt = std::exchange(heldAt, {});
    held.reserve(before.size());
    heldAt.reserve(before.size());
    std::size_t nextBefore = 0;
    const auto hold = [&](Shape* shape, std::size_t at) {
        while (nextBefore < before.size() && beforeAt[nextBefore] < at)
            ++nextBefore;
        if (nextBefore < before.size() && beforeAt[nextBefore] == at && before[nextBefore].Get() == shape)
            held.push_back(std::move(before[nextBefore++]));
        else
            held.emplace_back(shape);
        heldAt.push_back(static_cast<std::uint32_t>(at));
    };
    std::unordered_map<SceneObject*, std::size_t> occluderIndices;
    occluderOfCandidate.clear();
    const Vec3 centre = hero.Position();
    // The hero's and the camera's own objects never fade. Listing them once spares each shape of the crowd two walks
    // up its chain of parents.
    std::unordered_set<const SceneObject*> own;
    AddTree(hero, own);
    AddTree(camera, own);
    // The roster holds every shape, also those switched off or not yet placed: only those that are drawn count.
    const ShapeRoster& roster = scenes.System<ShapeRoster>();
    this->roster = &roster;
    removalsAtGathering = roster.shapes.Removals();
    const GroupCulling& culling = scenes.System<RenderSystem>().Culling();
    cullingReuses = culling.Reuses();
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
        if (!bounds || bounds->radius <= 0 || 2 * bounds->radius > settings.largest ||
            glm::distance(bounds->center, centre) > settings.reach + bounds->radius || own.contains(&object))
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
        hold(shape, i);
        candidates.push_back({shape, &object});
        occluderOfCandidate.push_back(static_cast<std::uint32_t>(lastIndex));
    }
    // Each occluder's shapes together, in the order they were found.
    std::size_t begin = 0;
    for (Occluder& occluder : occluders) {
        occluder.begin = occluder.end = begin;
        begin += occluder.count;
    }
    grouped.resize(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        grouped[occluders[occluderOfCandidate[i]].end++] = candidates[i];
    std::swap(candidates, grouped);
    // By entry, then occluder, each pair in one number.
    std::vector<std::uint64_t> byEntry(occluders.size());
    for (std::size_t i = 0; i < occluders.size(); ++i)
        byEntry[i] = std::uint64_t{occluders[i].watch.entry} << 32 | i;
    std::ranges::sort(byEntry);
    probes.reserve(occluders.size());
    probeOccluders.reserve(occluders.size());
    for (const std::uint64_t pair : byEntry) {
        const auto occluder = static_cast<std::uint32_t>(pair);
        probeOccluders.push_back(occluder);
        probes.push_back({.entry = occluders[occluder].watch.entry,
                          .reach = occluders[occluder].reach * reachGrowth + reachMargin,
                          .sequence = occluders[occluder].watch.sequence});
    }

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
            if (2 * bounds.radius >= settings.smallest && 2 * bounds.radius <= settings.largest &&
                glm::distance(bounds.center, centre) <= settings.reach + bounds.radius)
                strewn.push_back({scatter, i, bounds.center, bounds.radius});
        }
        if (strewn.size() > before)
            scatters.push_back(scatter);
    }
}

void SightlineCandidates::Clear() {
    candidates.clear();
    roster = nullptr;
    held.clear();
    heldAt.clear();
    occluders.clear();
    probes.clear();
    probeOccluders.clear();
    for (const Ref<Scatter>& scatter : std::exchange(scatters, {}))
        scatter->SetSeeThrough({}, 1);
    strewn.clear();
}

} // namespace tolvaris
