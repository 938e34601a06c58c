#include "game/world/hud/NamePlateLayout.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StaysWholeOnScreen.h"
#include "game/art/heroes/HeroVisuals.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/hud/NamePlateTag.h"
#include "game/world/hud/ScreenRects.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/loot/LootDropManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace tolvaris {
namespace {

/// Slides that differ by less, in pixels, are one slide.
constexpr float sameSlide = 0.01f;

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

/// Whether a plate at `at` would stand between two parts of the `hud`, one on either side of it near its height, as in
/// a gap between the bars along the top: there it reads as a part of the HUD.
bool BetweenHudParts(const Rect& at, std::span<const Rect> hud) {
    const auto level = [&](const Rect& part) {
        return part.min.y < at.max.y + at.Height() && part.max.y > at.min.y - at.Height();
    };
    return std::ranges::any_of(hud, [&](const Rect& part) { return level(part) && part.max.x <= at.min.x; }) &&
           std::ranges::any_of(hud, [&](const Rect& part) { return level(part) && part.min.x >= at.max.x; });
}

/// Slides a plate that stands at `rise`, slid by `slide`, aside off each of `taken` that lies on it, the shorter way
/// that `isClear` holds for, as far as it still spans the point over its owner and not in between two parts of the
/// `hud`; tells whether it found such a place.
template <class IsClear, class RiseToRead>
bool SlideOff(const PlateStand& stand, float& rise, float& slide, std::span<const Rect> taken,
              std::span<const Rect> hud, float gapPixels, const IsClear& isClear, const RiseToRead& riseToRead) {
    const Rect at = stand.At(rise, slide);
    const float point = stand.At(rise).Center().x;
    std::vector<float> ways;
    for (const Rect& other : taken)
        if (other.min.y < at.max.y + gapPixels && other.max.y > at.min.y - gapPixels) {
            // A pixel more, lest rounding have them touch.
            ways.push_back(slide + other.max.x + gapPixels + 1 - at.min.x);
            ways.push_back(slide + other.min.x - gapPixels - 1 - at.max.x);
        }
    std::ranges::sort(ways, {}, [](float way) { return std::abs(way); });
    for (const float way : ways)
        if (const Rect there = stand.At(rise, way);
            there.min.x <= point && point <= there.max.x && !BetweenHudParts(there, hud) && isClear(there)) {
            slide = way;
            // Slid over another, it rises until it reads as its own owner's, where that is clear too.
            if (const float up = riseToRead(there); up > 0 && isClear(stand.At(rise + up, way)))
                rise += up;
            return true;
        }
    return false;
}

} // namespace

float NamePlateLayout::LiftOverMark(const LaidOutPlate& plate, const Rect& shown, float lift) const {
    if (!plate.questMark)
        return 0;
    // Both keep their gap, as two plates do.
    const Rect unlifted{shown.min - Vec2(0, lift), shown.max - Vec2(0, lift)};
    const Rect mark = Grown(*plate.questMark, gapPixels);
    return mark.Overlaps(Grown(unlifted, gapPixels)) ? std::max(0.0f, mark.max.y + gapPixels - unlifted.min.y) : 0;
}

std::optional<Rect> NamePlateLayout::FollowedHeadAsDrawn() const {
    if (followedHead)
        return *followedHead;
    followedHead.emplace();
    SceneObject* const hero = cameraRig ? cameraRig->FollowTransform() : nullptr;
    if (!hero || !hero->IsActiveInHierarchy())
        return std::nullopt;
    if (followedHero.Lock().Get() != hero) {
        followedHero = hero;
        followedLooks = hero->GetComponentInChildren<HeroVisuals>(Inactive::Include);
    }
    if (const Ref<HeroVisuals> looks = followedLooks.Lock())
        followedHead = looks->HeadOnScreen(cameraRig->TargetCamera().Projection());
    return *followedHead;
}

std::vector<Rect> NamePlateLayout::HudAsDrawn(const std::optional<Rect>& ring) const {
    std::vector<Rect> hud;
    if (IsDestroyed())
        return hud;
    // A banner keeps off the joystick's ring too, and off all that a part of the HUD draws, such as the name under a
    // round button, which hangs below the button's own box. What has faded out under a popup's sheet leaves its room
    // to a toast about that popup.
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
    return hud;
}

std::vector<NamePlateLayout::Listed> NamePlateLayout::Plates() const {
    std::vector<Listed> listed;
    for (const Child& child : children)
        listed.push_back({child.object.Get(), child.view, child.group, child.keepOut});
    return listed;
}

void NamePlateLayout::Wake(std::size_t plate) {
    // A plate moved away under no other layout still tells its old place, which may lie beyond the list now.
    if (plate >= children.size())
        return;
    if (const auto at = std::ranges::lower_bound(awake, plate); at == awake.end() || *at != plate)
        awake.insert(at, plate);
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
    if (const Camera* camera = Camera::Main(Scenes()))
        placer.PlaceAll(*camera, Object().PoseVersion());
}

void NamePlateLayout::OnDestroyed() {
    // A plate that went in this frame, before the list was found again, has taken its view with it.
    for (const Child& child : children)
        if (!child.object->IsDestroyed())
            child.view->JoinLayout(nullptr, 0);
    placer.LeaveAll();
}

void NamePlateLayout::MendChildren() {
    const auto& now = Object().Children();
    // Up to the first child that is not the plate listed next, all stands as it did. Most often a plate was switched
    // on or off, and the whole list stands.
    std::size_t at = 0, kept = 0;
    while (at < now.size() && kept < order.size() && now[at].Get() == order[kept]) {
        ++at;
        ++kept;
    }
    if (at == now.size() && kept == order.size())
        return;
    std::vector<Child> rest(std::make_move_iterator(children.begin() + static_cast<std::ptrdiff_t>(kept)),
                            std::make_move_iterator(children.end()));
    children.resize(kept);
    // Where each of the rest stands now, if it stays.
    std::vector<std::optional<std::size_t>> movedTo(rest.size());
    std::vector<std::size_t> joined;
    for (std::size_t next = 0; at < now.size(); ++at) {
        SceneObject& object = *now[at];
        std::optional<std::size_t> listed;
        WorldObjectInterfaceView* view = nullptr;
        if (next < rest.size() && rest[next].object.Get() == &object) {
            listed = next;
        } else if ((view = object.GetComponent<WorldObjectInterfaceView>())) {
            // Listed further on, or before one that stands before it now: it moved, or those in between have gone.
            if (const auto index = view->IndexIn(*this);
                index && *index >= kept && *index < kept + rest.size() && rest[*index - kept].object == &object)
                listed = *index - kept;
        }
        if (listed) {
            movedTo[*listed] = children.size();
            children.push_back(std::move(rest[*listed]));
            next = *listed + 1;
            continue;
        }
        auto* const group = object.GetComponent<CanvasGroup>();
        if (!view || !group)
            continue;
        joined.push_back(children.size());
        children.push_back({&object, view, group, object.GetComponent<TooltipKeepOut>()});
    }
    // Each from there on is told where it stands now, as a fresh listing would tell it.
    order.resize(kept);
    for (std::size_t index = kept; index < children.size(); ++index) {
        children[index].view->JoinLayout(this, index);
        order.push_back(children[index].object.Get());
    }
    // Those that stay are laid out, and told how to stay readable, as before, where they stand now.
    const auto mend = [&](std::vector<std::size_t>& indices) {
        const auto from = std::ranges::lower_bound(indices, kept);
        auto to = from;
        for (auto index = from; index != indices.end(); ++index)
            if (*index - kept < movedTo.size())
                if (const std::optional<std::size_t> moved = movedTo[*index - kept])
                    *to++ = *moved;
        indices.erase(to, indices.end());
    };
    mend(awake);
    mend(untold);
    for (const std::size_t index : joined) {
        if (children[index].view->IsInView() || children[index].group->Alpha() < 1)
            awake.push_back(index);
        untold.push_back(index);
    }
    for (std::vector<std::size_t>* indices : {&awake, &untold})
        std::sort(std::ranges::lower_bound(*indices, kept), indices->end());
}

void NamePlateLayout::OnUpdate() {
    NoteCanvas();
    const float unit = Canvas::ScaleFor(GetPlatform().ScreenSize());
    gapPixels = std::max(gap * unit, gapShare * leastTextHeight);
    const Readability readability{leastTextHeight, unit};
    if (std::exchange(childComponentsChanged, false)) {
        // Listed anew, as if none had been: each child is looked at again, and each plate told again how to stay
        // readable.
        children.clear();
        order.clear();
        awake.clear();
        untold.clear();
        told.reset();
        childrenChanged = true;
    }
    const bool mended = std::exchange(childrenChanged, false);
    if (mended) {
        MendChildren();
        // A plate that showed nothing may have been switched off or on since, which no stir tells: each that is laid
        // out is looked at again, as when it was first listed. One out of view is stirred as it comes into view.
        for (const std::size_t index : awake)
            children[index].blank = false;
    }
    // A plate out of view keeps what it is told until it comes into view: it need not hear it again every frame.
    if (told != readability) {
        told = readability;
        untold.clear();
        for (std::size_t i = 0; i < children.size(); ++i) {
            Child& child = children[i];
            child.blank = false;
            if (child.object->IsActiveInHierarchy())
                child.view->KeepReadable(leastTextHeight, unit);
            else
                untold.push_back(i);
        }
    } else if (mended) {
        // Those switched on since are told now, as the others were.
        std::erase_if(untold, [&](std::size_t index) {
            const Child& child = children[index];
            if (!child.object->IsActiveInHierarchy())
                return false;
            child.view->KeepReadable(leastTextHeight, unit);
            return true;
        });
    }
    const float step = fadeDuration > 0 ? UnscaledDeltaTime() / fadeDuration : 1;
    // A plate that shows neither text nor a quest mark takes no room and is always clear: only the others, and those
    // of mobs that have noticed the hero, are laid out in turn. One out of view shows nothing and measures nothing, so
    // it only fades in, and once it has it is no longer visited.
    std::vector<LaidOutPlate> plates;
    plates.reserve(awake.size());
    const Camera* const camera = Camera::Main(Scenes());
    // A head as drawn is measured only where a name or a stem comes near it, under the camera the bodies were placed
    // by: it moves only after the layout.
    heads.Begin({headShare, groupDepth, frontDepth, gapPixels}, awake.size(),
                [projection = camera ? std::optional(camera->Projection())
                                     : std::nullopt](const PlateHead& head) -> std::optional<Rect> {
                    return projection && head.owner ? head.owner->DrawnHeadRect(*projection) : std::nullopt;
                });
    followedHead.reset();
    stoodAsideBefore.swap(stoodAside);
    stoodAside.clear();
    // The bodies of those in view, and the marks of quests over them, which a banner keeps off.
    std::vector<Rect> bodies, questMarks;
    bodies.reserve(awake.size());
    // Each with the one it stands over: no other's name lies on it.
    OwnedRects marks;
    // The camera as the marks over heads are put on the screen by, read for the first of them.
    std::optional<CanvasSight> markSight;
    std::erase_if(awake, [&](std::size_t index) {
        Child& child = children[index];
        if (child.keepOut && std::exchange(child.measured, false))
            child.keepOut->SetMeasuredRect(std::nullopt);
        const auto addHead = [&](const Rect& body, float depth, bool bearsHead) {
            bodies.push_back(body);
            return heads.Add(child.view, body, depth, bearsHead);
        };
        // Whoever dims it has it laid out again.
        if (child.blank && child.group->Alpha() >= 1) {
            if (child.hasBody)
                addHead(child.body, child.depth, child.bearsHead);
            return false;
        }
        if (!child.object->IsActiveInHierarchy()) {
            // One whose plate is put away while he stands in sight, as a trader while his sheet bears his name, is
            // drawn there all the same: a name on his head would read as his.
            if (camera)
                if (const auto owner = child.view->PutAwayOwner(*camera))
                    addHead(owner->first, owner->second, false);
            return false;
        }
        child.view->KeepReadable(leastTextHeight, unit);
        std::optional<std::size_t> head;
        const std::optional<Rect> questMark = camera ? child.view->HeadMarkRect(*camera, markSight) : std::nullopt;
        if (questMark) {
            questMarks.push_back(*questMark);
            marks.emplace_back(child.view, *questMark);
        }
        const std::optional<Rect> body = child.view->BodyRect();
        if (body)
            head = addHead(*body, child.view->Depth(), child.view->BearsHead());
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
            if (head) {
                heads[*head].ranksAbove = false;
                heads[*head].hasName = text.has_value();
            }
        } else if (const float alpha = child.group->Alpha(); alpha < 1)
            child.group->SetAlpha(std::min(1.0f, alpha + step));
        else if (child.view->IsInView() && child.view->StaysBlank()) {
            child.blank = true;
            child.hasBody = body.has_value();
            child.depth = child.view->Depth();
            child.body = body.value_or(Rect{});
            child.bearsHead = child.view->BearsHead();
        }
        return !child.view->IsInView() && child.group->Alpha() >= 1;
    });
    // So far the bodies are those of the heads, one for one.
    heads.Build(bodies, scansEveryHead);
    // A mob that has noticed the hero wins, for the player must see what is coming; then the focused plate, then the
    // nearer one: what the player walks up to stays readable.
    // What each ranks by is sorted beside where it lies, and the plates are then moved once, within their own list: a
    // crowd's plates are large and their views lie all over memory, and a second list as large would be memory that
    // the frame has not touched yet. Ties fall as they would with the plates themselves, as the sort is asked the same
    // questions and given the same answers.
    struct Rank {
        bool alarmed;
        bool focused;
        float depth;
        std::uint32_t plate;
    };
    std::vector<Rank> ranks;
    ranks.reserve(plates.size());
    for (const LaidOutPlate& plate : plates)
        ranks.push_back({plate.view->IsAlarmed(), plate.view->IsFocused(), plate.view->Depth(),
                         static_cast<std::uint32_t>(ranks.size())});
    std::ranges::sort(ranks, [](const Rank& a, const Rank& b) {
        if (a.alarmed != b.alarmed)
            return a.alarmed;
        if (a.focused != b.focused)
            return a.focused;
        return a.depth < b.depth;
    });
    // Each place takes the plate ranked there, along the cycles that the order makes. The places filled are marked a
    // bit each, and the next cycle starts at the first place not yet filled: a crowd's order is as good as random, and
    // a test of each place in turn would be mispredicted half the time.
    std::vector<std::uint64_t> filled((ranks.size() + 63) / 64);
    const auto fill = [&](std::uint32_t at) { filled[at / 64] |= std::uint64_t{1} << (at % 64); };
    for (std::size_t word = 0; word < filled.size(); ++word) {
        const std::size_t inWord = std::min<std::size_t>(64, ranks.size() - word * 64);
        const std::uint64_t places = inWord == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1;
        for (std::uint64_t left = places & ~filled[word]; left != 0; left = places & ~filled[word]) {
            const auto start = static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(left)));
            LaidOutPlate first = std::move(plates[start]);
            std::uint32_t at = start;
            for (std::uint32_t from = ranks[at].plate; from != start; from = ranks[at].plate) {
                plates[at] = std::move(plates[from]);
                fill(at);
                at = from;
            }
            plates[at] = std::move(first);
            fill(at);
        }
    }
    // Whether a plate's owner is out of sight is asked only where it would tell what shows.
    sight.Begin(Scenes(), camera ? std::optional(camera->Object().Position()) : std::nullopt, sightline.Get(),
                sightShare);
    // Nor does another plate cover such a mob.
    alarms.Find(plates, camera, scansEveryHead);

    std::vector<Rect> taken;
    for (const Ref<RectTransform>& rect : keepClearOf)
        if (rect->Object().IsActiveInHierarchy())
            taken.push_back(rect->ScreenRect());
    const std::vector<Rect> hudParts = taken;
    const std::optional<Rect> ring = joystick && joystick->Object().IsActiveInHierarchy() && joystick->Alpha() > 0
                                         ? std::optional(joystick->RingScreenRect())
                                         : std::nullopt;
    overlay.ShareHud(Scenes(), [self = Ref<const NamePlateLayout>(this), ring] { return self->HudAsDrawn(ring); });
    if (speechBubbles) {
        speechBubbles->KeepClearOf(taken);
        speechBubbles->AddShownTo(taken);
    }
    if (ring)
        taken.push_back(*ring);
    overlay.AddTo(Scenes(), taken);
    // What covers the plates before any of them is laid out: the HUD, the bubbles, the banner and the rest of the
    // overlay.
    const std::size_t covering = taken.size();
    // What the player walks up to keeps its name over the pickups that pass it, for it is what he is dealing with.
    std::vector<Rect> pickups;
    if (lootDrops && camera)
        lootDrops->AddPickupsOnScreen(*camera, pickups);
    heroClearance.Begin(cameraRig.Get(), gapPixels);
    fading.Begin(Grown(RectOf(*this).ScreenRect(), -edgeMargin * unit), step);
    // A banner keeps off the one the hero would talk to, and off his name, wherever it shows or would; off the marks of
    // quests and the names of those near enough for them to show, which no other plate hides; and off the hero where
    // it can.
    std::vector<Rect> people;
    std::vector<Rect> bubblesKeepOff, focusedNames;
    for (std::size_t i = 0; i < plates.size(); ++i) {
        LaidOutPlate& plate = plates[i];
        if (plate.shown)
            // The one whose name it rose over comes next, before a nearer one takes his name's place.
            if (const auto next = LayOut(plate, *plate.shown, {marks, pickups, focusedNames, hudParts}, taken,
                                         std::span(plates).subspan(i + 1)))
                std::rotate(plates.begin() + static_cast<std::ptrdiff_t>(i + 1),
                            plates.begin() + static_cast<std::ptrdiff_t>(i + 1 + *next),
                            plates.begin() + static_cast<std::ptrdiff_t>(i + 2 + *next));
        if (plate.head) {
            heads[*plate.head].ranksAbove = true;
            heads[*plate.head].named = plate.shown && plate.fade == LaidOutPlate::Fade::In;
        }
        if (plate.view->IsFocused()) {
            if (const std::optional<Rect> body = plate.view->BodyRect())
                people.push_back(*body);
            // His name counts while it shows or comes back, not once it is put away, as under the sheet that bears it:
            // a toast about that sheet keeps to its own place above it.
            if (plate.shown && !plate.view->IsPutAway())
                people.push_back(*plate.shown);
            if (plate.shown && plate.fade == LaidOutPlate::Fade::In) {
                bubblesKeepOff.push_back(Grown(*plate.shown, bubbleGap * unit));
                focusedNames.push_back(*plate.shown);
            }
        } else if (plate.shown && plate.fade != LaidOutPlate::Fade::Hide && !plate.view->IsPutAway() &&
                   (plate.moved ? plate.view->TextRect().has_value() : plate.hasText)) {
            // A name that gives way to the banner itself or to the HUD is on its way out of sight: kept apart from, it
            // would push the banner aside from the place that it has made way for. One that gives way to another name,
            // as to the focused one that a banner beside it has put out for a moment, comes back: the banner keeps
            // off it still, or, moving to where it was, it would stand on that name and keep it hidden.
            const Rect wanted = Grown(*plate.shown, gapPixels);
            if (plate.fade == LaidOutPlate::Fade::In ||
                std::ranges::none_of(std::span(taken).first(covering),
                                     [&](const Rect& other) { return other.Overlaps(wanted); }))
                people.push_back(*plate.shown);
        }
    }
    const std::optional<Rect> underFocus =
        focusRing && camera && focusRing->Object().IsActiveInHierarchy() ? OnScreen(*camera, *focusRing) : std::nullopt;
    // A banner keeps off all that is drawn of the hero, the tips of his hair and his sword too.
    overlay.SharePeople(
        Scenes(), std::move(people), std::move(questMarks),
        [rig = cameraRig]() -> std::optional<Rect> { return rig ? rig->FollowedAsDrawn() : std::nullopt; }, underFocus,
        gapPixels);
    if (speechBubbles) {
        speechBubbles->KeepOffPlates(std::move(bubblesKeepOff));
        // Each body with the name that shows over it, which a tail reaching down to him ends on.
        std::vector<std::optional<Rect>> names(bodies.size());
        for (const LaidOutPlate& plate : plates)
            if (plate.head && *plate.head < names.size() && plate.shown && plate.fade == LaidOutPlate::Fade::In)
                names[*plate.head] = plate.shown;
        // The hero has no plate of his own to stand by: he is there as he is drawn, which is worked out only where a
        // bubble shows.
        speechBubbles->KeepOffCharacters(bodies, std::move(names), [rig = cameraRig]() -> std::optional<Rect> {
            return rig ? rig->FollowedAsDrawn() : std::nullopt;
        });
    }
    // And off those in view and the marks on their plates, where it finds room.
    for (const LaidOutPlate& plate : plates)
        if (const std::optional<Rect> mark = plate.moved ? plate.view->MarkRect() : plate.mark)
            bodies.push_back(*mark);
    overlay.ShareWhereRoom(Scenes(), bodies);
    fading.FindGivingWay(plates, gapPixels);
    for (LaidOutPlate& plate : plates) {
        // A name over the followed hero's head is seen through, as the one in front of him is.
        fading.Fade(plate, plate.overTheHero ? overTheHeroAlpha : 1, pickupFadeShare);
        NamePlateAlarms::FadeMark(plate, sight, step);
        NamePlateTag::Fade(*plate.view, plate.onOthers, step);
        const std::optional<Rect> keptOut =
            NamePlateAlarms::KeptOut(plate, plate.group->Alpha() > 0 ? plate.shown : std::nullopt);
        // Looked at above, it tells of no rect until told of one here: most of a crowd's plates give way, and their
        // marks are left alone.
        if (plate.keepOut && keptOut) {
            plate.keepOut->SetMeasuredRect(keptOut);
            children[plate.child].measured = true;
        }
    }
}

std::optional<std::size_t> NamePlateLayout::LayOut(LaidOutPlate& plate, Rect shown, const Marked& marked,
                                                   std::vector<Rect>& taken,
                                                   std::span<const LaidOutPlate> later) const {
    const std::optional<Rect>& hero = heroClearance.Figure();
    // It is laid out from where it would stand without the slide that kept it off one behind its owner.
    const float slid = plate.view->Slide();
    shown = {shown.min - Vec2(slid, 0), shown.max - Vec2(slid, 0)};
    // A name stands over the mark of a quest over its owner's head, which sits right by him. The one the hero would
    // talk to keeps its name where it would stand over the followed hero: it rises above the hero's head. Any other
    // gives way.
    const float lift = plate.view->Lift();
    const PlateStand stand{shown, lift};
    float rise = LiftOverMark(plate, shown, lift);
    // Risen over one who stands behind its owner, it hangs by a stem from the point over its owner, which tells whose
    // name it is: over the followed hero behind him too, by whose hair it would read as his.
    bool overOneBehind = false;
    const auto riseOverTheHero = [&](float by) {
        rise += by;
        overOneBehind = overOneBehind || (by > 0 && heroClearance.StandsBehind(*plate.view, frontDepth));
    };
    if (plate.view->IsFocused())
        riseOverTheHero(heroClearance.RiseOver(shown, lift - rise));
    // Nor does it lie on the head of one who stands in front of its owner or beside him, where it would read as that
    // one's name: it rises over each such head in turn, and comes to rest on the head of `restsOn`. Other names mind
    // the heads of those who stand with their owner, and give way.
    const WorldObjectInterfaceView* restsOn = nullptr;
    std::optional<std::size_t> next;
    // How far it stands over its point before it rises over any head.
    const float overItsOwn = rise;
    if (plate.view->IsFocused())
        rise = heads.RiseOverThoseInFront(plate, stand, rise, restsOn, &overOneBehind);
    // Right over that one's head it would read as his name and take his name's place: it rises over his name too,
    // which then shows first, where the screen has room for both.
    if (restsOn)
        for (std::size_t i = 0; i < later.size(); ++i) {
            if (later[i].view != restsOn || !later[i].shown || sight.HidesName(later[i]))
                continue;
            const Vec2 unlifted(0, later[i].view->Lift());
            // Both keep their gap, and a pixel more, lest rounding have them touch.
            const float over = later[i].shown->max.y - unlifted.y + 2 * gapPixels + 1 - (shown.min.y - lift);
            const Vec2 by(0, over - lift);
            if (over > rise && Inside({shown.min + by, shown.max + by}, fading.Screen())) {
                rise = over;
                rise = heads.RiseOverThoseInFront(plate, stand, rise, restsOn, &overOneBehind);
                next = i;
            }
            break;
        }
    // Over the head of one who stands with its own, a name would read as that one's; one far behind is seen apart.
    // Where both have names the one laid out first keeps its own, and what the player walks up to, which has risen
    // clear, or a mob that has noticed the hero, is never hidden for it.
    const bool mindsHeads = !plate.view->IsFocused() && !plate.view->IsAlarmed();
    // Text too small to read, or cut by the screen's edge, is never seen, not even fading.
    const bool readable = plate.view->IsReadable();
    // The rays that tell whether its owner is out of sight go last: most of a crowd's plates give way to another.
    const auto isClear = [&](const Rect& at) {
        const Rect wanted = Grown(at, gapPixels);
        return fading.IsWhole(readable, at) && !plate.view->IsLeaving() && !heroClearance.IsOn(plate, at) &&
               std::ranges::none_of(taken, [&](const Rect& other) { return other.Overlaps(wanted); }) &&
               (plate.view->IsFocused() ||
                std::ranges::none_of(marked.pickups, [&](const Rect& drawn) { return drawn.Overlaps(wanted); })) &&
               !alarms.Covers(plate, wanted) &&
               std::ranges::none_of(marked.questMarks,
                                    [&](const auto& mark) {
                                        return mark.first != plate.view &&
                                               Grown(mark.second, gapPixels).Overlaps(wanted);
                                    }) &&
               std::ranges::none_of(marked.focused, [&](const Rect& name) { return heads.InNamePlaceOf(at, name); }) &&
               (!mindsHeads || !heads.OnOneStandingWith(plate, wanted)) &&
               (!mindsHeads || !heads.InPlaceOfAnothersName(plate, at, hero)) && !sight.HidesName(plate);
    };
    // A name that minds no head still keeps off the hero as he is drawn: by his hair it would read as his name, or
    // crowd him.
    float slide = 0;
    if (!mindsHeads && plate.hasText) {
        float keptOff = rise;
        heroClearance.KeepOff(plate, stand, slid, keptOff, slide);
        riseOverTheHero(keptOff - rise);
        if (!plate.view->IsFocused() && plate.head)
            heroClearance.KeepNearerItsOwn(stand, heads.HeadAsDrawn(heads[*plate.head]), headShare, rise, slide);
    }
    bool clear = isClear(stand.At(rise, slide));
    // What the player walks up to is what he reads as he deals with it: where the HUD's cards, a banner or a mob that
    // has noticed the hero take its place, it slides aside off them, still over its owner, rather than fade under them.
    if (!clear && plate.view->IsFocused() && plate.hasText && !plate.view->IsLeaving()) {
        std::vector<Rect> inTheWay = taken;
        alarms.AddBodiesTo(plate, inTheWay);
        clear = SlideOff(stand, rise, slide, inTheWay, marked.hud, gapPixels, isClear, [&](const Rect& at) {
            return plate.head ? heroClearance.RiseToReadAsItsOwn(at, heads.HeadAsDrawn(heads[*plate.head]), headShare)
                              : 0.0f;
        });
    }
    // Risen over the heads of those behind its owner, its stem would run straight down between them, or over one, and
    // tie it to him as well: it stands aside of them instead, where a stem down to its owner crosses no one. It keeps
    // the place it stood at in the last update while that stays clear and about as good as any.
    float drop = 0;
    bool standsAside = false;
    if (overOneBehind && plate.hasText && !plate.view->IsLeaving()) {
        const auto before = std::ranges::find_if(
            stoodAsideBefore, [&](const StoodAside& each) { return each.view.Lock().Get() == plate.view; });
        if (const auto aside = heads.AsideOnAStem(
                plate, stand, overItsOwn, rise,
                [&](const Rect& at) { return !BetweenHudParts(at, marked.hud) && isClear(at); },
                {heroClearance.Figure(), [this] { return FollowedHeadAsDrawn(); },
                 heroClearance.StandsBehind(*plate.view, frontDepth)},
                before != stoodAsideBefore.end() ? std::optional(before->place) : std::nullopt)) {
            rise = aside->rise;
            slide = aside->slide;
            drop = aside->drop;
            clear = true;
            standsAside = true;
            stoodAside.push_back({plate.view, aside->place});
        }
    }
    // Nor does a name that would show lie on one who stands behind its owner and shows no name of his own. A name that
    // does not show where it stands stays there, and a mark without a name reads as no one's, so only the few names
    // that show look for such a one. One that stood aside or lower goes on from there, though its own place be taken
    // since: a banner, say, that keeps off names may have come to stand where it no longer is.
    const bool stoodAside = slid != 0 || lift < rise;
    if ((clear || stoodAside) && mindsHeads && plate.hasText && plate.head)
        clear = oneBehind.StepOff(heads, plate, stand, clear, std::cref(isClear), rise, slide);
    // Laid out from its place less its slide, it may find the same slide again but for the last bits of a float: the
    // plate stays where it slid to, and settles.
    if (std::abs(slide - slid) < sameSlide)
        slide = slid;
    if (rise != lift || slide != slid) {
        plate.view->SetLift(rise);
        plate.view->SetSlide(slide);
        plate.moved = true;
        plate.shown = stand.At(rise, slide);
    }
    shown = stand.At(rise, slide);
    // Slid aside so far that its middle has left its owner's head, as beside the HUD's cards, it would read as the name
    // of whoever its middle stands over: it hangs by its stem from over its owner, from above the mark over his head.
    // One that stands aside of the heads behind its owner already hangs by a slanted stem down to him.
    const bool slidOffItsOwner = !standsAside && plate.view->IsFocused() && plate.head && slide != 0 &&
                                 (shown.Center().x < heads.HeadAsDrawn(heads[*plate.head]).min.x ||
                                  shown.Center().x > heads.HeadAsDrawn(heads[*plate.head]).max.x);
    if (slidOffItsOwner)
        plate.view->SetStemShown(true, -slide, -LiftOverMark(plate, stand.shown, lift));
    else
        plate.view->SetStemShown(overOneBehind, 0, drop);
    if (clear)
        taken.push_back(Grown(shown, gapPixels));
    plate.fade = NamePlateFading::Chosen(clear, fading.IsWhole(readable, shown));
    const Rect wanted = Grown(shown, gapPixels);
    plate.onPickup =
        !clear && std::ranges::any_of(marked.pickups, [&](const Rect& drawn) { return drawn.Overlaps(wanted); });
    plate.overTheHero = NamePlateAlarms::IsOverTheHero(plate, clear, shown, heads, hero);
    plate.onOthers = NamePlateTag::IsWanted(plate, clear, mindsHeads, shown, heroClearance, heads);
    return next;
}

} // namespace tolvaris
