#pragma once

#include "domain/random/SeededRandom.h"

#include <random>

namespace tolvaris {

/// A generator that gives other numbers in every run.
inline SeededRandom FreshRandom() {
    return SeededRandom(std::random_device()());
}

} // namespace tolvaris
