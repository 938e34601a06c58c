/*
 * Measures distances in world units and rounds components for the wire.
 */
#include "domain/movement/Vector3f.h"

#include <cmath>

namespace tolvaris {

namespace {

float RoundComponent(float component) {
    constexpr double scale = 100'000;
    const double value = component;
    // Infinities, NaN and magnitudes from 1e16 up fail the comparison and come back unchanged
    // instead of being scaled.
    return std::abs(value) < 1e16 ? static_cast<float>(std::nearbyint(value * scale) / scale) : component;
}

} // namespace

double Vector3f::Distance(Vector3f other) const {
    const Vector3f d = *this - other;
    return std::sqrt(static_cast<double>(d.x * d.x + d.y * d.y + d.z * d.z));
}

Vector3f Vector3f::Round() const {
    return {RoundComponent(x), RoundComponent(y), RoundComponent(z)};
}

} // namespace tolvaris
