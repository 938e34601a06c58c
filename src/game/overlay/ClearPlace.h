#pragma once

#include "engine/platform/Math.h"

#include <optional>
#include <span>

namespace tolvaris {

/// The move of `home` nearest to none, with upward and downward moves preferred to sideways ones (a pixel sideways
/// costs two up or down), that brings it within `room` and off every one of `taken`; none when there is no such place.
/// The places tried lie `step` pixels apart from the room's lower left corner, row by row upwards; of two places that
/// cost the same, the one tried first wins.
///
/// It looks at the rows nearest `home` first and, in each, only at the columns next to what covers that row, so that
/// its cost follows what stands near the banner rather than the room's size times the crowd's.
std::optional<Vec2> NearestClearMove(const Rect& home, const Rect& room, std::span<const Rect> taken, float step);

/// The same answer, found by trying every place in turn against every one of `taken`. What the quicker search falls
/// back on where its arithmetic could not be trusted to match (a step under a pixel, a banner under a pixel in size,
/// coordinates beyond a million pixels or not numbers at all).
std::optional<Vec2> NearestClearMoveByTrial(const Rect& home, const Rect& room, std::span<const Rect> taken,
                                            float step);

/// Where a banner of `size` stands: in the highest row of `room`, the rows tried `step` pixels apart from its top down,
/// where it lies on none of `hud` without standing between two of them (the HUD beside it on one side at most, so that
/// it is not read as one of the HUD's rows) and on none of `kept`; in that row as near `centre` across as it can. Where
/// that place is off the centre, a row no more than `lower` pixels below it where the banner stands on the centre is
/// taken instead. None when no row has such a place.
std::optional<Rect> BannerPlace(Vec2 size, const Rect& room, std::span<const Rect> hud, std::span<const Rect> kept,
                                float centre, float step, float lower = 0);

} // namespace tolvaris
