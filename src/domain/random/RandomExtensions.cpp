/*
 * Picks an index with a chance proportional to its weight, by drawing below the total and walking
 * the running sum.
 */
#include "domain/random/RandomExtensions.h"

#include "core/Errors.h"

#include <utility>

namespace tolvaris::RandomExtensions {

int TotalWeight(std::span<const int> weights) {
    std::int64_t total = 0;
    for (const int weight : weights) {
        total += weight;
        // Checking every partial sum also keeps the int sum in IndexFromWeightList from
        // overflowing.
        if (!std::in_range<int>(total))
            throw OverflowError("The sum of the weights overflows");
    }
    return static_cast<int>(total);
}

int IndexFromWeightList(SeededRandom& random, std::span<const int> weights) {
    const int drawn = random.Next(0, TotalWeight(weights));
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // Weights 2, 0, 3 and a draw of 2 give index 2; a weight of 0 is passed over.
        if (sum > drawn)
            return static_cast<int>(i);
    }
    throw InvalidOperationError("Invalid weighted random");
}

} // namespace tolvaris::RandomExtensions
