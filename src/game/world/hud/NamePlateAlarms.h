#pragma once

#include "engine/platform/Math.h"
#include "game/world/hud/LaidOutPlate.h"

#include <optional>
#include <vector>

namespace tolvaris {

class Camera;
class NamePlateHeads;
class NamePlateSight;

/// What a mob that has noticed the hero wears, for the player must see what is coming: its plate is laid out first and
/// no other plate covers its body; the mark over its head goes with its name while a wall hides it; its name is seen
/// through where it shows right over the followed hero's head, where it would read as his; and tooltips keep off it
/// from its feet up to its plate.
class NamePlateAlarms {
public:
    /// Finds the bodies of the mobs among `plates` that have noticed the hero, as `camera` draws them, if there is one;
    /// with `everyBody`, each question looks at all of them rather than at those beside it.
    void Find(const std::vector<LaidOutPlate>& plates, const Camera* camera, bool everyBody = false);
    /// Keeps `mobs`, the bodies of such mobs each with its plate, as `Find` does.
    void Keep(OwnedRects mobs, bool everyBody = false);
    /// Whether a plate that wants `wanted` would cover the body of such a mob, other than its own.
    bool Covers(const LaidOutPlate& plate, const Rect& wanted) const;
    /// Adds the bodies of such mobs, other than the plate's own owner, to `rects`.
    void AddBodiesTo(const LaidOutPlate& plate, std::vector<Rect>& rects) const;
    /// Whether the plate's name, laid out `clear` at `shown`, shows right over the followed `hero`'s head as the name
    /// of a mob upon him, to be seen through there.
    static bool IsOverTheHero(const LaidOutPlate& plate, bool clear, const Rect& shown, const NamePlateHeads& heads,
                              const std::optional<Rect>& hero);
    /// Fades the mark over the head of a mob that has noticed the hero by `step`: out while a tree or a wall hides the
    /// mob, in otherwise. The one the player deals with keeps it.
    static void FadeMark(const LaidOutPlate& plate, const NamePlateSight& sight, float step);
    /// What tooltips keep off of a plate that shows `shown`: for such a mob, its body too.
    static std::optional<Rect> KeptOut(const LaidOutPlate& plate, std::optional<Rect> shown);

private:
    /// Sorted by their left sides, so that a plate looks only at those that may reach it: in a crowd that has noticed
    /// the hero, most stand far to its left or right. Those whose sides are not numbers, or lie too far off for a
    /// pixel to spare, come last, and every plate looks at them.
    OwnedRects bodies;
    /// The same in the plates' order, which the ways a name may slide off them keep where two are alike.
    OwnedRects inPlateOrder;
    /// How many of them come first, sorted.
    std::size_t sorted = 0;
    /// The widest of the sorted ones.
    float widest = 0;
    bool everyBody = false;
};

} // namespace tolvaris
