#pragma once

#include "engine/ui/Widget.h"

namespace tolvaris {

struct CameraView;

enum class CanvasSpace : unsigned char { Screen, World };
BOOST_DESCRIBE_ENUM(CanvasSpace, Screen, World)

/// The root of a tree of widgets.
///
/// On the screen it covers the window and is at least 1080 by 1920 units: a taller or wider window gives more units
/// along that side. In the world it has the size of its rectangle, is seen by the cameras of its layer and takes no
/// taps.
class Canvas : public Widget {
public:
    static constexpr float designWidth = 1080;
    static constexpr float designHeight = 1920;

    /// Pixels a unit, on a screen of this size.
    static float ScaleFor(Vec2 screenSize);
    float ScaleFactor() const;

    bool IsInWorld() const { return space == CanvasSpace::World; }
    /// Higher orders are drawn later and tapped first.
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value) { Change(sortOrder, value); }

    /// Follows the size of the window and lays out what is stale.
    void Refit();
    /// From the units of a world canvas into the world.
    Mat4 ToWorld(const CameraView& view) const;
    bool IsHiddenByScenery() const { return depthTest; }

protected:
    void OnLoaded() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void FitScreen();

    CanvasSpace space = CanvasSpace::Screen;
    int sortOrder = 0;
    /// The rest is for world canvases: the length of a unit in the world, and whether it turns to the camera.
    float unitSize = 0.01f;
    bool billboard = true;
    bool depthTest = true;

    SCENE_MEMBERS(Canvas, Widget, space, sortOrder, unitSize, billboard, depthTest)
};

} // namespace tolvaris
