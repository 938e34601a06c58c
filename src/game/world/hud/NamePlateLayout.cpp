#include "game/world/hud/NamePlateLayout.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <algorithm>

namespace tolvaris {
namespace {

struct Plate {
    WorldObjectInterfaceView* view = nullptr;
    CanvasGroup* group = nullptr;
    /// Its text and quest mark, in pixels.
    Rect shown;
};

Rect Grown(const Rect& rect, float by) {
    return {rect.min - by, rect.max + by};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

} // namespace

float NamePlateLayout::Lift(const Rect& shown, float lift, const std::optional<Rect>& hero) const {
    if (!hero)
        return 0;
    const Rect unlifted{shown.min - Vec2(0, lift), shown.max - Vec2(0, lift)};
    return hero->Overlaps(Grown(unlifted, gap)) ? hero->max.y + gap - unlifted.min.y : 0;
}

void NamePlateLayout::Wake(std::size_t plate) {
    if (const auto at = std::ranges::lower_bound(awake, plate); at == awake.end() || *at != plate)
        awake.insert(at, plate);
}

std::size_t NamePlateLayout::AddPlaced(const PlacedPlate& plate) {
    placed.push_back(plate);
    return placed.size() - 1;
}

void NamePlateLayout::RemovePlaced(std::size_t slot) {
    if (slot >= placed.size())
        return;
    if (slot + 1 != placed.size()) {
        placed[slot] = placed.back();
        placed[slot].view->MovePlaced(slot);
    }
    placed.pop_back();
}

void NamePlateLayout::OnLateUpdate() {
    const Camera* camera = Camera::Main(Scenes());
    if (!camera)
        return;
    // By index, as placing a plate tells its slot anew. One that stays out of view would only note how deep its point
    // lies, which matters to no plate out of view: it is not visited.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedPlate plate = placed[i];
        if (!plate.followed)
            continue;
        const Vec3 point = camera->WorldToViewportPoint(plate.point);
        if (plate.mayBeInView || WorldObjectInterfaceView::IsInViewAt(point))
            plate.view->Place(*camera, point);
    }
}

void NamePlateLayout::OnDestroyed() {
    for (const Child& child : children)
        child.view->JoinLayout(nullptr, 0);
    for (const PlacedPlate& plate : std::exchange(placed, {}))
        plate.view->LeaveLayout();
}

void NamePlateLayout::OnUpdate() {
    const float unit = Canvas::ScaleFor(GetPlatform().ScreenSize());
    const Readability readability{leastTextHeight, unit};
    if (std::exchange(childrenChanged, false)) {
        children.clear();
        awake.clear();
        told.reset();
        for (const Ref<SceneObject>& child : Object().Children()) {
            auto* const view = child->GetComponent<WorldObjectInterfaceView>();
            auto* const group = child->GetComponent<CanvasGroup>();
            if (!view || !group)
                continue;
            view->JoinLayout(this, children.size());
            if (view->IsInView() || group->Alpha() < 1)
                awake.push_back(children.size());
            children.push_back({child, view, group});
        }
    }
    // A plate out of view keeps what it is told until it comes into view: it need not hear it again every frame.
    if (told != readability) {
        told = readability;
        for (const Child& child : children)
            if (child.object->IsActiveInHierarchy())
                child.view->KeepReadable(leastTextHeight, unit);
    }
    const float step = fadeDuration > 0 ? UnscaledDeltaTime() / fadeDuration : 1;
    // A plate that shows neither text nor a quest mark takes no room and is always clear: only the others are laid
    // out in turn. One out of view shows nothing, so it only fades in, and once it has it is no longer visited.
    std::vector<Plate> plates;
    std::erase_if(awake, [&](std::size_t index) {
        const Child& child = children[index];
        if (!child.object->IsActiveInHierarchy())
            return false;
        child.view->KeepReadable(leastTextHeight, unit);
        if (const std::optional<Rect> shown = child.view->ShownRect())
            plates.push_back({child.view, child.group, *shown});
        else if (const float alpha = child.group->Alpha(); alpha < 1)
            child.group->SetAlpha(std::min(1.0f, alpha + step));
        return !child.view->IsInView() && child.group->Alpha() >= 1;
    });
    // The focused plate wins, then the nearer one: what the player walks up to stays readable.
    std::ranges::sort(plates, [](const Plate& a, const Plate& b) {
        if (a.view->IsFocused() != b.view->IsFocused())
            return a.view->IsFocused();
        return a.view->Depth() < b.view->Depth();
    });

    std::vector<Rect> taken;
    for (const Ref<RectTransform>& rect : keepClearOf)
        if (rect->Object().IsActiveInHierarchy())
            taken.push_back(rect->ScreenRect());
    overlay.ShareHud(Scenes(), taken);
    if (speechBubbles) {
        speechBubbles->KeepClearOf(taken);
        speechBubbles->AddShownTo(taken);
    }
    if (joystick && joystick->Object().IsActiveInHierarchy() && joystick->Alpha() > 0)
        taken.push_back(joystick->RingScreenRect());
    overlay.AddTo(Scenes(), taken);
    const std::optional<Rect> hero = cameraRig ? cameraRig->FollowedOnScreen() : std::nullopt;
    const Rect screen = RectOf(*this).ScreenRect();
    for (Plate& plate : plates) {
        // The one the hero would talk to keeps its name where it would stand over the followed hero: it rises above
        // the hero's head. Any other gives way.
        const float lift = plate.view->Lift(), rise = plate.view->IsFocused() ? Lift(plate.shown, lift, hero) : 0;
        if (rise != lift) {
            plate.view->SetLift(rise);
            plate.shown = {plate.shown.min + Vec2(0, rise - lift), plate.shown.max + Vec2(0, rise - lift)};
        }
        const Rect wanted = Grown(plate.shown, gap);
        // Text too small to read, or cut by the screen's edge, is never seen, not even fading.
        const bool whole = plate.view->IsReadable() && Inside(plate.shown, screen);
        const bool clear = whole && !plate.view->IsLeaving() && (!hero || !hero->Overlaps(wanted)) &&
                           std::ranges::none_of(taken, [&](const Rect& other) { return other.Overlaps(wanted); });
        if (clear)
            taken.push_back(wanted);
        const float alpha = plate.group->Alpha();
        plate.group->SetAlpha(clear ? std::min(1.0f, alpha + step) : whole ? std::max(0.0f, alpha - step) : 0);
    }
}

} // namespace tolvaris
