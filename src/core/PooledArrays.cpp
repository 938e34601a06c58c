#include "core/PooledArrays.h"

#include "core/BlockPool.h"

#include <algorithm>
#include <array>

namespace tolvaris {
namespace {

/// Arrays up to a line come in steps of 16 bytes, which most of the many hold one to three pointers of; longer ones in
/// steps of a line.
constexpr std::size_t smallStep = 16, lineStep = 64, largestPooled = 4096;
constexpr std::size_t smallSizes = lineStep / smallStep - 1, lineSizes = largestPooled / lineStep;
/// From here on an array takes whole huge pages: it wastes less than it takes.
constexpr std::size_t hugeFrom = BlockPool::hugePage / 2;

BlockPool* PoolFor(std::size_t size, std::size_t alignment) {
    // Never destroyed, for an array may outlive the other statics.
    static const auto pools = [] {
        std::array<BlockPool*, smallSizes + lineSizes> made{};
        for (std::size_t i = 0; i < smallSizes; ++i)
            made[i] = new BlockPool((i + 1) * smallStep, 1024, smallStep);
        for (std::size_t i = 0; i < lineSizes; ++i)
            made[smallSizes + i] = new BlockPool((i + 1) * lineStep, 64, lineStep);
        return made;
    }();
    if (size == 0 || size > largestPooled || alignment > lineStep)
        return nullptr;
    if (size < lineStep && alignment <= smallStep)
        return pools[(size - 1) / smallStep];
    return pools[smallSizes + (size - 1) / lineStep];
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
