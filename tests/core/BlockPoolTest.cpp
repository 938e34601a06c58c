#include "core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace tolvaris {
namespace {

TEST(BlockPool, CutsBlocksInARowAndHandsBackTheLastGivenFirst) {
    BlockPool pool(100, 3);
    EXPECT_EQ(pool.BlockSize(), 128u);
    std::vector<void*> blocks;
    for (int i = 0; i < 7; ++i)
        blocks.push_back(pool.Take());
    for (void* const block : blocks)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
#if !__has_feature(address_sanitizer)
    // Within a slab each block follows the one before; the fourth starts a new slab.
    EXPECT_EQ(static_cast<std::byte*>(blocks[1]), static_cast<std::byte*>(blocks[0]) + 128);
    EXPECT_EQ(static_cast<std::byte*>(blocks[2]), static_cast<std::byte*>(blocks[1]) + 128);
    EXPECT_EQ(static_cast<std::byte*>(blocks[5]), static_cast<std::byte*>(blocks[4]) + 128);
#endif
    EXPECT_EQ(std::set(blocks.begin(), blocks.end()).size(), blocks.size());

    pool.Give(blocks[2]);
    pool.Give(blocks[5]);
    void* const again = pool.Take();
    void* const before = pool.Take();
#if !__has_feature(address_sanitizer)
    EXPECT_EQ(again, blocks[5]);
    EXPECT_EQ(before, blocks[2]);
#endif
    pool.Give(again);
    pool.Give(before);
    for (void* const block : blocks)
        if (block != blocks[2] && block != blocks[5])
            pool.Give(block);
}

} // namespace
} // namespace tolvaris
