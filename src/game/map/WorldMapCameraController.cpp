#include "game/map/WorldMapCameraController.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/chat/ChatMessagesView.h"
#include "game/ui/DisplaySettings.h"

namespace tolvaris {
namespace {

constexpr std::size_t mostTouches = 10;
constexpr float pinchPerWheelNotch = 10;
constexpr float zoomPerPinch = 2;
/// The zooms are authored for a screen of this shape.
constexpr float authoredAspect = 9.0f / 16;

/// How far a view has to move to touch the bounds again; 0 while they overlap.
float WayBack(float center, float halfSize, float min, float max) {
    return std::clamp(center, min - halfSize, std::max(min, max) + halfSize) - center;
}

} // namespace

void WorldMapCameraController::OnLoaded() {
    targetPosition = targetCamera->Object().Position() - targetOffset;
    targetZoom = CurrentZoom();
    if (islands.empty())
        return;
    Vec2 min(islands.front()), max = min;
    for (const Vec4& island : islands) {
        min = glm::min(min, Vec2(island));
        max = glm::max(max, Vec2(island) + Vec2(island.z, island.w));
    }
    whole = Vec4(min, max - min);
}

void WorldMapCameraController::OnStarted() {
    GetPlatform().SetTargetFrameRate(DisplaySettings::Fps(GetPlatform()));
    lastFrameTouches = ReadTouches();
    chat = Scenes().Find<ChatMessagesView>(Inactive::Include);
    FitToScreen();
}

void WorldMapCameraController::MoveTo(Vec3 position) {
    targetPosition = position + Axis::forward * targetZOffset * targetZoom;
    KeepIslandInSight(position);
    held = {position, SeenHeights(), RoomAround(position), false, ChatLines()};
}

const Vec4* WorldMapCameraController::NearestIsland(Vec2 point) const {
    const auto away = [&](const Vec4& island) {
        const Vec2 min(island), max = min + Vec2(island.z, island.w);
        return glm::length(glm::max(Vec2(0), glm::max(min - point, point - max)));
    };
    const auto nearest = std::ranges::min_element(islands, {}, away);
    return nearest == islands.end() ? nullptr : &*nearest;
}

Rect WorldMapCameraController::IslandRoom(Vec2 island) const {
    const Vec2 pixels = targetCamera->PixelSize();
    const Rect screen{{0, 0}, pixels};
    if (!hud || !hud->Object().IsActiveInHierarchy())
        return screen;
    const auto shown = [](const Ref<RectTransform>& part) {
        return part->Object().IsActiveInHierarchy() && !part->ScreenRect().IsEmpty();
    };
    Rect between{{0, hud->ScreenRect().min.y}, pixels};
    for (const Ref<RectTransform>& part : hudTop)
        if (shown(part) && std::ranges::find(sideButtons, part) == sideButtons.end())
            between.max.y = std::min(between.max.y, part->ScreenRect().min.y);
    // A HUD that leaves no room, as before it is laid out, is seen through.
    if (between.Height() < pixels.y / 4)
        return screen;
    std::vector<Rect> buttons;
    for (const Ref<RectTransform>& button : sideButtons)
        if (shown(button) && button->ScreenRect().Overlaps(between))
            buttons.push_back(button->ScreenRect());
    // The chat's lines, while they show, are passed as a button is.
    if (const std::optional<Rect> lines = ChatLines(); lines && lines->Overlaps(between))
        buttons.push_back(*lines);
    // Each button is passed either beside it or above or below it: every way of passing them all is tried.
    constexpr std::size_t mostButtons = 8;
    const std::size_t count = std::min(buttons.size(), mostButtons);
    Rect best = between;
    float largest = -1;
    for (std::size_t way = 0; way < std::size_t{1} << count; ++way) {
        Rect room = between;
        for (std::size_t index = 0; index < count; ++index) {
            const Rect& button = buttons[index];
            if ((way >> index & 1) != 0) {
                const float inset = button.Center().x < pixels.x / 2 ? button.max.x : pixels.x - button.min.x;
                room.min.x = std::max(room.min.x, inset);
                room.max.x = std::min(room.max.x, pixels.x - inset);
            } else if (button.Center().y < between.Center().y) {
                room.min.y = std::max(room.min.y, button.max.y);
            } else {
                room.max.y = std::min(room.max.y, button.min.y);
            }
        }
        if (room.IsEmpty())
            continue;
        if (const float scale = std::min(room.Width() / island.x, room.Height() / island.y); scale > largest) {
            largest = scale;
            best = room;
        }
    }
    return best;
}

std::optional<Rect> WorldMapCameraController::ChatLines() const {
    return chat && !chat->IsDestroyed() ? chat->PreviewRect() : std::nullopt;
}

Rect WorldMapCameraController::RoomAround(Vec3 place) const {
    const Vec4* const island = NearestIsland({place.x, place.z});
    return island ? IslandRoom({island->z, island->w}) : Rect{{0, 0}, targetCamera->PixelSize()};
}

void WorldMapCameraController::KeepIslandInSight(Vec3 place) {
    const Vec4* const nearest = NearestIsland({place.x, place.z});
    const float height = targetCamera->PixelSize().y;
    if (!nearest || !(height > 0) || !(nearest->z > 0 && nearest->w > 0))
        return;
    const Rect room = IslandRoom({nearest->z, nearest->w});
    // As large as the room lets it be: the island with its title fills the room along one way.
    const float fills = height / 2 / std::min(room.Width() / nearest->z, room.Height() / nearest->w);
    targetZoom = std::clamp(fills, minZoom, std::max(minZoom, FarZoom()));
    const float perUnit = height / 2 / targetZoom;
    // The point of the map in the middle of the room: that of an island that fits, else as near the place as the
    // island still fills the room.
    const Vec2 half = room.Size() / 2.0f / perUnit;
    const auto keep = [](float center, float halfSize, float min, float size) {
        return 2 * halfSize >= size ? min + size / 2 : std::clamp(center, min + halfSize, min + size - halfSize);
    };
    const Vec2 middle(keep(targetPosition.x, half.x, nearest->x, nearest->z),
                      keep(targetPosition.z, half.y, nearest->y, nearest->w));
    // The target is the point in the middle of where the map is seen, across the screen and between the top parts
    // and the tab bar.
    const Vec2 seen = SeenHeights();
    const Vec2 seenMiddle(targetCamera->PixelSize().x / 2, (seen.x + seen.y) / 2 * height);
    const Vec2 target = middle + (seenMiddle - room.Center()) / perUnit;
    targetPosition.x = target.x;
    targetPosition.z = target.y;
}

std::optional<Rect> WorldMapCameraController::SeenIsland() const {
    const Vec3 middle = GetMiddlePoint();
    const Vec4* const island = NearestIsland({middle.x, middle.z});
    if (!island)
        return std::nullopt;
    const Vec2 from(targetCamera->WorldToScreenPoint(Vec3(island->x, 0, island->y)));
    const Vec2 to(targetCamera->WorldToScreenPoint(Vec3(island->x + island->z, 0, island->y + island->w)));
    return Rect{glm::min(from, to), glm::max(from, to)};
}

void WorldMapCameraController::SetPosition(Vec3 position) {
    targetPosition = position + Axis::forward * targetZOffset * targetZoom;
    KeepIslandInSight(position);
    targetCamera->SetOrthographicSize(targetZoom);
    targetCamera->Object().SetPosition(targetPosition + targetOffset + Axis::forward * ViewShift(targetZoom));
    held = {position, SeenHeights(), RoomAround(position), true, ChatLines()};
}

void WorldMapCameraController::HoldAsHudSettles() {
    if (!held)
        return;
    if (!touchPairs.empty() || GetPlatform().GetInput().WheelDelta() != 0) {
        held.reset();
        return;
    }
    if (SeenHeights() == held->within && RoomAround(held->place) == held->room)
        return;
    const Held again = *held;
    if (again.jump && ChatLines() == again.lines)
        SetPosition(again.place);
    else
        MoveTo(again.place);
}

Vec2 WorldMapCameraController::SeenHeights() const {
    const float height = targetCamera->PixelSize().y;
    if (!(height > 0) || !hud || !hud->Object().IsActiveInHierarchy())
        return {0, 1};
    const float bottom = hud->ScreenRect().min.y;
    float top = height;
    for (const Ref<RectTransform>& part : hudTop)
        if (part->Object().IsActiveInHierarchy() && !part->ScreenRect().IsEmpty())
            top = std::min(top, part->ScreenRect().min.y);
    // A HUD that leaves no room, as before it is laid out, is seen through.
    if (top - bottom < height / 4)
        return {0, 1};
    return Vec2(bottom, top) / height;
}

float WorldMapCameraController::ViewShift(float zoom) const {
    const Vec2 seen = SeenHeights();
    return (1 - seen.x - seen.y) * zoom;
}

float WorldMapCameraController::CurrentZoom() const {
    return targetCamera->OrthographicSize();
}

void WorldMapCameraController::FitToScreen() {
    const float aspect = targetCamera->Aspect();
    if (!(aspect > 0))
        return;
    const float wanted = std::max(1.0f, authoredAspect / aspect);
    const float change = wanted / std::exchange(widening, wanted);
    if (change == 1)
        return;
    minZoom *= change;
    maxZoom *= change;
    targetZoom *= change;
    targetCamera->SetOrthographicSize(CurrentZoom() * change);
}

void WorldMapCameraController::OnUpdate() {
    FitToScreen();
    UpdateTouchPairs();
    HoldAsHudSettles();
    const float deltaTime = DeltaTime();
    if (deltaTime <= 0)
        return;

    const float pinch = GetTouchTotalZoom() + pinchPerWheelNotch * GetPlatform().GetInput().WheelDelta();
    const float zoomed = std::clamp(targetZoom - zoomPerPinch * pinch, minZoom, FarZoom());
    const float ratio = (targetZoom - zoomed) / targetZoom;
    zoomVelocity += (zoomed - targetZoom) * inertia;
    FollowDrag(deltaTime);

    targetPosition += positionVelocity * deltaTime;
    targetZoom = zoomed + zoomVelocity * deltaTime;
    PushIntoBounds(deltaTime);
    // Keeps the point under the fingers where it is, as far as the whole map may stay in sight.
    targetPosition += (GetAveragePoint() - GetMiddlePoint()) * Vec3(ratio, 0, ratio);
    KeepWholeMapInSight();
    ApproachTarget(deltaTime);

    const float kept = Clamp01(1 - friction * deltaTime);
    positionVelocity *= kept;
    zoomVelocity *= kept;
}

void WorldMapCameraController::FollowDrag(float deltaTime) {
    const Vec3 movement = GetTouchTotalMovement() * Vec3(1, 0, 1);
    positionVelocity += movement * inertia;
    // A fast drag gives the map the finger's speed, a slow one blends, and none lets it coast.
    positionVelocity = Lerp(positionVelocity, movement / deltaTime, glm::length(movement) / deltaTime);
}

void WorldMapCameraController::PushIntoBounds(float deltaTime) {
    const Vec3 position = targetCamera->Object().Position();
    const Vec3 back(WayBack(position.x, CurrentZoom() * targetCamera->Aspect(), bounds.x, bounds.x + bounds.z), 0,
                    WayBack(position.z, CurrentZoom(), bounds.y, bounds.y + bounds.w));
    targetPosition += back * boundsPush * deltaTime;
    positionVelocity *= glm::clamp(1.0f - glm::abs(back) * boundsFriction * deltaTime, 0.0f, 1.0f);
}

float WorldMapCameraController::FarZoom() const {
    const Vec2 seen = SeenHeights();
    const float aspect = targetCamera->Aspect();
    if (!(whole.z > 0 && aspect > 0 && seen.y > seen.x) || islands.empty())
        return maxZoom;
    // Farthest out, the map still fills the screen across, with a little sea beside it, on a tablet as on a phone:
    // drawn any smaller, its names would have to grow over the islands to stay readable. Each island, with its title,
    // still fits the room that the HUD leaves it, as where the map opens on it.
    constexpr float room = 1.06f;
    const float height = targetCamera->PixelSize().y;
    float fills = room * whole.z / 2 / aspect;
    for (const Vec4& island : islands)
        if (island.z > 0 && island.w > 0) {
            const Rect around = IslandRoom({island.z, island.w});
            fills = std::max(fills, height / 2 / std::min(around.Width() / island.z, around.Height() / island.w));
        }
    return std::max(fills, minZoom);
}

void WorldMapCameraController::KeepWholeMapInSight() {
    // Up to the authored farthest zoom, only the soft bounds hold the map, and it can be dragged partly off the screen.
    if (!(whole.z > 0 && whole.w > 0) || targetZoom <= maxZoom)
        return;
    const Vec2 seen = SeenHeights();
    // The part of the screen where the map is seen is centred on the target, at the zoom that it heads to.
    const Vec2 half(targetZoom * targetCamera->Aspect(), targetZoom * (seen.y - seen.x));
    // Where only one way of it fits, as when an island is shown whole across a slim screen, the finger can still
    // move it about.
    if (2 * half.x < whole.z || 2 * half.y < whole.w)
        return;
    const auto contain = [](float& center, float halfSize, float min, float size) {
        center = std::clamp(center, min + size - halfSize, min + halfSize);
    };
    contain(targetPosition.x, half.x, whole.x, whole.z);
    contain(targetPosition.z, half.y, whole.y, whole.w);
}

void WorldMapCameraController::ApproachTarget(float deltaTime) {
    SceneObject& camera = targetCamera->Object();
    const Vec3 shift = Axis::forward * ViewShift(CurrentZoom());
    camera.SetPosition(Lerp(camera.Position(), targetPosition + targetOffset + shift, smoothSpeed * deltaTime));
    targetCamera->SetOrthographicSize(Lerp(CurrentZoom(), targetZoom, smoothSpeed * deltaTime));
}

std::vector<Touch> WorldMapCameraController::ReadTouches() const {
    const Input& input = GetPlatform().GetInput();
    if (input.Touches().empty() && input.IsHeld(MouseButton::Left))
        return {{mousePointerId, input.MousePosition(), TouchPhase::Moved}};
    const auto tracked = input.Touches().first(std::min(input.Touches().size(), mostTouches));
    return {tracked.begin(), tracked.end()};
}

void WorldMapCameraController::UpdateTouchPairs() {
    std::vector<Touch> touches = ReadTouches();
    touchPairs.clear();
    for (const Touch& touch : touches) {
        const auto previous = std::ranges::find(lastFrameTouches, touch.fingerId, &Touch::fingerId);
        if (previous != lastFrameTouches.end() && std::ranges::count(activeFingers, touch.fingerId) > 0)
            touchPairs.push_back({*previous, touch});
    }
    std::erase_if(activeFingers, [&](int id) {
        const auto touch = std::ranges::find(touches, id, &Touch::fingerId);
        return touch == touches.end() || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
    });
    lastFrameTouches = std::move(touches);
}

Vec3 WorldMapCameraController::ToWorld(const Touch& touch) const {
    return targetCamera->ScreenToWorldPoint(touch.position);
}

Vec3 WorldMapCameraController::GetTouchTotalMovement() const {
    Vec3 sum(0);
    float count = 0;
    for (const auto& [previous, current] : touchPairs) {
        if (current.phase != TouchPhase::Moved)
            continue;
        sum += ToWorld(previous) - ToWorld(current);
        ++count;
    }
    return count > 0 ? sum / count : sum;
}

float WorldMapCameraController::GetTouchTotalZoom() const {
    float spread = 0;
    float count = 0;
    for (auto a = touchPairs.begin(); a != touchPairs.end(); ++a)
        for (auto b = a + 1; b != touchPairs.end(); ++b, ++count)
            spread += glm::distance(ToWorld(a->current), ToWorld(b->current)) -
                      glm::distance(ToWorld(a->previous), ToWorld(b->previous));
    return count > 0 ? spread / count : 0;
}

Vec3 WorldMapCameraController::GetAveragePoint() const {
    const Input& input = GetPlatform().GetInput();
    if (input.Touches().empty())
        return targetCamera->ScreenToWorldPoint(input.MousePosition());
    Vec3 average(0);
    for (const TouchPair& pair : touchPairs)
        average += ToWorld(pair.current) / static_cast<float>(touchPairs.size());
    return average;
}

Vec3 WorldMapCameraController::GetMiddlePoint() const {
    // The middle of where the map is seen, which zooming keeps in place.
    const Vec2 seen = SeenHeights();
    return targetCamera->ViewportToWorldPoint({0.5f, (seen.x + seen.y) / 2, 0});
}

void WorldMapCameraController::DrawBounds(DebugLines& lines) const {
    const Vec3 min(bounds.x, 0, bounds.y);
    const Vec3 max = min + Vec3(bounds.z, 0, bounds.w);
    const Vec3 corners[] = {min, {min.x, 0, max.z}, max, {max.x, 0, min.z}};
    lines.AddPath(corners, true, {1, 0, 0, 1});
}

} // namespace tolvaris
