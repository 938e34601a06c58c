#pragma once

#include "core/Errors.h"
#include "domain/random/SeededRandom.h"

#include <cstdint>
#include <iterator>

namespace tolvaris {

/// The only source of chance in a fight. The server draws the same values in the same order, so no draw may be
/// added or dropped, not even one whose result goes unused.
class ICombatRandom {
public:
    virtual ~ICombatRandom() = default;

    virtual int Int(int maxExclusive) = 0;
    virtual int Range(int minInclusive, int maxExclusive) = 0;

    /// Always draws once, also from a list of one. An empty list fails after its draw.
    template <class List>
    auto& FromList(List& list) {
        return At(list, Range(0, static_cast<int>(std::size(list))));
    }
};

class CombatRandom final : public ICombatRandom {
public:
    /// Only the low 32 bits of the seed count.
    explicit CombatRandom(std::int64_t seed) : random(seed) {}

    int Int(int maxExclusive) override { return random.Next(maxExclusive); }
    int Range(int minInclusive, int maxExclusive) override { return random.Next(minInclusive, maxExclusive); }

private:
    SeededRandom random;
};

} // namespace tolvaris
