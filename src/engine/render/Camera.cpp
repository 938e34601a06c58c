/*
 * Maps points between world and screen and builds the matrix and planes that the renderer draws
 * with. `Projection` carries the lens for world to screen, `Centred` and `HalfExtentAt` lead back,
 * and `View` expresses the same lens as a matrix. A change to the lens, such as to `lensShift`,
 * has to reach all three or picking no longer matches the picture.
 */
#include "engine/render/Camera.h"

#include "core/Arithmetic.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace tolvaris {
Camera* Camera::Main(const SceneManager& scenes) {
    return scenes.System<RenderSystem>().MainCamera();
}

void Camera::OnLoaded() {
    if (textureSize)
        SetTextureSize(SaturateCast<int>(textureSize->x), SaturateCast<int>(textureSize->y));
}

void Camera::OnEnabled() {
    Scenes().System<RenderSystem>().cameras.push_back(this);
}

void Camera::OnDisabled() {
    std::erase(Scenes().System<RenderSystem>().cameras, this);
}

void Camera::SetClipping(float nearest, float farthest) {
    nearClip = nearest;
    farClip = farthest;
}

void Camera::SetBackground(Color bottom, std::optional<Color> top) {
    clear = CameraClear::Color;
    background = bottom;
    backgroundTop = top;
}

// A texture that already has this size is kept, so those who share it go on seeing the picture.
// Another size makes a new texture, and earlier holders keep the old one.
void Camera::SetTextureSize(int width, int height) {
    if (!target || target->Width() != width || target->Height() != height)
        target = std::make_shared<Texture>(TextureSettings{.width = width, .height = height, .depth = true}, Name());
}

Vec2 Camera::PixelSize() const {
    return target ? Vec2(target->Width(), target->Height()) : GetPlatform().ScreenSize();
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

// A perspective frustum cannot start at distance 0, so the near plane is held just ahead of the
// eye.
float Camera::NearClip() const {
    return orthographic ? nearClip : std::max(nearClip, ScreenProjection::tiny);
}

// The empty optional differs from every angle, so the first perspective call computes the tangent.
// An orthographic camera may get a stale value, which `ScreenProjection::HalfExtentAt` ignores.
float Camera::HalfTangent() const {
    if (!orthographic && tangentFieldOfView != fieldOfView) {
        tangentFieldOfView = fieldOfView;
        halfTangent = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) / 2);
    }
    return halfTangent;
}

Vec2 Camera::HalfExtentAt(float distance) const {
    ScreenProjection lens;
    lens.aspect = Aspect();
    lens.halfTangent = HalfTangent();
    lens.orthographicSize = orthographicSize;
    lens.orthographic = orthographic;
    return lens.HalfExtentAt(distance);
}

// Undoes the offset that `ToViewport` adds: with a shift of 0.1, the lens's axis shows at y = 0.6,
// and 0.6 * 2 - 1.2 = 0.
Vec2 Camera::Centred(Vec2 viewport) const {
    return viewport * 2.0f - Vec2(1, 1 + 2 * lensShift);
}

// Computed again only when the object's pose version has changed.
Quat Camera::InverseRotation() const {
    if (const std::uint32_t pose = Object().PoseVersion(); inverseRotationPose != pose) {
        inverseRotationPose = pose;
        inverseRotation = glm::inverse(Object().Rotation());
    }
    return inverseRotation;
}

ScreenProjection Camera::Projection() const {
    ScreenProjection projection;
    projection.toLocal = InverseRotation();
    projection.eye = Object().Position();
    projection.pixels = PixelSize();
    projection.aspect = projection.pixels.x / projection.pixels.y;
    projection.halfTangent = HalfTangent();
    projection.orthographicSize = orthographicSize;
    projection.lensShift = lensShift;
    projection.orthographic = orthographic;
    return projection;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 local(Centred(Vec2(viewport)) * HalfExtentAt(viewport.z), viewport.z);
    return Object().Position() + Object().Rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, float distance) const {
    return ViewportToWorldPoint({ScreenToViewportPoint(screen), distance});
}

// Orthographic rays all run straight ahead; perspective ones lean by the view's extent at distance
// 1.
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec2 sideways = orthographic ? Vec2(0) : Centred(ScreenToViewportPoint(screen)) * HalfExtentAt(1);
    return {ScreenToWorldPoint(screen, NearClip()), Object().Rotation() * Normalized(Vec3(sideways, 1))};
}

CameraView Camera::View(float farthest) const {
    const float from = NearClip();
    // Keeps the far plane at least 1 beyond the near one, even for a small `farthest`.
    const float to = std::max(std::min(farClip, farthest), from + 1);
    const Vec2 half = HalfExtentAt(from);
    Mat4 projection = orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, from, to)
                                   : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, from, to);
    // Slides the clip space, so that the shift is the same whatever the depth.
    Mat4 shift(1);
    // Adds 2 * `lensShift` * w to y, which the division by w turns into a constant. Clip space is
    // 2 high, so a shift of 1 is one screen height.
    shift[3][1] = 2 * lensShift;
    projection = shift * projection;
    CameraView view{.position = Object().Position(),
                    .right = Object().Right(),
                    .up = Object().Up(),
                    .forward = Object().Forward(),
                    .orthographic = orthographic,
                    .layerMask = layerMask.bits};
    view.viewProjection =
        projection * glm::translate(glm::mat4_cast(glm::inverse(Object().Rotation())), -view.position);
    // Adds the z column to the y column, so a world point at height 2 with a lean of 0.5 is drawn
    // as if its z were 1 greater.
    view.viewProjection[1] += view.viewProjection[2] * lean;
    // Takes left, right, bottom, top, near and far from the finished matrix, so shift and lean are
    // included. Points inside give positive values, and dividing by the normal's length makes
    // those values distances.
    for (int side = 0; side < 6; ++side) {
        const Vec4 axis = glm::row(view.viewProjection, side / 2);
        const Vec4 plane = glm::row(view.viewProjection, 3) + (side % 2 == 0 ? axis : -axis);
        view.planes[side] = plane / glm::length(Vec3(plane));
    }
    return view;
}

} // namespace tolvaris
