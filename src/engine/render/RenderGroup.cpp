#include "engine/render/RenderGroup.h"

#include "core/Scheduler.h"
#include "engine/render/Noise.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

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

void Model::Submit(RenderQueue& queue) {
    if (!clock)
        clock = &Clock();
    testedInFrame = clock->FrameCount();
    const auto [origin, scale] = BoundingSphere{{}, 1}.Transformed(Object().WorldMatrix());
    if (!(scale > 0))
        return;
    if (framesUntilMeasuring < 0)
        Measure(origin, scale);
    constexpr float roomToMove = 1.3f;
    if (!queue.View().SeesSphere(origin, reach * scale * roomToMove))
        return;
    seenInFrame = testedInFrame;
    --framesUntilMeasuring;
    if (std::exchange(partsAreStale, false))
        GatherParts();
    // The parts' objects lie all over memory: waiting for each in turn would take most of the time.
    constexpr std::size_t lookAhead = 4;
    for (std::size_t i = 0; i < std::min(lookAhead, parts.size()); ++i)
        parts[i].draw.object->PrefetchPose();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i + lookAhead < parts.size())
            parts[i + lookAhead].draw.object->PrefetchPose();
        const Part& part = parts[i];
        if (!queue.View().SeesLayer(part.draw.object->Layer()))
            continue;
        if (part.renderer)
            part.renderer->Submit(queue);
        else
            part.draw.Submit(queue);
    }
}

void Model::GatherParts() {
    parts.clear();
    for (Renderer* member : members.Items())
        if (Part& part = parts.emplace_back(); !member->DescribeMesh(part.draw))
            part = {.renderer = member, .draw = {.object = &member->Object()}};
}

} // namespace tolvaris
