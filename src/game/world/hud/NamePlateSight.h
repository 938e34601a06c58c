#pragma once

#include "engine/platform/Math.h"
#include "game/world/hud/LaidOutPlate.h"

#include <optional>

namespace tolvaris {

class HeroSightline;
class SceneManager;
class WorldObjectInterfaceView;

/// Tells whether a wall or a tree that the player does not see through stands between him and a plate's owner: over
/// what hides its owner a name would read as that thing's, and so would the mark of a mob that has noticed the hero. A
/// name is not seen over a roof whose house hides its owner, but is over a fence. The ray is cast once a plate in each
/// update, and only for plates that something asks about.
class NamePlateSight {
public:
    /// Starts an update, in which the player looks from the camera's `eye`, if there is a camera. Walls are found in
    /// `scenes` and, where given, seen through as `sightline` draws them; the player must see an owner `share` of the
    /// way up to his plate's point.
    void Begin(const SceneManager& scenes, std::optional<Vec3> eye, HeroSightline* sightline, float share);
    /// Whether a wall stands between the player and the plate's owner; never without a camera.
    bool IsOwnerBehindAWall(const LaidOutPlate& plate) const;
    /// Whether the plate's name goes for its owner standing out of the player's sight. The player walks up to what he
    /// focuses, wherever it stands. Over a mob that has noticed him but that a tree hides, a name would read as the
    /// tree's: it shows once the mob comes out.
    bool HidesName(const LaidOutPlate& plate) const;

private:
    bool IsOutOfSight(const WorldObjectInterfaceView& view, Vec3 from) const;

    const SceneManager* scenes = nullptr;
    std::optional<Vec3> eye;
    HeroSightline* sightline = nullptr;
    float share = 1;
};

} // namespace tolvaris
