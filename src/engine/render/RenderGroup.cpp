#include "engine/render/RenderGroup.h"

#include "core/Scheduler.h"
#include "engine/render/Noise.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

#include <unordered_map>

namespace tolvaris {

void RenderGroup::OnLoaded() {
    RegroupRenderers();
}

void RenderGroup::OnDestroyed() {
    RegroupRenderers();
}

void RenderGroup::RegroupRenderers() {
    if (!Object().IsActiveInHierarchy())
        return;
    for (const Ref<Renderer>& renderer : Object().GetComponentsInChildren<Renderer>())
        if (renderer->list)
            renderer->Join();
}

void RenderGroup::OnEnabled() {
    Scenes().System<RenderSystem>().groups.push_back(this);
}

void RenderGroup::OnDisabled() {
    std::erase(Scenes().System<RenderSystem>().groups, this);
}

void Model::Measure(const Vec3& origin, float scale) {
    reach = 0;
    for (const Renderer* member : members.Items())
        if (const auto bounds = member->WorldBounds(); bounds && bounds->radius > 0)
            reach = std::max(reach, (glm::distance(bounds->center, origin) + bounds->radius) / scale);
    // Models that were made together must not all measure in the same frame.
    const float stagger = HashNoise(SaturateCast<int>(origin.x * 16), SaturateCast<int>(origin.z * 16), 0);
    framesUntilMeasuring = 40 + static_cast<int>(stagger * 40);
}

bool Model::IsOutOfSight() const {
    return seenInFrame != testedInFrame && testedInFrame + 1 == clock->FrameCount();
}

void Model::OnLoaded() {
    RenderGroup::OnLoaded();
    Object().SetWatchesRegion(true);
}

void Model::OnDestroyed() {
    Object().SetWatchesRegion(false);
    RenderGroup::OnDestroyed();
}

void Model::Submit(RenderQueue& queue) {
    if (!clock)
        clock = &Clock();
    testedInFrame = clock->FrameCount();
    const Mat4& rootMatrix = Object().WorldMatrix();
    const auto [origin, scale] = BoundingSphere{{}, 1}.Transformed(rootMatrix);
    if (!(scale > 0))
        return;
    if (framesUntilMeasuring < 0)
        Measure(origin, scale);
    constexpr float roomToMove = 1.3f;
    if (!queue.View().SeesSphere(origin, reach * scale * roomToMove))
        return;
    seenInFrame = testedInFrame;
    --framesUntilMeasuring;
    if (std::exchange(partsAreStale, false)) {
        GatherParts();
        Object().TakeRegionChanged();
        AnchorParts();
    } else if (Object().TakeRegionChanged()) {
        AnchorParts();
    }

    // The anchors lie all over memory: waiting for each in turn would take most of the time.
    constexpr std::size_t lookAhead = 4;
    for (std::size_t i = 0; i < std::min(lookAhead, anchors.size()); ++i)
        anchors[i]->PrefetchPose();
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        if (i + lookAhead < anchors.size())
            anchors[i + lookAhead]->PrefetchPose();
        anchors[i]->WorldMatrix();
    }
    for (const Part& part : parts) {
        if (!queue.View().SeesLayer(part.layer))
            continue;
        if (part.renderer)
            part.renderer->Submit(queue);
        else if (const Mat4& anchorMatrix = anchors[part.anchor]->WorldMatrix(); part.isAnchor)
            part.draw.SubmitAt(queue, anchorMatrix);
        else
            part.draw.SubmitAt(queue, anchorMatrix * part.fromAnchor);
    }
}

void Model::GatherParts() {
    parts.clear();
    for (Renderer* member : members.Items())
        if (Part& part = parts.emplace_back(); !member->DescribeMesh(part.draw))
            part = {.renderer = member, .draw = {.object = &member->Object()}};
}

void Model::AnchorParts() {
    anchors.clear();
    std::unordered_map<const SceneObject*, std::uint32_t> anchorIndices;
    for (Part& part : parts) {
        part.layer = part.draw.object->Layer();
        if (part.renderer)
            continue;
        // Up from the part to the first object that has moved, or to the model itself. A part whose object has
        // left the model's region, as its renderer is yet to hear, is its own anchor.
        auto* const partObject = const_cast<SceneObject*>(part.draw.object);
        SceneObject* anchor = partObject;
        Mat4 fromAnchor(1);
        while (anchor != &Object() && !anchor->HasMovedSinceRelied()) {
            if (!anchor->Parent()) {
                anchor = partObject;
                break;
            }
            fromAnchor = anchor->LocalMatrix() * fromAnchor;
            anchor = anchor->Parent();
        }
        part.isAnchor = anchor == partObject;
        part.fromAnchor = part.isAnchor ? Mat4(1) : fromAnchor;
        for (SceneObject* rigid = partObject; rigid != anchor; rigid = rigid->Parent())
            rigid->RelyOnRigidPose();
        const auto [entry, isNew] = anchorIndices.try_emplace(anchor, static_cast<std::uint32_t>(anchors.size()));
        if (isNew)
            anchors.push_back(anchor);
        part.anchor = entry->second;
    }
}

} // namespace tolvaris
