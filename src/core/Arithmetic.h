#pragma once

#include "core/Errors.h"

#include <concepts>
#include <limits>
#include <type_traits>

// The server computes in wrapping two's complement. These give its results where C++ has none.

namespace tolvaris {

/// An integer type that arithmetic does not promote.
template <class T>
concept WideInteger = std::integral<T> && sizeof(T) >= sizeof(int);

template <WideInteger T>
constexpr T WrapAdd(T a, std::type_identity_t<T> b) {
    using Unsigned = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Unsigned>(a) + static_cast<Unsigned>(b));
}

template <WideInteger T>
constexpr T WrapSub(T a, std::type_identity_t<T> b) {
    using Unsigned = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Unsigned>(a) - static_cast<Unsigned>(b));
}

template <WideInteger T>
constexpr T WrapMul(T a, std::type_identity_t<T> b) {
    using Unsigned = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Unsigned>(a) * static_cast<Unsigned>(b));
}

template <WideInteger T>
constexpr T WrapNeg(T a) {
    return WrapSub(T{0}, a);
}

/// Truncates toward zero. The lowest value over -1 wraps to itself; a zero divisor is a DivideByZeroError.
template <std::signed_integral T>
constexpr T Divide(T a, std::type_identity_t<T> b) {
    if (b == 0)
        throw DivideByZeroError();
    return b == -1 ? WrapNeg(a) : a / b;
}

/// Has the sign of `a`. A zero divisor is a DivideByZeroError.
template <std::signed_integral T>
constexpr T Remainder(T a, std::type_identity_t<T> b) {
    if (b == 0)
        throw DivideByZeroError();
    return b == -1 ? 0 : a % b;
}

/// Truncates toward zero and stops at the limits of `To`. NaN gives 0.
template <std::integral To, std::floating_point From>
constexpr To SaturateCast(From value) {
    using Limits = std::numeric_limits<To>;
    if (value != value)
        return 0;
    if (value <= static_cast<From>(Limits::min()))
        return Limits::min();
    if (value >= static_cast<From>(Limits::max()))
        return Limits::max();
    return static_cast<To>(value);
}

/// Narrows to `To`, stopping at its limits.
template <std::signed_integral To, std::signed_integral From>
constexpr To SaturateCast(From value) {
    using Limits = std::numeric_limits<To>;
    return value < Limits::min() ? Limits::min() : value > Limits::max() ? Limits::max() : static_cast<To>(value);
}

/// `part / whole` for bars and percentages: 0 when `whole` is 0.
constexpr float Fraction(double part, double whole) {
    return whole == 0 ? 0.0f : static_cast<float>(part / whole);
}

} // namespace tolvaris
