#pragma once

#include "engine/platform/Math.h"
#include "game/world/hud/LaidOutPlate.h"

namespace tolvaris {

class NamePlateHeads;
class NamePlateHeroClearance;

/// The soft dark tag behind a name that lies on another character, so that it reads there as clearly as over the
/// grass. Only a name that minds no head may lie on another: the focused one, and that of a mob that has noticed the
/// hero. The tag comes at once, for the name must read from the first frame that it lies on someone, and goes softly.
class NamePlateTag {
public:
    /// Whether the plate, laid out at `shown`, needs its tag: it shows there, minds no head, has text, and its text
    /// lies on the hero as he is drawn or on another's body.
    static bool IsWanted(const LaidOutPlate& plate, bool clear, bool mindsHeads, const Rect& shown,
                         const NamePlateHeroClearance& hero, const NamePlateHeads& heads);
    /// Shows the plate's tag at once while its name `liesOnOthers`, and fades it out by `step` otherwise.
    static void Fade(WorldObjectInterfaceView& view, bool liesOnOthers, float step);
};

} // namespace tolvaris
