#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/GraphicsDevice.h"

#include <array>
#include <functional>
#include <span>

namespace tolvaris {

/// An instance without flash or effects.
DrawInstance MakeInstance(const Mat4& localToWorld, Color32 color = {});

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

    void Add(const DrawKey& key, const DrawInstance& instance, const DrawOrder& order);
    /// Calls `draw` at its turn among the transparent things.
    void AddCustom(const DrawOrder& order, CustomDraw draw);

    void DrawOpaque(GraphicsDevice& device);
    void DrawTransparent(GraphicsDevice& device);

private:
    struct Batch {
        DrawKey key;
        std::vector<DrawInstance> instances;
    };

    /// What sorting the transparent things reads, apart from what they draw, so that the sort moves little memory.
    struct Transparent {
        bool last;
        int order;
        float distance;
        /// Into `batches`, or for a custom draw into `customDraws`.
        std::uint32_t index;
        /// Into `transparentDraws`.
        std::uint32_t arrival;
    };
    struct TransparentDraw {
        bool custom;
        DrawInstance instance;
    };

    /// Keys that are equal by value hash alike.
    static std::size_t HashOf(const DrawKey& key);
    static bool AreEqual(const DrawKey& a, const DrawKey& b);

    /// A pass's key in a table that keeps its memory from pass to pass: the slot is empty unless it holds that pass.
    struct KeySlot {
        DrawKey key;
        std::uint64_t pass = 0;
        std::size_t index = 0;
    };

    /// A key that was seen by its very pointers: a crowd's parts ask for the same few keys thousands of times a frame.
    struct RecentKey {
        DrawKey key;
        std::size_t index = 0;
    };
    static constexpr std::size_t recentKeyCount = 512;

    std::size_t BatchIndex(const DrawKey& key);
    /// Doubles the table of keys, keeping this pass's.
    void GrowKeys();
    static void Flush(GraphicsDevice& device, Batch& batch, DrawPass pass = DrawPass::Plain);
    bool IsGhost(const Transparent& item) const;
    /// Draws in the given order, sharing a call between neighbours of one batch.
    void DrawInOrder(GraphicsDevice& device, std::span<const Transparent> items, DrawPass pass);

    CameraView view;
    /// Never shrinks, so that the lists keep their memory from frame to frame.
    std::vector<Batch> batches;
    /// This pass's keys, to their batches; a power of two long, at most half full.
    std::vector<KeySlot> keySlots;
    std::size_t keyCount = 0;
    /// Above every slot's, before the first pass too.
    std::uint64_t keyPass = 1;
    /// Those of this frame's keys that were asked for last in their slot; a slot without a material is empty.
    std::array<RecentKey, recentKeyCount> recentKeys{};
    std::vector<Transparent> transparent;
    std::vector<TransparentDraw> transparentDraws;
    std::vector<CustomDraw> customDraws;
};

} // namespace tolvaris
