#include "core/BlockPool.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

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

/// One huge page, on a huge page's boundary, which the system is asked to back with a huge page.
std::byte* MapHugePage() {
    constexpr std::size_t size = BlockPool::hugePage;
#ifdef __linux__
    // Mapped with a huge page to spare, so that an aligned one lies inside; the rest goes back at once.
    void* const mapped = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* const start = static_cast<std::byte*>(mapped);
    auto* const page = start + (size - reinterpret_cast<std::uintptr_t>(start) % size) % size;
    if (page != start)
        munmap(start, static_cast<std::size_t>(page - start));
    if (std::byte* const end = start + 2 * size; page + size != end)
        munmap(page + size, static_cast<std::size_t>(end - page - size));
    // Without huge pages the system refuses, and the small pages serve as before.
    madvise(page, size, MADV_HUGEPAGE);
    return page;
#else
    return static_cast<std::byte*>(::operator new(size, std::align_val_t{size}));
#endif
}

void UnmapHugePage(std::byte* page) {
#ifdef __linux__
    munmap(page, BlockPool::hugePage);
#else
    ::operator delete(page, std::align_val_t{BlockPool::hugePage});
#endif
}

} // namespace

BlockPool::BlockPool(std::size_t blockSize, std::size_t blocksPerSlab)
    : blockSize(WholeLines(std::max(blockSize, sizeof(FreeBlock)))),
      blocksPerSlab(std::max<std::size_t>(blocksPerSlab, 1)) {}

BlockPool::~BlockPool() {
    for (const Slab& slab : slabs)
        if (slab.huge)
            UnmapHugePage(slab.bytes);
        else
            ::operator delete(slab.bytes, cacheLine);
}

void* BlockPool::Take() {
    if constexpr (!pooled)
        return ::operator new(blockSize, cacheLine);
    const std::scoped_lock lock(mutex);
    if (given)
        return std::exchange(given, given->next);
    if (fresh == freshEnd)
        AddSlab();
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

void BlockPool::AddSlab() {
    slabs.reserve(slabs.size() + 1);
    // Once a slab would take more than half a huge page, each takes a whole one.
    const bool huge = blockSize <= hugePage && 2 * blockSize * blocksPerSlab > hugePage;
    if (huge)
        blocksPerSlab = hugePage / blockSize;
    const std::size_t size = blockSize * blocksPerSlab;
    fresh = huge ? MapHugePage() : static_cast<std::byte*>(::operator new(size, cacheLine));
    slabs.push_back({fresh, huge});
    freshEnd = fresh + size;
    if (!huge && blockSize <= hugePage)
        blocksPerSlab *= 2;
}

} // namespace tolvaris
