/*
 * Turns the scheduler's 64-bit draws into floats and indices.
 */
#include "core/Random.h"

#include "core/Scheduler.h"

namespace tolvaris::Random {

float Value() {
    // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24.
    return static_cast<float>(Scheduler::Current().NextRandomBits() >> 40) * 0x1p-24f;
}

float Range(float from, float to) {
    return from + (to - from) * Value();
}

int RangeInt(int from, int to) {
    // 3 to 7 counts 4, giving 3 to 6.
    const std::size_t count = to > from ? static_cast<std::size_t>(std::int64_t{to} - from) : 0;
    return static_cast<int>(from + static_cast<std::int64_t>(Index(count)));
}

std::size_t Index(std::size_t size) {
    return size == 0 ? 0 : Scheduler::Current().NextRandomBits() % size;
}

} // namespace tolvaris::Random
