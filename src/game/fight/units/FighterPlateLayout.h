#pragma once

#include "engine/platform/Math.h"

#include <span>
#include <vector>

namespace tolvaris {

/// One fighter's plate as the layout sees it, in screen pixels with y up, for the fighter standing at its slot.
struct FighterPlate {
    /// The plate is centred over this column of the screen where it can be.
    float centerX = 0;
    /// What is drawn of the fighter: head, hat, hair and raised weapon included.
    Rect drawn;
    /// What the plate shows around the point that it is placed at.
    Rect extent;
    /// A fallen fighter's body is no longer in the way of the other plates.
    bool standing = true;

    bool operator==(const FighterPlate&) const = default;
};

/// The room in which the plates are laid out, in screen pixels.
struct FighterPlateRoom {
    /// Plates stay inside it.
    Rect bounds;
    /// Kept between a plate and what it keeps clear of: its fighter's head, another plate, another fighter.
    float gap = 0;

    bool operator==(const FighterPlateRoom&) const = default;
};

/// Where each plate goes, in the order given: just above what is drawn of its fighter and centred over it, or else
/// slid aside or raised a little, still over that fighter, where that keeps it clear of the plates laid out before it
/// and of the other fighters. Plates higher on the screen are laid out first, for a plate in front lies over those
/// behind it rather than the other way round. Where nothing is clear, it takes the place that covers least. A plate
/// never leaves the room, even where it must come down into its fighter's head.
std::vector<Vec2> LayOutFighterPlates(std::span<const FighterPlate> plates, const FighterPlateRoom& room);

} // namespace tolvaris
