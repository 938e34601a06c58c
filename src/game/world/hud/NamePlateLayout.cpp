#include "game/world/hud/NamePlateLayout.h"

#include "engine/nav/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/camera/HeroSightline.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/loot/LootDropManager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvaris {
namespace {

/// Slides that differ by less, in pixels, are one slide.
constexpr float sameSlide = 0.01f;

Rect Grown(const Rect& rect, float by) {
    return {rect.min - by, rect.max + by};
}

Rect Union(const Rect& a, const Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// Where a round sprite that lies on the ground is drawn on the screen; none where part of it is behind the camera.
std::optional<Rect> OnScreen(const Camera& camera, const SpriteRenderer& disc) {
    constexpr int points = 16;
    const Mat4 placed = disc.MeshToWorld();
    std::optional<Rect> drawn;
    for (int i = 0; i < points; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / points;
        const Vec3 at =
            camera.WorldToScreenPoint(Vec3(placed * Vec4(0.5f * std::cos(angle), 0, 0.5f * std::sin(angle), 1)));
        if (!(at.z > 0))
            return std::nullopt;
        const Rect point{Vec2(at), Vec2(at)};
        drawn = drawn ? Union(*drawn, point) : point;
    }
    return drawn;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

/// Tells the points that lie far outside where a plate may show, at a few multiplications each, so that only the
/// others of a crowd are projected by the camera. It errs on the side of the view by a wide margin: a point that it
/// does not rule out is projected as before, and one that it does would have been found out of view all the same.
class FarOutOfView {
public:
    explicit FarOutOfView(const Camera& camera)
        : eye(camera.Object().Position()), toView(glm::inverse(camera.Object().Rotation())),
          isOrthographic(camera.IsOrthographic()), lensShift(camera.LensShift()) {
        const float half = isOrthographic ? camera.OrthographicSize()
                                          : std::tan(glm::radians(std::clamp(camera.FieldOfView(), 1.0f, 179.0f)) / 2);
        halfExtent = Vec2(camera.Aspect(), 1) * half;
        // A view so narrow, or turned inside out, is left to the camera.
        usable = half > nearby && std::isfinite(halfExtent.x) && std::isfinite(halfExtent.y) && halfExtent.x > 0;
    }

    bool Holds(Vec3 world) const {
        if (!usable)
            return false;
        const Vec3 local = toView * (world - eye);
        // In view only ahead of the camera.
        if (local.z < -nearby)
            return true;
        if (!isOrthographic && local.z < nearby)
            return false;
        // Where the view's edges are 1 from its axis; a plate shows up to its overhang beyond them.
        const Vec2 extent = isOrthographic ? halfExtent : halfExtent * local.z;
        const Vec2 centred = Vec2(local) / extent;
        const float reach = (1 + 2 * WorldObjectInterfaceView::overhang) * slack + nearby;
        return std::abs(centred.x) > reach || std::abs(centred.y + 2 * lensShift) > reach;
    }

private:
    /// Well beyond any rounding, in metres and in shares of the view.
    static constexpr float nearby = 0.01f;
    static constexpr float slack = 1.05f;

    Vec3 eye;
    Quat toView;
    Vec2 halfExtent{1};
    bool isOrthographic;
    float lensShift;
    bool usable = false;
};

} // namespace

float NamePlateLayout::Lift(const Rect& shown, float lift, const std::optional<Rect>& hero) const {
    if (!hero)
        return 0;
    const Rect unlifted{shown.min - Vec2(0, lift), shown.max - Vec2(0, lift)};
    return hero->Overlaps(Grown(unlifted, gapPixels)) ? hero->max.y + gapPixels - unlifted.min.y : 0;
}

float NamePlateLayout::LiftOverMark(const Plate& plate, const Rect& shown, float lift) const {
    if (!plate.questMark)
        return 0;
    // Both keep their gap, as two plates do.
    const Rect unlifted{shown.min - Vec2(0, lift), shown.max - Vec2(0, lift)};
    const Rect mark = Grown(*plate.questMark, gapPixels);
    return mark.Overlaps(Grown(unlifted, gapPixels)) ? std::max(0.0f, mark.max.y + gapPixels - unlifted.min.y) : 0;
}

const std::optional<Rect>& NamePlateLayout::HeroAsDrawnNear(const Rect& shown, const std::optional<Rect>& hero) const {
    static const std::optional<Rect> none;
    // His hair and his sword reach out of his figure by less than half its height.
    if (!hero || !Grown(*hero, 0.5f * hero->Height()).Overlaps(shown))
        return none;
    if (!heroAsDrawn)
        heroAsDrawn = cameraRig ? cameraRig->FollowedAsDrawn() : std::nullopt;
    return *heroAsDrawn;
}

float NamePlateLayout::KeepFromTheHero(const Plate& plate) const {
    return std::max(gapPixels, plate.view->SmallestLinePixels() + 1);
}

bool NamePlateLayout::IsOutOfSight(const WorldObjectInterfaceView& view, Vec3 eye) const {
    // What the owner stands on or in, near the point, is no wall between him and the player.
    constexpr float own = 0.3f;
    const Vec3 toOwner = view.OwnerPoint(sightShare) - eye;
    const float distance = glm::length(toOwner);
    if (distance <= own)
        return false;
    const auto hit = Scenes().System<Physics>().Raycast({eye, toOwner}, distance - own, LayerMask::All(),
                                                        Physics::Solids::Obstacles);
    return hit && (!sightline || sightline->Hides(hit->collider->Object(), eye, eye + toOwner));
}

bool NamePlateLayout::IsOutOfSight(const Plate& plate) const {
    if (!plate.outOfSight)
        plate.outOfSight = eye && plate.shown && !plate.view->IsFocused() && IsOwnerBehindAWall(plate);
    return *plate.outOfSight;
}

bool NamePlateLayout::IsOwnerBehindAWall(const Plate& plate) const {
    if (!plate.ownerBehindAWall)
        plate.ownerBehindAWall = IsOutOfSight(*plate.view, *eye);
    return *plate.ownerBehindAWall;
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

void NamePlateLayout::NoteCanvas() {
    const CanvasState now{Object().PoseVersion(), GetPlatform().ScreenSize()};
    if (canvasState != now) {
        canvasState = now;
        ++canvasChanges;
    }
}

void NamePlateLayout::OnLateUpdate() {
    NoteCanvas();
    const Camera* camera = Camera::Main(Scenes());
    if (!camera)
        return;
    const SceneObject& eye = camera->Object();
    const Viewpoint viewpoint{eye.Position(),
                              eye.Rotation(),
                              camera->PixelSize(),
                              camera->FieldOfView(),
                              camera->OrthographicSize(),
                              camera->LensShift(),
                              camera->IsOrthographic(),
                              Object().PoseVersion()};
    // Under a camera that stands still, a plate whose owner stands still too would be placed where it is.
    const bool still = lastViewpoint == viewpoint;
    lastViewpoint = viewpoint;
    const FarOutOfView farOut(*camera);
    // By index, as placing a plate tells its slot anew. One that stays out of view would only note how deep its point
    // lies, which matters to no plate out of view: it is not visited, and most of a crowd's are not even projected.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedPlate plate = placed[i];
        if (!plate.followed || !plate.active || (still && plate.settled))
            continue;
        const Vec3 world = plate.point;
        bool settled = true;
        if (plate.mayBeInView || !farOut.Holds(world))
            if (const Vec3 point = camera->WorldToViewportPoint(world);
                plate.mayBeInView || WorldObjectInterfaceView::IsInViewAt(point))
                settled = plate.view->Place(*camera, point);
        // Placing it may have shared it anew, in the same slot.
        if (i < placed.size() && placed[i].view == plate.view)
            placed[i].settled = settled;
    }
}

void NamePlateLayout::OnDestroyed() {
    // A plate that went in this frame, before the list was found again, has taken its view with it.
    for (const Child& child : children)
        if (!child.object->IsDestroyed())
            child.view->JoinLayout(nullptr, 0);
    for (const PlacedPlate& plate : std::exchange(placed, {}))
        plate.view->LeaveLayout();
}

void NamePlateLayout::OnUpdate() {
    NoteCanvas();
    heroAsDrawn.reset();
    const float unit = Canvas::ScaleFor(GetPlatform().ScreenSize());
    gapPixels = std::max(gap * unit, gapShare * leastTextHeight);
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
            children.push_back({child, view, group, child->GetComponent<TooltipKeepOut>()});
        }
    }
    // A plate out of view keeps what it is told until it comes into view: it need not hear it again every frame.
    if (told != readability) {
        told = readability;
        for (Child& child : children) {
            child.blank = false;
            if (child.object->IsActiveInHierarchy())
                child.view->KeepReadable(leastTextHeight, unit);
        }
    }
    const float step = fadeDuration > 0 ? UnscaledDeltaTime() / fadeDuration : 1;
    // A plate that shows neither text nor a quest mark takes no room and is always clear: only the others, and those
    // of mobs that have noticed the hero, are laid out in turn. One out of view shows nothing and measures nothing, so
    // it only fades in, and once it has it is no longer visited.
    std::vector<Plate> plates;
    std::vector<Head> heads;
    heads.reserve(awake.size());
    // The bodies of those in view, and the marks of quests over them, which a banner keeps off.
    std::vector<Rect> bodies, questMarks;
    // Each with the one it stands over: no other's name lies on it.
    Owned marks;
    const Camera* const camera = Camera::Main(Scenes());
    std::erase_if(awake, [&](std::size_t index) {
        Child& child = children[index];
        if (child.keepOut && std::exchange(child.measured, false))
            child.keepOut->SetMeasuredRect(std::nullopt);
        const auto addHead = [&](const Rect& body, float depth) {
            bodies.push_back(body);
            heads.push_back({child.view, Rect{{body.min.x, body.max.y - headShare * body.Height()}, body.max}, true,
                             false, body, depth});
        };
        // Whoever dims it has it laid out again.
        if (child.blank && child.group->Alpha() >= 1) {
            if (child.hasBody)
                addHead(child.body, child.depth);
            return false;
        }
        if (!child.object->IsActiveInHierarchy())
            return false;
        child.view->KeepReadable(leastTextHeight, unit);
        std::optional<std::size_t> head;
        const std::optional<Rect> questMark = camera ? child.view->HeadMarkRect(*camera) : std::nullopt;
        if (questMark) {
            questMarks.push_back(*questMark);
            marks.emplace_back(child.view, *questMark);
        }
        const std::optional<Rect> body = child.view->BodyRect();
        if (body) {
            head = heads.size();
            addHead(*body, child.view->Depth());
        }
        // Its text and mark apart, as ShownRect joins them: both are asked again below, unless the plate moves.
        const std::optional<Rect> text = child.view->TextRect();
        const std::optional<Rect> mark = child.view->MarkRect();
        const std::optional<Rect> shown = mark ? (text ? Union(*text, *mark) : *mark) : text;
        if (shown || child.view->IsAlarmed()) {
            plates.push_back({.view = child.view,
                              .group = child.group,
                              .keepOut = child.keepOut,
                              .shown = shown,
                              .hasText = text.has_value(),
                              .mark = mark,
                              .questMark = questMark,
                              .head = head,
                              .child = index});
            // Its head counts only for the plates laid out after its own.
            if (head)
                heads[*head].ranksAbove = false;
        } else if (const float alpha = child.group->Alpha(); alpha < 1)
            child.group->SetAlpha(std::min(1.0f, alpha + step));
        else if (child.view->IsInView() && child.view->StaysBlank()) {
            child.blank = true;
            child.hasBody = body.has_value();
            child.depth = child.view->Depth();
            child.body = body.value_or(Rect{});
        }
        return !child.view->IsInView() && child.group->Alpha() >= 1;
    });
    // So far the bodies are those of the heads, one for one.
    headCells.Build(bodies, scansEveryHead);
    // A mob that has noticed the hero wins, for the player must see what is coming; then the focused plate, then the
    // nearer one: what the player walks up to stays readable.
    std::ranges::sort(plates, [](const Plate& a, const Plate& b) {
        if (a.view->IsAlarmed() != b.view->IsAlarmed())
            return a.view->IsAlarmed();
        if (a.view->IsFocused() != b.view->IsFocused())
            return a.view->IsFocused();
        return a.view->Depth() < b.view->Depth();
    });
    // Whether a plate's owner is out of sight is asked only where it would tell what shows.
    eye = camera ? std::optional(camera->Object().Position()) : std::nullopt;
    // Nor does another plate cover such a mob.
    Owned alarmed;
    for (const Plate& plate : plates)
        if (plate.view->IsAlarmed())
            if (const std::optional<Rect> body = plate.view->BodyRect())
                alarmed.emplace_back(plate.view, *body);

    std::vector<Rect> taken;
    for (const Ref<RectTransform>& rect : keepClearOf)
        if (rect->Object().IsActiveInHierarchy())
            taken.push_back(rect->ScreenRect());
    const std::optional<Rect> ring = joystick && joystick->Object().IsActiveInHierarchy() && joystick->Alpha() > 0
                                         ? std::optional(joystick->RingScreenRect())
                                         : std::nullopt;
    // A banner keeps off the joystick's ring too, and off all that a part of the HUD draws, such as the name under a
    // round button, which hangs below the button's own box. What has faded out under a popup's sheet leaves its room
    // to a toast about that popup.
    std::vector<Rect> hud;
    for (const Ref<RectTransform>& rect : keepClearOf)
        if (const auto* const fades = rect->Object().GetComponent<FadesUnderCards>();
            rect->Object().IsActiveInHierarchy() && !(fades && fades->Shown() <= 0)) {
            Rect drawn = rect->ScreenRect();
            for (const Ref<RectTransform>& part : rect->Object().GetComponentsInChildren<RectTransform>())
                if (part->Object().IsActiveInHierarchy() && !part->ScreenRect().IsEmpty())
                    drawn = {glm::min(drawn.min, part->ScreenRect().min), glm::max(drawn.max, part->ScreenRect().max)};
            hud.push_back(drawn);
        }
    if (ring)
        hud.push_back(*ring);
    overlay.ShareHud(Scenes(), std::move(hud));
    if (speechBubbles) {
        speechBubbles->KeepClearOf(taken);
        speechBubbles->AddShownTo(taken);
    }
    if (ring)
        taken.push_back(*ring);
    overlay.AddTo(Scenes(), taken);
    // What the player walks up to keeps its name over the pickups that pass it, for it is what he is dealing with.
    std::vector<Rect> pickups;
    if (lootDrops && camera)
        lootDrops->AddPickupsOnScreen(*camera, pickups);
    const std::optional<Rect> hero = cameraRig ? cameraRig->FollowedOnScreen() : std::nullopt;
    const Rect screen = Grown(RectOf(*this).ScreenRect(), -edgeMargin * unit);
    // A banner keeps off the one the hero would talk to, and off his name, wherever it shows or would; off the marks of
    // quests and the names of those near enough for them to show, which no other plate hides; and off the hero where
    // it can.
    std::vector<Rect> people;
    std::vector<Rect> bubblesKeepOff, focusedNames;
    for (std::size_t i = 0; i < plates.size(); ++i) {
        Plate& plate = plates[i];
        if (plate.shown)
            // The one whose name it rose over comes next, before a nearer one takes his name's place.
            if (const auto next = LayOut(plate, *plate.shown, hero, screen, {alarmed, marks, pickups, focusedNames},
                                         heads, taken, std::span(plates).subspan(i + 1)))
                std::rotate(plates.begin() + static_cast<std::ptrdiff_t>(i + 1),
                            plates.begin() + static_cast<std::ptrdiff_t>(i + 1 + *next),
                            plates.begin() + static_cast<std::ptrdiff_t>(i + 2 + *next));
        if (plate.head) {
            heads[*plate.head].ranksAbove = true;
            heads[*plate.head].named = plate.shown && plate.fade == Fade::In;
        }
        if (plate.view->IsFocused()) {
            if (const std::optional<Rect> body = plate.view->BodyRect())
                people.push_back(*body);
            if (plate.shown)
                people.push_back(*plate.shown);
            if (plate.shown && plate.fade == Fade::In) {
                bubblesKeepOff.push_back(Grown(*plate.shown, bubbleGap * unit));
                focusedNames.push_back(*plate.shown);
            }
        } else if (plate.shown && plate.fade == Fade::In &&
                   (plate.moved ? plate.view->TextRect().has_value() : plate.hasText))
            // A name that gives way, to the banner itself or to the HUD, is on its way out of sight: kept apart from,
            // it would push the banner aside from the place that it has made way for.
            people.push_back(*plate.shown);
    }
    const std::optional<Rect> underFocus =
        focusRing && camera && focusRing->Object().IsActiveInHierarchy() ? OnScreen(*camera, *focusRing) : std::nullopt;
    // A banner keeps off all that is drawn of the hero, the tips of his hair and his sword too.
    overlay.SharePeople(
        Scenes(), std::move(people), std::move(questMarks),
        [rig = cameraRig]() -> std::optional<Rect> { return rig ? rig->FollowedAsDrawn() : std::nullopt; }, underFocus);
    if (speechBubbles) {
        speechBubbles->KeepOffPlates(std::move(bubblesKeepOff));
        // The hero has no plate of his own to stand by: he is there as he is drawn, which is worked out only where a
        // bubble shows.
        speechBubbles->KeepOffCharacters(
            bodies, [rig = cameraRig]() -> std::optional<Rect> { return rig ? rig->FollowedAsDrawn() : std::nullopt; });
    }
    // And off those in view and the marks on their plates, where it finds room.
    for (const Plate& plate : plates)
        if (const std::optional<Rect> mark = plate.moved ? plate.view->MarkRect() : plate.mark)
            bodies.push_back(*mark);
    overlay.ShareWhereRoom(Scenes(), bodies);
    // Where plates take turns, the one that comes waits until the one giving way has gone: their texts are never seen
    // over each other.
    std::vector<Rect> givingWay;
    for (const Plate& plate : plates)
        if (plate.fade == Fade::Out && plate.group->Alpha() > 0)
            givingWay.push_back(Grown(*plate.shown, gapPixels));
    for (Plate& plate : plates) {
        CanvasGroup& group = *plate.group;
        const float alpha = group.Alpha();
        const bool waits =
            plate.fade == Fade::In && alpha < 1 && plate.shown &&
            std::ranges::any_of(givingWay, [&](const Rect& other) { return other.Overlaps(*plate.shown); });
        // A name over the followed hero's head is seen through, as the one in front of him is.
        const float most = plate.overTheHero ? overTheHeroAlpha : 1;
        if (!waits)
            group.SetAlpha(
                plate.fade == Fade::In    ? (alpha > most ? std::max(most, alpha - step) : std::min(most, alpha + step))
                : plate.fade == Fade::Out ? std::max(0.0f, alpha - (plate.onPickup ? step * pickupFadeShare : step))
                                          : 0);
        // The mark of a mob that has noticed the hero goes with its name while a tree or a wall hides the mob: over
        // what hides him it would read as that thing's. The one the player deals with keeps it.
        if (CanvasGroup* const mark = plate.view->IsAlarmed() ? plate.view->HeadMarkGroup() : nullptr) {
            const bool hidden = eye && !plate.view->IsFocused() && IsOwnerBehindAWall(plate);
            mark->SetAlpha(hidden ? mark->Alpha() - step : mark->Alpha() + step);
        }
        // It comes at once, for the name must read from the first frame that it lies on someone, and goes softly.
        plate.view->SetBackdropAlpha(plate.onOthers ? 1 : std::max(0.0f, plate.view->BackdropAlpha() - step));
        std::optional<Rect> keptOut = group.Alpha() > 0 ? plate.shown : std::nullopt;
        // Up to its plate, a mob that has noticed the hero carries the mark that says so.
        if (const std::optional<Rect> body = plate.view->IsAlarmed() ? plate.view->BodyRect() : std::nullopt)
            keptOut = keptOut ? Union(*keptOut, *body) : *body;
        if (plate.keepOut) {
            plate.keepOut->SetMeasuredRect(keptOut);
            children[plate.child].measured = keptOut.has_value();
        }
    }
}

bool NamePlateLayout::InNamePlaceOf(const Rect& shown, const Rect& head) const {
    // Its middle over the head, or right above it within its own height.
    const float middle = shown.Center().x;
    return middle >= head.min.x && middle <= head.max.x && shown.max.y > head.min.y &&
           shown.min.y < head.max.y + shown.Height() + gapPixels;
}

bool NamePlateLayout::InTheHerosNamePlace(const Rect& shown, const std::optional<Rect>& hero) const {
    return hero && InNamePlaceOf(shown, {{hero->min.x, hero->max.y - headShare * hero->Height()}, hero->max});
}

bool NamePlateLayout::InPlaceOfAnothersName(const Plate& plate, const Rect& shown, const std::optional<Rect>& hero,
                                            const std::vector<Head>& heads) const {
    if (InTheHerosNamePlace(shown, hero))
        return true;
    // A head whose name's place it takes lies under its middle, at most its own height and a gap below it.
    const float middle = shown.Center().x, below = shown.Height() + gapPixels + 1;
    headCells.Query({{middle - 1, shown.min.y - below}, {middle + 1, shown.max.y + 1}}, nearOnName);
    return ScreenCells::FirstOf(nearOnName,
                                [&](ScreenCells::Id id) {
                                    const Head& head = heads[id];
                                    return head.owner != plate.view && !head.named &&
                                           head.depth < plate.view->Depth() - frontDepth &&
                                           InNamePlaceOf(shown, head.rect);
                                })
        .has_value();
}

std::optional<float> NamePlateLayout::SlideOffOneBehind(const Plate& plate, const Rect& shown, float side,
                                                        const std::vector<Head>& heads) const {
    const Head& own = heads[*plate.head];
    // How far from the side of one behind a name at `at` keeps. Level with him it reads as his unless it stands well
    // nearer its own owner: further from his side than twice its own height and its way to its owner; the figure
    // reaches a gap below his feet, for the front of its foot stands nearer the camera. A touch at the top of the box
    // that is a body, which fits it loosely there, is not yet on it.
    const auto keep = [&](const Head& head, const Rect& at) {
        const bool level = at.max.y > head.body.min.y - gapPixels && at.min.y < head.body.max.y - gapPixels;
        if (!level)
            return gapPixels;
        const Vec2 apart = glm::max(Vec2(0), glm::max(at.min - own.body.max, own.body.min - at.max));
        return std::max(gapPixels, 2 * (glm::length(apart) + at.Height()));
    };
    const auto liesOn = [&](const Head& head, const Rect& at) {
        if (head.depth <= own.depth + frontDepth || head.owner == plate.view || !head.ranksAbove || head.named)
            return false;
        const float reach = keep(head, at);
        const float middle = at.Center().x;
        const Rect beside{{head.body.min.x - reach, head.body.min.y - gapPixels},
                          {head.body.max.x + reach, head.body.max.y - gapPixels}};
        return beside.Overlaps(at) ||
               (middle >= head.body.min.x && middle <= head.body.max.x && at.min.y >= head.body.max.y &&
                at.min.y < head.body.max.y + at.Height() + gapPixels);
    };
    // Each slide goes past a body that it lay on, the same way, so it ends; of the bodies that it lies on, the first
    // counts.
    float by = 0;
    for (;;) {
        const Rect at{shown.min + Vec2(by, 0), shown.max + Vec2(by, 0)};
        // It lies on a body that reaches, within the farthest that `keep` keeps, beside it, or right under it.
        const Vec2 apart = glm::max(Vec2(0), glm::max(at.min - own.body.max, own.body.min - at.max));
        const float farthest = std::max(gapPixels, 2 * glm::length(apart) + at.Height()) + 1;
        headCells.Query({{at.min.x - farthest, at.min.y - at.Height() - gapPixels - 1},
                         {at.max.x + farthest, at.max.y + gapPixels + 1}},
                        nearOnSlide);
        const auto found = ScreenCells::FirstOf(nearOnSlide, [&](ScreenCells::Id id) { return liesOn(heads[id], at); });
        if (!found)
            return by;
        const Head* const first = &heads[*found];
        // A pixel more, lest rounding have them touch.
        const float reach = keep(*first, at) + 1;
        const float past = side > 0 ? first->body.max.x + reach - shown.min.x : first->body.min.x - reach - shown.max.x;
        // It still spans its owner's middle, or it would read as the name of whatever it came to lie over.
        const float middle = own.body.Center().x - past;
        if ((past - by) * side <= 0 || middle < shown.min.x || middle > shown.max.x)
            return std::nullopt;
        by = past;
    }
}

std::optional<std::size_t> NamePlateLayout::LayOut(Plate& plate, Rect shown, const std::optional<Rect>& hero,
                                                   const Rect& screen, const Marked& marked,
                                                   const std::vector<Head>& heads, std::vector<Rect>& taken,
                                                   std::span<const Plate> later) const {
    // It is laid out from where it would stand without the slide that kept it off one behind its owner.
    const float slid = plate.view->Slide();
    shown = {shown.min - Vec2(slid, 0), shown.max - Vec2(slid, 0)};
    // A name stands over the mark of a quest over its owner's head, which sits right by him. The one the hero would
    // talk to keeps its name where it would stand over the followed hero: it rises above the hero's head. Any other
    // gives way.
    const float lift = plate.view->Lift();
    float rise = LiftOverMark(plate, shown, lift);
    if (plate.view->IsFocused())
        rise += Lift(shown, lift - rise, hero);
    // Nor does it lie on the head of one who stands in front of its owner or beside him, where it would read as that
    // one's name: it rises over each such head in turn. Each rise is higher than the last, so this ends. Other names
    // mind the heads of those who stand with their owner, and give way.
    const auto standsWith = [&](const Head& head) {
        return head.owner != plate.view && std::abs(head.depth - plate.view->Depth()) < groupDepth;
    };
    // The one the player walks up to rises only over the heads of those who stand in front of its owner or beside him,
    // over whom its name would be drawn. Over those behind it stays where it is, just over its own owner: risen over
    // their heads, it would float off him and read as one of theirs.
    const auto nearer = [&](const Head& head) {
        return head.owner != plate.view && head.depth < plate.view->Depth() + frontDepth;
    };
    // The one on whose head it comes to rest.
    const WorldObjectInterfaceView* restsOn = nullptr;
    const auto riseOverHeads = [&] {
        for (bool rose = true; rose;) {
            rose = false;
            const Vec2 by(0, rise - lift);
            const Rect wanted = Grown({shown.min + by, shown.max + by}, gapPixels);
            headCells.Query(Grown(wanted, 1), nearOnRise);
            rose = ScreenCells::FirstOf(nearOnRise, [&](ScreenCells::Id id) {
                       const Head& head = heads[id];
                       if (!nearer(head) || !head.rect.Overlaps(wanted))
                           return false;
                       // Only a rise that is higher counts, lest rounding keep it on a head it has already cleared.
                       const float over = head.rect.max.y + gapPixels - (shown.min.y - lift);
                       if (!(over > rise))
                           return false;
                       rise = over;
                       restsOn = head.owner;
                       return true;
                   }).has_value();
        }
    };
    std::optional<std::size_t> next;
    if (plate.view->IsFocused())
        riseOverHeads();
    // Right over that one's head it would read as his name and take his name's place: it rises over his name too,
    // which then shows first, where the screen has room for both.
    if (restsOn)
        for (std::size_t i = 0; i < later.size(); ++i) {
            if (later[i].view != restsOn || !later[i].shown || IsOutOfSight(later[i]))
                continue;
            const Vec2 unlifted(0, later[i].view->Lift());
            // Both keep their gap, and a pixel more, lest rounding have them touch.
            const float over = later[i].shown->max.y - unlifted.y + 2 * gapPixels + 1 - (shown.min.y - lift);
            const Vec2 by(0, over - lift);
            if (over > rise && Inside({shown.min + by, shown.max + by}, screen)) {
                rise = over;
                riseOverHeads();
                next = i;
            }
            break;
        }
    // Where it would show, standing at `to` and slid aside `by`.
    const auto standingAt = [&](float to, float by = 0) {
        return Rect{shown.min + Vec2(by, to - lift), shown.max + Vec2(by, to - lift)};
    };
    // Over the head of one who stands with its own, a name would read as that one's; one far behind is seen apart.
    // Where both have names the one laid out first keeps its own, and what the player walks up to, which has risen
    // clear, or a mob that has noticed the hero, is never hidden for it.
    const bool mindsHeads = !plate.view->IsFocused() && !plate.view->IsAlarmed();
    // Text too small to read, or cut by the screen's edge, is never seen, not even fading.
    const bool readable = plate.view->IsReadable();
    const auto isWhole = [&](const Rect& at) { return readable && Inside(at, screen); };
    // The rays that tell whether its owner is out of sight go last: most of a crowd's plates give way to another.
    const auto isClear = [&](const Rect& at) {
        const Rect wanted = Grown(at, gapPixels);
        const auto onHead = [&](ScreenCells::Id id) {
            const Head& head = heads[id];
            return head.ranksAbove && standsWith(head) && head.rect.Overlaps(wanted);
        };
        const auto onNoHead = [&] {
            if (!mindsHeads)
                return true;
            headCells.Query(Grown(wanted, 1), nearOnClear);
            return !ScreenCells::FirstOf(nearOnClear, onHead);
        };
        const auto onTheHero = [&] {
            if (hero && hero->Overlaps(wanted))
                return true;
            const std::optional<Rect>& drawn = HeroAsDrawnNear(at, hero);
            return drawn && drawn->Overlaps(Grown(at, KeepFromTheHero(plate)));
        };
        return isWhole(at) && !plate.view->IsLeaving() && !onTheHero() &&
               std::ranges::none_of(taken, [&](const Rect& other) { return other.Overlaps(wanted); }) &&
               (plate.view->IsFocused() ||
                std::ranges::none_of(marked.pickups, [&](const Rect& drawn) { return drawn.Overlaps(wanted); })) &&
               std::ranges::none_of(
                   marked.alarmed,
                   [&](const auto& mob) { return mob.first != plate.view && mob.second.Overlaps(wanted); }) &&
               std::ranges::none_of(marked.questMarks,
                                    [&](const auto& mark) {
                                        return mark.first != plate.view &&
                                               Grown(mark.second, gapPixels).Overlaps(wanted);
                                    }) &&
               std::ranges::none_of(marked.focused, [&](const Rect& name) { return InNamePlaceOf(at, name); }) &&
               onNoHead() && (!mindsHeads || !InPlaceOfAnothersName(plate, at, hero, heads)) && !IsOutOfSight(plate);
    };
    // A name that minds no head still keeps off the hero as he is drawn: by his hair it would read as his name, or
    // crowd him. It slides aside, still over its own owner, or, where it is what the player walks up to and rising is
    // the shorter way, rises over him.
    float slide = 0;
    if (!mindsHeads && plate.hasText)
        if (const std::optional<Rect>& drawn = HeroAsDrawnNear(standingAt(rise), hero)) {
            const Rect at = standingAt(rise);
            const float keep = KeepFromTheHero(plate);
            if (drawn->Overlaps(Grown(at, keep))) {
                const float aside = at.Center().x < drawn->Center().x ? drawn->min.x - keep - 1 - at.max.x
                                                                      : drawn->max.x + keep + 1 - at.min.x;
                const float over = drawn->max.y + keep + 1 - at.min.y;
                const bool mayRise = plate.view->IsFocused() && over > 0;
                if (std::abs(aside) <= 0.5f * at.Width() && (!mayRise || std::abs(aside) <= over))
                    slide = aside;
                else if (mayRise)
                    rise += over;
                else
                    // Where it would have to slide off its owner, it stays where it stood and gives way there, should
                    // the hero have come onto it: back in its own place it would leap onto him as it faded.
                    slide = slid;
            }
        }
    bool clear = isClear(standingAt(rise, slide));
    // Nor does a name that would show lie on one who stands behind its owner and shows no name of his own, nor right
    // over his head, where name and figure would read as one: it slides aside at its height, still over its own owner,
    // the shorter way that is clear, and gives way where neither is. Sunk onto its owner, it would hide his face. A
    // name that does not show where it stands stays there, and a mark without a name reads as no one's, so only the few
    // names that show look for such a one.
    // One that stood aside or lower goes on from there, though its own place be taken since: a banner, say, that keeps
    // off names may have come to stand where it no longer is.
    const bool stoodAside = slid != 0 || lift < rise;
    if ((clear || stoodAside) && mindsHeads && plate.hasText && plate.head) {
        // Where it has no room beside that one at its height, it may come down as far as its own point, the top of what
        // it names, slid as far aside: the foot of that one's figure reaches below his feet. Where it has none there
        // either, it gives way. It never sinks lower: a name reads as that of what stands under it, and under the top
        // of its owner it would lie on him rather than over him.
        const Rect& own = heads[*plate.head].body;
        const float top = rise + std::min(0.0f, own.max.y - standingAt(rise).min.y);
        bool found = false;
        for (const float to : {rise, top}) {
            std::array ways{SlideOffOneBehind(plate, standingAt(to), 1, heads),
                            SlideOffOneBehind(plate, standingAt(to), -1, heads)};
            if (ways[1] && (!ways[0] || -*ways[1] < *ways[0]))
                std::swap(ways[0], ways[1]);
            // Where it lies on none, it keeps its place, or gives way to what has taken it.
            if (to == rise && ways[0] == 0) {
                found = clear;
                break;
            }
            for (const std::optional<float>& way : ways)
                if (!found && way && SlideOffOneBehind(plate, standingAt(to, *way), *way, heads) == 0 &&
                    isClear(standingAt(to, *way))) {
                    found = true;
                    rise = to;
                    slide = *way;
                }
            if (found)
                break;
        }
        clear = found;
    }
    // Laid out from its place less its slide, it may find the same slide again but for the last bits of a float: the
    // plate stays where it slid to, and settles.
    if (std::abs(slide - slid) < sameSlide)
        slide = slid;
    if (rise != lift || slide != slid) {
        plate.view->SetLift(rise);
        plate.view->SetSlide(slide);
        plate.moved = true;
        plate.shown = standingAt(rise, slide);
    }
    shown = standingAt(rise, slide);
    const bool whole = isWhole(shown);
    if (clear)
        taken.push_back(Grown(shown, gapPixels));
    plate.fade = clear ? Fade::In : whole ? Fade::Out : Fade::Hide;
    const Rect wanted = Grown(shown, gapPixels);
    plate.onPickup =
        !clear && std::ranges::any_of(marked.pickups, [&](const Rect& drawn) { return drawn.Overlaps(wanted); });
    // Only the names that mind no head can show right over the followed hero's, where his own would stand: the one he
    // would talk to, standing on his spot, and a mob upon him. The mob's, drawn as solid as his figure, would read as
    // his, and so it is seen through there even when it is the one he would deal with, as the mob nearest him mostly
    // is; any other he would talk to is named on the button too, and a half faded name there reads as one that is
    // going away.
    plate.overTheHero = plate.view->IsAlarmed() && clear && InTheHerosNamePlace(shown, hero);
    // Only a name that minds no head may lie on another: there it is drawn on its backdrop.
    if (clear && !mindsHeads && plate.hasText) {
        const Rect text = Grown(shown, 1);
        const std::optional<Rect>& drawn = HeroAsDrawnNear(text, hero);
        plate.onOthers = (drawn && drawn->Overlaps(text)) || std::ranges::any_of(heads, [&](const Head& head) {
                             return head.owner != plate.view && head.body.Overlaps(text);
                         });
    }
    return next;
}

} // namespace tolvaris
