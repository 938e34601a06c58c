#pragma once

#include "engine/platform/Math.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace tolvaris {

class CanvasGroup;
class TooltipKeepOut;
class WorldObjectInterfaceView;

/// A plate as one update of its layout lays it out: what it shows and where, and what the layout's rules found of it.
struct LaidOutPlate {
    /// Whether a plate is seen more, less or not at all.
    enum class Fade { In, Out, Hide };

    WorldObjectInterfaceView* view = nullptr;
    CanvasGroup* group = nullptr;
    TooltipKeepOut* keepOut = nullptr;
    /// Its text and quest mark, in pixels.
    std::optional<Rect> shown;
    /// Whether it draws text, and where its mark is, as they were measured: they are measured again only once the
    /// plate has moved to rise over something or to sink back.
    bool hasText = false;
    std::optional<Rect> mark;
    bool moved = false;
    /// The mark of a quest over its owner's head, in pixels, which its text rises over.
    std::optional<Rect> questMark;
    /// Where its owner's head is among the heads, if it has one in view.
    std::optional<std::size_t> head;
    /// Where it lies among the layout's children.
    std::size_t child = 0;
    /// Whether its owner stands behind a wall, where the player cannot see him, once something has asked: the
    /// rays are cast only for plates that would otherwise show.
    mutable std::optional<bool> outOfSight;
    /// Whether a wall stands between the player and its owner, once something has asked: its name and its mark
    /// both ask.
    mutable std::optional<bool> ownerBehindAWall;
    Fade fade = Fade::In;
    /// Whether it shows right over the followed hero's head, in the place of his name.
    bool overTheHero = false;
    /// Whether its text shows on another character, where it is drawn on its dark tag.
    bool onOthers = false;
    /// Whether a pickup on its way to the hero lies on it: it then goes at once rather than linger half seen.
    bool onPickup = false;
};

/// Things on the screen, each with the plate that floats over it.
using OwnedRects = std::vector<std::pair<const WorldObjectInterfaceView*, Rect>>;

/// Where a plate is laid out from in one update: where it showed less the slide that kept it off one behind its owner,
/// and how far it stood above its point.
struct PlateStand {
    Rect shown;
    float lift;

    /// Where it shows standing `to` above its point, slid aside `by`.
    Rect At(float to, float by = 0) const { return {shown.min + Vec2(by, to - lift), shown.max + Vec2(by, to - lift)}; }
};

} // namespace tolvaris
