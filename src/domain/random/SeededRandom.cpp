/*
 * Produces a repeatable sequence of random numbers from a seed. The constructor fills a table, and
 * Next then walks it with two cursors, writing each sample back, so every draw changes the later
 * ones. All other draws are scaled from these raw samples, which makes the number and order of
 * calls part of the result.
 */
#include "domain/random/SeededRandom.h"

#include "core/Arithmetic.h"

#include <cstdlib>
#include <limits>

namespace tolvaris {

namespace {

constexpr std::int32_t modulus = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t seedConstant = 161'803'398;
constexpr std::size_t tableLength = 55;

/// Large seeds put negative values into the table, and then the server's subtraction wraps.
std::int32_t Subtract(std::int32_t a, std::int32_t b) {
    const std::int32_t difference = WrapSub(a, b);
    return difference < 0 ? difference + modulus : difference;
}

} // namespace

SeededRandom::SeededRandom(std::int64_t seed) {
    const auto low = static_cast<std::int32_t>(seed);
    // Seeds 5 and -5 give the same sequence. The smallest 32-bit value has no positive
    // counterpart, so std::abs would overflow on it.
    std::int32_t previous = seedConstant - (low == std::numeric_limits<std::int32_t>::min() ? modulus : std::abs(low));
    table[tableLength] = previous;

    std::int32_t current = 1;
    for (std::size_t i = 1; i < tableLength; ++i) {
        // 21 and 55 share no factor, so the steps reach each of the entries 1 to 54 once; entry 55
        // is already set.
        std::int32_t& entry = table[21 * i % tableLength];
        entry = current;
        current = Subtract(previous, current);
        previous = entry;
    }
    for (int round = 0; round < 4; ++round)
        for (std::size_t i = 1; i <= tableLength; ++i)
            table[i] = Subtract(table[i], table[1 + (i + 30) % tableLength]);
}

int SeededRandom::Next() {
    // Both cursors run from 1 to 55 and start over, so entry 0 is never read.
    readCursor = readCursor % tableLength + 1;
    lagCursor = lagCursor % tableLength + 1;
    const std::int32_t sample = Subtract(table[readCursor], table[lagCursor]);
    // A sample equal to the modulus would make NextDouble return 1.
    table[readCursor] = sample == modulus ? modulus - 1 : sample;
    return table[readCursor];
}

int SeededRandom::Next(int maxExclusive) {
    return Next(0, maxExclusive);
}

int SeededRandom::Next(int minInclusive, int maxExclusive) {
    if (minInclusive > maxExclusive)
        throw ArgumentError("The upper bound of a random range is below its lower bound");
    // The subtraction needs 64 bits, because bounds of opposite sign can lie further apart than an
    // int can hold.
    const std::int64_t range = std::int64_t{maxExclusive} - minInclusive;
    const double share = range <= modulus ? NextDouble() : NextWideDouble();
    return static_cast<int>(static_cast<std::int64_t>(share * static_cast<double>(range)) + minInclusive);
}

double SeededRandom::NextDouble() {
    return Next() * (1.0 / modulus);
}

double SeededRandom::NextWideDouble() {
    const int magnitude = Next();
    const int sample = Next() % 2 == 0 ? -magnitude : magnitude;
    // The second sample only decides the sign. The sum runs from 0 to 4,294,967,292, so the
    // quotient stays below 1.
    return (sample + 2'147'483'646.0) / 4'294'967'293.0;
}

} // namespace tolvaris
