/*
 * Serves blocks of one size from slabs that it keeps until the end. Take prefers the list of
 * returned blocks, then cuts the next one from the range between fresh and freshEnd, and calls
 * AddSlab when that range is used up. Give puts a block at the head of the list, and one mutex
 * guards both. The destructor frees the slabs without regard to blocks still handed out.
 */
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

std::size_t Whole(std::size_t size, std::size_t alignment) {
    return (size + alignment - 1) / alignment * alignment;
}

} // namespace

std::byte* BlockPool::MapHugePages(std::size_t size) {
    if constexpr (!pooled)
        return static_cast<std::byte*>(::operator new(size, std::align_val_t{hugePage}));
#ifdef __linux__
    // Mapped with a huge page to spare, so that an aligned run lies inside; the rest goes back at once.
    void* const mapped = mmap(nullptr, size + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* const start = static_cast<std::byte*>(mapped);
    // The outer remainder turns a full page of padding into none when start is already aligned.
    // With 2 MiB pages and a start at 3 MiB, the padding is 1 MiB and pages begins at 4 MiB.
    auto* const pages = start + (hugePage - reinterpret_cast<std::uintptr_t>(start) % hugePage) % hugePage;
    if (pages != start)
        munmap(start, static_cast<std::size_t>(pages - start));
    if (std::byte* const end = start + size + hugePage; pages + size != end)
        munmap(pages + size, static_cast<std::size_t>(end - pages - size));
    madvise(pages, size, MADV_HUGEPAGE);
    return pages;
#else
    return static_cast<std::byte*>(::operator new(size, std::align_val_t{hugePage}));
#endif
}

void BlockPool::UnmapHugePages(std::byte* pages, std::size_t size) {
#ifdef __linux__
    if constexpr (pooled)
        return static_cast<void>(munmap(pages, size));
#endif
    ::operator delete(pages, std::align_val_t{hugePage});
}

BlockPool::BlockPool(std::size_t blockSize, std::size_t blocksPerSlab, std::size_t alignment)
    : alignment(std::max(alignment, alignof(FreeBlock))),
      blockSize(Whole(std::max(blockSize, sizeof(FreeBlock)), this->alignment)),
      blocksPerSlab(std::max<std::size_t>(blocksPerSlab, 1)) {}

BlockPool::~BlockPool() {
    for (const Slab& slab : slabs)
        if (slab.huge)
            UnmapHugePages(slab.bytes, hugePage);
        else
            ::operator delete(slab.bytes, std::align_val_t{alignment});
}

void* BlockPool::Take() {
    if constexpr (!pooled)
        return ::operator new(blockSize, std::align_val_t{alignment});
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
        return ::operator delete(block, std::align_val_t{alignment});
    const std::scoped_lock lock(mutex);
    // The link is written into the block itself, over what it held, so the list needs no memory of
    // its own. This is why the constructor makes blocks at least as large as a FreeBlock.
    given = new (block) FreeBlock{given};
}

void BlockPool::AddSlab() {
    // Room is made before the slab is allocated, so that push_back cannot throw and lose it.
    slabs.reserve(slabs.size() + 1);
    // Once a slab would take more than half a huge page, each takes a whole one.
    const bool huge = blockSize <= hugePage && 2 * blockSize * blocksPerSlab > hugePage;
    // With 64-byte blocks, 16384 of them take exactly half a huge page and still get an ordinary
    // slab; the count then doubles to 32768 and the next slab is huge.
    if (huge)
        blocksPerSlab = hugePage / blockSize;
    const std::size_t size = blockSize * blocksPerSlab;
    fresh = huge ? MapHugePages(hugePage) : static_cast<std::byte*>(::operator new(size, std::align_val_t{alignment}));
    slabs.push_back({fresh, huge});
    freshEnd = fresh + size;
    if (!huge && blockSize <= hugePage)
        blocksPerSlab *= 2;
}

} // namespace tolvaris
