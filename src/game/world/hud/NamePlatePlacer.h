#pragma once

#include "engine/platform/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvaris {

class Camera;
class WorldObjectInterfaceView;

/// Places a layout's plates over their points after the camera has moved. A plate settles once placed: under a camera
/// that stands still it is not placed again until its owner, its lift or its text changes. A plate that stays out of
/// view would only note how deep its point lies, which matters to no plate out of view: it is not visited, and most of
/// a crowd's are not even projected.
class NamePlatePlacer {
public:
    /// What placing a plate needs, kept side by side for all plates so that those out of view are found without
    /// visiting them. Its flags lie in the room that the point leaves before the view, so that a crowd's plates are
    /// read in as few lines as can be.
    struct Plate {
        /// The point that it floats over.
        Vec3 point;
        /// False while its owner does not run: then it stays where it was.
        bool followed;
        /// False while the plate is switched off: nothing places it then.
        bool active;
        /// In view when last placed, or never placed yet.
        bool mayBeInView;
        /// Looked at under the camera as it stands, and nothing that its place depends on has changed since: placed
        /// again, it would stay where it is, or out of view.
        bool settled = false;
        WorldObjectInterfaceView* view;
    };
    /// Tells the slot that it keeps the plate in.
    std::size_t Add(const Plate& plate);
    void Update(std::size_t slot, const Plate& plate) {
        plates[slot] = plate;
        MayMove(slot, !plate.settled);
    }
    /// Moves the last plate into the slot, and tells it so.
    void Remove(std::size_t slot);
    /// The plate in this slot is to be placed again in the next late update, even under a camera that stands still.
    void Unsettle(std::size_t slot) {
        if (slot < plates.size()) {
            plates[slot].settled = false;
            MayMove(slot, true);
        }
    }
    /// Places the plates under `camera`, over a canvas in the pose `canvasPose`.
    void PlaceAll(const Camera& camera, std::uint32_t canvasPose);
    /// Tells every plate that nothing places it any longer, and forgets them.
    void LeaveAll();

private:
    std::vector<Plate> plates;
    /// A bit a slot, set for each plate that a camera standing still may place: one not settled, followed and switched
    /// on, or one changed since it was last looked at. Under such a camera only these are visited, in the order of
    /// their slots, and the rest of a crowd's plates are not read at all.
    std::vector<std::uint64_t> mayMove;
    void MayMove(std::size_t slot, bool value) {
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        mayMove[slot / 64] = value ? mayMove[slot / 64] | bit : mayMove[slot / 64] & ~bit;
    }
    bool MayMove(std::size_t slot) const { return (mayMove[slot / 64] >> (slot % 64)) & 1; }
    /// What a plate's place on the screen depends on of the camera and of the screen, as it was in the last late
    /// update: while it stays the same, plates that have settled are not looked at.
    struct Viewpoint {
        Vec3 eye;
        Quat rotation;
        Vec2 pixels;
        float fieldOfView;
        float orthographicSize;
        float lensShift;
        bool orthographic;
        std::uint32_t canvasPose;
        bool operator==(const Viewpoint&) const = default;
    };
    std::optional<Viewpoint> lastViewpoint;
};

} // namespace tolvaris
