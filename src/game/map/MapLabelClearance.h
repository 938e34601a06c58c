#pragma once

#include "engine/scene/Component.h"
#include "game/world/hud/OverlayCover.h"

#include <optional>
#include <vector>

namespace tolvaris {

class Camera;
class Canvas;
struct CameraView;
class FoggedAreaName;
class IAreaLookup;
class RectTransform;
class WorldMapCameraController;

/// Fades the map's lettering and markers, each of its world canvases, where their text would lie under the HUD, the
/// hero's own marker, a banner, the chat's lines or a card laid over the map, or run past the screen's edge, so that
/// no name is read half hidden or cut. Names are read only between the HUD's top rows and the tab bar: one that lies
/// among the top rows, even in a gap between them, or reaches the tab bar, fades. A banner keeps off the island that
/// the map is seen over where it finds room.
/// The names of areas give way to each other and to the other names on the map: where two would run together, the one
/// already read, else the one nearer the middle of the screen, keeps its place, and the other fades and is written
/// again at another place within its area, or not at all. A name whose place lies out of sight or under the HUD or a
/// marker moves so too; where none of its places is free, it is written in the part of its area that is in sight and
/// clear, nearest its first place.
class MapLabelClearance final : public Component {
public:
    /// Where markers, such as the hero's own, are read on the map this frame, in pixels; none while the map is not
    /// shown.
    const std::vector<Rect>& ShownMarkers() const { return markersShown; }
    /// Where names are read on the map this frame, in pixels, and those that fade only for the card laid over them.
    const std::vector<Rect>& ShownNames() const { return namesShown; }
    /// Where a card lies over the map, in pixels, such as the tutorial's, under which names fade; none clears it.
    void FadeUnder(std::optional<Rect> card) { laidOver = card; }
    /// The areas within which a name looks for a free place; it outlives the map.
    void KnowAreas(const IAreaLookup& lookup) { areas = &lookup; }

private:
    void OnLateUpdate() override;

    Ref<Camera> camera;
    /// The parts of the HUD over the map. Inactive ones are left out.
    std::vector<Ref<RectTransform>> keepClearOf;
    /// The HUD's rows along the top of the screen, below all of which names are read.
    std::vector<Ref<RectTransform>> topRows;
    /// The HUD over the map, whose lower edge is the tab bar's upper one.
    Ref<RectTransform> hud;
    /// Parts of world canvases on the map, such as the hero's marker, that lie above the lettering.
    std::vector<Ref<RectTransform>> markers;
    /// Tells which island the map is seen over, which a banner keeps off where it finds room.
    Ref<WorldMapCameraController> worldMapCamera;
    float fadeDuration = 0.2f;
    /// Kept free, in units, between a name and the HUD's panels and buttons.
    float hudMargin = 12;
    /// The HUD's round buttons, whose captions hang below them, and what a name keeps free beside a button or its
    /// caption, in units: a name on the caption's line, as near as a word's gap, reads on with it as one phrase, and
    /// one beside the button as its label.
    std::vector<Ref<RectTransform>> captionedButtons;
    float besideCaptions = 64;
    SCENE_MEMBERS(MapLabelClearance, Component, camera, keepClearOf, topRows, hud, markers, worldMapCamera,
                  fadeDuration, hudMargin, captionedButtons, besideCaptions)

    /// Where names are read, in pixels: the screen between the top rows and the tab bar.
    Rect ReadWithin() const;
    /// Chooses a place for each area's name, with the screen where names are read and what of the HUD or the markers
    /// they keep off; moves those that have faded to their new place, and tells those that are to fade.
    std::vector<const Canvas*> PlaceAreaNames(const CameraView& view, const Rect& within,
                                              const std::vector<Rect>& taken);
    /// The places within a name's own area, in its zone's map, on a grid fine enough for its letters, whose name would
    /// be drawn on the screen where names are read; the nearest to its first place first.
    std::vector<Vec3> PlacesInSight(const FoggedAreaName& name, const SceneObject& map, const Rect& letters, Vec2 at,
                                    const Rect& within) const;

    OverlayCover overlay;
    std::vector<Rect> markersShown, namesShown;
    std::optional<Rect> laidOver;
    const IAreaLookup* areas = nullptr;
    /// The names of areas that had faded out and found no place in the last frame. Only told apart, never reached
    /// through.
    std::vector<const Canvas*> nowhere;
};

} // namespace tolvaris
