#pragma once

namespace tolvaris {

/// A point. Converting one, in either direction, rounds it to five decimals.
struct Vector3Dto {
    float x = 0;
    float y = 0;
    float z = 0;
};

} // namespace tolvaris
