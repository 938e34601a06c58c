#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace tolvaris {

/// Hands out blocks of one size, cut one after another from large slabs, so that what is made in a row lies in a row:
/// a walk over thousands of small objects that were made together then reads memory in order instead of jumping from
/// one allocation to the next. A block given back is handed out again first. The slabs last as long as the pool.
///
/// Each slab holds twice as many blocks as the one before, until one would take more than half a huge page; from then
/// on each is a whole huge page, on its boundary, which the system is asked to back with one huge page: a frame that
/// reads a few lines of each of a hundred thousand objects then needs a few hundred address translations instead of
/// tens of thousands, which no processor keeps at hand, and it no longer matters how the system happened to lay out the
/// small pages behind them.
///
/// Under the address sanitizer every block comes from the ordinary allocator, so that its checks still apply.
class BlockPool {
public:
    /// The size of a huge page, and of the largest slab.
    static constexpr std::size_t hugePage = std::size_t{2} << 20;

    /// Whole huge pages, `size` of them a multiple of `hugePage`, on a huge page's boundary, which the system is asked
    /// to back with huge pages; without them it refuses, and small pages serve. Under the address sanitizer they come
    /// from the ordinary allocator.
    static std::byte* MapHugePages(std::size_t size);
    static void UnmapHugePages(std::byte* pages, std::size_t size);

    /// Blocks start on a multiple of `alignment`, a power of two, by default a cache line, and their size is rounded up
    /// to whole multiples of it. The first slab holds `blocksPerSlab` blocks.
    BlockPool(std::size_t blockSize, std::size_t blocksPerSlab, std::size_t alignment = 64);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    std::size_t BlockSize() const { return blockSize; }
    void* Take();
    void Give(void* block);

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab {
        std::byte* bytes;
        bool huge;
    };

    void AddSlab();

    const std::size_t alignment;
    const std::size_t blockSize;
    std::size_t blocksPerSlab;
    std::mutex mutex;
    FreeBlock* given = nullptr;
    std::byte* fresh = nullptr;
    std::byte* freshEnd = nullptr;
    std::vector<Slab> slabs;
};

} // namespace tolvaris
