#include "engine/render/TransparentSort.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace tolvaris {
namespace {

// While they are sorted, the places' memory holds their numbers, one word each, read and written as bytes.
std::byte* WordsOf(std::span<TransparentPlace> places) {
    return reinterpret_cast<std::byte*>(places.data());
}

std::uint64_t WordAt(const std::byte* words, std::size_t i) {
    std::uint64_t word;
    std::memcpy(&word, words + i * sizeof(word), sizeof(word));
    return word;
}

void SetWordAt(std::byte* words, std::size_t i, std::uint64_t word) {
    std::memcpy(words + i * sizeof(word), &word, sizeof(word));
}

} // namespace

void TransparentSorter::Sort(std::span<TransparentPlace> places, std::size_t indexCount) {
    const std::size_t count = places.size();
    // Below this many, comparing costs fewer instructions than counting.
    constexpr std::size_t fewest = 1024;
    if (count < fewest)
        return std::sort(places.begin(), places.end());

    const auto arrivalBits = static_cast<unsigned>(std::bit_width(count - 1));
    const auto indexBits = static_cast<unsigned>(std::bit_width(std::max<std::size_t>(indexCount, 1) - 1));
    // Each new group ranks them all again; a sort that meets more than are kept compares.
    for (std::size_t learned = 0; learned <= groupsKept; ++learned) {
        Layout layout{.indexShift = arrivalShift + arrivalBits, .indexBits = indexBits};
        layout.distanceShift = layout.indexShift + indexBits;
        layout.rankShift = layout.distanceShift + 32;
        layout.end = layout.rankShift + (groupCount > 1 ? static_cast<unsigned>(std::bit_width(groupCount - 1)) : 0);
        if (layout.end > 64)
            break;
        const unsigned digits = (layout.end - layout.indexShift + 7) / 8;
        Packed packed = Packed::Unfit;
        switch (digits) {
        case 4: packed = Pack<4>(places, layout); break;
        case 5: packed = Pack<5>(places, layout); break;
        case 6: packed = Pack<6>(places, layout); break;
        case 7: packed = Pack<7>(places, layout); break;
        case 8: packed = Pack<8>(places, layout); break;
        default: break;
        }
        if (packed == Packed::All) {
            SortByBytes(places, layout, digits);
            return Unpack(places, count, layout);
        }
        for (auto& tally : counts)
            tally.fill(0);
        if (packed == Packed::Unfit)
            break;
    }
    std::sort(places.begin(), places.end());
}

bool TransparentSorter::Learn(std::uint64_t group) {
    // Groups that no longer come are forgotten all at once, when there is no room for another.
    if (groupCount == groupsKept)
        groupCount = 0;
    rankedGroups[groupCount++] = group;
    std::sort(rankedGroups.begin(), rankedGroups.begin() + static_cast<std::ptrdiff_t>(groupCount));
    for (int attempt = 0; attempt < 64; ++attempt) {
        slotGroups.fill(noGroup);
        bool apart = true;
        for (std::size_t rank = 0; rank < groupCount && apart; ++rank) {
            const std::size_t slot = SlotOf(rankedGroups[rank]);
            apart = slotGroups[slot] == noGroup;
            slotGroups[slot] = rankedGroups[rank];
            slotRanks[slot] = static_cast<std::uint8_t>(rank);
        }
        if (apart)
            return true;
        // Another odd multiplier, from a step of a 64-bit linear congruential sequence.
        multiplier = (multiplier * 6364136223846793005ull + 1442695040888963407ull) | 1;
    }
    slotGroups.fill(noGroup);
    groupCount = 0;
    return false;
}

template <unsigned Digits>
TransparentSorter::Packed TransparentSorter::Pack(std::span<TransparentPlace> places, const Layout& layout) {
    // In locals, which the words' stores might otherwise alias.
    const Layout at = layout;
    const std::uint64_t spread = multiplier;
    std::byte* const words = WordsOf(places);
    std::array<std::uint64_t, slotCount> ranks;
    for (std::size_t slot = 0; slot < slotCount; ++slot)
        ranks[slot] = std::uint64_t{slotRanks[slot]} << (32 + at.indexBits);
    const std::uint32_t lastIndex = (std::uint32_t{1} << at.indexBits) - 1;
    // The distance moved down to just above the index.
    const unsigned distanceDown = 32 - at.indexBits;
    const std::uint64_t distanceMask = std::uint64_t{0xFFFF'FFFFu} << at.indexBits;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Whole, before its word is written: the word lies over the place a third of the way.
        const TransparentPlace place = places[i];
        const auto slot = static_cast<std::size_t>(place.group * spread >> slotShift);
        const bool known = slotGroups[slot] == place.group;
        // An arrival that is not where its place lies, an index too large for its bits, or a group that could be
        // taken for an empty slot.
        const bool stray = place.arrival != i || place.Index() > lastIndex || place.group == noGroup;
        if (!known || stray) [[unlikely]] {
            Unpack(places, i, at);
            return stray || !Learn(place.group) ? Packed::Unfit : Packed::NewGroup;
        }
        const std::uint64_t counted = ranks[slot] | (place.place >> distanceDown & distanceMask) | place.Index();
        SetWordAt(words, i,
                  counted << at.indexShift | i << arrivalShift | std::uint64_t{place.ghost} << 1 | place.custom);
        [&]<std::size_t... Digit>(std::index_sequence<Digit...>) {
            (++counts[Digit][counted >> (Digit * 8) & (digitCount - 1)], ...);
        }(std::make_index_sequence<Digits>());
    }
    return Packed::All;
}

void TransparentSorter::SortByBytes(std::span<TransparentPlace> places, const Layout& layout, unsigned digits) {
    const std::size_t count = places.size();
    // The places are three words each: the numbers go back and forth between the first and the second third.
    std::byte* const first = WordsOf(places);
    std::byte* from = first;
    std::byte* to = first + count * sizeof(std::uint64_t);
    for (unsigned digit = 0; digit < digits; ++digit) {
        const unsigned shift = layout.indexShift + digit * 8;
        std::array<std::uint32_t, digitCount>& tally = counts[digit];
        // A byte that all share moves nothing.
        if (std::uint32_t& only = tally[WordAt(from, 0) >> shift & (digitCount - 1)]; only == count) {
            only = 0;
            continue;
        }
        std::array<std::uint32_t, digitCount> starts;
        std::uint32_t sum = 0;
        for (std::size_t value = 0; value < digitCount; ++value) {
            starts[value] = sum;
            sum += std::exchange(tally[value], 0);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t key = WordAt(from, i);
            SetWordAt(to, starts[key >> shift & (digitCount - 1)]++, key);
        }
        std::swap(from, to);
    }
    if (from != first)
        std::memcpy(first, from, count * sizeof(std::uint64_t));
}

void TransparentSorter::Unpack(std::span<TransparentPlace> places, std::size_t count, const Layout& layout) const {
    // In locals, which the places' stores might otherwise alias.
    const Layout at = layout;
    std::byte* const words = WordsOf(places);
    const std::uint64_t arrivalMask = (std::uint64_t{1} << (at.indexShift - arrivalShift)) - 1;
    const std::uint64_t indexMask = (std::uint64_t{1} << at.indexBits) - 1;
    // From the last: a place is written over the words of those after it, which are read by then, and not over its
    // own or those before it.
    for (std::size_t i = count; i-- > 0;) {
        const std::uint64_t key = WordAt(words, i);
        // The arrival and then the flags fill a place's last word, which also holds two bytes of padding. A number
        // that the rest fills has no rank in it, for there is one group.
        const std::array<std::uint64_t, 3> place{
            rankedGroups[at.rankShift < 64 ? key >> at.rankShift : 0],
            (key >> at.distanceShift & 0xFFFF'FFFFu) << 32 | (key >> at.indexShift & indexMask),
            (key >> arrivalShift & arrivalMask) | (key & 1) << 32 | (key & 2) << 39};
        std::memcpy(words + i * sizeof(TransparentPlace), place.data(), sizeof(TransparentPlace));
    }
}

} // namespace tolvaris
