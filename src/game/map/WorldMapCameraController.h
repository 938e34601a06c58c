#pragma once

#include "engine/platform/Input.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/map/IWorldMapCameraController.h"

#include <optional>

namespace tolvaris {

class Camera;
class ChatMessagesView;
class DebugLines;
class RectTransform;

/// Pans and zooms the map's camera, with inertia and soft bounds. It belongs on a widget that covers the map:
/// only fingers that go down on that widget count.
class WorldMapCameraController final : public Component, public IWorldMapCameraController, public IDragHandler {
public:
    /// Glides there, but keeps the island of the place in sight, in the room that the HUD leaves for it: the camera
    /// zooms so that the island with its title fills that room along one way and lies whole in the middle of it. A
    /// place that is pointed out is thus seen on its island, with nothing of the HUD over the island.
    void MoveTo(Vec3 position) override;
    /// Jumps there, keeping the island of the position in sight as `MoveTo` does: the map opens over the hero with
    /// the hero's island below the top bar and clear of the buttons, not with a sea under the island.
    void SetPosition(Vec3 position);
    /// Where the island that the map is seen over lies on the screen, with its title, in pixels; none before the map
    /// has islands.
    std::optional<Rect> SeenIsland() const;
    /// The camera's orthographic size.
    float CurrentZoom() const;
    /// The zoom as it would be on a screen of the authored shape: what sizes on the map are chosen by.
    float AuthoredZoom() const { return CurrentZoom() / widening; }
    /// The farthest zoom: where the map fills the screen across, on a tablet as on a phone, but an island with its
    /// title still fits the room that the HUD leaves it.
    float FarZoom() const;
    /// How much farther out than the authored farthest zoom the camera is: 1 up to it.
    float BeyondAuthoredFarZoom() const { return std::max(1.0f, CurrentZoom() / maxZoom); }

    /// Unlike a press, this is told for a second finger too. Their movement is read from the device.
    void OnDragPossible(const Pointer& pointer) override { activeFingers.push_back(pointer.id); }
    void OnDrag(const Pointer&) override {}

    /// A drawing aid for authoring.
    void DrawBounds(DebugLines& lines) const;

private:
    /// One finger, in the last frame and in this one.
    struct TouchPair {
        Touch previous;
        Touch current;
    };

    void OnLoaded() override;
    void OnStarted() override;
    void OnDisabled() override { activeFingers.clear(); }
    void OnUpdate() override;

    /// The held mouse button counts as a finger.
    std::vector<Touch> ReadTouches() const;
    void UpdateTouchPairs();
    Vec3 ToWorld(const Touch& touch) const;
    Vec3 GetTouchTotalMovement() const;
    float GetTouchTotalZoom() const;
    Vec3 GetAveragePoint() const;
    Vec3 GetMiddlePoint() const;
    void FollowDrag(float deltaTime);
    void PushIntoBounds(float deltaTime);
    /// Keeps the target and the zoom where the view shows the island nearest a place as `MoveTo` says.
    void KeepIslandInSight(Vec3 place);
    /// The island nearest a point of the map, x, z, width and depth; none without islands.
    const Vec4* NearestIsland(Vec2 point) const;
    /// The room, in pixels, that the HUD leaves an island of this width and depth: between the top rows and the tab
    /// bar, and past each button at the side and the chat's lines while they show, beside each or above or below it,
    /// whichever leaves the island largest. Beside a button the room keeps as far from the other edge, so that an
    /// island in it lies in the screen's middle.
    Rect IslandRoom(Vec2 island) const;
    /// Where the chat's collapsed preview shows its lines over the map, in pixels; none while none show. The open chat
    /// window, which the player has asked for, lies over the map.
    std::optional<Rect> ChatLines() const;
    /// The room that the island nearest a place has now; the whole screen without islands.
    Rect RoomAround(Vec3 place) const;
    /// Past the authored farthest zoom, where the part of the screen that the map is seen in is as large as the whole
    /// map or larger both ways, the map stays wholly within it.
    void KeepWholeMapInSight();
    /// Holds the island of the place that the camera was last sent to in sight again while the HUD around the map
    /// is laid out or changes, as when the map is first shown, or the chat's lines come or go, until the player moves
    /// the map. For the chat's lines the map glides.
    void HoldAsHudSettles();
    void ApproachTarget(float deltaTime);
    /// The zooms are authored for a 9:16 screen; a slimmer one zooms out as much, so that it sees as wide a map.
    void FitToScreen();
    /// Where the map is seen between the HUD's top parts and the tab bar, in shares of the screen's height.
    Vec2 SeenHeights() const;
    /// How far north of the point that it is over the camera stands, at a zoom, so that the point lies in the middle
    /// of the part of the screen where the map is seen.
    float ViewShift(float zoom) const;

    Ref<Camera> targetCamera;
    float smoothSpeed = 12;
    float friction = 5;
    float inertia = 0.5f;
    float minZoom = 10;
    float maxZoom = 100;
    /// x, z, width and depth.
    Vec4 bounds{0};
    /// x, z, width and depth of each island with its title and a little sea around them.
    std::vector<Vec4> islands;
    float boundsFriction = 1;
    float boundsPush = 5;
    Vec3 targetOffset{0};
    /// For each unit of zoom.
    float targetZOffset = 0;
    /// The HUD over the map, whose lower edge is the tab bar's upper one, the parts of it at the top, and the buttons
    /// at its sides, which an island that is shown keeps clear of.
    Ref<RectTransform> hud;
    std::vector<Ref<RectTransform>> hudTop;
    std::vector<Ref<RectTransform>> sideButtons;
    SCENE_MEMBERS(WorldMapCameraController, Component, targetCamera, smoothSpeed, friction, inertia, minZoom, maxZoom,
                  bounds, islands, boundsFriction, boundsPush, targetOffset, targetZOffset, hud, hudTop, sideButtons)

    Vec3 targetPosition{0};
    float targetZoom = 1;
    Vec3 positionVelocity{0};
    float zoomVelocity = 0;
    std::vector<int> activeFingers;
    std::vector<Touch> lastFrameTouches;
    std::vector<TouchPair> touchPairs;
    /// By how much the zooms are widened now.
    float widening = 1;
    /// x, z, width and depth of all the islands, across which the farthest zoom still fills the screen.
    Vec4 whole{0};
    /// Where the camera was last sent, the part of the screen where the map was seen then, the room its island had,
    /// whether it jumped, and where the chat's lines were then.
    struct Held {
        Vec3 place;
        Vec2 within;
        Rect room;
        bool jump = false;
        std::optional<Rect> lines;
    };
    std::optional<Held> held;
    /// The overlay's chat, whose lines an island keeps off.
    Ref<ChatMessagesView> chat;
};

} // namespace tolvaris
