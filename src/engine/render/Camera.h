#pragma once

#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

#include <boost/describe/enum.hpp>

namespace tolvaris {

class Texture;

/// Puts points on the screen as the camera that made it does, having read what that takes of the camera and the
/// screen once: for the many corners of what is measured in one go. It holds while neither of them changes.
class ScreenProjection {
public:
    /// Where a point shows, in viewport points.
    Vec3 ToViewport(Vec3 world) const {
        const Vec3 local = toLocal * (world - eye);
        return {Vec2(local) / HalfExtentAt(local.z) * 0.5f + Vec2(0.5f, 0.5f + lensShift), local.z};
    }
    /// Where a point shows, in screen points.
    Vec3 ToScreen(Vec3 world) const { return ToViewport(world) * Vec3(pixels, 1); }
    Vec2 PixelSize() const { return pixels; }

private:
    friend class Camera;
    static constexpr float tiny = 1e-4f;

    /// Half the width and height of the view at a distance.
    Vec2 HalfExtentAt(float distance) const {
        const float half = orthographic ? orthographicSize : distance * halfTangent;
        return Vec2(aspect, 1) * (std::abs(half) > tiny ? half : tiny);
    }

    Quat toLocal{1, 0, 0, 0};
    Vec3 eye{0};
    Vec2 pixels{1};
    float aspect = 1;
    float halfTangent = 0;
    float orthographicSize = 0;
    float lensShift = 0;
    bool orthographic = false;
};

/// What a camera draws over: the atmosphere's sky, its own background, or the cameras before it.
enum class CameraClear { Sky, Color, Depth };
BOOST_DESCRIBE_ENUM(CameraClear, Sky, Color, Depth)

/// Draws the world as seen along its object's forward axis, over the whole screen or into a texture.
/// Screen points are pixels from the bottom left, viewport points run from 0 to 1, and their z is the distance ahead.
class Camera : public Component {
public:
    /// The enabled camera that draws to the screen last, leaving out those that only draw over others; or null.
    static Camera* Main(const SceneManager& scenes);

    /// Vertical, in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    /// How far up the picture is drawn, in screen heights: what stood at the centre shows this much higher, as a
    /// camera whose lens slides without turning. The conversions of points follow it.
    float LensShift() const { return lensShift; }
    void SetLensShift(float screenHeights) { lensShift = screenHeights; }
    bool IsOrthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    /// Half the height of an orthographic view.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    /// How far ahead of the eye the near plane lies: nothing nearer is drawn.
    float NearClip() const;
    float FarClip() const { return farClip; }
    void SetClipping(float nearest, float farthest);
    LayerMask GetLayerMask() const { return layerMask; }
    void SetLayerMask(LayerMask value) { layerMask = value; }
    int Order() const { return order; }
    void SetOrder(int value) { order = value; }

    CameraClear Clear() const { return clear; }
    Color Background() const { return background; }
    Color BackgroundTop() const { return backgroundTop.value_or(background); }
    /// Clears to a colour, or to a gradient up to `top`.
    void SetBackground(Color bottom, std::optional<Color> top = {});

    /// The texture drawn into, or null for the screen.
    const std::shared_ptr<Texture>& Target() const { return target; }
    /// From now on draws into a texture of this size.
    void SetTextureSize(int width, int height);
    /// From now on draws into this texture, which needs a depth buffer; null draws to the screen again.
    void SetTarget(std::shared_ptr<Texture> texture) { target = std::move(texture); }
    Vec2 PixelSize() const;
    float Aspect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const { return Projection().ToViewport(world); }
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return Projection().ToScreen(world); }
    ScreenProjection Projection() const;
    Vec3 ScreenToWorldPoint(Vec2 screen, float distance = 0) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const { return screen / PixelSize(); }
    /// Starts on the near plane; its direction has length 1.
    Ray ScreenPointToRay(Vec2 screen) const;

    /// What it sees now, no farther than `farthest`.
    CameraView View(float farthest) const;

private:
    void OnLoaded() override;
    void OnEnabled() override;
    void OnDisabled() override;
    /// Half the width and height of the view at a distance.
    Vec2 HalfExtentAt(float distance) const;
    float HalfTangent() const;
    /// From a viewport point to the view's own frame, where the lens's axis is 0 and the edges of the view are 1.
    Vec2 Centred(Vec2 viewport) const;
    /// The inverse of the world rotation, which every name plate of a crowd asks for in each frame.
    Quat InverseRotation() const;

    float fieldOfView = 45;
    float lensShift = 0;
    bool orthographic = false;
    float orthographicSize = 5;
    /// Draws each point this far toward +z for each unit of its height, so that things seen from straight above show
    /// their fronts. The conversions of points ignore it.
    float lean = 0;
    float nearClip = 0.5f;
    float farClip = 300;
    LayerMask layerMask;
    int order = 0;
    CameraClear clear = CameraClear::Sky;
    Color background = Color::Clear();
    std::optional<Color> backgroundTop;
    std::optional<Vec2> textureSize;
    std::shared_ptr<Texture> target;

    SCENE_MEMBERS(Camera, Component, fieldOfView, lensShift, orthographic, orthographicSize, lean, nearClip, farClip,
                  layerMask, order, clear, background, backgroundTop, textureSize)

    mutable std::optional<std::uint32_t> inverseRotationPose;
    mutable Quat inverseRotation{1, 0, 0, 0};
    /// The tangent of half the field of view, and the field of view it was taken for: each point put on the screen
    /// needs it, and the view's angle seldom changes.
    mutable std::optional<float> tangentFieldOfView;
    mutable float halfTangent = 0;
};

} // namespace tolvaris
