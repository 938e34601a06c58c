#pragma once

#include "core/Arithmetic.h"

#include <cstdint>

namespace tolvaris {

/// `value * perMille / 1000` as the server computes it: the product wraps at 32 bits before the division.
constexpr int ScalePerMille(int value, int perMille) {
    return WrapMul(value, perMille) / 1000;
}

/// `value` raised by `bonus` per mille, wrapping likewise.
constexpr int AddPerMille(int value, int bonus) {
    return ScalePerMille(value, WrapAdd(bonus, 1000));
}

} // namespace tolvaris
