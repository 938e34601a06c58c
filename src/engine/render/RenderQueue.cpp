#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace tolvaris {
namespace {

/// Sorting needs numbers: something at no place comes first.
float DistanceAlong(const CameraView& view, const Vec3& position) {
    const float distance = glm::dot(position - view.position, view.forward);
    return std::isnan(distance) ? std::numeric_limits<float>::max() : distance;
}

} // namespace

DrawInstance MakeInstance(const Mat4& m, Color32 color) {
    return {{{m[0].x, m[1].x, m[2].x, m[3].x}, {m[0].y, m[1].y, m[2].y, m[3].y}, {m[0].z, m[1].z, m[2].z, m[3].z}},
            color,
            {0, 0, 0, 0},
            {0, 0, 0, 0}};
}

DrawInstance MakeInstance(const Mat4& outer, const Mat4& innerRows, Color32 color) {
    DrawInstance instance{{}, color, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // A row of the product weighs the inner rows by the outer row's numbers, term by term in the order of the full
    // product, which gives the same numbers; the rows then go to the instance whole.
    for (int row = 0; row < 3; ++row) {
        const Vec4 product = innerRows[0] * outer[0][row] + innerRows[1] * outer[1][row] +
                             innerRows[2] * outer[2][row] + innerRows[3] * outer[3][row];
        std::memcpy(instance.rows[row], &product, sizeof(instance.rows[row]));
    }
    return instance;
}

DrawInstance MakeInstance(const Mat4& outer, const float (&innerRows)[3][4], Color32 color) {
    return OuterTerms(outer).Make(innerRows, color);
}

std::size_t RenderQueue::HashOf(const VertexBuffer* buffer, const Material* material) {
    // The pointers' low bits are the same for all, and the table takes the low bits of this.
    const auto bits = [](const void* pointer) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));
    };
    const std::uint64_t mixed = (bits(buffer) * 31 + bits(material)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 32 ^ mixed);
}

bool RenderQueue::AreEqual(const KnownKey& known, const DrawKey& key) {
    return known.buffer == key.buffer && known.material == key.material &&
           known.hasOverrides == (key.overrides != nullptr) && (!key.overrides || known.overrides == *key.overrides);
}

void RenderQueue::Begin(const CameraView& cameraView) {
    view = cameraView;
    // A batch's list is emptied when the batch opens again: its line is written then anyway, while here it would be
    // read a second time for each of a crowd's batches, long before the pass gets to it.
    batchCount = 0;
    if (++pass % passesKept == 0)
        ForgetUnusedKeys();
    if (static_cast<std::uint32_t>(pass) == 0)
        recentKeys.fill({});
    transparent.clear();
    transparentDraws.clear();
    customDraws.clear();
}

std::size_t RenderQueue::BatchIndex(const DrawKey& key) {
    // The same pointers are the same key; only other pointers need the comparison by value.
    const auto bits = [](const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer) >> 4; };
    RecentKey& recent =
        recentKeys[(bits(key.buffer) * 31 + bits(key.material) * 7 + bits(key.overrides)) % recentKeyCount];
    if (recent.pass == static_cast<std::uint32_t>(pass) && recent.key.material && recent.key.buffer == key.buffer &&
        recent.key.material == key.material && recent.key.overrides == key.overrides)
        return recent.index;
    recent = {key, BatchOf(Learn(key), key), static_cast<std::uint32_t>(pass)};
    return recent.index;
}

// Inline in each of its callers, whose every look-up comes here.
[[gnu::always_inline]] inline std::uint32_t RenderQueue::BatchOf(std::uint32_t id, const DrawKey& key) {
    KeyUse& use = Use(id);
    if (use.pass == pass)
        return use.batch;
    // The first use this pass: the batches come in the order of their keys' first use, and draw with the pointers
    // of the first, which live until the queue is drawn.
    if (batchCount == batches.size())
        batches.emplace_back();
    Batch& batch = batches[batchCount];
    batch.key = key;
    // What an earlier pass left unflushed is not drawn again.
    batch.instances.clear();
    batch.isOpaque = key.material->blend == BlendMode::Opaque && !key.material->last && key.material->behind <= 0;
    use.pass = pass;
    use.batch = static_cast<std::uint32_t>(batchCount++);
    return use.batch;
}

std::uint32_t RenderQueue::Learn(const DrawKey& key) {
    const std::size_t mask = keyTable.size() - 1;
    std::size_t slot = HashOf(key.buffer, key.material) & mask;
    for (; keyTable[slot]; slot = (slot + 1) & mask)
        if (AreEqual(Known(keyTable[slot]), key))
            return keyTable[slot];
    if ((knownCount + 1) * 2 > knownKeys.size()) {
        GrowKnownKeys();
        return Learn(key);
    }
    // A free slot is near, for the table is at most half full; skipping ids keeps every id to one slot.
    for (;; ++nextId)
        if (!nextId)
            hintsAreRetired = true;
        else if (!Use(nextId).id)
            break;
    const std::uint32_t id = nextId++;
    Use(id) = {.id = id};
    Known(id) = {.buffer = key.buffer,
                 .material = key.material,
                 .hasOverrides = key.overrides != nullptr,
                 .overrides = key.overrides ? *key.overrides : ShaderValues()};
    keyTable[slot] = id;
    ++knownCount;
    return id;
}

void RenderQueue::GrowKnownKeys() {
    std::vector<KnownKey> old(knownKeys.size() * 2);
    std::vector<KeyUse> oldUses(keyUses.size() * 2);
    std::swap(old, knownKeys);
    std::swap(oldUses, keyUses);
    knownMask = knownKeys.size() - 1;
    for (std::size_t i = 0; i < old.size(); ++i)
        if (const KeyUse& use = oldUses[i]; use.id) {
            Use(use.id) = use;
            Known(use.id) = std::move(old[i]);
        }
    keyTable.assign(knownKeys.size(), 0);
    IndexKnownKeys();
}

void RenderQueue::ForgetUnusedKeys() {
    bool forgot = false;
    for (std::size_t i = 0; i < knownKeys.size(); ++i)
        if (keyUses[i].id && pass - keyUses[i].pass > passesKept) {
            knownKeys[i] = {};
            keyUses[i] = {};
            --knownCount;
            forgot = true;
        }
    if (forgot) {
        std::ranges::fill(keyTable, 0);
        IndexKnownKeys();
    }
}

void RenderQueue::IndexKnownKeys() {
    const std::size_t mask = keyTable.size() - 1;
    for (std::size_t i = 0; i < knownKeys.size(); ++i)
        if (keyUses[i].id) {
            std::size_t slot = HashOf(knownKeys[i].buffer, knownKeys[i].material) & mask;
            while (keyTable[slot])
                slot = (slot + 1) & mask;
            keyTable[slot] = keyUses[i].id;
        }
}

void RenderQueue::Add(const DrawKey& key, const DrawInstance& instance, const DrawOrder& order) {
    AddTo(BatchIndex(key), instance, order);
}

void RenderQueue::AddByHint(const DrawKey& key, KeyHint& hint, const DrawInstance& instance, const DrawOrder& order) {
    if (!Names(hint, Use(hint.id), key))
        hint.id = Learn(key);
    AddTo(BatchOf(hint.id, key), instance, order);
}

void RenderQueue::AddTo(std::size_t index, const DrawInstance& instance, const DrawOrder& order) {
    Batch& batch = batches[index];
    if (batch.isOpaque) {
        Append(batch.instances, instance);
        return;
    }
    // Light adds up the same in any order, so it all comes last, where equal things meet and share a call.
    const Material& material = *batch.key.material;
    const float distance = material.blend == BlendMode::Additive ? std::numeric_limits<float>::lowest()
                                                                 : DistanceAlong(view, order.position);
    transparent.push_back(Transparent::Make(material.last, material.last && material.rim, false, material.ghost,
                                            static_cast<std::uint8_t>(std::clamp(material.behind, 0, 255)), order.order,
                                            distance, static_cast<std::uint32_t>(index),
                                            static_cast<std::uint32_t>(transparentDraws.size())));
    transparentDraws.push_back(instance);
}

void RenderQueue::AddCustom(const DrawOrder& order, CustomDraw draw) {
    transparent.push_back(Transparent::Make(
        false, false, true, false, 0, order.order, DistanceAlong(view, order.position),
        static_cast<std::uint32_t>(customDraws.size()), static_cast<std::uint32_t>(transparentDraws.size())));
    transparentDraws.emplace_back();
    customDraws.push_back(std::move(draw));
}

void RenderQueue::Flush(GraphicsDevice& device, Batch& batch, DrawPass pass) {
    if (batch.instances.empty())
        return;
    device.Draw(*batch.key.buffer, *batch.key.material,
                {.overrides = batch.key.overrides, .instances = batch.instances, .pass = pass});
    batch.instances.clear();
}

void RenderQueue::DrawOpaque(GraphicsDevice& device) {
    for (Batch& batch : std::span(batches).first(batchCount))
        Flush(device, batch);
}

void RenderQueue::DrawInOrder(GraphicsDevice& device, std::span<const Transparent> items, DrawPass pass) {
    // A run of one batch's things that came one after the other is drawn from where they came; any other run is
    // gathered into the one list that every run shares, so that a pass writes no more lines than its longest run.
    for (std::size_t begin = 0; begin < items.size();) {
        const Transparent& first = items[begin];
        if (first.custom) {
            customDraws[first.Index()](device, view);
            ++begin;
            continue;
        }
        std::size_t end = begin + 1;
        bool followsOn = true;
        for (; end < items.size() && !items[end].custom && items[end].Index() == first.Index(); ++end)
            followsOn = followsOn && items[end].arrival == items[end - 1].arrival + 1;
        const Batch& batch = batches[first.Index()];
        std::span<const DrawInstance> instances;
        if (followsOn) {
            instances = std::span<const DrawInstance>(transparentDraws).subspan(first.arrival, end - begin);
        } else {
            gatheredRun.clear();
            for (const Transparent& item : items.subspan(begin, end - begin))
                gatheredRun.push_back(transparentDraws[item.arrival]);
            instances = gatheredRun;
        }
        device.Draw(*batch.key.buffer, *batch.key.material,
                    {.overrides = batch.key.overrides, .instances = instances, .pass = pass});
        begin = end;
    }
}

void RenderQueue::DrawTransparent(GraphicsDevice& device) {
    transparentSorter.Sort(transparent, std::max(batchCount, customDraws.size()));
    const std::span<const Transparent> all = transparent;
    const auto firstBehind = std::ranges::find_if(all, &Transparent::IsBehind);
    const auto firstRim = std::ranges::find_if(all.begin(), firstBehind, &Transparent::Rim);
    const std::span<const Transparent> seen(all.begin(), firstRim), rims(firstRim, firstBehind),
        behind(firstBehind, all.end());
    if (rims.empty() && behind.empty() && std::ranges::none_of(seen, &Transparent::ghost))
        return DrawInOrder(device, all, DrawPass::Plain);

    // What is drawn last shows over the glass in front of it: marked first, where it is the nearest solid thing, it
    // is left alone by the glass, whose depth would hide it, and by what shows behind. A rim is marked after it,
    // only where it does not show, so that it traces the outline of what shows and is left alone in the same way.
    const auto firstLast = std::ranges::find_if(seen, &Transparent::Last);
    DrawInOrder(device, {firstLast, seen.end()}, DrawPass::Mark);
    DrawInOrder(device, rims, DrawPass::MarkRim);
    for (auto begin = seen.begin(); begin != seen.end();) {
        auto end = begin + 1;
        if (!begin->ghost) {
            while (end != seen.end() && !end->ghost)
                ++end;
            DrawInOrder(device, {begin, end}, DrawPass::Plain);
        } else {
            // The faces of one model share their sorting place: its nearest face alone takes the depth, and the glass.
            // What is seen is neither behind nor a rim, and so alike in its group where it is alike in `last` and
            // `order`.
            while (end != seen.end() && end->ghost && end->group == begin->group &&
                   end->Distance() == begin->Distance())
                ++end;
            DrawInOrder(device, {begin, end}, DrawPass::DepthOnly);
            DrawInOrder(device, {begin, end}, DrawPass::Unmarked);
        }
        begin = end;
    }
    DrawInOrder(device, rims, DrawPass::Rim);
    DrawInOrder(device, behind, DrawPass::Behind);
}

} // namespace tolvaris
