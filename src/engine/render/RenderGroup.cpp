#include "engine/render/RenderGroup.h"

#include "core/Scheduler.h"
#include "engine/render/GroupCulling.h"
#include "engine/render/Noise.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace tolvaris {
namespace {

static_assert(LayerMask::layerCount <= 32, "a part's step keeps its layer in five bits");

/// How much farther than it reached when measured a model's parts may move before it measures again.
constexpr float roomToMove = 1.3f;

/// Turns a mirrored instance back around its x axis.
[[gnu::always_inline]] inline void Unmirror(DrawInstance& instance) {
    auto& rows = instance.rows;
    if (glm::determinant(glm::mat3(rows[0][0], rows[1][0], rows[2][0], rows[0][1], rows[1][1], rows[2][1], rows[0][2],
                                   rows[1][2], rows[2][2])) < 0)
        for (auto& row : rows)
            row[0] = -row[0];
}

} // namespace

void RenderGroup::OnLoaded() {
    RegroupRenderers();
}

void RenderGroup::OnDestroyed() {
    // Every member goes to the group above, or to none: also one whose object was carried out from below this one.
    for (Renderer* const member : std::vector(members.Items()))
        if (!member->Object().IsDestroyed())
            member->Join();
}

void RenderGroup::RegroupRenderers() {
    if (!Object().IsActiveInHierarchy())
        return;
    for (const Ref<Renderer>& renderer : Object().GetComponentsInChildren<Renderer>())
        if (renderer->list)
            renderer->Join();
}

const void* RenderGroup::Kind() {
    static const char kind = 0;
    return &kind;
}

void RenderGroup::OnEnabled() {
    culling = &Scenes().System<RenderSystem>().culling;
    // Only a model tells where it is, and so only its moves matter.
    culling->Add(*this, dynamic_cast<Model*>(this) ? &Object() : nullptr);
}

void RenderGroup::OnDisabled() {
    if (culling)
        culling->Remove(*this);
    culling = nullptr;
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
    if (!clock)
        return false;
    // A pass that found the model out of sight without submitting it looked at it all the same.
    const std::int64_t tested = culling ? culling->TestedFrame(cullAddedAfter, testedInFrame) : testedInFrame;
    return seenInFrame != tested && tested + 1 == clock->FrameCount();
}

void Model::OnMemberChanged() {
    framesUntilMeasuring = -1;
    partsAreStale = true;
    if (culling)
        culling->Require(*this);
}

void Model::AddSleeper(ModelSleeper& sleeper, bool followsJoints) {
    if (followsJoints) {
        sleepers.push_back(&sleeper);
        hasSleepers = true;
        return;
    }
    sleepers.insert(sleepers.begin() + static_cast<std::ptrdiff_t>(firstFollower), &sleeper);
    ++firstFollower;
    hasSleepers = true;
}

void Model::RemoveSleeper(ModelSleeper& sleeper) {
    const auto found = std::ranges::find(sleepers, &sleeper);
    if (found == sleepers.end())
        return;
    if (static_cast<std::size_t>(found - sleepers.begin()) < firstFollower)
        --firstFollower;
    sleepers.erase(found);
    hasSleepers = !sleepers.empty();
}

void Model::WakeSleepers() {
    // Each wakes once; one that rests again at once joins the next round.
    const std::vector<ModelSleeper*> waking = std::exchange(sleepers, {});
    firstFollower = 0;
    hasSleepers = false;
    for (ModelSleeper* const sleeper : waking)
        sleeper->Wake();
}

void Model::OnLoaded() {
    RenderGroup::OnLoaded();
    Object().SetWatchesRegion(true);
}

void Model::OnDisabled() {
    WakeSleepers();
    RenderGroup::OnDisabled();
}

void Model::OnDestroyed() {
    WakeSleepers();
    Object().SetWatchesRegion(false);
    RenderGroup::OnDestroyed();
}

void Model::Submit(RenderQueue& queue) {
    if (!clock)
        clock = &Clock();
    testedInFrame = clock->FrameCount();
    // Also out of sight, for parts carried away from the model are handed on from here. The flag is only written when
    // set: a crowd's objects would otherwise each have a line to write back in every frame.
    if ((Object().HasRegionChanged() && Object().TakeRegionChanged()) || partsAreStale)
        PlaceParts();
    const auto [origin, scale] = Whereabouts();
    if (!Place(origin, scale))
        return;
    if (!queue.View().SeesSphere(origin, reach * scale * roomToMove))
        return;
    seenInFrame = testedInFrame;
    if (--framesUntilMeasuring < 0 && culling)
        culling->Require(*this);
    // Joints posed now may be ones that the parts were placed as rigid on.
    if (hasSleepers) {
        WakeSleepers();
        if (Object().HasRegionChanged() && Object().TakeRegionChanged())
            PlaceParts();
    }

    // The anchors lie all over memory: waiting for each in turn would take most of the time. Their matrices are made
    // up to date once each, a few ahead of the one read, and taken apart for the parts that hang from them. Nothing
    // moves an anchor until the parts are drawn.
    std::vector<RenderQueue::DrawnAnchor>& drawnAnchors = queue.DrawnAnchors();
    const std::span<const SceneObject*> anchors = Anchors();
    drawnAnchors.clear();
    // Near the end the last one is asked for again, which costs less than the branches that a model's count of
    // anchors would decide.
    constexpr std::size_t lookAhead = 4;
    const std::size_t lastAnchor = anchors.size() - 1;
    if (!anchors.empty())
        for (std::size_t i = 0; i < lookAhead; ++i)
            anchors[std::min(i, lastAnchor)]->PrefetchPose();
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        anchors[std::min(i + lookAhead, lastAnchor)]->PrefetchPose();
        const Mat4& matrix = anchors[i]->WorldMatrix();
        drawnAnchors.emplace_back(matrix);
    }
    // Read once: the instances written below might, for all the compiler knows, change the queue's list.
    const std::span<const RenderQueue::DrawnAnchor> drawn = drawnAnchors;
    const std::span<const PlainPart> parts = Parts();
    const std::span<RenderQueue::KeyHint> hints = Hints();
    // Read once: the instances written below might, for all the compiler knows, change the view.
    const std::uint32_t layerMask = queue.View().layerMask;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PlainPart& part = parts[i];
        const PartStep step = part.step;
        if (!(layerMask >> step.layer & 1u))
            continue;
        const RenderQueue::DrawnAnchor& anchor = drawn[step.anchor];
        if (step.rare) {
            SubmitSlowly(queue, i, *anchor.matrix, {});
            continue;
        }
        // Once for each of a crowd's drawn parts, where a call of its own would cost a good share of what it does.
        DrawInstance instance = anchor.terms.Make(part.look.rows, part.look.color);
        instance.flash = part.look.flash;
        instance.effects = part.look.effects;
        if (step.unmirrors)
            Unmirror(instance);
        if (!queue.AddToHinted(hints[i], instance))
            SubmitSlowly(queue, i, *anchor.matrix, instance);
    }
    if (hasSelfDrawn)
        for (Renderer* const part : selfDrawn)
            if (queue.View().SeesLayer(part->Object().Layer()))
                part->Submit(queue);
}

bool Model::Place(const Vec3& origin, float scale, GroupCulling* to) {
    if (!(scale > 0)) {
        if (to)
            to->Hide(*this);
        toldWhereItIs = false;
        return false;
    }
    if (framesUntilMeasuring < 0) {
        Measure(origin, scale);
        toldWhereItIs = false;
    }
    // Until it moves, or measures again, this is the sphere that every camera would test. Telling it again would
    // change nothing, and would read the culling's entry for the model.
    if (to && !std::exchange(toldWhereItIs, true))
        to->Place(*this, origin, reach * scale * roomToMove, scale);
    return true;
}

BoundingSphere Model::WhereaboutsOf(const SceneObject& object) {
    if (const std::uint32_t version = object.PoseVersion(); !whereaboutsKnown || whereaboutsVersion != version) {
        whereabouts = BoundingSphere{{}, 1}.Transformed(object.WorldMatrix());
        whereaboutsVersion = version;
        whereaboutsKnown = true;
        toldWhereItIs = false;
    }
    return whereabouts;
}

bool Model::FollowMoveOf(const SceneObject& object, GroupCulling& by) {
    // Parts that came or went, or a measurement that is due, are found only by submitting.
    if (partsAreStale || framesUntilMeasuring < 0 || object.HasRegionChanged())
        return false;
    const auto [origin, scale] = WhereaboutsOf(object);
    Place(origin, scale, &by);
    return true;
}

void Model::SubmitSlowly(RenderQueue& queue, std::size_t index, const Mat4& anchorMatrix, DrawInstance instance) {
    const PlainPart& part = Parts()[index];
    const PartSetup& setup = SharedSetups()[index];
    const PartStep step = part.step;
    if (step.rare) {
        Mat4 rows;
        std::memcpy(&rows, part.look.rows, sizeof(part.look.rows));
        rows[3] = setup.bottomRow;
        instance = MakeInstance(anchorMatrix, rows, part.look.color);
        instance.flash = part.look.flash;
        instance.effects = part.look.effects;
        if (step.unmirrors)
            Unmirror(instance);
    }
    const auto& rows = instance.rows;
    // Glass that shows one surface for the whole model sorts as one thing, at the model's place.
    const DrawOrder order{setup.sortingOrder,
                          setup.key.material->ghost ? Object().Position() : Vec3(rows[0][3], rows[1][3], rows[2][3])};
    queue.Add(setup.key, Hints()[index], instance, order);
    for (const MaterialPtr& extra : setup.extraMaterials)
        if (extra)
            queue.Add({setup.key.buffer, extra.get(), setup.key.overrides}, instance, order);
}

void Model::PlaceParts() {
    // Of the parts' own type, and so on whole lines as they must be.
    static thread_local std::vector<PlainPart> table;
    do {
        if (std::exchange(partsAreStale, false))
            GatherParts();
        // Zeroed, so that tables with the same parts are the same bytes.
        table.assign(partCount, PlainPart{});
    } while (!AnchorParts(table));
    if (!drawBlock) {
        partTable.reset();
        setupTable.reset();
        return;
    }
    PartTables& shared = Scenes().System<RenderSystem>().SharedParts();
    partTable = shared.Share(std::as_bytes(std::span(table)));
    Table() = partTable.get();
    setupTable = shared.Share(std::as_bytes(Setups()));
    SetupTable() = setupTable.get();
}

void Model::GatherParts() {
    static thread_local std::vector<PartSetup> setups;
    setups.clear();
    partSources.clear();
    selfDrawn.clear();
    for (Renderer* member : members.Items()) {
        MeshDraw draw;
        if (setups.size() == mostPlainParts || !member->DescribeMesh(draw)) {
            selfDrawn.push_back(member);
            continue;
        }
        if (!draw.key.buffer)
            continue;
        setups.push_back({.key = draw.key, .extraMaterials = draw.extraMaterials, .sortingOrder = draw.sortingOrder});
        partSources.push_back({.renderer = member,
                               .object = draw.object,
                               .scale = draw.scale,
                               .offset = draw.offset,
                               .color = draw.look.color,
                               .flash = draw.look.flash,
                               .effects = draw.look.effects,
                               .unmirrors = draw.unmirrors});
    }
    hasSelfDrawn = !selfDrawn.empty();
    anchorCount = 0;
    FreeBlock();
    partCount = static_cast<std::uint32_t>(setups.size());
    if (setups.empty())
        return;
    drawBlock = static_cast<std::byte*>(TakeArray(BlockSize(partCount), alignof(PlainPart)));
    // A new look needs new hints.
    new (drawBlock) const std::byte*(nullptr);
    new (drawBlock + sizeof(const std::byte*)) const std::byte*(nullptr);
    std::ranges::uninitialized_fill(Hints(), RenderQueue::KeyHint{});
    std::ranges::uninitialized_copy(setups, Setups());
}

bool Model::Holds(const SceneObject& object) const {
    for (const SceneObject* above = &object; above != &Object(); above = above->Parent())
        if (!above || above->WatchesRegion())
            return false;
    return true;
}

bool Model::AnchorParts(std::span<PlainPart> parts) {
    anchorCount = 0;
    if (!drawBlock)
        return true;
    auto* const anchorSlots = reinterpret_cast<const SceneObject**>(drawBlock + AnchorsOffset(partCount));
    const std::span<PartSetup> setups = Setups();
    std::unordered_map<const SceneObject*, std::uint32_t> anchorIndices;
    std::vector<Renderer*> strays;
    for (std::size_t i = 0; i < partCount; ++i) {
        PartSetup& setup = setups[i];
        const PartSource& source = partSources[i];
        auto* const partObject = const_cast<SceneObject*>(source.object);
        if (!Holds(*partObject)) {
            strays.push_back(source.renderer);
            continue;
        }
        // Up from the part to the first object that has moved, or to the model itself.
        SceneObject* anchor = partObject;
        Mat4 fromAnchor(1);
        while (anchor != &Object() && !anchor->HasMovedSinceRelied()) {
            fromAnchor = anchor->LocalMatrix() * fromAnchor;
            anchor = anchor->Parent();
        }
        for (SceneObject* rigid = partObject; rigid != anchor; rigid = rigid->Parent())
            rigid->RelyOnRigidPose();
        const Mat4 meshInObject{Vec4(source.scale.x, 0, 0, 0), Vec4(0, source.scale.y, 0, 0),
                                Vec4(0, 0, source.scale.z, 0), Vec4(source.offset, 1)};
        const Mat4 meshFromAnchorRows = glm::transpose(fromAnchor * meshInObject);
        PlainPart& part = parts[i];
        std::memcpy(part.look.rows, &meshFromAnchorRows, sizeof(part.look.rows));
        part.look.color = source.color;
        part.look.flash = source.flash;
        part.look.effects = source.effects;
        setup.bottomRow = meshFromAnchorRows[3];
        PartStep& step = part.step;
        step.layer = static_cast<std::uint32_t>(partObject->Layer());
        step.unmirrors = source.unmirrors;
        // Compared bit for bit: a zero of the other sign may give another instance.
        const Vec4 plainBottom(0, 0, 0, 1);
        step.rare = !setup.extraMaterials.empty() || std::memcmp(&setup.bottomRow, &plainBottom, sizeof(Vec4)) != 0;
        const auto [entry, isNew] = anchorIndices.try_emplace(anchor, anchorCount);
        if (isNew)
            // Never more than one to a part, which the block has room for.
            anchorSlots[anchorCount++] = anchor;
        step.anchor = entry->second;
    }
    for (Renderer* const stray : strays)
        Regroup(*stray);
    return strays.empty();
}

} // namespace tolvaris
