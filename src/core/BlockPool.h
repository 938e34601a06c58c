#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace tolvaris {

/// Hands out blocks of one size, cut one after another from large slabs, so that what is made in a row lies in a row:
/// a walk over thousands of small objects that were made together then reads memory in order instead of jumping from
/// one allocation to the next. A block given back is handed out again first. The slabs last as long as the pool.
///
/// Under the address sanitizer every block comes from the ordinary allocator, so that its checks still apply.
class BlockPool {
public:
    /// Blocks start on a cache line, and their size is rounded up to whole lines.
    BlockPool(std::size_t blockSize, std::size_t blocksPerSlab);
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

    const std::size_t blockSize;
    const std::size_t blocksPerSlab;
    std::mutex mutex;
    FreeBlock* given = nullptr;
    std::byte* fresh = nullptr;
    std::byte* freshEnd = nullptr;
    std::vector<std::byte*> slabs;
};

} // namespace tolvaris
