#pragma once

#include "domain/random/SeededRandom.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

/// Weighted choices. Each makes one draw. A total of 0 is an invalid-operation error, one beyond 32 bits an overflow
/// error.
namespace tolvaris::RandomExtensions {

/// Draws nothing.
int TotalWeight(std::span<const int> weights);

int IndexFromWeightList(SeededRandom& random, std::span<const int> weights);

template <class T, class WeightOf>
const T& ItemInWeightedList(SeededRandom& random, const std::vector<T>& list, WeightOf weightOf) {
    std::vector<int> weights;
    weights.reserve(list.size());
    for (const T& element : list)
        weights.push_back(std::invoke(weightOf, element));
    return list[static_cast<std::size_t>(IndexFromWeightList(random, weights))];
}

} // namespace tolvaris::RandomExtensions
