#include "core/BlockPool.h"

#include <algorithm>
#include <new>
#include <utility>

namespace tolvaris {
namespace {

#if __has_feature(address_sanitizer)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif

constexpr std::align_val_t cacheLine{64};

std::size_t WholeLines(std::size_t size) {
    const auto line = static_cast<std::size_t>(cacheLine);
    return (size + line - 1) / line * line;
}

} // namespace

BlockPool::BlockPool(std::size_t blockSize, std::size_t blocksPerSlab)
    : blockSize(WholeLines(std::max(blockSize, sizeof(FreeBlock)))), blocksPerSlab(blocksPerSlab) {}

BlockPool::~BlockPool() {
    for (std::byte* const slab : slabs)
        ::operator delete(slab, cacheLine);
}

void* BlockPool::Take() {
    if constexpr (!pooled)
        return ::operator new(blockSize, cacheLine);
    const std::scoped_lock lock(mutex);
    if (given)
        return std::exchange(given, given->next);
    if (fresh == freshEnd) {
        slabs.reserve(slabs.size() + 1);
        fresh = static_cast<std::byte*>(::operator new(blockSize * blocksPerSlab, cacheLine));
        slabs.push_back(fresh);
        freshEnd = fresh + blockSize * blocksPerSlab;
    }
    return std::exchange(fresh, fresh + blockSize);
}

void BlockPool::Give(void* block) {
    if (!block)
        return;
    if constexpr (!pooled)
        return ::operator delete(block, cacheLine);
    const std::scoped_lock lock(mutex);
    given = new (block) FreeBlock{given};
}

} // namespace tolvaris
