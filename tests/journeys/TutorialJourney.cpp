#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Rects.h"
#include "engine/platform/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetTree.h"
#include "game/app/OverlaySceneController.h"
#include "game/hero/StageFraming.h"
#include "game/hero/stats/StatsView.h"
#include "game/items/InventoryItemView.h"
#include "game/map/MapLabelClearance.h"
#include "game/map/pings/AreaPinger.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/IFTUEManager.h"
#include "game/skills/SkillDescriptionView.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/state/quests/IQuestManager.h"
#include "game/tutorial/highlight/FTUEBlocker.h"
#include "game/tutorial/highlight/FTUEPointer.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/PopupViewBase.h"
#include "game/ui/widgets/PipBadgeView.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/Player.h"

namespace tolvaris {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Id<QuestBlueprint> welcome{23}, slimes{25}, jelly{138}, millpond{24};
constexpr Id<WorldObjectInstanceBlueprint> elder{101};
constexpr Id<ItemBlueprint> boots{152};
/// How wide the content of a screen grows, in units.
constexpr float contentWidth = 1200;
/// The share of the box of the icon that it points at which the hand may cover.
constexpr float maxHandOnIcon = 0.1f;

IFTUEManager& TutorialOf(Journey& journey) {
    return *journey.GetEngine().Scenes().Find<IFTUEManager>();
}

/// How long the hand's picture is drawn on the screen now, from its wrist to its fingertip, in pixels, whatever way it
/// is turned: its sides as they stand on the screen.
float DrawnHandLength(Journey& journey) {
    const SceneObject& picture = *journey.WaitFor("Blocker").FindDescendant("Finger")->Children().front();
    const Rect own = RectOf(picture).GetRect();
    const Vec3 wrist = picture.TransformPoint({own.min.x, own.min.y, 0});
    const Vec3 tip = picture.TransformPoint({own.min.x, own.max.y, 0});
    return glm::distance(Vec2(wrist), Vec2(tip));
}

/// Where the widgets inside the first active object of this name show, in pixels; only its labels with `labels`, and
/// then its own rectangle too.
std::vector<Rect> ShownWithin(Journey& journey, std::string_view name, bool labels = false) {
    std::vector<Rect> rects;
    SceneObject* const root = journey.GetEngine().Scenes().FindObject(name);
    if (!root)
        return rects;
    if (labels)
        rects.push_back(RectOf(*root).ScreenRect());
    for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets())
        if (widget.rect.Object().IsWithin(*root) && &widget.rect.Object() != root && !widget.screenRect.IsEmpty() &&
            (!labels || widget.rect.Object().GetComponent<Label>()))
            rects.push_back(widget.screenRect);
    return rects;
}

/// Where the entries of the list show, in pixels, but for the one that holds the target and those that take no tap,
/// such as an empty slot of a bag, which tells nothing.
std::vector<Rect> OtherEntries(Journey& journey, const ScrollView& list, const RectTransform& target) {
    const auto entryOf = [&](const SceneObject& object) {
        const SceneObject* entry = &object;
        while (entry->Parent() && entry->Parent() != &list.Object())
            entry = entry->Parent();
        return entry;
    };
    const SceneObject* const own = entryOf(target.Object());
    std::vector<Rect> rects;
    for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets())
        if (widget.rect.Object().IsWithin(list.Object()) && &widget.rect.Object() != &list.Object() &&
            !widget.rect.Object().IsWithin(*own) && !widget.screenRect.IsEmpty() &&
            entryOf(widget.rect.Object())->GetComponentInChildren<Control>())
            rects.push_back(widget.screenRect);
    return rects;
}

float DistanceTo(const Rect& rect, Vec2 point) {
    return glm::length(glm::max(glm::max(rect.min - point, point - rect.max), Vec2(0)));
}

/// Where the icon that marks the control shows, in pixels: the one nearest its middle, such as the pin on Locate or
/// the item in a bag's cell, but for the control's own face, the pictures of smaller controls within it and those off
/// towards its edges, such as a badge or the marks before the lines of a quest's entry.
std::optional<Rect> IconOf(Journey& journey, RectTransform& target) {
    const Rect aim = target.ScreenRect();
    const auto area = [](const Rect& rect) { return rect.IsEmpty() ? 0.0f : rect.Width() * rect.Height(); };
    const std::vector<VisibleWidget>& shown = journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets();
    std::optional<Rect> found;
    for (const VisibleWidget& widget : shown) {
        const SceneObject& object = widget.rect.Object();
        const Image* const icon = object.GetComponent<Image>();
        const Vec2 inside = (widget.screenRect.Center() - aim.min) / aim.Size();
        if (!icon || !icon->GetSprite() || icon->Alpha() <= 0 || &object == &target.Object() ||
            !object.IsWithin(target.Object()) || widget.screenRect.IsEmpty() ||
            glm::any(glm::lessThan(glm::min(inside, 1.0f - inside), Vec2(0.2f))) ||
            area(widget.screenRect.Intersection(aim)) >= area(aim) / 2)
            continue;
        bool withinAnother = false;
        for (const VisibleWidget& other : shown)
            withinAnother = withinAnother || (other.rect.Object().IsWithin(target.Object()) &&
                                              other.rect.Object().GetComponent<Control>() &&
                                              area(other.screenRect.Intersection(aim)) < area(aim) / 2 &&
                                              other.screenRect.Contains(widget.screenRect.Center()));
        if (withinAnother)
            continue;
        if (!found ||
            glm::distance(widget.screenRect.Center(), aim.Center()) < glm::distance(found->Center(), aim.Center()))
            found = widget.screenRect;
    }
    return found;
}

/// Around a round button, such as the Idle or the Map button, the shade leaves a round spotlight: the corners of the
/// window that it leaves are dimmed like the rest of the screen, and the button is not.
void ExpectARoundSpotlight(Journey& journey, std::string_view step) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    RenderSystem& rendering = scenes.System<RenderSystem>();
    SceneObject& window = journey.WaitFor("Blocker/Window");
    // The hand, which may lie across a corner of the window, is not what is measured.
    SceneObject& pointer = *journey.WaitFor("Blocker").FindDescendant("Pointer");
    const auto photograph = [&](bool shaded) {
        window.SetActive(shaded);
        pointer.SetActive(false);
        rendering.Render();
        pointer.SetActive(true);
        return rendering.Device().ReadScreen();
    };
    const Bitmap clear = photograph(false), shaded = photograph(true);
    const auto brightness = [](Color32 pixel) { return pixel.r + pixel.g + pixel.b + 1.0f; };
    const auto dimming = [&](Vec2 at) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        return brightness(shaded.At(x, y)) / brightness(clear.At(x, y));
    };
    const Rect lit = RectOf(window).ScreenRect();
    const float inset = 0.08f * std::min(lit.Width(), lit.Height());
    for (const Vec2& corner : {lit.min, lit.max, Vec2(lit.min.x, lit.max.y), Vec2(lit.max.x, lit.min.y)})
        EXPECT_LT(dimming(corner + glm::sign(lit.Center() - corner) * inset), 0.75f)
            << step << ": the spotlight's corner at " << corner.x << "," << corner.y << " is not dimmed";
    EXPECT_GT(dimming(scenes.Find<FTUEBlocker>()->Target()->ScreenRect().Center()), 0.95f)
        << step << ": the button is dimmed";
}

/// What the hand draws hides no word on the screen and no other control: it points at the one to tap, not at the
/// button beside it; and, where asked, no icon, such as the picture of a stat beside it.
void ExpectTheHandOnNothingElse(Journey& journey, std::string_view step, bool icons) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    RenderSystem& rendering = scenes.System<RenderSystem>();
    SceneObject& blocker = journey.WaitFor("Blocker");
    SceneObject& pointer = *blocker.FindDescendant("Pointer");
    SceneObject& ring = *blocker.FindDescendant("Ring");
    // The dark edge under the ring goes with it.
    SceneObject* const edge = blocker.FindDescendant("RingEdge");
    const auto photograph = [&](bool hand) {
        pointer.SetActive(hand);
        ring.SetActive(false);
        if (edge)
            edge->SetActive(false);
        rendering.Render();
        return rendering.Device().ReadScreen();
    };
    const Bitmap without = photograph(false), with = photograph(true);
    ring.SetActive(true);
    if (edge)
        edge->SetActive(true);
    const RectTransform& target = *scenes.Find<FTUEBlocker>()->Target();
    const Rect aim = RectOf(target).ScreenRect();
    // Behind a popup nothing takes a tap.
    const PopupViewBase* const popup = target.Object().GetComponentInParent<PopupViewBase>();
    // Of the control's own pictures, the hand may lie on its face and on the icon that the ring marks, but not on a
    // badge or a mark before a line, such as the upgrade arrow on an item's cell.
    const std::optional<Rect> marked = IconOf(journey, const_cast<RectTransform&>(target));
    const auto area = [](const Rect& rect) { return rect.IsEmpty() ? 0.0f : rect.Width() * rect.Height(); };
    const auto ownIcon = [&](const SceneObject& object, const Rect& rect) {
        return object.IsWithin(target.Object()) &&
               (&object == &target.Object() || area(rect.Intersection(aim)) >= area(aim) / 2 || rect == marked);
    };
    std::vector<std::pair<Rect, std::string>> hidden, pictures;
    for (const VisibleWidget& widget : scenes.System<UiSystem>().VisibleWidgets()) {
        const SceneObject& object = widget.rect.Object();
        if (widget.screenRect.IsEmpty() || object.IsWithin(blocker) || object.IsWithin(journey.WaitFor("Hint")) ||
            object.GetComponentInParent<AnnouncementView>())
            continue;
        if (Label* const label = object.GetComponent<Label>(); label && !label->ShownText().empty())
            // Of the control's own lines, which may stretch across it, the letters.
            hidden.emplace_back(object.IsWithin(target.Object()) ? label->ScreenTextArea() : widget.screenRect,
                                label->ShownText());
        // A badge says that something is new, the target's own too: none lies under the hand.
        else if (const Image* const dot = object.GetComponent<Image>(); dot && dot->Alpha() > 0 &&
                                                                        object.GetComponentInParent<PipBadgeView>() &&
                                                                        (!popup || object.IsWithin(popup->Object())))
            hidden.emplace_back(widget.screenRect, "a badge");
        else if (const Image* const icon = object.GetComponent<Image>();
                 icon && icon->GetSprite() && icon->Alpha() > 0 && !object.IsWithin(target.Object()) &&
                 object.Parent() && object.Parent()->GetComponentInParent<Control>() &&
                 (!popup || object.IsWithin(popup->Object())))
            // The icon of another control, such as the picture on a tab beside the button, says what that control is
            // as plainly as its word does.
            hidden.emplace_back(widget.screenRect, "the icon " + icon->GetSprite().Symbol() + " of the control " +
                                                       object.Parent()->Name());
        else if (const Image* const icon = object.GetComponent<Image>();
                 icons && icon && icon->GetSprite() && icon->Alpha() > 0 && !ownIcon(object, widget.screenRect) &&
                 (!popup || object.IsWithin(popup->Object())))
            pictures.emplace_back(widget.screenRect, "the icon " + icon->GetSprite().Symbol() + " of " +
                                                         (object.Parent() ? object.Parent()->Name() : object.Name()));
        else if (object.GetComponent<Control>() && !object.IsWithin(target.Object()) &&
                 (!popup || object.IsWithin(popup->Object())) && !(widget.screenRect.Intersection(aim) == aim))
            hidden.emplace_back(widget.screenRect, "the control " + object.Name());
    }
    // Of the hand's picture, and of what it covers.
    const auto counted = [&](const Rect& rect) {
        int covered = 0;
        const Rect within = rect.Intersection({Vec2(0), Vec2(with.width, with.height)});
        for (int y = static_cast<int>(within.min.y); y < static_cast<int>(within.max.y); ++y)
            for (int x = static_cast<int>(within.min.x); x < static_cast<int>(within.max.x); ++x) {
                const Color32 a = with.At(x, y), b = without.At(x, y);
                covered += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
            }
        return covered;
    };
    const int hand = counted({Vec2(0), Vec2(with.width, with.height)});
    EXPECT_GT(hand, 0) << step << ": no hand drawn";
    // On a button with room for it beside its words and its icon, such as Locate, the hand lies on the button as it
    // points at it, rather than hang off it over the popup's edge: of its pixels, all but a few are on the button or
    // the light around it.
    const float unit = Canvas::ScaleFor(Vec2(with.width, with.height));
    std::optional<Rect> says = marked;
    for (const Ref<Label>& own : target.Object().GetComponentsInChildren<Label>())
        if (own->Object().IsActiveInHierarchy() && !own->ShownText().empty())
            says = says ? Union(*says, own->ScreenTextArea()) : own->ScreenTextArea();
    // On any other control, such as a quest's entry, whose words fill it, or a button whose word stands in its
    // middle, the hand comes from outside and points at it: no more than three quarters of it lie on the control, where
    // it would read as a part of it and hide what the control shows. Room for the hand is room, beside the words, for
    // half as much again as the hand is drawn long, and three fifths of its length in height, to tilt as it taps.
    const float beside = says ? std::max(says->min.x - aim.min.x, aim.max.x - says->max.x) : aim.Width();
    const float drawnLength = DrawnHandLength(journey);
    EXPECT_GT(drawnLength, 20 * unit) << step << ": the hand is drawn " << drawnLength << " px long";
    if (beside >= 1.5f * drawnLength && aim.Height() >= 0.6f * drawnLength) {
        if (const int onIt = counted(Union(RectOf(*blocker.FindDescendant("Hole")).ScreenRect(), aim));
            onIt < 0.95f * hand)
            ADD_FAILURE() << step << ": of the hand's " << hand << " pixels, only " << onIt
                          << " lie on the button that it points at, at " << aim.min.x << "," << aim.min.y << "-"
                          << aim.max.x << "," << aim.max.y;
    } else if (const int inside = counted(aim); inside > 0.75f * hand)
        ADD_FAILURE() << step << ": " << inside << " of the hand's " << hand << " pixels lie inside "
                      << target.Object().Name() << " at " << aim.min.x << "," << aim.min.y << "-" << aim.max.x << ","
                      << aim.max.y << ", which has no room for it beside what it says";
    // The icon that the ring marks stays plainly in sight: the hand points at it from beside it and lies on no more
    // than a tenth of its box.
    if (marked)
        if (const int covered = counted(*marked); covered > maxHandOnIcon * area(*marked))
            ADD_FAILURE() << step << ": the hand hides " << covered << " of the " << area(*marked)
                          << " pixels of the icon that it points at, at " << marked->min.x << "," << marked->min.y
                          << "-" << marked->max.x << "," << marked->max.y;
    // The finger as drawn, not only the point that the pointer holds, comes to where it touches: of the hand's pixels,
    // the nearest to the fingertip lies on it.
    const Vec3 held = blocker.FindDescendant("Finger")->TransformPoint(Vec3(0));
    const Vec2 fingertip(held.x, held.y);
    const float tipWidth = 10 * Canvas::ScaleFor(Vec2(with.width, with.height));
    // Only the pixels about the fingertip are looked at: one farther than four times the allowance fails as well.
    const Rect about =
        Rect{fingertip - 4 * tipWidth, fingertip + 4 * tipWidth}.Intersection({Vec2(0), Vec2(with.width, with.height)});
    float nearest = std::numeric_limits<float>::max();
    for (int y = static_cast<int>(about.min.y); y < static_cast<int>(about.max.y); ++y)
        for (int x = static_cast<int>(about.min.x); x < static_cast<int>(about.max.x); ++x)
            if (const Color32 a = with.At(x, y), b = without.At(x, y);
                std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24)
                nearest = std::min(nearest, glm::distance(Vec2(x + 0.5f, y + 0.5f), fingertip));
    EXPECT_LE(nearest, tipWidth) << step << ": no finger drawn within " << tipWidth << " px of its tip, the nearest "
                                 << (nearest < std::numeric_limits<float>::max() ? fmt::format("{} px", nearest)
                                                                                 : std::string("farther"));
    // No word at all; of another control, where the ones around stand too close for the hand to pass between, no
    // more than an edge.
    for (const auto& [rect, said] : hidden)
        if (const int covered = counted(rect); covered > (said.starts_with("the control ") ? hand / 8 : 0))
            ADD_FAILURE() << step << ": the hand hides " << covered << " of its " << hand << " pixels on " << said
                          << " at " << rect.min.x << "," << rect.min.y << "-" << rect.max.x << "," << rect.max.y;
    // Nor, anywhere along its tap, does the box around the hand as drawn reach onto an item's tile beside the control,
    // not even at a corner, such as a quest's rewards above its Locate button: the hand lies on the control it points
    // at, away from what the player reads he is to get. It is taken at steps through more than one tap.
    FTUEPointer& pointing = *scenes.Find<FTUEPointer>();
    const Rect reach = pointing.Sweep().Intersection({Vec2(0), Vec2(with.width, with.height)});
    std::vector<std::pair<Rect, std::string>> tiles;
    for (const Ref<InventoryItemView>& cell : scenes.FindAll<InventoryItemView>())
        if (cell->Item() && cell->Object().IsActiveInHierarchy() && !target.Object().IsWithin(cell->Object()) &&
            !cell->Object().IsWithin(target.Object()) && (!popup || cell->Object().IsWithin(popup->Object()))) {
            Rect tile = RectOf(*cell).ScreenRect();
            if (const ScrollView* const list = cell->Object().GetComponentInParent<ScrollView>())
                tile = tile.Intersection(RectOf(*list).ScreenRect());
            if (tile.Overlaps(reach))
                tiles.emplace_back(tile, cell->Item()->Name());
        }
    // Nor, anywhere along its tap, does the hand as drawn come onto a word or onto the icon of another control, such
    // as the picture on a tab below the button, as it lifts between taps. A badge, which shakes, is taken at rest.
    std::vector<std::pair<Rect, std::string>> readable;
    for (const auto& [rect, said] : hidden)
        if (!said.starts_with("the control ") && said != "a badge" && rect.Overlaps(reach))
            readable.emplace_back(rect.Intersection(reach), said);
    if (!tiles.empty() || !readable.empty()) {
        ring.SetActive(false);
        if (edge)
            edge->SetActive(false);
        for (int phase = 0; phase < 8; ++phase) {
            journey.Wait(0.15);
            rendering.Render();
            const Bitmap now = rendering.Device().ReadScreen();
            std::optional<Rect> drawn;
            for (int y = static_cast<int>(reach.min.y); y < static_cast<int>(reach.max.y); ++y)
                for (int x = static_cast<int>(reach.min.x); x < static_cast<int>(reach.max.x); ++x)
                    if (const Color32 a = now.At(x, y), b = without.At(x, y);
                        std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) {
                        const Rect pixel{Vec2(x, y), Vec2(x + 1, y + 1)};
                        drawn = drawn ? Union(*drawn, pixel) : pixel;
                    }
            ASSERT_TRUE(drawn) << step << ": no hand drawn " << 0.15 * (phase + 1) << " s on";
            // The world behind the words moves on between the phases: each is measured against the same frame without
            // the hand.
            pointer.SetActive(false);
            rendering.Render();
            const Bitmap bare = rendering.Device().ReadScreen();
            pointer.SetActive(true);
            for (const auto& [rect, said] : readable) {
                int covered = 0;
                for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
                    for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x)
                        if (const Color32 a = now.At(x, y), b = bare.At(x, y);
                            std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24)
                            ++covered;
                if (covered > 0)
                    ADD_FAILURE() << step << ": the hand hides " << covered << " pixels of " << said << " at "
                                  << rect.min.x << "," << rect.min.y << "-" << rect.max.x << "," << rect.max.y << ", "
                                  << 0.15 * (phase + 1) << " s on";
            }
            for (const auto& [tile, name] : tiles)
                if (const Rect shared = tile.Intersection(*drawn); !shared.IsEmpty())
                    ADD_FAILURE() << step << ": the hand at " << drawn->min.x << "," << drawn->min.y << "-"
                                  << drawn->max.x << "," << drawn->max.y << " reaches onto the tile of " << name
                                  << " at " << tile.min.x << "," << tile.min.y << "-" << tile.max.x << "," << tile.max.y
                                  << ", " << 0.15 * (phase + 1) << " s on";
        }
        ring.SetActive(true);
        if (edge)
            edge->SetActive(true);
    }
    // Of an icon, such as the picture on a stat's tile beside the control, no more than a corner of its box.
    for (const auto& [rect, said] : pictures)
        if (const int covered = counted(rect); covered * 8 > rect.Width() * rect.Height())
            ADD_FAILURE() << step << ": the hand hides " << covered << " pixels of " << said << " at " << rect.min.x
                          << "," << rect.min.y << "-" << rect.max.x << "," << rect.max.y;
}

/// Whether what fades out under a card has faded out: it no longer shows, and its buttons take no taps.
bool FadedOut(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent())
        if (const auto* const fade = at->GetComponent<FadesUnderCards>(); fade && fade->IsEnabled())
            return fade->Shown() < 0.02f;
    return false;
}

/// The card lies on no control that shows, whether the shade dims it or not, and on no item in a cell of the bag or of
/// the hero's equipment: the player reads them all. It may lie on an empty slot, on a control that has faded out under
/// it, such as the buttons of the Hero screen that give way to a banner, and within what holds it whole, such as the
/// list below it. Behind the popup that holds the control the screen is dimmed for it and not read.
void ExpectTheCardOffEveryControl(Journey& journey, const Rect& card, std::string_view step) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const RectTransform* const target = scenes.Find<FTUEBlocker>()->Target();
    const PopupViewBase* const popup = target ? target->Object().GetComponentInParent<PopupViewBase>() : nullptr;
    SceneObject& blocker = journey.WaitFor("Blocker");
    SceneObject& hint = journey.WaitFor("Hint");
    for (const VisibleWidget& widget : scenes.System<UiSystem>().VisibleWidgets()) {
        const SceneObject& object = widget.rect.Object();
        if (!object.GetComponent<Control>() || object.IsWithin(blocker) || object.IsWithin(hint) ||
            (popup && !object.IsWithin(popup->Object())))
            continue;
        // An item fades under a card no less than a button, but the player reads it all the same.
        if (const InventoryItemView* const cell = object.GetComponentInParent<InventoryItemView>();
            cell ? !cell->Item() : FadedOut(object))
            continue;
        const Rect shared = widget.screenRect.Intersection(card);
        const Rect& drawn = widget.screenRect;
        const bool holdsCard = drawn.min.x <= card.min.x + 1 && drawn.min.y <= card.min.y + 1 &&
                               drawn.max.x >= card.max.x - 1 && drawn.max.y >= card.max.y - 1;
        if (shared.Width() > 1 && shared.Height() > 1 && !holdsCard)
            ADD_FAILURE() << step << ": the card at " << card.min.x << "," << card.min.y << "-" << card.max.x << ","
                          << card.max.y << " lies on " << (object.Parent() ? object.Parent()->Name() + "/" : "")
                          << object.Name() << " at " << drawn.min.x << "," << drawn.min.y << "-" << drawn.max.x << ","
                          << drawn.max.y;
    }
}

/// On the Hero screen, where no popup dims him, the card lies on no part of the hero as he is drawn, his face, his body
/// and what he holds: of the pixels that he changes on the screen, none lies under it. The backdrop around him it may
/// cover.
void ExpectTheCardOffTheHero(Journey& journey, const Rect& card, std::string_view step) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    if (journey.Navigation().CurrentScene() != SceneName::Hero || journey.Popups().Count() > 0)
        return;
    const Ref<StageFraming> stage = scenes.Find<StageFraming>(Inactive::Include);
    ASSERT_TRUE(stage) << step << ": the Hero scene has no stage for the hero";
    // The hero shows on the hero screen, and not on the skills screen of the same scene.
    const SceneObject* const screen = scenes.FindObject("HeroScreen", Inactive::Include);
    ASSERT_TRUE(screen) << step << ": the Hero scene has no hero screen";
    if (!screen->IsActiveInHierarchy())
        return;
    ASSERT_TRUE(stage->Shown()) << step << ": the hero screen shows no stage";
    SceneObject* const figure = stage->Object().FindChild("Pedestal");
    ASSERT_TRUE(figure && figure->IsActiveInHierarchy()) << step << ": no hero on the Hero screen";
    RenderSystem& rendering = scenes.System<RenderSystem>();
    SceneObject& hint = journey.WaitFor("Hint");
    const auto photograph = [&](bool hero) {
        hint.SetActive(false);
        figure->SetActive(hero);
        rendering.Render();
        figure->SetActive(true);
        hint.SetActive(true);
        return rendering.Device().ReadScreen();
    };
    const Bitmap with = photograph(true), without = photograph(false);
    int drawn = 0, covered = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (const Color32 a = with.At(x, y), b = without.At(x, y);
                std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) {
                ++drawn;
                covered += card.Contains({x + 0.5f, y + 0.5f});
            }
    EXPECT_GT(drawn, 0) << step << ": no hero drawn";
    EXPECT_EQ(covered, 0) << step << ": the card at " << card.min.x << "," << card.min.y << "-" << card.max.x << ","
                          << card.max.y << " lies on " << covered << " of the hero's " << drawn << " pixels";
}

/// The outlines that the map flashes to show a located place, while they flash.
std::vector<Ref<LineRenderer>> FlashingOutlines(Journey& journey) {
    std::vector<Ref<LineRenderer>> lines;
    if (journey.Navigation().CurrentScene() != SceneName::WorldMap)
        return lines;
    for (const auto& line :
         journey.GetEngine().Scenes().Find<AreaPinger>()->Object().GetComponentsInChildren<LineRenderer>())
        if (line->IsEnabled() && line->Object().IsActiveInHierarchy())
            lines.push_back(line);
    return lines;
}

/// A located place's outline, as the screen shows it now, is drawn in its own colour, not faded into the map: of the
/// points along it that the HUD leaves in sight, most are of the outline's colour.
void ExpectOutlinesBold(Journey& journey, std::string_view shot) {
    const std::vector<Ref<LineRenderer>> lines = FlashingOutlines(journey);
    if (lines.empty())
        return;
    RenderSystem& rendering = journey.GetEngine().Scenes().System<RenderSystem>();
    rendering.Render();
    const Bitmap screen = rendering.Device().ReadScreen();
    const Camera& camera = journey.GetEngine().Scenes().FindObject("MapCamera")->RequireComponent<Camera>();
    SceneObject& hud = *journey.GetEngine().Scenes().FindObject("MapHud")->FindChild("Hud");
    std::vector<Rect> covers{{{0, 0}, {camera.PixelSize().x, RectOf(hud).ScreenRect().min.y}}};
    for (const char* part : {"TopBar", "QuestBar", "BackToWorld", "Idle_FTUE", "ChatButton"})
        if (const SceneObject* const shown = hud.FindDescendant(part); shown && shown->IsActiveInHierarchy())
            covers.push_back(RectOf(*shown).ScreenRect());
    int seen = 0, bold = 0;
    for (const auto& line : lines) {
        const Color32 own = ToColor32(line->GetColor().WithAlpha(1));
        const std::vector<Vec3>& points = line->Positions();
        for (std::size_t index = 0; index < points.size(); ++index)
            for (float along = 0; along < 1; along += 0.125f) {
                const Vec3 point = glm::mix(points[index], points[(index + 1) % points.size()], along);
                const Vec2 pixel(camera.WorldToScreenPoint(point));
                if (pixel.x < 0 || pixel.y < 0 || pixel.x >= static_cast<float>(screen.width) ||
                    pixel.y >= static_cast<float>(screen.height) ||
                    std::ranges::any_of(covers, [&](const Rect& cover) { return cover.Contains(pixel); }))
                    continue;
                ++seen;
                const Color32 drawn = screen.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
                bold += std::abs(drawn.r - own.r) + std::abs(drawn.g - own.g) + std::abs(drawn.b - own.b) < 90;
            }
    }
    ASSERT_GT(seen, 0) << shot << ": the outline is out of sight";
    EXPECT_GT(bold * 4, seen * 3) << shot << ": the outline is faint, " << bold << " of " << seen
                                  << " points in its colour, alpha " << lines.front()->GetColor().a;
}

/// Does as the tutorial says, and notes what it said.
class Pupil {
public:
    /// Saves its shots as "<shotName>-01.png" and on, or none without a name.
    Pupil(Journey& journey, std::string shotName) : journey(journey), shotName(std::move(shotName)) {}

    /// Follows every lesson and closes every level-up popup, until the World has been quiet for a while.
    void Attend() {
        for (double quiet = 0; quiet < 5; quiet += 0.25) {
            journey.Wait(0.25);
            if (TutorialOf(journey).IsRunningSequence())
                FollowLesson();
            else if (journey.Visible("LevelUp"))
                Close("LevelUp", "Close");
            else if (journey.Visible("IdleReport"))
                Close("IdleReport", "Ok");
            else if (journey.Navigation().CurrentScene() != SceneName::World)
                ReturnToWorld();
            else
                continue;
            quiet = 0;
        }
    }

    /// Whether the hand is to leave every icon in sight too, where the screens leave it room to.
    bool handOffIcons = false;
    /// The titles of each lesson's hints.
    std::vector<std::string> lessons;
    /// The hints at which a tap on the hand's picture, where it lies on the control, was tried.
    int tapsThroughTheHand = 0;
    /// The messages of every hint, in turn.
    std::vector<std::string> messages;

private:
    void FollowLesson() {
        std::string titles;
        while (TutorialOf(journey).IsRunningSequence()) {
            const std::string title = journey.TextOf("HintTitle");
            titles += (titles.empty() ? "" : " > ") + title;
            messages.push_back(journey.TextOf("HintMessage"));
            Shot();
            // Once it has come up, the card never comes back to a place that it has left: it does not blink between
            // two places, as it would following the hand's tilt or as its words wrap anew.
            for (const std::string& stand : stands)
                EXPECT_EQ(std::ranges::count(stands, stand), 1)
                    << title << ": the card blinks, " << fmt::format("{}", fmt::join(stands, " > "));
            const Rect hole = RectOf(journey.WaitFor("Blocker/Hole")).ScreenRect();
            const Rect hint = RectOf(journey.WaitFor("Hint")).ScreenRect();
            EXPECT_FALSE(hint.Overlaps(hole)) << title;
            journey.ExpectNoControlHalfUnder(hint, title);
            ExpectTheCardOffEveryControl(journey, hint, title);
            if (journey.needsPixels || Player::ShotsFolder())
                ExpectTheCardOffTheHero(journey, hint, title);
            const Vec2 screen = journey.GetEngine().GetPlatform().ScreenSize();
            // The window that the shade leaves frames the control closely, or the popup that holds it, and stays
            // whole on the screen.
            RectTransform* const target = journey.GetEngine().Scenes().Find<FTUEBlocker>()->Target();
            ASSERT_TRUE(target) << title;
            // Nor does the card lie on the control or on what it says, such as the name under a round button.
            EXPECT_FALSE(hint.Overlaps(target->ScreenRect())) << title << " covers " << target->Object().Name();
            for (const Ref<Label>& own : target->Object().GetComponentsInChildren<Label>())
                if (own->Object().IsActiveInHierarchy() && !own->ShownText().empty())
                    EXPECT_FALSE(hint.Overlaps(own->ScreenTextArea())) << title << " covers " << own->ShownText();
            const PopupViewBase* const popup = target->Object().GetComponentInParent<PopupViewBase>();
            const Rect window = RectOf(journey.WaitFor("Blocker/Window")).ScreenRect();
            Rect framed = target->ScreenRect();
            for (const Rect& part : popup ? popup->ShownRects() : std::vector<Rect>{})
                framed = {glm::min(framed.min, part.min), glm::max(framed.max, part.max)};
            const float snug = 16 * Canvas::ScaleFor(screen) + 1;
            EXPECT_TRUE(window.Intersection({Vec2(-0.5f), screen + 0.5f}) == window)
                << title << ": the window leaves the screen";
            EXPECT_TRUE(window.Intersection({framed.min - snug, framed.max + snug}) == window)
                << title << ": the window is wider than what it frames";
            EXPECT_TRUE(window.Intersection(target->ScreenRect().Intersection({Vec2(0), screen})) ==
                        target->ScreenRect().Intersection({Vec2(0), screen}))
                << title << ": the window cuts the control";
            // The card leaves all of that popup in sight, its crest and its close button too.
            if (popup)
                for (const Rect& part : popup->ShownRects())
                    EXPECT_FALSE(hint.Overlaps(part)) << title << " covers the popup of the step";
            // What the card names is what the hand points at.
            for (const auto& [named, control] :
                 {std::pair("Tap the Map", "Globe_FTUE"), std::pair("Tap Hero", "HeroButton_FTUE"),
                  std::pair("Skills button", "ButtonSkills_FTUE"), std::pair("try Quick Idle", "Idle_FTUE")})
                if (journey.TextOf("HintMessage").find(named) != std::string::npos) {
                    SceneObject* const shown = journey.Visible(control);
                    EXPECT_TRUE(shown && RectOf(*shown).ScreenRect().Contains(hole.Center()))
                        << title << ": the card names " << named << ", the hand points elsewhere";
                }
            // On a screen wider than a phone's the card stands by the content, in its column, as on a phone.
            const float column = std::min(screen.x, contentWidth * Canvas::ScaleFor(screen));
            EXPECT_GE(hint.min.x, (screen.x - column) / 2) << title;
            EXPECT_LE(hint.max.x, (screen.x + column) / 2) << title;
            // Asked to equip an item or a skill, the player reads what it is first.
            for (const char* chosen : {"ItemSelected/Primary", "Available1"})
                if (SceneObject* const shown = journey.Visible(chosen))
                    EXPECT_FALSE(hint.Overlaps(RectOf(*shown).ScreenRect())) << title << " covers " << chosen;
            // Nor the hero's stats, which tell what equipping it does to the hero, neither where the card asks for
            // the item to equip nor behind the popup that equips it, and there it keeps a little apart from them, not
            // to read as one of their tiles; elsewhere, such as where it asks for the Skills button, it may lie over
            // them only as they fade out under it, every part that it reaches.
            const bool asksForAnItem = target->Object().GetComponentInParent<InventoryItemView>() != nullptr;
            for (const Ref<StatsView>& stats : journey.GetEngine().Scenes().FindAll<StatsView>())
                if (stats->Object().IsActiveInHierarchy() &&
                    hint.Overlaps(Grown(RectOf(*stats).ScreenRect(),
                                        popup || asksForAnItem ? 8 * Canvas::ScaleFor(screen) : 0.0f))) {
                    EXPECT_FALSE(popup || asksForAnItem) << title << " covers the hero's stats or stands against them";
                    for (const Ref<Label>& said : stats->Object().GetComponentsInChildren<Label>())
                        if (!said->ShownText().empty() && hint.Overlaps(RectOf(*said).ScreenRect()))
                            EXPECT_TRUE(FadedOut(said->Object()))
                                << title << " covers " << said->ShownText() << " of the hero's stats";
                }
            // Of a row of the Hero screen whose parts fade under it, such as the hero's stat tiles, it lies on all or
            // none, so that no part is left alone in sight beside it: the row fades as one.
            for (const char* part : {"HeroScreen/Stats/Health", "HeroScreen/ButtonSkills_FTUE", "Bag/EquipmentTab"})
                if (SceneObject* const first = journey.Visible(part)) {
                    std::vector<std::string> covered, left;
                    for (const Ref<SceneObject>& tile : first->Parent()->Children())
                        if (RectTransform* const rect = RectTransform::Of(*tile);
                            rect && tile->IsActiveInHierarchy() && tile->GetComponent<FadesUnderCards>()) {
                            const Rect shared = rect->ScreenRect().Intersection(hint);
                            (shared.Width() > 1 && shared.Height() > 1 ? covered : left).push_back(tile->Name());
                        }
                    EXPECT_TRUE(covered.empty() || left.empty())
                        << title << ": the card lies on " << fmt::format("{}", fmt::join(covered, ", "))
                        << " and leaves " << fmt::format("{}", fmt::join(left, ", ")) << " alone beside it";
                }
            // Nor what the description of the skill on show says of it, its facts below it too: the player chooses
            // by it.
            for (const Ref<SkillDescriptionView>& skill : journey.GetEngine().Scenes().FindAll<SkillDescriptionView>())
                if (skill->Object().IsActiveInHierarchy())
                    for (const Ref<Label>& said : skill->Object().GetComponentsInChildren<Label>())
                        if (said->Object().IsActiveInHierarchy() && !said->ShownText().empty()) {
                            // A fact or a marker is read with the chip that it is written on.
                            const SceneObject& parent = *said->Object().Parent();
                            const SceneObject& chip = &parent == &skill->Object() ? said->Object() : parent;
                            EXPECT_FALSE(hint.Overlaps(RectOf(chip).ScreenRect()))
                                << title << " covers " << said->ShownText() << " of the skill's description";
                        }
            // The card stays at a size that reads easily.
            EXPECT_GE(journey.WaitFor("Hint").LocalScale().x, 0.85f) << title;
            // Nor the panel that holds what it points at, such as the description of the skill to equip.
            if (SceneObject* const panel = journey.Visible("SkillInfo");
                panel && RectOf(*panel).ScreenRect().Contains(hole.Center()))
                EXPECT_FALSE(hint.Overlaps(RectOf(*panel).ScreenRect())) << title << " covers the skill's description";
            // Nor does the shade dim the item's stats. The ring that rounds the shade's corners covers only them.
            if (SceneObject* const stats = journey.Visible("ItemSelected/Primary"))
                for (const Ref<Image>& image : journey.WaitFor("Blocker").GetComponentsInChildren<Image>())
                    if (image->IsSolid() && image->Alpha() > 0 && image->Object().IsActiveInHierarchy() &&
                        image->Object().Name() != "Corners" &&
                        !image->Object().IsWithin(*journey.WaitFor("Blocker").FindDescendant("Pointer")))
                        EXPECT_FALSE(RectOf(*image).ScreenRect().Overlaps(RectOf(*stats).ScreenRect()))
                            << title << ": " << image->Object().Name() << " dims the stats";
            // On the map it leaves the names of places readable.
            if (journey.Navigation().CurrentScene() == SceneName::WorldMap) {
                SceneManager& scenes = journey.GetEngine().Scenes();
                const Camera& camera = scenes.FindObject("MapCamera")->RequireComponent<Camera>();
                for (const Ref<Canvas>& canvas :
                     scenes.Find<MapLabelClearance>()->Object().GetComponentsInChildren<Canvas>())
                    if (const auto* const group = canvas->GetComponent<CanvasGroup>();
                        canvas->IsInWorld() && group && group->Alpha() > 0.5f && canvas->Object().IsActiveInHierarchy())
                        for (const Ref<Label>& label : canvas->Object().GetComponentsInChildren<Label>())
                            if (!label->ShownText().empty() && label->Object().IsActiveInHierarchy())
                                EXPECT_FALSE(hint.Overlaps(OnScreen(RectOf(*label), camera)))
                                    << title << " covers " << label->ShownText();
                // Nor where the hero stands.
                if (SceneObject* const marker = scenes.FindObject("OwnMarker"); marker && marker->IsActiveInHierarchy())
                    EXPECT_FALSE(hint.Overlaps(OnScreen(RectOf(*marker->FindDescendant("Halo")), camera)))
                        << title << " covers the hero's marker";
            }
            // The names over the world give way to the card rather than peek out from under it: they fade.
            if (SceneObject* const plates = journey.GetEngine().Scenes().FindObject("NamePlates"))
                for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets())
                    if (const Label* const name = widget.rect.Object().GetComponent<Label>();
                        name && !name->ShownText().empty() && widget.rect.Object().IsWithin(*plates) &&
                        widget.rect.Object().GetComponentInParent<CanvasGroup>()->Alpha() >= 1)
                        EXPECT_FALSE(hint.Overlaps(widget.screenRect)) << title << " cuts " << name->ShownText();
            // News of the world waits for the lesson rather than lie under its shade; a warning that is up is read.
            if (const std::optional<Rect> banner = journey.GetEngine().Scenes().Find<AnnouncementView>()->ShownRect()) {
                EXPECT_FALSE(hint.Overlaps(*banner)) << title << " covers a banner";
                EXPECT_FALSE(journey.Sees("Quest Completed!") || journey.Sees("New Area Discovered!"))
                    << title << ": news under the shade";
            }
            // Nor does it cover the World's buttons at the side, which stay readable where no popup dims them.
            for (const char* button : {"Hud/EmoteButton", "Hud/ChatButton"})
                if (SceneObject* const shown = journey.Popups().Count() > 0 ? nullptr : journey.Visible(button))
                    EXPECT_FALSE(hint.Overlaps(RectOf(*shown).ScreenRect())) << title << " covers " << button;
            // Nor the HUD's currencies, the toasts of what the hero has just picked up, the wheel that a skill goes on
            // with its labels, or the tab bar.
            for (const char* part : {"TopCurrency", "PopupCurrency", "LootList", "Wheel", "BottomBar"})
                for (const Rect& shown : ShownWithin(journey, part, part == std::string_view("Wheel")))
                    EXPECT_FALSE(hint.Overlaps(shown)) << title << " covers " << part;
            // Nor a badge that marks something new, where no popup dims it or on the popup of the step, as far as it
            // reaches as it shakes, nor a word that the shade leaves in sight.
            const float shake = 12 * Canvas::ScaleFor(journey.GetEngine().GetPlatform().ScreenSize());
            for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets()) {
                const SceneObject& object = widget.rect.Object();
                if (widget.screenRect.IsEmpty() || object.IsWithin(journey.WaitFor("Blocker")) ||
                    object.IsWithin(journey.WaitFor("Hint")) || object.GetComponentInParent<AnnouncementView>())
                    continue;
                if (Label* const label = object.GetComponent<Label>(); label && !label->ShownText().empty()) {
                    if (const Rect letters = label->ScreenTextArea(); letters.Overlaps(window))
                        EXPECT_FALSE(hint.Overlaps(letters)) << title << " covers " << label->ShownText();
                } else if (const Image* const dot = object.GetComponent<Image>();
                           dot && dot->Alpha() > 0 && (!popup || object.IsWithin(popup->Object())))
                    if (const PipBadgeView* const badge = object.GetComponentInParent<PipBadgeView>())
                        EXPECT_FALSE(hint.Overlaps(
                            {RectOf(*badge).ScreenRect().min - shake, RectOf(*badge).ScreenRect().max + shake}))
                            << title << " covers the badge of "
                            << (badge->Object().Parent() ? badge->Object().Parent()->Name() : badge->Object().Name());
            }
            // Nor the quest tracker, which tells where the hero is bound, nor the other entries of the list that holds
            // what it points at, such as the rest of the bag, among which the player chooses; its empty slots it may.
            for (const Rect& shown : ShownWithin(journey, "QuestBar"))
                EXPECT_FALSE(hint.Overlaps(shown)) << title << " covers the quest tracker";
            if (const ScrollView* const list = popup ? nullptr : target->Object().GetComponentInParent<ScrollView>())
                for (const Rect& entry : OtherEntries(journey, *list, *target))
                    EXPECT_FALSE(hint.Overlaps(entry)) << title << " covers another entry of the list";
            // Nor does a popup cut the toasts of what the hero has just picked up.
            journey.ExpectToastsNotCutBy(journey.PopupFaces());
            // The ring pulses on what the card asks to tap: on the control's icon, such as the pin on Locate, the
            // sparkle on Skills or the item in a bag's cell, or on its middle where it has none; and the fingertip
            // touches by it, lifting off no farther than half the ring between taps.
            const Rect aim = target->ScreenRect();
            const Vec2 ring = RectOf(*journey.WaitFor("Blocker").FindDescendant("Ring")).ScreenRect().Center();
            EXPECT_TRUE(aim.Contains(ring)) << title << ": the ring is off the control";
            const std::optional<Rect> icon = IconOf(journey, *target);
            std::vector<Rect> ownWords;
            for (const Ref<Label>& own : target->Object().GetComponentsInChildren<Label>())
                if (own->Object().IsActiveInHierarchy() && !own->ShownText().empty())
                    ownWords.push_back(own->ScreenTextArea());
            if (icon || std::ranges::none_of(ownWords, [&](const Rect& word) { return word.Contains(aim.Center()); }))
                EXPECT_LE(glm::distance(ring, icon ? icon->Center() : aim.Center()), 1.5f)
                    << title << ": the ring at " << ring.x << "," << ring.y << " is off the "
                    << (icon ? "icon" : "middle") << " of the control";
            else {
                // Where the words of a control without an icon cover its middle, such as on Equip, beside them.
                EXPECT_TRUE(std::ranges::none_of(ownWords, [&](const Rect& word) { return word.Contains(ring); }))
                    << title << ": the ring at " << ring.x << "," << ring.y << " lies on the control's words";
                EXPECT_TRUE((Rect{aim.min + 0.1f * aim.Size(), aim.max - 0.1f * aim.Size()}.Contains(ring)))
                    << title << ": the ring at " << ring.x << "," << ring.y << " is at the control's edge";
            }
            FTUEPointer& pulse = *journey.GetEngine().Scenes().Find<FTUEPointer>();
            const float halfRing = pulse.RingRadius(0.5f) * Canvas::ScaleFor(screen);
            const float wholeRing = pulse.RingRadius(1) * Canvas::ScaleFor(screen);
            // On a control without an icon the fingertip rests on the ring's middle; on an icon it touches at its
            // edge, just outside it or, where the screen leaves no room for that, on its rim, and not on its middle.
            const auto [fingertip, lifted] = pulse.Tips();
            if (!icon)
                EXPECT_LE(glm::distance(fingertip, ring), 1.5f)
                    << title << ": the fingertip rests at " << fingertip.x << "," << fingertip.y << ", off the ring at "
                    << ring.x << "," << ring.y;
            else if (const Vec2 inside = glm::min(fingertip - icon->min, icon->max - fingertip);
                     DistanceTo(*icon, fingertip) > 12 * Canvas::ScaleFor(screen) ||
                     std::min(inside.x, inside.y) > 0.2f * std::min(icon->Width(), icon->Height()) + 1)
                ADD_FAILURE() << title << ": the fingertip rests at " << fingertip.x << "," << fingertip.y
                              << ", not at the edge of the icon at " << icon->min.x << "," << icon->min.y << "-"
                              << icon->max.x << "," << icon->max.y;
            EXPECT_LE(glm::distance(lifted, fingertip), halfRing)
                << title << ": the fingertip lifts to " << lifted.x << "," << lifted.y << ", far from where it touches";
            // Nor on a smaller control within it that takes taps of its own, such as the locate pin of a quest's entry.
            const auto area = [](const Rect& rect) { return rect.IsEmpty() ? 0.0f : rect.Width() * rect.Height(); };
            for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets())
                if (const SceneObject& object = widget.rect.Object();
                    object.IsWithin(target->Object()) && object.GetComponent<Control>() &&
                    area(widget.screenRect.Intersection(aim)) < area(aim) / 2)
                    EXPECT_FALSE(widget.screenRect.Contains(ring)) << title << ": the ring lies on " << object.Name();
            std::vector<std::pair<Rect, std::string>> said;
            for (const Ref<Label>& own : target->Object().GetComponentsInChildren<Label>())
                if (own->Object().IsActiveInHierarchy() && !own->ShownText().empty() &&
                    !(icon && icon->Contains(RectOf(*own).ScreenRect().Center())))
                    said.emplace_back(own->ScreenTextArea(), own->ShownText());
            // The controls that take taps of their own, within the control or beside it, such as the Sell button
            // beside Equip.
            std::vector<std::pair<Rect, std::string>> controls;
            for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets())
                if (const SceneObject& object = widget.rect.Object();
                    object.GetComponent<Control>() && !widget.screenRect.IsEmpty() &&
                    !object.IsWithin(journey.WaitFor("Blocker")) && !object.IsWithin(journey.WaitFor("Hint")) &&
                    (!popup || object.IsWithin(popup->Object())) &&
                    (object.IsWithin(target->Object()) ? area(widget.screenRect.Intersection(aim)) < area(aim) / 2
                                                       : !(widget.screenRect.Intersection(aim) == aim)))
                    controls.emplace_back(widget.screenRect, object.Name());
            const Vec3 tip = journey.WaitFor("Blocker").FindDescendant("Finger")->TransformPoint(Vec3(0));
            // The ring, as far as it grows, and a sliver past a control's edge that it may reach.
            const float ringReach = pulse.RingRadius(pulse.PulseBound()) * Canvas::ScaleFor(screen);
            const float leastRing = 0.4f * wholeRing, sliver = 8 * Canvas::ScaleFor(screen);
            // It grows to a ring that reads as one, not to a dot, and as far as it grows it stays on the control but
            // for a sliver, unless the control is too small for the least of rings; it crosses no letter of what the
            // control says, and reaches no control beside it, such as Sell beside Equip.
            const Vec2 edges = 0.5f * aim.Size() - glm::abs(ring - aim.Center());
            const bool small = 0.5f * std::min(aim.Width(), aim.Height()) + sliver < leastRing;
            EXPECT_GE(ringReach, 0.5f * leastRing)
                << title << ": the ring at " << ring.x << "," << ring.y << " grows to only " << ringReach << " px";
            EXPECT_LE(ringReach, std::max(std::min(edges.x, edges.y) + sliver, small ? leastRing : 0.0f) + 1)
                << title << ": the ring at " << ring.x << "," << ring.y << " grows to " << ringReach
                << " px, past the control at " << aim.min.x << "," << aim.min.y << "-" << aim.max.x << "," << aim.max.y;
            for (const auto& [word, text] : said)
                EXPECT_GE(DistanceTo(word, ring), ringReach - 1)
                    << title << ": the ring at " << ring.x << "," << ring.y << " crosses " << text;
            for (const auto& [control, name] : controls)
                if (aim.Contains(control.Center()) || !control.Overlaps(aim))
                    EXPECT_GE(DistanceTo(control, ring), ringReach - 1)
                        << title << ": the ring at " << ring.x << "," << ring.y << " reaches " << name;
            // Nor does the fingertip come nearer to a smaller control within it, such as a quest's locate pin, than to
            // what it points at, the icon or the ring.
            for (const auto& [control, name] : controls)
                if (aim.Contains(control.Center()))
                    EXPECT_GT(DistanceTo(control, {tip.x, tip.y}),
                              icon ? DistanceTo(*icon, {tip.x, tip.y}) : glm::distance(ring, {tip.x, tip.y}))
                        << title << ": the hand points at " << name;
            // The hand points at a button without hiding what it says, on the screen and off the bars along its edges
            // unless it points into one.
            SceneObject& picture = *journey.WaitFor("Blocker").FindDescendant("Finger")->Children().front();
            const Rect hand = RectOf(picture).ScreenRect();
            // Over a whole tap, as the hand dips and tilts, its picture keeps off the card, stays on the screen and
            // keeps off the bars, the tab bar's edge too.
            Rect swept = hand;
            for (const double end = journey.GetEngine().Clock().UnscaledTime() + 1.2;
                 journey.GetEngine().Clock().UnscaledTime() < end;) {
                journey.Frame();
                swept = Union(swept, RectOf(picture).ScreenRect());
            }
            EXPECT_FALSE(hint.Overlaps(swept)) << title << " covers the hand";
            EXPECT_TRUE(swept.Intersection({Vec2(0), screen}) == swept) << title << ": the hand leaves the screen";
            for (const char* bar : {"TopCurrency", "PopupCurrency", "BottomBar"}) {
                std::vector<Rect> parts = ShownWithin(journey, bar);
                if (SceneObject* const whole = bar == std::string_view("BottomBar") ? journey.Visible(bar) : nullptr)
                    parts.push_back(RectOf(*whole).ScreenRect());
                if (std::ranges::none_of(parts, [&](const Rect& part) { return part.Contains(hole.Center()); }))
                    for (const Rect& part : parts)
                        EXPECT_FALSE(swept.Overlaps(part))
                            << title << ": the hand at " << swept.min.x << "," << swept.min.y << "-" << swept.max.x
                            << "," << swept.max.y << " over a tap lies on " << bar << " at " << part.min.x << ","
                            << part.min.y << "-" << part.max.x << "," << part.max.y;
            }
            // Neither the fingertip nor the palm, nor the finger between them, lies on what the control says, such as a
            // skill's name below it, nor on what the screen around it says, such as a heading above a list, the label
            // of a button beside it or a name on the map. A banner passes, and neither the hand nor the window follows
            // it.
            std::vector<std::pair<Rect, std::string>> words;
            for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets())
                if (Label* const label = widget.rect.Object().GetComponent<Label>();
                    label && !label->ShownText().empty() && !widget.screenRect.IsEmpty() &&
                    !widget.rect.Object().IsWithin(journey.WaitFor("Blocker")) &&
                    !widget.rect.Object().IsWithin(journey.WaitFor("Hint")) &&
                    !widget.rect.Object().GetComponentInParent<AnnouncementView>())
                    words.emplace_back(widget.rect.Object().IsWithin(target->Object()) ? label->ScreenTextArea()
                                                                                       : widget.screenRect,
                                       label->ShownText());
            if (const MapLabelClearance* const map = journey.GetEngine().Scenes().Find<MapLabelClearance>())
                for (const Rect& name : map->ShownNames())
                    words.emplace_back(name, "a name on the map");
            // The light around the control takes no word beside it in part, such as the end of the objective
            // before a quest's locate button.
            for (const auto& [shown, said] : popup ? decltype(words){} : words)
                if (const Rect cut = shown.Intersection(window); !cut.IsEmpty() && !(cut == shown))
                    EXPECT_TRUE(std::ranges::any_of(target->Object().GetComponentsInChildren<Label>(),
                                                    [&](const Ref<Label>& own) { return own->ShownText() == said; }))
                        << title << ": the window's edge cuts " << said;
            for (const auto& [shown, said] : words)
                for (const Vec2& part :
                     {Vec2(tip.x, tip.y), 0.5f * (Vec2(tip.x, tip.y) + hand.Center()), hand.Center()})
                    EXPECT_FALSE(shown.Contains(part)) << title << ": the hand covers " << said;
            // The fingertip comes nearer to nothing else in the list that the player might tap than to the control,
            // over its whole stroke, such as the item above the one to equip.
            if (const ScrollView* const list = popup ? nullptr : target->Object().GetComponentInParent<ScrollView>()) {
                FTUEPointer& pointer = *journey.GetEngine().Scenes().Find<FTUEPointer>();
                const std::array<Vec2, 2> ends = pointer.Tips();
                // Of the entries, those that take a tap: an empty slot is not one.
                std::vector<Rect> others;
                for (const Ref<SceneObject>& entry : list->Object().Children())
                    if (entry->IsActiveInHierarchy() && !target->Object().IsWithin(*entry) &&
                        entry->GetComponentInChildren<Control>())
                        others.push_back(RectOf(*entry).ScreenRect().Intersection(RectOf(*list).ScreenRect()));
                std::erase_if(others, &Rect::IsEmpty);
                for (const Vec2& at : {Vec2(tip.x, tip.y), ends[0], ends[1]})
                    for (const Rect& other : others)
                        EXPECT_GT(DistanceTo(other, at), DistanceTo(aim, at))
                            << title << ": the hand points at another entry of the list, at " << at.x << "," << at.y
                            << " from " << aim.min.x << "," << aim.min.y << "-" << aim.max.x << "," << aim.max.y
                            << " to " << other.min.x << "," << other.min.y << "-" << other.max.x << "," << other.max.y;
            }
            if (journey.needsPixels || Player::ShotsFolder())
                ExpectTheHandOnNothingElse(journey, title, handOffIcons);
            if (journey.needsPixels &&
                (target->Object().Name() == "Globe_FTUE" || target->Object().Name() == "Idle_FTUE"))
                ExpectARoundSpotlight(journey, title);
            for (const Vec2& outside : {hole.min + 1.0f, hole.max - 1.0f, hole.min - 30.0f, Vec2(20, 20)})
                EXPECT_TRUE(IsBlocked(outside)) << title;
            // The hand's picture takes no tap: where it lies on the control, a tap there reaches the control.
            if (const Rect onIt = hand.Intersection(hole).Intersection(aim); !onIt.IsEmpty()) {
                ++tapsThroughTheHand;
                const SceneObject* const hit = journey.GetEngine().Scenes().System<UiSystem>().HitTest(onIt.Center());
                EXPECT_TRUE(hit && hit->IsWithin(target->Object()))
                    << title << ": a tap on the hand at " << onIt.Center().x << "," << onIt.Center().y
                    << " does not reach the control";
            }
            journey.TapAt(hole.Center());
            journey.Await("the step after " + title, [&] {
                return !TutorialOf(journey).IsRunningSequence() || journey.TextOf("HintTitle") != title;
            });
        }
        lessons.push_back(titles);
        journey.WaitUntilGone("Blocker");
    }

    bool IsBlocked(Vec2 pixel) {
        const SceneObject* const hit = journey.GetEngine().Scenes().System<UiSystem>().HitTest(pixel);
        return hit && hit->IsWithin(journey.WaitFor("Blocker"));
    }

    void Close(const std::string& popup, const std::string& button) {
        Shot();
        journey.Tap(popup + "/" + button);
        journey.Wait(0.5);
    }

    void ReturnToWorld() {
        Shot();
        journey.Tap("WorldButton");
        journey.WaitForScene(SceneName::World);
    }

    /// Waits as long as a shot does, until the hint has come up and the HUD has settled, noting where the card stands
    /// once it has grown in.
    void Shot() {
        stands.clear();
        const double shown = journey.GetEngine().Clock().UnscaledTime();
        for (const double end = shown + 1; journey.GetEngine().Clock().UnscaledTime() < end;) {
            journey.Frame();
            if (SceneObject* const card = journey.Visible("Hint");
                card && journey.GetEngine().Clock().UnscaledTime() > shown + 0.5) {
                RectTransform& rect = RectOf(*card);
                const std::string stand = fmt::format("{:.1f},{:.1f} {:.1f}x{:.1f}", rect.AnchoredPosition().x,
                                                      rect.AnchoredPosition().y, rect.Size().x, rect.Size().y);
                if (stands.empty() || stands.back() != stand)
                    stands.push_back(stand);
            }
        }
        if (!shotName.empty()) {
            journey.WaitForTheHudToSettle();
            // A located place's outline flashes, fading out after each flash: the picture shows it as it flashes.
            journey.Await("the outline to flash", [&] {
                const std::vector<Ref<LineRenderer>> lines = FlashingOutlines(journey);
                return lines.empty() || lines.front()->GetColor().a > 0.97f;
            });
            journey.Shot(fmt::format("{}-{:02}", shotName, ++shots), 0);
            ExpectOutlinesBold(journey, fmt::format("{}-{:02}", shotName, shots));
            journey.ExpectBannerOffQuestMarksAndTheHud();
            journey.ExpectBannerInItsPlace(fmt::format("{}-{:02}", shotName, shots));
            journey.ExpectNoNewsOverTheMap(fmt::format("{}-{:02}", shotName, shots));
            if (journey.Navigation().CurrentScene() == SceneName::World) {
                journey.ExpectNoNameOnOneBehind(fmt::format("{}-{:02}", shotName, shots));
                journey.ExpectNamesOffTheirOwnObjects(fmt::format("{}-{:02}", shotName, shots));
            }
            if (SceneObject* const wheel = journey.Visible("SkillsScreen/Wheel"))
                journey.ExpectWheelNamesWithinTheirWedges(*wheel);
            if (journey.Navigation().CurrentScene() == SceneName::WorldMap)
                journey.ExpectBannerApartFromNames();
            // A toast of gold or experience says how much, a single coin too.
            for (const Ref<SceneObject>& toast : journey.AllVisible("LootList/LootToast"))
                if (const std::string name = toast->FindDescendant("Name")->RequireComponent<Label>().ShownText();
                    name == "Gold" || name == "Gems" || name == "Energy" || name == "XP")
                    EXPECT_TRUE(toast->FindDescendant("Amount")->IsActiveInHierarchy())
                        << shotName << "-" << shots << ": a toast of " << name << " without its amount";
        }
    }

    Journey& journey;
    std::string shotName;
    int shots = 0;
    /// Where the card stood over the last shot's wait, in turn.
    std::vector<std::string> stands;
};

void TalkToElder(Journey& journey) {
    const Vector3f position = journey.State().blueprintProvider->Get(elder)->position;
    journey.WalkTo({position.x, position.y, position.z}, 2);
    journey.WaitUntilGone("Chasers", 1);
    journey.Shot("opening-at-elder");
    journey.ExpectBannerOffQuestMarksAndTheHud();
    // She is the one the hero deals with, and the button bears her name: her name shows over her too.
    journey.ExpectTheFocusedOneNamed("at the elder");
    journey.Tap("Interact");
}

/// A returning hero to whom only this sequence is new.
void CreateHeroBefore(Journey& journey, const char* sequence) {
    journey.CreateReturningHero();
    journey.EditPreferences([&](Preferences& preferences) { preferences.SetInt(sequence, 0); });
}

/// A hero about to learn to equip, whose bag lists the boots to equip first, before a bagful of shields that the
/// lesson passes over.
void CreateHeroWithAFullBagBeforeEquipping(Journey& journey) {
    constexpr Id<ItemBlueprint> shield{110};
    CreateHeroBefore(journey, "FTUE_EquipItem");
    journey.controls.GiveItem(journey.heroId, boots);
    for (int i = 0; i < 23; ++i)
        journey.controls.GiveItem(journey.heroId, shield);
}

TEST_F(Journey, Tutorial) {
    needsPixels = true;
    Launch();
    Tap("Agree");
    WaitForScene(SceneName::CreateHero);
    Tap("NameField");
    Type("Ada");
    Tap("Create");
    WaitForScene(SceneName::World);
    heroId = State().CurrentHeroId();
    const IQuestManager& quests = *State().questManager;

    Pupil pupil(*this, "tutorial");
    pupil.handOffIcons = true;
    Shot("opening-arrival", 1);
    ExpectBannerInItsPlace("opening-arrival");
    pupil.Attend();
    EXPECT_THAT(pupil.lessons, IsEmpty());
    EXPECT_FALSE(Visible("Idle_FTUE"));

    TalkToElder(*this);
    Shot("opening-elder");
    Tap("QuestInteraction/Ok");
    pupil.Attend();
    ASSERT_TRUE(quests.FindActiveQuest(slimes));
    Shot("opening-first-task");
    // The marks of the task's slimes stay out from under the HUD.
    SceneObject* const plates = GetEngine().Scenes().FindObject("NamePlates");
    for (const Ref<SceneObject>& mark : AllVisible("Objective"))
        for (const char* part : {"Hud/Health", "Hud/Experience", "Hud/QuestBar", "Hud/Area", "Hud/Bags"})
            if (SceneObject* const hud = Visible(part); hud && mark->IsWithin(*plates))
                EXPECT_FALSE(RectOf(*mark).ScreenRect().Overlaps(RectOf(*hud).ScreenRect())) << "a mark on " << part;

    const auto hasEnoughJelly = [&] {
        return quests.FindActiveQuest(jelly) && quests.FindActiveQuest(jelly)->IsClaimable();
    };
    for (auto slime = firstSlime.value; !hasEnoughJelly(); ++slime) {
        ASSERT_LT(slime, firstSlime.value + 5) << "the opening takes too many fights";
        WinFight(slime);
        pupil.Attend();
        Shot(fmt::format("opening-after-{}", slime));
        ExpectNamesJustOverTheirOwners(fmt::format("after the fight with {}", slime));
    }

    TalkToElder(*this);
    Shot("opening-hand-in");
    Tap("QuestInfo/Claim");
    pupil.Attend();
    Shot("opening-done");

    EXPECT_THAT(pupil.lessons, ElementsAre("You found an item! > Select equipment > Equip the item",
                                           "New Skill unlocked! > Your Hero Skills > Choose Skill > Equip Skill",
                                           "This will take forever! > Offline Idle", "Where to next? > Find the Area",
                                           "Need directions? > Find your destination"));
    EXPECT_GT(pupil.tapsThroughTheHand, 0);
    EXPECT_EQ(faults.Count("Hero_EquipItem"), 1);
    EXPECT_EQ(State().skillsManager->ActiveSkills().size(), 2u);
    EXPECT_EQ(faults.Count("Idle_QuickIdle"), 1);
    for (const char* lesson : {"equip_item", "equip_skill", "quick_idle", "quest_locate", "world_map"})
        for (const char* stage : {"start", "done"})
            EXPECT_EQ(Tracked(fmt::format("ftue_{}_{}", lesson, stage)), 1) << lesson << ' ' << stage;

    Restart();
    pupil.Attend();
    EXPECT_EQ(pupil.lessons.size(), 5u);
    EXPECT_TRUE(Visible("Idle_FTUE"));
}

/// A hero whose next lesson is the Quick Idle, which the tutorial offers once he reaches the meadow.
void EnterTheWorldBeforeQuickIdle(Journey& journey) {
    CreateHeroBefore(journey, "FTUE_UseQuickIdle");
    for (const auto quest : {welcome, slimes})
        journey.controls.CompleteQuest(journey.heroId, quest);
    journey.controls.StartQuest(journey.heroId, jelly);
    journey.controls.Edit(journey.heroId, [](sandbox::HeroRecord& hero) { hero.FindQuest(jelly)->progress = {2}; });
    journey.EnterWorld();
}

/// The card lies on no mark over a head, such as a slime's that has noticed the hero: the player reads them as he reads
/// the controls. Gives how many marks were in sight.
int ExpectTheCardOffTheMarks(Journey& journey, const Rect& card, std::string_view step) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = *Camera::Main(scenes);
    int shown = 0;
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
        const std::optional<Rect> mark = plate->HeadMarkRect(camera);
        const CanvasGroup* const group = plate->HeadMarkGroup();
        const bool inSight = mark && (!group || group->Alpha() > 0.02f);
        shown += inSight ? 1 : 0;
        const Rect shared = mark ? mark->Intersection(card) : Rect{};
        if (inSight && shared.Width() > 1 && shared.Height() > 1)
            ADD_FAILURE() << step << ": the card at " << card.min.x << "," << card.min.y << "-" << card.max.x << ","
                          << card.max.y << " lies on the mark over " << plate->Object().Path() << " at " << mark->min.x
                          << "," << mark->min.y << "-" << mark->max.x << "," << mark->max.y;
    }
    return shown;
}

/// A hero who has only just crossed from the village into the meadow is fought for where the game shows it, although
/// its last report still named the village.
TEST_F(Journey, TutorialQuickIdleAtTheVillageEdge) {
    needsPixels = true;
    EnterTheWorldBeforeQuickIdle(*this);
    const auto experience = [&] {
        const Progression& hero = ServerHero().Track(ProgressionType::Hero);
        return std::pair(hero.level, hero.value);
    };
    const auto experienceBefore = experience();

    WalkTo({-3, 0, -20.3f}, 0.3f);
    WaitForText("Clover Meadow");
    for (const char* hint : {"This will take forever!", "Offline Idle"}) {
        WaitForText(hint);
        Wait(1);
        Shot(fmt::format("tutorial-quick-idle-{}", hint[0] == 'T' ? "button" : "offer"));
        if (hint[0] == 'T') {
            ExpectARoundSpotlight(*this, hint);
            // He stops just behind a lantern and by a bush at the village edge, and stays in sight through the dim.
            const HeroInSight seen = SeenOfTheHero(*this);
            ASSERT_GT(seen.pixels, 500) << "the hero is drawn";
            EXPECT_LT(seen.hidden, 0.02f) << "the lantern or the bush hides the hero";
        }
        // The card leaves the hero in sight, on the world and not only under the popup.
        if (const auto hero = GetEngine().Scenes().Find<CameraRig>()->FollowedOnScreen())
            EXPECT_FALSE(RectOf(WaitFor("Hint")).ScreenRect().Overlaps(*hero)) << "the card on the hero, at " << hint;
        ExpectNoControlHalfUnder(RectOf(WaitFor("Hint")).ScreenRect(), hint);
        ExpectTheCardOffEveryControl(*this, RectOf(WaitFor("Hint")).ScreenRect(), hint);
        ExpectTheCardOffTheMarks(*this, RectOf(WaitFor("Hint")).ScreenRect(), hint);
        TapAt(RectOf(WaitFor("Blocker/Hole")).ScreenRect().Center());
    }
    WaitFor("IdleReport");
    Wait(1);
    Shot("tutorial-quick-idle-reward");
    EXPECT_THAT(TextOf("IdleReport"), testing::HasSubstr("Clover Meadow"));
    EXPECT_THAT(TextOf("IdleReport"), testing::HasSubstr(" Slimes"));
    EXPECT_EQ(controls.Amount(heroId, CurrencyBlueprint::QuickIdle), 0);
    EXPECT_GT(experience(), experienceBefore);
    EXPECT_GT(ServerHero().FindQuest(jelly)->progress.at(0), 2);
}

TEST_F(Journey, TheTutorialsCardLeavesTheMarksOverHeadsInSightOnATablet) {
    // On a tablet the card would stand beside a slime at the meadow's edge that has noticed the hero.
    windowSize = {1536, 2048};
    needsPixels = true;
    EnterTheWorldBeforeQuickIdle(*this);
    WalkTo({-3, 0, -20.3f}, 0.3f);
    WaitForText("This will take forever!");
    Wait(1);
    EXPECT_GT(ExpectTheCardOffTheMarks(*this, RectOf(WaitFor("Hint")).ScreenRect(), "the Quick Idle button"), 0)
        << "no mark over a head is in sight beside the card";
}

/// While the tutorial shows what to tap, a banner asks it whether to wait; neither keeps the other, nor what the
/// tutorial holds of the screens it points at, alive once the game has quit.
TEST_F(Journey, TheTutorialAndTheBannersGoWithTheGame) {
    EnterTheWorldBeforeQuickIdle(*this);
    WalkTo({-3, 0, -20.3f}, 0.3f);
    WaitForText("This will take forever!");
    WaitFor<OverlaySceneController>()->Announcements().AddAnnouncement({"Moonlit Glade"});
    Wait(1);
    const WeakRef<Component> tutorial = dynamic_cast<Component*>(GetEngine().Scenes().Find<IFTUEManager>());
    const WeakRef<AnnouncementView> banners = GetEngine().Scenes().Find<AnnouncementView>();
    ASSERT_TRUE(tutorial.Lock() && banners.Lock());
    Quit();
    EXPECT_FALSE(tutorial.Lock()) << "the tutorial outlives the game";
    EXPECT_FALSE(banners.Lock()) << "the banners outlive the game";
}

TEST_F(Journey, TutorialNeverLocksTheScreen) {
    constexpr const char* key = "FTUE_EquipItem";
    CreateHeroBefore(*this, key);
    controls.GiveItem(heroId, boots);
    const auto tapHole = [&](std::string_view title) {
        WaitForText(title);
        Wait(1);
        TapAt(RectOf(WaitFor("Blocker/Hole")).ScreenRect().Center());
    };

    const std::pair<const char*, std::function<void()>> mishaps[] = {
        {"another scene shows", [&] { Navigation().GoToScene(SceneName::Shop); }},
        {"the target is switched off", [&] { WaitFor("HeroButton_FTUE").SetActive(false); }},
        {"a popup covers the target", [&] { Ignore(Popups().ShowConfirmationPopup("News", "", "Okay", "No")); }},
        {"the target is disabled",
         [&] {
             tapHole("You found an item!");
             tapHole("Select equipment");
             WaitFor("EquipButton_FTUE").RequireComponent<Button>().SetInteractable(false);
         }},
    };
    // Closing the game in the middle of the lesson does not count as having seen it.
    EnterWorld();
    WaitForText("You found an item!");
    for (const auto& [mishap, happen] : mishaps) {
        SCOPED_TRACE(mishap);
        Restart();
        WaitForText("You found an item!");
        happen();
        WaitUntilGone("Blocker", 3);
        EXPECT_FALSE(TutorialOf(*this).IsRunningSequence());
        EXPECT_EQ(GetPreferences().GetInt(key), 0);
    }

    // A target that is not there to begin with would not be there next time either.
    Launch();
    WaitFor("HeroButton_FTUE").SetName("Renamed");
    ExpectError("The tutorial cannot find HeroButton_FTUE");
    Await("the lesson to count as done", [&] { return GetPreferences().GetInt(key) == 1; });
    EXPECT_FALSE(Visible("Blocker"));
}

TEST_F(Journey, TutorialScrollsToItsTarget) {
    CreateHeroWithAFullBagBeforeEquipping(*this);
    EnterWorld();
    Pupil pupil(*this, "tutorial-equip");
    pupil.handOffIcons = true;
    pupil.Attend();
    EXPECT_THAT(pupil.lessons, ElementsAre("You found an item! > Select equipment > Equip the item"));
}

TEST_F(Journey, TutorialCardsStandByTheContentOnATablet) {
    needsPixels = true;
    windowSize = {1536, 2048};
    CreateHeroBefore(*this, "FTUE_EquipItem");
    controls.GiveItem(heroId, boots);
    EnterWorld();
    Pupil pupil(*this, "");
    pupil.handOffIcons = true;
    pupil.Attend();
    EXPECT_THAT(pupil.lessons, ElementsAre("You found an item! > Select equipment > Equip the item"));
}

/// Just after a fight, while its loot still comes in, on phones from 9:16 to 9:21 and on a tablet: the cards keep clear
/// of the toasts, the HUD and the skill wheel, and the hand keeps off the tab bar. So too at the Quick Idle, whose hand
/// points at the Idle button and at the popup's Free button.
TEST_F(Journey, TutorialCardsLeaveTheHudAndTheWheelInSight) {
    needsPixels = true;
    for (const auto size : {std::pair(540, 960), std::pair(1080, 2400), std::pair(1080, 2520), std::pair(1536, 2048)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.first, size.second));
        Quit();
        windowSize = size;
        CreateHeroBefore(*this, "FTUE_EquipSkill");
        controls.SetLevel(heroId, 1, 30);
        EnterWorld();
        WinFight();
        Pupil pupil(*this, "");
        pupil.handOffIcons = true;
        pupil.Attend();
        EXPECT_THAT(pupil.lessons, ElementsAre("New Skill unlocked! > Your Hero Skills > Choose Skill > Equip Skill"));

        Quit();
        EnterTheWorldBeforeQuickIdle(*this);
        WalkTo({-3, 0, -20.3f}, 0.3f);
        Pupil idling(*this, "");
        idling.handOffIcons = true;
        idling.Attend();
        EXPECT_THAT(idling.lessons, ElementsAre("This will take forever! > Offline Idle"));
    }
}

/// On phones from 9:16 to 9:21 and on a tablet, the cards leave in sight the rest of a full bag, from which the player
/// picks the item to equip, and the hero, and the quest tracker, while asking for the quest's area; the hand keeps off
/// the quest's rewards.
TEST_F(Journey, TutorialCardsLeaveTheBagAndTheTrackerInSight) {
    needsPixels = true;
    for (const auto size : {std::pair(540, 960), std::pair(1080, 2400), std::pair(1080, 2520), std::pair(1536, 2048)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.first, size.second));
        Quit();
        windowSize = size;
        CreateHeroWithAFullBagBeforeEquipping(*this);
        EnterWorld();
        Pupil equipping(*this, "");
        equipping.handOffIcons = true;
        equipping.Attend();
        EXPECT_THAT(equipping.lessons, ElementsAre("You found an item! > Select equipment > Equip the item"));

        Quit();
        CreateHeroBefore(*this, "FTUE_UseQuestLocateButton");
        for (const auto quest : {welcome, slimes, jelly})
            controls.CompleteQuest(heroId, quest);
        controls.StartQuest(heroId, millpond);
        EnterWorld();
        Pupil locating(*this, "");
        locating.handOffIcons = true;
        locating.Attend();
        EXPECT_THAT(locating.lessons, ElementsAre("Where to next? > Find the Area"));
    }
}

TEST_F(Journey, TutorialSkipsWhatThePlayerKnows) {
    CreateHeroBefore(*this, "FTUE_UseQuickIdle");
    EditPreferences([](Preferences& preferences) { preferences.SetInt("FTUE_UseWorldMap", 0); });
    for (const auto quest : {welcome, slimes, jelly, millpond})
        controls.CompleteQuest(heroId, quest);
    EditGameData([](BlueprintCollection& gameData) {
        for (auto& config : gameData.configs) {
            if (config->key == "ftue.enabled") {
                auto fewer = std::make_shared<ConfigBlueprint>(*config);
                fewer->strings = {"unknown", "quick_idle"};
                config = fewer;
            }
        }
    });
    EnterWorld();
    EXPECT_EQ(GetPreferences().GetInt("FTUE_UseQuickIdle"), 1);
    EXPECT_TRUE(Visible("Idle_FTUE"));
    EXPECT_EQ(GetPreferences().GetInt("FTUE_UseWorldMap"), 0) << "a sequence that is not enabled is left alone";
}

TEST_F(Journey, TutorialMapLessonThroughTheQuestPopup) {
    needsPixels = true;
    CreateHeroBefore(*this, "FTUE_UseWorldMap");
    for (const auto quest : {welcome, slimes, jelly})
        controls.CompleteQuest(heroId, quest);
    controls.StartQuest(heroId, millpond);
    Launch();
    Resources& resources = GetEngine().GetResources();
    constexpr std::string_view file = "templates/tutorial/Tutorial.xml", ending = R"(locateThroughQuestPopup="false")";
    std::string tutorial = resources.Read(file);
    ASSERT_NE(tutorial.find(ending), std::string::npos);
    tutorial.replace(tutorial.find(ending), ending.size(), R"(locateThroughQuestPopup="true")");
    resources.Add(std::string(file), tutorial);

    EnterWorld();
    Pupil pupil(*this, "tutorial-map");
    pupil.handOffIcons = true;
    pupil.Attend();
    EXPECT_THAT(pupil.lessons, ElementsAre("Need directions? > Check your quest > Find quest location"));
    EXPECT_THAT(pupil.messages, testing::Contains("Tap Locate to see where you need to g.o"));
    EXPECT_EQ(GetPreferences().GetInt("FTUE_UseWorldMap"), 1);
}

/// While it is up, the card writes each frame where it is anchored and where it stands, and the blocker how far the
/// hole is from the bottom and the right edge and whether the hand turns for them, for a report to show.
TEST_F(Journey, TutorialCardAndHandLogWhereTheyStand) {
    EnterWorld();
    const auto lines = [&](std::string_view start) {
        std::vector<std::string> found;
        for (const LogEntry& entry : LogLines())
            if (entry.level == LogLevel::Info && entry.message.starts_with(start))
                found.push_back(entry.message);
        return found;
    };
    const std::pair<FTUEMessagePlacement, const char*> placements[] = {
        {FTUEMessagePlacement::TopLeft, "(0.00, 0.50)"},
        {FTUEMessagePlacement::MidRight, "(1.00, 0.50)"},
    };
    for (const auto& [placement, anchor] : placements) {
        SCOPED_TRACE(anchor);
        TutorialOf(*this).ShowBlocker("Look", "Here", Sprite("👀"), RectOf(WaitFor("HeroButton_FTUE")), placement, 32,
                                      {});
        Wait(1);
        ForgetLog();
        Wait(0.5);
        const std::vector<std::string> anchors = lines("min: "), positions = lines("apos: ");
        ASSERT_GE(anchors.size(), 10u) << "a line each frame";
        EXPECT_EQ(anchors.size(), positions.size());
        EXPECT_EQ(anchors.back(), fmt::format("min: {0}  max:{0}", anchor));
        const Vec2 position = RectOf(WaitFor("Hint")).AnchoredPosition();
        EXPECT_EQ(positions.back(), fmt::format("apos: ({:.2f}, {:.2f})", position.x, position.y));
        // The hand stands still on a button that does not move, and its line is written all the same.
        const std::vector<std::string> pointer = lines("FTUE Pointer: ");
        EXPECT_EQ(pointer.size(), anchors.size()) << "a line each frame";
        const Vec2 hole = RectOf(WaitFor("Blocker/Hole")).ScreenRect().Center();
        const float fromRight = GetEngine().GetPlatform().ScreenSize().x - hole.x;
        ASSERT_FALSE(pointer.empty());
        EXPECT_EQ(pointer.back(), fmt::format("FTUE Pointer: from bottom: {}, from right: {}, bottom: {}, right: {}",
                                              hole.y, fromRight, hole.y < 150, fromRight < 150));
        TutorialOf(*this).HideBlocker();
        WaitUntilGone("Hint");
        WaitUntilGone("Blocker");
        ForgetLog();
        Wait(0.5);
        EXPECT_THAT(lines("min: "), IsEmpty()) << "nothing once the card is gone";
        EXPECT_THAT(lines("FTUE Pointer: "), IsEmpty()) << "nothing once the blocker is gone";
    }
}

/// A card leaves no more room after its words than before its icon, whatever their length, and stands where it first
/// shows: it does not jump as its words wrap anew for a message of more or fewer lines than the last.
TEST_F(Journey, TutorialCardFitsItsWordsAndStandsStill) {
    EnterWorld();
    WaitForTheHudToSettle();
    IFTUEManager& tutorial = TutorialOf(*this);
    const std::pair<const char*, const char*> hints[] = {
        {"Look", "Here"},
        {"Offline Idle", "The hero always keep fighting while you are offline. But now we can Quick Idle!"},
        {"New Skill unlocked!", "Let's try it out."},
        {"Find your destination", "Tap Locate to see where you need to go."},
    };
    const float unit = Canvas::ScaleFor(GetEngine().GetPlatform().ScreenSize());
    for (const auto placement : {FTUEMessagePlacement::MidLeft, FTUEMessagePlacement::BottomRight})
        for (const auto& [title, message] : hints) {
            SCOPED_TRACE(fmt::format("{} at {}", title, static_cast<int>(placement)));
            tutorial.ShowBlocker(title, message, Sprite("👀"), RectOf(WaitFor("Globe_FTUE")), placement, 32, {});
            RectTransform& card = RectOf(WaitFor("Hint"));
            std::vector<std::pair<Vec2, float>> stands;
            for (int frame = 0; frame < 40; ++frame, Frame())
                if (stands.empty() || stands.back() != std::pair(card.AnchoredPosition(), card.Size().x))
                    stands.emplace_back(card.AnchoredPosition(), card.Size().x);
            EXPECT_EQ(stands.size(), 1u) << "the card moves or changes its width " << stands.size() - 1 << " times";
            const Rect shown = card.ScreenRect();
            float before = shown.Width(), after = shown.Width();
            // From the card's edges to the disc around its icon and to its words.
            for (const char* part : {"HintIcon", "HintTitle", "HintMessage"}) {
                SceneObject& object = WaitFor(part);
                Label* const label = object.GetComponent<Label>();
                const Rect drawn = label ? label->ScreenTextArea() : RectOf(*object.Parent()).ScreenRect();
                before = std::min(before, drawn.min.x - shown.min.x);
                after = std::min(after, shown.max.x - drawn.max.x);
            }
            EXPECT_LE(after, before + 12 * unit) << "room after the words " << after << " px, before them " << before;
            tutorial.HideBlocker();
            Wait(0.5);
        }
}

/// The hand keeps its pose while it grows in, and the card, placed against where the hand comes to rest, stands from
/// its first frame where it stays: it does not first stand against the hand as it was, or as small as it starts.
TEST_F(Journey, TutorialHandAndCardKeepTheirPlacesWhileTheHandGrowsIn) {
    EnterWorld();
    WaitForTheHudToSettle();
    IFTUEManager& tutorial = TutorialOf(*this);
    for (const char* control : {"Globe_FTUE", "HeroButton_FTUE", "Idle_FTUE", "Hud/QuestBar"}) {
        if (!Visible(control))
            continue;
        tutorial.ShowBlocker("Look", "Here", Sprite("👀"), RectOf(WaitFor(control)), FTUEMessagePlacement::MidLeft, 32,
                             {});
        SceneObject& pointer = *WaitFor("Blocker").FindDescendant("Pointer");
        SceneObject& arm = *pointer.FindDescendant("Arm");
        // How the hand is turned, where it stands and how far out from the ring it holds the finger.
        const auto pose = [&] {
            return std::tuple(pointer.LocalEulerAngles().z, RectOf(pointer).AnchoredPosition(), arm.LocalPosition());
        };
        RectTransform& card = RectOf(WaitFor("Hint"));
        std::vector<decltype(pose())> growing;
        std::vector<Vec2> cardAt;
        for (; pointer.LocalScale().x < 1; Frame())
            if (pointer.LocalScale().x > 0) {
                growing.push_back(pose());
                cardAt.push_back(card.AnchoredPosition());
            }
        Wait(0.5);
        EXPECT_FALSE(growing.empty()) << control;
        for (std::size_t frame = 0; frame < growing.size(); ++frame) {
            EXPECT_TRUE(growing[frame] == pose())
                << control << ": the hand moves or turns as it grows, frame " << frame;
            EXPECT_EQ(cardAt[frame], card.AnchoredPosition())
                << control << ": the card jumps once the hand has grown, from frame " << frame;
        }
        tutorial.HideBlocker();
        Wait(1);
    }
}

TEST_F(Journey, TutorialHighlightOutlivesAnEarlierHide) {
    EnterWorld();
    IFTUEManager& tutorial = TutorialOf(*this);
    const auto highlight = [&](std::string_view target) {
        tutorial.ShowBlocker("Look", "Here", Sprite("👀"), RectOf(WaitFor(target)), FTUEMessagePlacement::MidLeft, 32,
                             {});
    };
    highlight("HeroButton_FTUE");
    Wait(1);
    for (const double pause : {0.0, 0.1}) {
        tutorial.HideBlocker();
        Wait(pause);
        highlight("Globe_FTUE");
        Wait(1);
        EXPECT_TRUE(Visible("Hint"));
        EXPECT_TRUE(CanTap("Globe_FTUE"));
        EXPECT_FALSE(CanTap("HeroButton_FTUE"));
    }
}

} // namespace
} // namespace tolvaris
