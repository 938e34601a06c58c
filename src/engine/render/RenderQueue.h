#pragma once

#include "core/PooledArrays.h"
#include "engine/render/CameraView.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/TransparentSort.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>

namespace tolvaris {

/// An instance without flash or effects.
DrawInstance MakeInstance(const Mat4& localToWorld, Color32 color = {});
/// The same as `MakeInstance(outer * inner, color)` to the bit, given `glm::transpose(inner)`, without the bottom row,
/// which no instance has.
DrawInstance MakeInstance(const Mat4& outer, const Mat4& innerRows, Color32 color);
/// The same again, for an inner matrix whose bottom row is 0 0 0 1, given its top three rows as an instance holds them.
DrawInstance MakeInstance(const Mat4& outer, const float (&innerRows)[3][4], Color32 color);

/// What that last `MakeInstance` takes of the outer matrix, taken once for many instances under it: a model's parts
/// that hang from one joint would each spread the same numbers over the lanes again.
class OuterTerms {
public:
    explicit OuterTerms(const Mat4& outer) {
        const Vec4 bottom(0, 0, 0, 1);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const float weight = outer[column][row];
                weights[row][column] = Lanes{weight, weight, weight, weight};
            }
            const Vec4 bottomTerm = bottom * outer[3][row];
            std::memcpy(&weights[row][3], &bottomTerm, sizeof(Lanes));
        }
    }

    /// The same as `MakeInstance(outer, innerRows, color)` to the bit.
    [[gnu::always_inline]] DrawInstance Make(const float (&innerRows)[3][4], Color32 color) const {
        DrawInstance instance{{}, color, {0, 0, 0, 0}, {0, 0, 0, 0}};
        Lanes inner[3];
        std::memcpy(inner, innerRows, sizeof(inner));
        // A row of the product weighs the inner rows term by term in the order of the full product, the bottom row's
        // term last, which gives the same numbers: the lanes add and multiply one by one, as single numbers do, for the
        // build never fuses a multiply with an add (`-ffp-contract=off`).
        for (int row = 0; row < 3; ++row) {
            const Lanes product =
                inner[0] * weights[row][0] + inner[1] * weights[row][1] + inner[2] * weights[row][2] + weights[row][3];
            std::memcpy(instance.rows[row], &product, sizeof(instance.rows[row]));
        }
        return instance;
    }

private:
    using Lanes = float __attribute__((vector_size(16)));
    /// For each row of the instance: the outer row's first three numbers, each in every lane, and the bottom inner
    /// row weighed by the fourth.
    Lanes weights[3][4];
};

/// What instances must have in common to be drawn by one call. All of it must live until the queue is drawn.
struct DrawKey {
    const VertexBuffer* buffer = nullptr;
    const Material* material = nullptr;
    /// Compared by value.
    const ShaderValues* overrides = nullptr;
};

/// Where something transparent comes among the others: by `order`, and within one order from far to near.
struct DrawOrder {
    int order = 0;
    Vec3 position{};
};

/// Gathers what one camera sees and draws it in few calls.
class RenderQueue {
public:
    using CustomDraw = std::function<void(GraphicsDevice&, const CameraView&)>;

    void Begin(const CameraView& cameraView);
    const CameraView& View() const { return view; }

    /// Lets a submitter that keeps its key find the key's batch again without looking the key up. Zero names no key.
    /// It belongs to one queue and one key: the submitter sets it back to zero when the key changes, its overrides'
    /// values too.
    struct KeyHint {
        std::uint32_t id = 0;
    };

    void Add(const DrawKey& key, const DrawInstance& instance, const DrawOrder& order);
    /// Draws as the other `Add` does; `hint` is set on the first call and then spares the lookup.
    void Add(const DrawKey& key, KeyHint& hint, const DrawInstance& instance, const DrawOrder& order);
    /// Adds to the opaque batch that `hint` names in this pass, as `Add` would, and answers true; or answers false and
    /// adds nothing, when that needs the key. The hint must be one that `Add` set for the key, as `Add` expects.
    bool AddToHinted(KeyHint hint, const DrawInstance& instance);
    /// Calls `draw` at its turn among the transparent things.
    void AddCustom(const DrawOrder& order, CustomDraw draw);

    void DrawOpaque(GraphicsDevice& device);
    void DrawTransparent(GraphicsDevice& device);

    /// A matrix that parts hang from, and what an instance under it takes of it.
    struct DrawnAnchor {
        explicit DrawnAnchor(const Mat4& matrix) : terms(matrix), matrix(&matrix) {}

        OuterTerms terms;
        const Mat4* matrix;
    };
    /// Room for a submitter's anchors while it adds its parts, kept so that its memory lasts from one submitter to the
    /// next. What one leaves there, the next may overwrite.
    std::vector<DrawnAnchor>& DrawnAnchors() { return drawnAnchors; }

private:
    /// On a line of its own: a crowd's parts read whether it is opaque and where its instances end by the thousand in
    /// each frame, while their own lines push the batches out of the cache.
    struct alignas(64) Batch {
        DrawKey key;
        /// Drawn in the order of the batches rather than sorted.
        bool isOpaque = false;
        /// A crowd's fill megabytes, which take huge pages of their own.
        PooledVector<DrawInstance> instances;
    };

    using Transparent = TransparentPlace;

    /// A key met in a recent pass, kept from pass to pass with a copy of its overrides, so that keys that are equal by
    /// value find it whatever their pointers.
    struct KnownKey {
        const VertexBuffer* buffer = nullptr;
        const Material* material = nullptr;
        bool hasOverrides = false;
        ShaderValues overrides;
    };
    /// Beside each known key, four to a line: what a hint's way to its batch reads, which a crowd's parts take by the
    /// thousand in each pass, while the parts' own lines go through the cache and push the keys out of it.
    struct KeyUse {
        /// The last pass that opened a batch for the key.
        std::uint64_t pass = 0;
        /// Zero while the slot is free.
        std::uint32_t id = 0;
        /// Into `batches`, in `pass` only.
        std::uint32_t batch = 0;
    };
    static_assert(sizeof(KeyUse) == 16);

    /// A key that was seen by its very pointers: a crowd's parts ask for the same few keys thousands of times a frame.
    /// It holds only in the pass whose number ends in `pass`, so that a new pass need not clear them all.
    struct RecentKey {
        DrawKey key;
        /// Into `batches`.
        std::uint32_t index = 0;
        std::uint32_t pass = 0;
    };
    static_assert(sizeof(RecentKey) == 32);
    static constexpr std::size_t recentKeyCount = 512;
    /// A known key that no pass has used for this many goes, when they are counted, is forgotten.
    static constexpr std::uint64_t passesKept = 16;

    /// Keys that are equal by value hash alike.
    static std::size_t HashOf(const VertexBuffer* buffer, const Material* material);
    static bool AreEqual(const KnownKey& known, const DrawKey& key);

    std::size_t BatchIndex(const DrawKey& key);
    /// This pass's batch for the known key `id`, opened at its first use.
    std::uint32_t BatchOf(std::uint32_t id, const DrawKey& key);
    /// The id of the known key that is equal to `key`.
    std::uint32_t Learn(const DrawKey& key);
    KnownKey& Known(std::uint32_t id) { return knownKeys[id & knownMask]; }
    KeyUse& Use(std::uint32_t id) { return keyUses[id & knownMask]; }
    /// Whether `hint` still names the known key where it points, whose use is `use`, and that is `key`'s.
    bool Names(const KeyHint& hint, const KeyUse& use, const DrawKey& key) {
        if (!hint.id || use.id != hint.id || hintsAreRetired)
            return false;
        const KnownKey& known = Known(hint.id);
        return known.buffer == key.buffer && known.material == key.material;
    }
    void AddByHint(const DrawKey& key, KeyHint& hint, const DrawInstance& instance, const DrawOrder& order);
    void AddTo(std::size_t index, const DrawInstance& instance, const DrawOrder& order);
    /// A crowd's instances fill more than the cache holds, into lists that last wrote them a frame ago: each of their
    /// lines would be waited for at its first write. The line a few instances on is asked for ahead, to be written.
    [[gnu::always_inline]] static void Append(PooledVector<DrawInstance>& instances, const DrawInstance& instance) {
        constexpr std::uintptr_t ahead = 4 * 64;
        __builtin_prefetch(
            reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(std::to_address(instances.end())) + ahead),
            1);
        instances.push_back(instance);
    }
    /// Doubles the room for known keys, which keep their ids.
    void GrowKnownKeys();
    void ForgetUnusedKeys();
    void IndexKnownKeys();
    static void Flush(GraphicsDevice& device, Batch& batch, DrawPass pass = DrawPass::Plain);
    /// Draws in the given order, sharing a call between neighbours of one batch.
    void DrawInOrder(GraphicsDevice& device, std::span<const Transparent> items, DrawPass pass);

    CameraView view;
    /// Never shrinks, so that the lists keep their memory from frame to frame. This pass's come first, in the order
    /// of their keys' first use.
    std::vector<Batch> batches;
    std::size_t batchCount = 0;
    /// Above every known key's, before the first pass too.
    std::uint64_t pass = 1;
    /// Each at its id, modulo the length: a power of two, at most half full.
    std::vector<KnownKey> knownKeys = std::vector<KnownKey>(64);
    /// Beside `knownKeys`.
    std::vector<KeyUse> keyUses = std::vector<KeyUse>(64);
    std::size_t knownMask = 63;
    std::size_t knownCount = 0;
    /// Never used twice while hints are trusted, so that a hint to a forgotten key is known to be stale.
    std::uint32_t nextId = 1;
    /// Set once the ids have gone round, when a hint might name another key.
    bool hintsAreRetired = false;
    /// Ids of the known keys, placed by their hashes, as long as `knownKeys`; zero is empty.
    std::vector<std::uint32_t> keyTable = std::vector<std::uint32_t>(64);
    /// Those of the keys that were asked for last in their slot; a slot without a material, or of another pass, is
    /// empty. All are emptied when the pass's number starts a new round of the 32 bits that a slot keeps of it.
    std::array<RecentKey, recentKeyCount> recentKeys{};
    PooledVector<Transparent> transparent;
    TransparentSorter transparentSorter;
    /// A custom draw's is empty.
    PooledVector<DrawInstance> transparentDraws;
    /// A run of transparent things that did not come one after the other, as it is drawn.
    PooledVector<DrawInstance> gatheredRun;
    std::vector<CustomDraw> customDraws;
    std::vector<DrawnAnchor> drawnAnchors;
};

// Those of a crowd's parts that need no key come here by the thousand in each frame.
inline bool RenderQueue::AddToHinted(KeyHint hint, const DrawInstance& instance) {
    if (const KeyUse& use = Use(hint.id); use.pass == pass && hint.id && use.id == hint.id && !hintsAreRetired)
        if (Batch& batch = batches[use.batch]; batch.isOpaque) {
            Append(batch.instances, instance);
            return true;
        }
    return false;
}

// A crowd's parts come here by the thousand in each frame, nearly all to an opaque batch already open: those take no
// call.
inline void RenderQueue::Add(const DrawKey& key, KeyHint& hint, const DrawInstance& instance, const DrawOrder& order) {
    if (const KeyUse& use = Use(hint.id); use.pass == pass && Names(hint, use, key))
        if (Batch& batch = batches[use.batch]; batch.isOpaque) {
            Append(batch.instances, instance);
            return;
        }
    AddByHint(key, hint, instance, order);
}

} // namespace tolvaris
