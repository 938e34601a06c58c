#pragma once

#include <cstddef>

/// Chance for what is only seen or heard, never for a rule. It draws from this thread's Scheduler, so a run on a driven
/// clock repeats itself.
namespace tolvaris::Random {

/// From 0 up to, but without, 1.
float Value();
/// Between the two.
float Range(float from, float to);
/// From `from` up to, but without, `to`; `from` when there is no such number.
int RangeInt(int from, int to);
/// An index into a list of this size; 0 for an empty one.
std::size_t Index(std::size_t size);

} // namespace tolvaris::Random
