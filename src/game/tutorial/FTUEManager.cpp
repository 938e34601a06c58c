#include "game/tutorial/FTUEManager.h"

#include "core/ScopeGuard.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/hero/StageFraming.h"
#include "game/hero/stats/StatsView.h"
#include "game/items/InventoryItemView.h"
#include "game/items/loot/LootListView.h"
#include "game/map/MapLabelClearance.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/BottomBarView.h"
#include "game/overlay/TopCurrencyView.h"
#include "game/quests/bar/QuestBarView.h"
#include "game/skills/SkillDescriptionView.h"
#include "game/skills/wheel/WheelView.h"
#include "game/state/ClientState.h"
#include "game/tutorial/FTUESequence.h"
#include "game/tutorial/highlight/FTUEBlocker.h"
#include "game/tutorial/highlight/FTUEInfoView.h"
#include "game/ui/bars/HealthbarView.h"
#include "game/ui/popups/PopupViewBase.h"
#include "game/ui/widgets/PipBadgeView.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/heroes/LocalHeroMovementPresenter.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/hud/RowUnderCards.h"
#include "game/world/hud/WorldInterfaceView.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tolvaris {
namespace {

/// Whether the object is part of one that fades out under the card, such as the buttons of the Hero screen that give
/// way to a banner: under the card it reads neither as cut words nor as a button cut in half.
bool FadesUnder(const SceneObject& object) {
    const FadesUnderCards* const fader = object.GetComponentInParent<FadesUnderCards>();
    return fader && fader->IsEnabled();
}

/// The panel that holds the target, such as the one that describes the skill to equip, when it is a part of the
/// screen and not the whole of it.
Ref<RectTransform> HoldingPanel(RectTransform& target, Vec2 screen) {
    for (SceneObject* at = target.Object().Parent(); at; at = at->Parent()) {
        RectTransform* const rect = RectTransform::Of(*at);
        if (!rect || std::ranges::none_of(rect->Widgets(), [](const Widget* drawn) { return drawn->IsSolid(); }))
            continue;
        const Rect box = rect->ScreenRect();
        return box.Width() * box.Height() < 0.5f * screen.x * screen.y ? rect : nullptr;
    }
    return nullptr;
}

/// Where the lettering within `root` lies, in pixels, outside the list of the panel's that holds the target, such as
/// the tabs and the count above and below a bag's grid, and outside `counted`, whose lettering is taken already; none
/// when the target is in no list of the panel's.
std::vector<Rect> LetteringBesideList(const SceneObject& root, RectTransform& panel, RectTransform& target,
                                      const SceneObject* counted = nullptr) {
    std::vector<Rect> rects;
    const ScrollView* const list = target.Object().GetComponentInParent<ScrollView>();
    if (!list || !list->Object().IsWithin(panel.Object()))
        return rects;
    for (const Ref<Label>& label : root.GetComponentsInChildren<Label>())
        if (label->Object().IsActiveInHierarchy() && !label->ShownText().empty() &&
            !label->Object().IsWithin(list->Object()) && !(counted && label->Object().IsWithin(*counted)))
            rects.push_back(RectOf(*label).ScreenRect());
    return rects;
}

bool IsShown(const Component& view) {
    return !view.IsDestroyed() && view.Object().IsActiveInHierarchy();
}

/// Where the other entries of the list that holds the target show, in pixels, such as the rest of a bag's grid: the
/// player chooses among them. With `tappable`, only those that take a tap, and not an empty slot.
std::vector<Rect> OtherEntries(const ScrollView& list, RectTransform& target, bool tappable = false) {
    std::vector<Rect> rects;
    RectTransform* const view = RectTransform::Of(list.Object());
    if (!view || !list.Object().IsActiveInHierarchy())
        return rects;
    const Rect shown = view->ScreenRect();
    for (const Ref<SceneObject>& entry : list.Object().Children())
        if (RectTransform* const rect = RectTransform::Of(*entry);
            rect && entry->IsActiveInHierarchy() && !target.Object().IsWithin(*entry) &&
            (!tappable || entry->GetComponentInChildren<Control>()))
            if (const Rect visible = rect->ScreenRect().Intersection(shown); !visible.IsEmpty())
                rects.push_back(visible);
    return rects;
}

/// Where the badges that mark something new show, in pixels, but for those behind the popup that holds the target,
/// `margin` larger all round, as far as one reaches as it shakes.
std::vector<Rect> BadgesOnScreen(UiSystem& ui, const PopupViewBase* popup, float margin) {
    std::vector<Rect> rects;
    for (const VisibleWidget& widget : ui.VisibleWidgets())
        if (const Image* const dot = widget.rect.Object().GetComponent<Image>();
            dot && dot->Alpha() > 0 && !widget.screenRect.IsEmpty())
            if (const PipBadgeView* const badge = widget.rect.Object().GetComponentInParent<PipBadgeView>();
                badge && (!popup || badge->Object().IsWithin(popup->Object())))
                if (const Rect place = RectOf(*badge).ScreenRect(); !place.IsEmpty())
                    rects.push_back({place.min - margin, place.max + margin});
    return rects;
}

/// Where the buttons of a quest tracker show, in pixels: its quests and the buttons that open and filter them.
void TrackerOnScreen(const QuestBarView& tracker, Vec2 screenSize, std::vector<Rect>& rects) {
    if (!tracker.Object().IsActiveInHierarchy())
        return;
    const Rect screen{Vec2(0), screenSize};
    for (const Ref<Button>& button : tracker.Object().GetComponentsInChildren<Button>())
        if (const Rect shown = RectOf(*button).ScreenRect().Intersection(screen); !shown.IsEmpty())
            rects.push_back(shown);
}

/// Adds where the object's active parts lie on the screen, in pixels, leaving out those slid off it or shrunk to
/// nothing.
void PartsOnScreen(const SceneObject& object, Vec2 screenSize, std::vector<Rect>& rects) {
    if (!object.IsActiveInHierarchy())
        return;
    const Rect screen{Vec2(0), screenSize};
    for (const Ref<SceneObject>& part : object.Children())
        if (RectTransform* const rect = RectTransform::Of(*part); rect && part->IsActiveInHierarchy())
            if (const Rect shown = rect->ScreenRect().Intersection(screen); !shown.IsEmpty())
                rects.push_back(shown);
}

/// Where the bars along the screen's edges show, in pixels: the currencies' parts, and the tab bar whole, and with
/// `tabs` each of its tabs too, which stay where a control in the bar leaves the bar itself out.
std::vector<Rect> BarsOnScreen(const std::vector<Ref<TopCurrencyView>>& currencies,
                               const std::vector<Ref<BottomBarView>>& tabBars, Vec2 screenSize, bool tabs) {
    std::vector<Rect> rects;
    for (const Ref<TopCurrencyView>& currency : currencies)
        if (!currency->IsDestroyed())
            PartsOnScreen(currency->Object(), screenSize, rects);
    for (const Ref<BottomBarView>& bar : tabBars) {
        if (!IsShown(*bar))
            continue;
        rects.push_back(RectOf(*bar).ScreenRect());
        if (tabs)
            for (const Ref<Button>& tab : bar->Object().GetComponentsInChildren<Button>())
                rects.push_back(RectOf(*tab).ScreenRect());
    }
    return rects;
}

/// Where the controls on the screen show, in pixels, whether the shade dims them or not, such as the buttons beside the
/// target and the items in a bag: the player reads them all. Those that fade out under the card of themselves with
/// `fading`, the others without. Not the tutorial's own, nor the target's, nor those of a popup, nor one that takes in
/// most of the screen.
std::vector<Rect> ControlsOnScreen(UiSystem& ui, const SceneObject& tutorial, const SceneObject& target, Vec2 screen,
                                   bool fading) {
    std::vector<Rect> rects;
    for (const VisibleWidget& widget : ui.VisibleWidgets())
        if (const SceneObject& object = widget.rect.Object();
            object.GetComponent<Control>() && FadesUnder(object) == fading && !widget.screenRect.IsEmpty() &&
            !object.IsWithin(tutorial) && !object.IsWithin(target) && !object.GetComponentInParent<PopupViewBase>() &&
            widget.screenRect.Width() * widget.screenRect.Height() < 0.5f * screen.x * screen.y)
            rects.push_back(widget.screenRect);
    return rects;
}

/// Where the tiles that show an item stand, in pixels, as far as their lists show them, such as a quest's rewards:
/// but for the target, and behind the popup that holds it none.
std::vector<Rect> ItemTilesOnScreen(UiSystem& ui, const SceneObject& target, const PopupViewBase* popup) {
    std::vector<Rect> rects;
    for (const VisibleWidget& widget : ui.VisibleWidgets())
        if (const SceneObject& object = widget.rect.Object(); !widget.screenRect.IsEmpty())
            if (const InventoryItemView* const cell = object.GetComponent<InventoryItemView>();
                cell && cell->Item() && !object.IsWithin(target) && !target.IsWithin(object) &&
                (!popup || object.IsWithin(popup->Object())))
                rects.push_back(widget.screenRect);
    return rects;
}

} // namespace

void FTUEManager::Initialize(ClientState& clientState, IPopupManager& popupManager, ISceneNavigation& sceneNavigation) {
    activeSequences.clear();
    context.emplace(FTUEContext{clientState, sceneNavigation, popupManager, *this});
}

void FTUEManager::OnGameStarted() {
    const ClientState& clientState = context.value().clientState;
    const auto enabledIds = clientState.blueprintProvider->GetConfig("ftue.enabled")->strings;
    for (const Ref<FTUESequence>& sequence : sequences) {
        sequence->SetContext(*context);
        const bool isEnabled = std::ranges::find(enabledIds, sequence->Id()) != enabledIds.end();
        if (isEnabled && sequence->Initialize(*clientState.analyticsManager))
            activeSequences.push_back(sequence.Get());
    }
}

void FTUEManager::ShowBlocker(const std::string& title, const std::string& message, const Sprite& icon,
                              RectTransform& target, FTUEMessagePlacement placement, float padding,
                              std::optional<float> overrideY) {
    // The card keeps clear of the popup that holds the target, such as an item's card with its stats, with what
    // stands out of it such as its crest and its close button, and of the target itself with its margin.
    const Ref<PopupViewBase> popup = target.Object().GetComponentInParent<PopupViewBase>();
    CardClearance clearance{.padding = padding};
    clearance.targets.push_back(&target);
    const auto popupShown = [popup] {
        if (!popup || popup->IsDestroyed() || !popup->Object().IsActiveInHierarchy())
            return std::vector<Rect>{};
        std::vector<Rect> rects = popup->ShownRects();
        rects.push_back(RectOf(*popup).ScreenRect());
        return rects;
    };
    // The step before chose what this one is about, such as the skill to equip, unless a popup has come over it.
    if (const Ref<RectTransform> before = std::exchange(highlighted, &target);
        before && before.Get() != &target && !before->IsDestroyed() &&
        before->Object().GetComponentInParent<PopupViewBase>() == popup.Get())
        clearance.targets.push_back(before);
    // Nor does it cover the bars along the screen's edges, the toasts of what the hero has just picked up, the wheel
    // that a skill goes on, or the hero's stats behind a popup or while it asks for an item in his bag, whose wearing
    // changes them. They are looked up once, and taken where they show.
    const Platform& platform = GetPlatform();
    const auto currencies = Scenes().FindAll<TopCurrencyView>(Inactive::Include);
    const auto tabBars = Scenes().FindAll<BottomBarView>(Inactive::Include);
    const auto bars = [&platform, currencies, tabBars] {
        return BarsOnScreen(currencies, tabBars, platform.ScreenSize(), false);
    };
    // Nor the quest tracker, which tells where the hero is bound, nor the other entries of a list that holds the
    // target, such as the rest of the bag, among which the player chooses, nor a badge that marks something new. The
    // bag's empty slots tell nothing: over a bag with room the card may stand there.
    const Ref<ScrollView> list = popup ? nullptr : target.Object().GetComponentInParent<ScrollView>();
    // Asked for an item to equip, the player reads what it would change, the hero's stats, as he does behind the popup
    // that equips it.
    const bool statsNeeded = popup || target.Object().GetComponentInParent<InventoryItemView>();
    const std::vector<Ref<StatsView>> heroStats = Scenes().FindAll<StatsView>(Inactive::Include), noStats;
    clearance.needed = [&platform, bars, popupShown, list, target = Ref<RectTransform>(&target), popup, hand = blocker,
                        &ui = Scenes().System<UiSystem>(), trackers = Scenes().FindAll<QuestBarView>(Inactive::Include),
                        toasts = Scenes().FindAll<LootListView>(Inactive::Include),
                        wheels = Scenes().FindAll<WheelView>(Inactive::Include),
                        stats = statsNeeded ? heroStats : noStats,
                        skills = Scenes().FindAll<SkillDescriptionView>(Inactive::Include)] {
        std::vector<Rect> rects = bars();
        std::ranges::copy(popupShown(), std::back_inserter(rects));
        std::ranges::copy(BadgesOnScreen(ui, popup && !popup->IsDestroyed() ? popup.Get() : nullptr,
                                         hand && !hand->IsDestroyed() ? hand->BadgeMargin() : 0.0f),
                          std::back_inserter(rects));
        for (const Ref<QuestBarView>& tracker : trackers)
            if (!tracker->IsDestroyed())
                TrackerOnScreen(*tracker, platform.ScreenSize(), rects);
        if (list && !list->IsDestroyed() && !target->IsDestroyed())
            std::ranges::copy(OtherEntries(*list, *target, true), std::back_inserter(rects));
        // The hero's stats, which the item to equip changes, in the bag or behind its popup, with a little room
        // around them, so that the card does not read as one of their tiles.
        const float statsRoom = 12 * Canvas::ScaleFor(platform.ScreenSize());
        for (const Ref<StatsView>& shown : stats)
            if (!shown->IsDestroyed())
                for (const Rect& part : shown->ShownRects())
                    rects.push_back(Grown(part, statsRoom));
        for (const Ref<LootListView>& toast : toasts)
            if (!toast->IsDestroyed())
                PartsOnScreen(toast->Object(), platform.ScreenSize(), rects);
        // Nor what a skill's description says of the skill chosen, which tells the player what he picks; within the
        // list that scrolls it, as far as that shows it.
        for (const Ref<SkillDescriptionView>& skill : skills)
            if (IsShown(*skill)) {
                Rect shown = RectOf(*skill).ScreenRect();
                if (const ScrollView* const list = skill->Object().GetComponentInParent<ScrollView>())
                    shown = shown.Intersection(RectOf(*list).ScreenRect());
                if (!shown.IsEmpty())
                    rects.push_back(shown);
            }
        for (const Ref<WheelView>& wheel : wheels)
            if (IsShown(*wheel)) {
                rects.push_back(RectOf(*wheel).ScreenRect());
                for (const Ref<Label>& label : wheel->Object().GetComponentsInChildren<Label>())
                    rects.push_back(RectOf(*label).ScreenRect());
            }
        return rects;
    };
    // The hand shows where to tap, the hero's health is read with the currencies, the other controls on the screen are
    // read where no popup dims them, whether the shade dims them or not, the hero on the Hero screen stays in sight
    // where no popup dims him, his face and his body, the panel around the target tells about it, then come the
    // controls that fade out under the card and the hero's stats, which fade so too, a banner that is up is read
    // first, over the world the hero stays in sight and on the map where the hero stands, and then the buttons of the
    // World's HUD where no popup dims them, over a list the words of the screen around it, and last the name of the
    // hero's area and its bag counts, as far as the card can leave them: on the Hero screen, where the room left
    // between the hero and the bag is too low for it, it stands across his stats and the buttons below them, whole
    // rows of them, which give way to it, unless it asks for an item in the bag, when it keeps off the stats.
    const Ref<AnnouncementView> banners = Scenes().Find<AnnouncementView>();
    const Ref<CameraRig> rig = Scenes().Find<CameraRig>();
    const Ref<MapLabelClearance> map = Scenes().Find<MapLabelClearance>();
    Ref<RectTransform> panel = popup ? nullptr : HoldingPanel(target, GetPlatform().ScreenSize());
    // Of a list, such as a bag's grid, the card keeps clear of what the panel says about the entries, besides the
    // entries themselves.
    const bool inList = panel && !LetteringBesideList(panel->Object(), *panel, target).empty();
    const Ref<Canvas> canvas = inList ? target.Object().GetComponentInParent<Canvas>() : nullptr;
    clearance.wanted = [hand = blocker, panel, inList, canvas, target = Ref<RectTransform>(&target), banners, rig, map,
                        popup, &platform, &ui = Scenes().System<UiSystem>(), tutorial = Ref<SceneObject>(&Object()),
                        healths = Scenes().FindAll<HealthbarView>(Inactive::Include),
                        stats = popup ? std::vector<Ref<StatsView>>{} : Scenes().FindAll<StatsView>(Inactive::Include),
                        stages = popup ? std::vector<Ref<StageFraming>>{}
                                       : Scenes().FindAll<StageFraming>(Inactive::Include),
                        huds = Scenes().FindAll<WorldInterfaceView>(Inactive::Include)] {
        std::vector<Rect> rects;
        if (!hand->IsDestroyed())
            if (const std::optional<Rect> reach = hand->PointerReach())
                rects.push_back(*reach);
        for (const Ref<HealthbarView>& health : healths)
            if (IsShown(*health))
                rects.push_back(RectOf(*health).ScreenRect());
        if (!popup && !target->IsDestroyed() && !tutorial->IsDestroyed())
            std::ranges::copy(ControlsOnScreen(ui, *tutorial, target->Object(), platform.ScreenSize(), false),
                              std::back_inserter(rects));
        for (const Ref<StageFraming>& stage : stages)
            if (!stage->IsDestroyed())
                if (const std::optional<Rect> figure = stage->FigureDrawn())
                    rects.push_back(*figure);
        if (panel && !panel->IsDestroyed() && panel->Object().IsActiveInHierarchy()) {
            if (!inList)
                rects.push_back(panel->ScreenRect());
            else if (!target->IsDestroyed())
                for (const Rect& lettering : LetteringBesideList(panel->Object(), *panel, *target))
                    rects.push_back(lettering);
        }
        if (!popup && !target->IsDestroyed() && !tutorial->IsDestroyed())
            std::ranges::copy(ControlsOnScreen(ui, *tutorial, target->Object(), platform.ScreenSize(), true),
                              std::back_inserter(rects));
        for (const Ref<StatsView>& shown : stats)
            if (!shown->IsDestroyed()) {
                const std::vector<Rect> parts = shown->ShownRects();
                rects.insert(rects.end(), parts.begin(), parts.end());
            }
        if (banners && !banners->IsDestroyed())
            if (const std::optional<Rect> banner = banners->ShownRect())
                rects.push_back(*banner);
        if (rig && !rig->IsDestroyed())
            if (const std::optional<Rect> hero = rig->FollowedOnScreen())
                rects.push_back(*hero);
        // The marks over heads, such as a mob's that has noticed the hero, which are read as the hero is.
        if (!popup && tutorial && !tutorial->IsDestroyed())
            if (const Camera* const camera = Camera::Main(tutorial->Scenes()))
                for (const Ref<WorldObjectInterfaceView>& plate :
                     tutorial->Scenes().FindAll<WorldObjectInterfaceView>())
                    if (const std::optional<Rect> mark = plate->HeadMarkRect(*camera))
                        rects.push_back(*mark);
        if (map && !map->IsDestroyed())
            rects.insert(rects.end(), map->ShownMarkers().begin(), map->ShownMarkers().end());
        for (const Ref<WorldInterfaceView>& hud : huds)
            if (!popup && IsShown(*hud))
                for (const Ref<Button>& button : hud->Object().GetComponentsInChildren<Button>())
                    rects.push_back(RectOf(*button).ScreenRect());
        // Over a list, the words of the screen around it.
        if (canvas && !canvas->IsDestroyed() && !panel->IsDestroyed() && !target->IsDestroyed())
            for (const Rect& lettering : LetteringBesideList(canvas->Object(), *panel, *target, &panel->Object()))
                rects.push_back(lettering);
        // Last, the World's word of where the hero is and of what it carries, also under a popup.
        for (const Ref<WorldInterfaceView>& hud : huds)
            if (!hud->IsDestroyed())
                std::ranges::copy(hud->ReadoutsOnScreen(), std::back_inserter(rects));
        return rects;
    };
    // The names of places on the map it leaves readable where it can stay easy to read itself, and else they fade
    // under it.
    if (map) {
        clearance.fading = [map] { return map->IsDestroyed() ? std::vector<Rect>{} : map->ShownNames(); };
        clearance.covers = [map](std::optional<Rect> card) {
            if (!map->IsDestroyed())
                map->FadeUnder(card);
        };
    }
    // Where it lies on some of a row that fades under it, such as the hero's stat tiles, it lies across all of it:
    // one tile left alone in sight beside it reads as a screen cut in two. Behind a popup nothing is read.
    if (!popup)
        clearance.rows = [rows = Scenes().FindAll<RowUnderCards>(Inactive::Include)] {
            std::vector<Rect> rects;
            for (const Ref<RowUnderCards>& row : rows)
                if (!row->IsDestroyed())
                    if (const std::optional<Rect> shown = row->ShownRect())
                        rects.push_back(*shown);
            return rects;
        };
    // What the card asks about, such as an item's stats, is not dimmed. The window frames what the popup draws on its
    // face, and not the room around it, under which the screen below would peek out: what stands out of the face, such
    // as its crest, would widen it over the world.
    const auto popupFace = [popup] {
        if (!popup || popup->IsDestroyed() || !popup->Object().IsActiveInHierarchy())
            return std::vector<Rect>{};
        const Rect face = RectOf(*popup).ScreenRect();
        std::optional<Rect> drawn;
        for (const Ref<Image>& part : popup->Object().GetComponentsInChildren<Image>())
            if (part->IsSolid() && part->Alpha() > 0 && part->Object().IsActiveInHierarchy())
                if (const Rect box = RectOf(*part).ScreenRect().Intersection(face); !box.IsEmpty())
                    drawn = drawn ? Rect{glm::min(drawn->min, box.min), glm::max(drawn->max, box.max)} : box;
        return std::vector<Rect>{drawn.value_or(face)};
    };
    // The hand keeps off the tab bar, its edge too, unless it points at one of its tabs: then only off the others.
    const auto handBars = [&platform, currencies, tabBars] {
        return BarsOnScreen(currencies, tabBars, platform.ScreenSize(), true);
    };
    // The hand leaves the names on the map readable too, but for those that the popup hides, and points at the target
    // rather than at the entries beside it.
    const auto names = [map, popupFace] {
        std::vector<Rect> shown = map && !map->IsDestroyed() ? map->ShownNames() : std::vector<Rect>{};
        for (const Rect& face : popupFace())
            std::erase_if(shown, [&](const Rect& name) { return name.Intersection(face) == name; });
        return shown;
    };
    const auto beside = [list, target = Ref<RectTransform>(&target)] {
        return list && !list->IsDestroyed() && !target->IsDestroyed() ? OtherEntries(*list, *target, true)
                                                                      : std::vector<Rect>{};
    };
    const auto tiles = [popup, target = Ref<RectTransform>(&target), &ui = Scenes().System<UiSystem>()] {
        return target->IsDestroyed() || (popup && popup->IsDestroyed())
                   ? std::vector<Rect>{}
                   : ItemTilesOnScreen(ui, target->Object(), popup.Get());
    };
    info->Show(title, message, icon, placement, overrideY, std::move(clearance));
    blocker->Show(target, padding,
                  {.inSight = popup ? std::function<std::vector<Rect>()>(popupFace) : nullptr,
                   .handKeepsOff = handBars,
                   .words = names,
                   .neighbours = beside,
                   .tiles = tiles});
}

std::optional<Rect> FTUEManager::CardOnScreen() const {
    return info->StandsAt();
}

void FTUEManager::HideBlocker() {
    highlighted = nullptr;
    info->Hide();
    Ignore(blocker->Hide());
}

void FTUEManager::OnUpdate() {
    if (activeSequence)
        return;

    const auto triggered = std::ranges::find_if(activeSequences, &FTUESequence::ShouldBeTriggered);
    if (triggered == activeSequences.end()) {
        triggerTimer = 0;
    } else if (triggerTimer > triggerDelay) {
        FTUESequence* const sequence = *triggered;
        activeSequences.erase(triggered);
        triggerTimer = 0;
        Ignore(Run(sequence));
    } else {
        triggerTimer += UnscaledDeltaTime();
    }
}

Task<> FTUEManager::Run(FTUESequence* sequence) {
    CancelJoystick();
    activeSequence = sequence;
    const ScopeGuard release([this] { activeSequence = nullptr; });
    co_await sequence->RunSequence();
}

void FTUEManager::CancelJoystick() {
    if (auto* const movement = Scenes().Find<ILocalHeroMovementView>())
        movement->CancelJoystick();
}

} // namespace tolvaris
