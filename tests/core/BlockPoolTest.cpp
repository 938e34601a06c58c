#include "core/BlockPool.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace tolvaris {
namespace {

#if defined(__linux__) && !__has_feature(address_sanitizer)
/// The flags that /proc/self/smaps lists for the mapping that holds `address`.
std::string MappingFlags(const void* address) {
    std::ifstream maps("/proc/self/smaps");
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t start = 0, end = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &start, &end) == 2)
            inside = start <= wanted && wanted < end;
        else if (inside && line.starts_with("VmFlags:"))
            return line;
    }
    return {};
}
#endif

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

TEST(BlockPool, SlabsDoubleUntilEachIsAHugePageOnItsBoundaryWithTheHintForOne) {
    // Slabs of 256, 512 and 1024 blocks of a kilobyte; a fourth of 2048 would take more than half a huge page.
    constexpr std::size_t block = 1024, small = 256 + 512 + 1024, perHuge = BlockPool::hugePage / block;
    static_assert(BlockPool::hugePage % block == 0);
    BlockPool pool(block, 256);
    std::vector<std::byte*> blocks;
    for (std::size_t i = 0; i < small + 2 * perHuge + 1; ++i)
        blocks.push_back(static_cast<std::byte*>(pool.Take()));
    EXPECT_EQ(std::set(blocks.begin(), blocks.end()).size(), blocks.size());
#if !__has_feature(address_sanitizer)
    const auto inARow = [&](std::size_t first, std::size_t count) {
        for (std::size_t i = first + 1; i < first + count; ++i)
            if (blocks[i] != blocks[i - 1] + block)
                return false;
        return true;
    };
    EXPECT_TRUE(inARow(0, 256));
    EXPECT_TRUE(inARow(256, 512));
    EXPECT_TRUE(inARow(768, 1024));
    for (const std::size_t first : {small, small + perHuge}) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[first]) % BlockPool::hugePage, 0u) << first;
        EXPECT_TRUE(inARow(first, perHuge)) << first;
    }
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % BlockPool::hugePage, 0u);
#ifdef __linux__
    // The hint covers the whole huge slab and nothing before it. A system that has huge pages lists "hg" for it
    // whether or not it then grants them; one built without them refuses the hint.
    if (std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
        const auto advised = [](const void* at) { return MappingFlags(at).find(" hg") != std::string::npos; };
        EXPECT_TRUE(advised(blocks[small]));
        EXPECT_TRUE(advised(blocks[small + perHuge - 1] + block - 1));
        EXPECT_TRUE(advised(blocks.back()));
        EXPECT_FALSE(advised(blocks[small - 1]));
    }
#endif
#endif
    for (std::byte* const taken : blocks)
        pool.Give(taken);
}

} // namespace
} // namespace tolvaris
