#pragma once

#include "core/PooledArrays.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelSleeper.h"

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace tolvaris {

class GroupCulling;

/// Draws the meshes and sprites at and below its object, down to the next group. Disabling it hides them.
class RenderGroup : public Component {
public:
    RenderGroup() { SetKind(Kind()); }

    virtual void Submit(RenderQueue& queue) = 0;
    /// After a move of its object or of one above it: tells the culling where the group now is, as submitting it
    /// would, without submitting it. False when it cannot, and must be submitted in the next pass.
    virtual bool FollowMove() { return false; }
    /// See SceneObject::GetComponentOfKind.
    static const void* Kind();

    /// For a walk that submits many groups: starts loading the group's lines that a submission reads, some groups
    /// ahead; PrefetchBlock then starts on its block, a few groups ahead, once those lines have come.
    void PrefetchLines() const {
        const auto* const bytes = reinterpret_cast<const char*>(this);
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + 64);
        __builtin_prefetch(bytes + 128);
    }
    void PrefetchBlock() const {
        if (const std::byte* const start = drawBlock) {
            __builtin_prefetch(start);
            __builtin_prefetch(start + 64);
        }
    }

protected:
    /// A member came, went or looks different.
    virtual void OnMemberChanged() = 0;

    void OnLoaded() override;
    void OnDestroyed() override;
    /// Hands a member that no longer lies below the group to the one that it now belongs to.
    static void Regroup(Renderer& member) { member.Join(); }

    // Right after the component's own fields, on one cache line: what IsOutOfSight reads, which the animators and
    // skins of every model in sight ask for in each frame, so that they touch no other line of the model.
    /// Set while the group is enabled.
    GroupCulling* culling = nullptr;
    /// The frame of the culling's last pass when the group was added, which only the culling sets.
    std::int64_t cullAddedAfter = -1;
    /// A model's: set at its first submission, and the last frames in which it was submitted and seen.
    const Scheduler* clock = nullptr;
    std::int64_t testedInFrame = -1;
    std::int64_t seenInFrame = -1;
    /// What a model draws in each frame, in one block on whole lines from the pooled arrays, or null. The model, which
    /// knows its size, gives it back.
    std::byte* drawBlock = nullptr;
    RendererList members;
    // On the next line, with what a model reads to follow a move: the culling's walk reads nothing else of a model
    // that moved out of sight.
    /// Where the culling keeps the group, which only it sets.
    std::uint32_t cullEntry = ~0u;
    /// The culling holds the sphere that the group would tell it now; the culling clears it when it adds the group.
    bool toldWhereItIs = false;

private:
    friend class GroupCulling;
    friend class Renderer;

    void OnEnabled() override;
    void RegroupRenderers();

protected:
    void OnDisabled() override;
};

/// Lets one test cull all the parts of a model, which may move.
///
/// Most parts of a model are fixed to a joint, or to the model itself: a model keeps where each plain mesh lies
/// relative to the nearest object above it that moves, its anchor, and each frame reads only the anchors' matrices.
class Model final : public RenderGroup {
public:
    Model() = default;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    ~Model() override { FreeBlock(); }
    void Submit(RenderQueue& queue) override;
    /// A model that moved out of every view costs no submission: only its own matrix is read.
    bool FollowMove() override { return culling && FollowMoveOf(Object(), *culling); }
    /// The same, given its object and its culling, which the culling's walk holds already: then following reads one
    /// line of the model.
    bool FollowMoveOf(const SceneObject& object, GroupCulling& by);
    /// Whether the last frame was drawn and no camera saw the model, so that posing it would be wasted.
    bool IsOutOfSight() const;
    /// Has the sleeper woken once, as soon as a camera sees the model and before its parts are read, or when the
    /// model goes. Those that pose joints wake before those that follow them.
    void AddSleeper(ModelSleeper& sleeper, bool followsJoints);
    void RemoveSleeper(ModelSleeper& sleeper);
    /// Wakes what rests on the model now, for a frame in which it is not out of sight.
    void WakeSleepers();

private:
    /// What decides whether and how a plain part is drawn.
    struct PartStep {
        /// Into the block's anchors.
        std::uint32_t anchor : 25 = 0;
        /// Below LayerMask::layerCount.
        std::uint32_t layer : 5 = 0;
        /// Turned back around its x axis where its matrix mirrors it, so that its inside is not shown.
        std::uint32_t unmirrors : 1 = 0;
        /// Drawn the slower way, which reads the part's `PartSetup`: it has more materials, or its bottom row is not
        /// 0 0 0 1.
        std::uint32_t rare : 1 = 0;
    };
    /// Where a step can point to; a model's further meshes draw themselves.
    static constexpr std::size_t mostPlainParts = std::size_t{1} << 25;
    /// What drawing a plain mesh reads in each frame, on one cache line: in place of an instance's rows, the top three
    /// rows of where the mesh lies in its anchor's space, with its scale and offset within its object, whose bottom
    /// row is 0 0 0 1; the instance's colours; and the step.
    struct alignas(64) PlainPart {
        DrawInstance look{};
        PartStep step;
    };
    // Without padding, which would keep equal parts from being equal bytes.
    static_assert(sizeof(PlainPart) == 64 && sizeof(DrawInstance) + sizeof(PartStep) == 64);
    /// What the first part of a key in each pass, transparent and rare parts read, on one line: a tenth of a crowd's
    /// parts come this way in each frame. Models made alike read them from a table that they share too.
    struct alignas(64) PartSetup {
        DrawKey key;
        std::span<const MaterialPtr> extraMaterials;
        /// Of where the mesh lies in its anchor's space.
        Vec4 bottomRow{0, 0, 0, 1};
        int sortingOrder = 0;
        /// In place of padding, which would keep equal setups from being equal bytes.
        std::int32_t unused = 0;
    };
    static_assert(sizeof(PartSetup) == 64 && std::is_trivially_destructible_v<PartSetup>);
    static_assert(sizeof(DrawKey) + sizeof(std::span<const MaterialPtr>) + sizeof(Vec4) + 2 * sizeof(int) == 64);
    /// What only finding the anchors reads, after a change to the members or the region.
    struct PartSource {
        Renderer* renderer = nullptr;
        const SceneObject* object = nullptr;
        Vec3 scale{1};
        Vec3 offset{0};
        Color32 color;
        Color32 flash;
        Color32 effects;
        bool unmirrors = false;
    };

    void OnLoaded() override;
    void OnDestroyed() override;
    /// Not drawn, the model is not out of sight either.
    void OnDisabled() override;
    void OnMemberChanged() override;
    void Measure(const Vec3& origin, float scale);
    void FreeBlock() { GiveArray(std::exchange(drawBlock, nullptr), BlockSize(partCount), alignof(PlainPart)); }
    /// Tells the culling the sphere around the parts, for the object's present matrix. False when the model is
    /// scaled to nothing, and so drawn nowhere.
    bool Place(const Vec3& origin, float scale) { return Place(origin, scale, culling); }
    bool Place(const Vec3& origin, float scale, GroupCulling* to);
    /// Where the object's unit sphere lies now, worked out once for each world pose of the object: a model that moved
    /// and is then submitted in the same frame reads it twice.
    BoundingSphere Whereabouts() { return WhereaboutsOf(Object()); }
    BoundingSphere WhereaboutsOf(const SceneObject& object);
    /// Reads the members and finds the parts' anchors.
    void PlaceParts();
    void GatherParts();
    /// Finds each plain part's anchor, and relies on the objects between the two to stay where they are. A part whose
    /// object has left the region (its renderer hears only of changes to its own object's parent) goes to its new
    /// group, which shows it from the next frame if it has drawn this one already: then this answers false, and the
    /// parts are stale. Writes the plain parts into `parts`, one for each, which come zeroed.
    bool AnchorParts(std::span<PlainPart> parts);
    /// Whether the object lies below the model's object, with no other model's object between, so that the model
    /// hears of every change in between.
    bool Holds(const SceneObject& object) const;
    /// The way of a rare part, or of a part that its key's batch does not take at once, given what the part's rows
    /// make of the anchor's matrix.
    void SubmitSlowly(RenderQueue& queue, std::size_t index, const Mat4& anchorMatrix, DrawInstance instance);

    /// The model's own block holds where its part and setup tables are, a key hint to each part, room for an anchor to
    /// each part, and from the next line the parts' setups as the model finds them. The plain parts and the setups are
    /// what a model made alike has too, and drawing reads them from tables that they share (see PartTables).
    static constexpr std::size_t tablesSize = 2 * sizeof(const std::byte*);
    static std::size_t AnchorsOffset(std::size_t parts) {
        return (tablesSize + parts * sizeof(RenderQueue::KeyHint) + 7) / 8 * 8;
    }
    static std::size_t SetupsOffset(std::size_t parts) {
        return (AnchorsOffset(parts) + parts * sizeof(const SceneObject*) + 63) / 64 * 64;
    }
    static std::size_t BlockSize(std::size_t parts) { return SetupsOffset(parts) + parts * sizeof(PartSetup); }
    /// Set once the parts are placed; there is none without a block.
    const std::byte*& Table() const { return *reinterpret_cast<const std::byte**>(drawBlock); }
    const std::byte*& SetupTable() const {
        return *reinterpret_cast<const std::byte**>(drawBlock + sizeof(const std::byte*));
    }
    /// Each of these is empty without a block: a model with no plain part has none, and nothing lies past nothing.
    std::span<RenderQueue::KeyHint> Hints() const {
        if (!drawBlock)
            return {};
        return {reinterpret_cast<RenderQueue::KeyHint*>(drawBlock + tablesSize), partCount};
    }
    std::span<const SceneObject*> Anchors() const {
        if (!drawBlock)
            return {};
        return {reinterpret_cast<const SceneObject**>(drawBlock + AnchorsOffset(partCount)), anchorCount};
    }
    std::span<PartSetup> Setups() const {
        if (!drawBlock)
            return {};
        return {reinterpret_cast<PartSetup*>(drawBlock + SetupsOffset(partCount)), partCount};
    }
    /// The same as Setups once the parts are placed, from the shared table.
    std::span<const PartSetup> SharedSetups() const {
        if (!drawBlock)
            return {};
        return {reinterpret_cast<const PartSetup*>(SetupTable()), partCount};
    }
    std::span<const PlainPart> Parts() const {
        if (!drawBlock)
            return {};
        return {reinterpret_cast<const PlainPart*>(Table()), partCount};
    }

    // After the group's fields, on the rest of the line that ends them: all else that submitting or following a move
    // reads of the model in the common frame, and all that following a move reads.
    /// `Whereabouts` for the object's `PoseVersion` in `whereaboutsVersion`, once `whereaboutsKnown`.
    BoundingSphere whereabouts;
    std::uint32_t whereaboutsVersion = 0;
    /// How far the parts reach from the object, at scale 1.
    float reach = 0;
    int framesUntilMeasuring = -1;
    bool whereaboutsKnown = false;
    bool partsAreStale = true;
    /// Whether `sleepers` and `selfDrawn` have any, read without them.
    bool hasSleepers = false;
    bool hasSelfDrawn = false;
    /// Of the block: the members, read again after a change to any of them, so that drawing need not look at them,
    /// and the objects that the plain parts hang from.
    std::uint32_t anchorCount = 0;
    std::uint32_t partCount = 0;
    /// Beside each of the block's parts.
    std::vector<PartSource> partSources;
    /// The members that draw more than a plain mesh, and so draw themselves.
    std::vector<Renderer*> selfDrawn;
    /// Posers first, then followers from `firstFollower` on.
    std::vector<ModelSleeper*> sleepers;
    std::size_t firstFollower = 0;
    /// Hold the tables that the block points to.
    std::shared_ptr<const std::byte> partTable;
    std::shared_ptr<const std::byte> setupTable;
};

} // namespace tolvaris
