#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tolvaris {

/// What sorting a render queue's transparent things and choosing how to draw them read, apart from what they draw,
/// so that the sort moves little memory and the passes over it read no instance, batch or material. Its place in the
/// order is two numbers that compare as its fields do, then `arrival`, which no two share: any sort gives the one
/// order.
struct TransparentPlace {
    /// From the top, of the batch's material: `behind`, within what fits here, `last`, `rim`, which only comes with
    /// `last`; then `order`, as a number that sorts the same.
    std::uint64_t group;
    /// The distance along the view, which sorts from far to near with both zeros alike, then `Index`.
    std::uint64_t place;
    /// Into the queue's instances, which is also where the thing came among the places before the sort.
    std::uint32_t arrival;
    bool custom;
    /// Of the batch's material.
    bool ghost;

    static TransparentPlace Make(bool last, bool rim, bool custom, bool ghost, std::uint8_t behind, int order,
                                 float distance, std::uint32_t index, std::uint32_t arrival);
    bool Last() const { return group >> 33 & 1; }
    bool Rim() const { return group >> 32 & 1; }
    bool IsBehind() const { return group >> 34 != 0; }
    /// Into the queue's batches, or for a custom draw into its custom draws.
    std::uint32_t Index() const { return static_cast<std::uint32_t>(place); }
    /// Equal for things equally far.
    std::uint32_t Distance() const { return static_cast<std::uint32_t>(place >> 32); }
    bool operator<(const TransparentPlace& other) const {
        if (group != other.group)
            return group < other.group;
        if (place != other.place)
            return place < other.place;
        return arrival < other.arrival;
    }
};

// The sort writes a place as its three words, the flags in the last after the arrival.
static_assert(sizeof(TransparentPlace) == 24 && offsetof(TransparentPlace, arrival) == 16 &&
              offsetof(TransparentPlace, custom) == 20 && offsetof(TransparentPlace, ghost) == 21 &&
              std::endian::native == std::endian::little);

/// Puts transparent places in their order by counting the bytes of one number a place, not by comparing places: a
/// crowd's thousands come in no order, and a comparison's outcome is then a guess that the processor gets wrong every
/// other time. The numbers take the places' own memory while they are sorted, so that the sort touches no more lines
/// than the places fill. It keeps the groups it has met from sort to sort.
class TransparentSorter {
public:
    /// Sorts any places into their order; it counts rather than compares when there are many, each place's arrival is
    /// where it lies in `places` and every index is below `indexCount`.
    void Sort(std::span<TransparentPlace> places, std::size_t indexCount);

private:
    /// A crowd's things come in a few groups: each has a rank among the groups met that sorts as they do, found in
    /// a table that a multiplier spreads them over without two in one slot.
    static constexpr std::size_t groupsKept = 32;
    static constexpr unsigned slotShift = 57;
    static constexpr std::size_t slotCount = std::size_t{1} << (64 - slotShift);
    /// In an empty slot; a place whose group could be taken for it is sorted by comparisons.
    static constexpr std::uint64_t noGroup = ~std::uint64_t{0};
    static constexpr std::size_t digitCount = 256;

    /// A place's number, from the top: its group's rank, its distance, its index, its arrival, which the sort keeps
    /// in order among equals without counting it, and its two flags.
    static constexpr unsigned arrivalShift = 2;
    struct Layout {
        unsigned indexShift;
        unsigned indexBits;
        unsigned distanceShift;
        unsigned rankShift;
        /// Above the rank.
        unsigned end;
    };
    enum class Packed { All, NewGroup, Unfit };

    std::size_t SlotOf(std::uint64_t group) const { return static_cast<std::size_t>(group * multiplier >> slotShift); }
    /// Learns a group that no slot holds, ranking all that are known again; false when no multiplier spreads them.
    bool Learn(std::uint64_t group);
    /// Writes each place's number over the first of the places' words and counts its bytes. When it stops early, it
    /// puts back the places that it wrote over.
    template <unsigned Digits>
    Packed Pack(std::span<TransparentPlace> places, const Layout& layout);
    /// Sorts the numbers by the bytes that `Pack` counted, into the first of the places' words.
    void SortByBytes(std::span<TransparentPlace> places, const Layout& layout, unsigned digits);
    /// Makes the first `count` places again from their numbers, which lie over the first of their words.
    void Unpack(std::span<TransparentPlace> places, std::size_t count, const Layout& layout) const;

    std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    std::array<std::uint64_t, slotCount> slotGroups = MakeEmptySlots();
    std::array<std::uint8_t, slotCount> slotRanks{};
    /// The known groups by rank.
    std::array<std::uint64_t, groupsKept> rankedGroups{};
    std::size_t groupCount = 0;
    /// Each byte's counts; all zero between sorts.
    std::array<std::array<std::uint32_t, digitCount>, 8> counts{};

    static std::array<std::uint64_t, slotCount> MakeEmptySlots() {
        std::array<std::uint64_t, slotCount> slots;
        slots.fill(noGroup);
        return slots;
    }
};

inline TransparentPlace TransparentPlace::Make(bool last, bool rim, bool custom, bool ghost, std::uint8_t behind,
                                               int order, float distance, std::uint32_t index, std::uint32_t arrival) {
    // Both zeros are the same distance, and a negative one sorts below every positive one; the far come first.
    const auto bits = std::bit_cast<std::uint32_t>(distance + 0.0f);
    const std::uint32_t ascending = bits & 0x8000'0000u ? ~bits : bits | 0x8000'0000u;
    return {.group = std::uint64_t{behind} << 34 | std::uint64_t{last} << 33 | std::uint64_t{rim} << 32 |
                     (static_cast<std::uint32_t>(order) ^ 0x8000'0000u),
            .place = std::uint64_t{~ascending} << 32 | index,
            .arrival = arrival,
            .custom = custom,
            .ghost = ghost};
}

} // namespace tolvaris
