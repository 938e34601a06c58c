#include "core/PooledArrays.h"

#include "core/BlockPool.h"

#include <algorithm>
#include <array>

namespace tolvaris {
namespace {

/// The sizes that arrays are rounded up to: up to a line in steps of 16 bytes, which most of the many hold one to three
/// pointers of, then in whole lines, alternately half as much again and a third as much again: a growing array doubles,
/// and fits one of them. Each pool takes whole huge pages from its first slab on, and there are few pools, so that
/// a few of the system's huge pages hold all the arrays of a size.
constexpr std::array<std::size_t, 15> sizes{16, 32, 48, 64, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048, 3072, 4096};
constexpr std::size_t smallStep = 16, lineStep = 64;
/// From here on an array takes whole huge pages of its own: it wastes less than it takes.
constexpr std::size_t hugeFrom = BlockPool::hugePage / 2;

BlockPool* PoolFor(std::size_t size, std::size_t alignment) {
    // Never destroyed, for an array may outlive the other statics.
    static const auto pools = [] {
        std::array<BlockPool*, sizes.size()> made{};
        for (std::size_t i = 0; i < sizes.size(); ++i)
            made[i] =
                new BlockPool(sizes[i], BlockPool::hugePage / sizes[i], sizes[i] < lineStep ? smallStep : lineStep);
        return made;
    }();
    if (size == 0 || size > sizes.back() || alignment > lineStep)
        return nullptr;
    // Those under a line are aligned to 16 bytes only.
    const auto first = alignment > smallStep ? std::ranges::find(sizes, lineStep) : sizes.begin();
    return pools[static_cast<std::size_t>(std::lower_bound(first, sizes.end(), size) - sizes.begin())];
}

std::size_t WholeHugePages(std::size_t size) {
    return (size + BlockPool::hugePage - 1) / BlockPool::hugePage * BlockPool::hugePage;
}

} // namespace

void* TakeArray(std::size_t size, std::size_t alignment) {
    if (BlockPool* const pool = PoolFor(size, alignment))
        return pool->Take();
    if (size >= hugeFrom && alignment <= BlockPool::hugePage)
        return BlockPool::MapHugePages(WholeHugePages(size));
    return ::operator new(size, std::align_val_t{std::max(alignment, alignof(std::max_align_t))});
}

void GiveArray(void* storage, std::size_t size, std::size_t alignment) {
    if (!storage)
        return;
    if (BlockPool* const pool = PoolFor(size, alignment))
        return pool->Give(storage);
    if (size >= hugeFrom && alignment <= BlockPool::hugePage)
        return BlockPool::UnmapHugePages(static_cast<std::byte*>(storage), WholeHugePages(size));
    ::operator delete(storage, std::align_val_t{std::max(alignment, alignof(std::max_align_t))});
}

} // namespace tolvaris
