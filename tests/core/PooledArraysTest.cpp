/*
 * Checks where arrays of different sizes and alignments come from: small ones from block pools,
 * larger ones from elsewhere, and the largest on huge page boundaries. The first test takes two
 * arrays per case, fills both and gives them back to see which memory returns. The second grows a
 * vector through all those sources and shrinks it again.
 */
#include "core/PooledArrays.h"

#include "core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <set>

namespace tolvaris {
namespace {

TEST(PooledArrays, EachSizeAndAlignmentGetsRoomOfItsOwnThatIsReusedWhenGivenBack) {
    struct Case {
        std::size_t size, alignment;
        /// How far apart two taken one after the other lie when they come from a pool; zero when they need not.
        std::size_t stride;
    };
    // Strides round up to multiples of 16 through 64 bytes, then to multiples of 64 through 4096:
    // 17 becomes 32 and 65 becomes 128. An alignment of 64 makes 40 bytes take 64, while one of
    // 128 promises no stride even for a small array.
    const Case cases[] = {
        {1, 1, 16},
        {8, 8, 16},
        {16, 8, 16},
        {17, 8, 32},
        {48, 16, 48},
        {40, 64, 64},
        {64, 8, 64},
        {65, 8, 128},
        {129, 8, 192},
        {4096, 64, 4096},
        {4097, 8, 0},
        {100'000, 8, 0},
        {BlockPool::hugePage / 2, 64, 0},
        {BlockPool::hugePage + 1, 8, 0},
        {64, 128, 0},
    };
    for (const auto& [size, alignment, stride] : cases) {
        SCOPED_TRACE(testing::Message() << size << " aligned to " << alignment);
        std::byte* const first = static_cast<std::byte*>(TakeArray(size, alignment));
        std::byte* const second = static_cast<std::byte*>(TakeArray(size, alignment));
        for (std::byte* const taken : {first, second}) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(taken) % alignment, 0u);
            std::memset(taken, taken == first ? 1 : 2, size);
        }
        // Neither overlaps the other.
        EXPECT_EQ(first[size - 1], std::byte{1});
        EXPECT_EQ(second[0], std::byte{2});
#if !__has_feature(address_sanitizer)
        // Blocks given back earlier may return in either order, so only the distance counts.
        if (stride)
            EXPECT_EQ(std::abs(second - first), static_cast<std::ptrdiff_t>(stride));
        if (size >= BlockPool::hugePage / 2)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % BlockPool::hugePage, 0u);
#endif
        // Size and alignment are passed again as they were when the array was taken. A pooled
        // block given back last is the next one taken.
        GiveArray(second, size, alignment);
        std::byte* const again = static_cast<std::byte*>(TakeArray(size, alignment));
#if !__has_feature(address_sanitizer)
        if (stride)
            EXPECT_EQ(again, second);
#endif
        GiveArray(again, size, alignment);
        GiveArray(first, size, alignment);
    }
    // Giving back null is allowed and does nothing.
    GiveArray(nullptr, 8, 8);
}

TEST(PooledArrays, AVectorKeepsItsElementsAsItGrowsThroughEveryKindOfRoom) {
    // From the smallest pool through the line pools and the ordinary allocator into whole huge pages, and back.
    PooledVector<std::uint64_t> values;
    std::set<std::size_t> capacities;
    // One element more than fills a huge page, so the last growth needs a larger room.
    for (std::uint64_t i = 0; i < BlockPool::hugePage / sizeof(std::uint64_t) + 1; ++i) {
        values.push_back(i * 3);
        capacities.insert(values.capacity());
    }
    EXPECT_GT(capacities.size(), 15u);
    // A plain comparison stops at the first wrong element instead of reporting each of them.
    std::uint64_t expected = 0;
    for (std::size_t i = 0; i < values.size(); ++i, expected += 3)
        if (values[i] != expected)
            FAIL() << "at " << i;
    values.resize(3);
    values.shrink_to_fit();
    EXPECT_EQ(std::accumulate(values.begin(), values.end(), std::uint64_t{0}), 0u + 3 + 6);
}

} // namespace
} // namespace tolvaris
