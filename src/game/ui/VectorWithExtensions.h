#pragma once

#include "engine/platform/Math.h"

#include <cmath>
#include <optional>

namespace tolvaris {

/// Copies with some components replaced: `With(position, {.y = 0})`.
namespace VectorWithExtensions {

template <class T>
struct Components {
    std::optional<T> x, y, z, w;
};

struct Channels {
    std::optional<float> r, g, b, a;
};

/// For vectors of 2 to 4 integers, floats or bytes.
template <int length, class T>
glm::vec<length, T> With(glm::vec<length, T> vector, const Components<std::type_identity_t<T>>& replace) {
    const std::optional<T> values[] = {replace.x, replace.y, replace.z, replace.w};
    for (int i = 0; i < length; ++i)
        vector[i] = values[i].value_or(vector[i]);
    return vector;
}

inline Color With(Color color, const Channels& replace) {
    return {replace.r.value_or(color.r), replace.g.value_or(color.g), replace.b.value_or(color.b),
            replace.a.value_or(color.a)};
}

} // namespace VectorWithExtensions

namespace Vector3Extensions {

/// To five decimals, ties to even.
inline Vec3 Round(Vec3 vector) {
    for (int i = 0; i < 3; ++i)
        vector[i] = static_cast<float>(std::nearbyint(static_cast<double>(vector[i]) * 1e5) / 1e5);
    return vector;
}

} // namespace Vector3Extensions
} // namespace tolvaris
