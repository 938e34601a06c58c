#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/app/OverlaySceneController.h"
#include "game/app/PopupManager.h"
#include "game/map/fog/FoggedAreaName.h"
#include "game/map/markers/WorldObjectInstanceMapView.h"
#include "game/map/pings/AreaPinger.h"
#include "game/overlay/AnnouncementView.h"
#include "game/quests/bar/QuestBarItemView.h"
#include "game/quests/bar/QuestBarView.h"
#include "game/quests/popups/QuestInfoPopupPresenter.h"
#include "game/state/IAnnouncements.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/quests/IQuestManager.h"
#include "game/ui/loading/LoadingScreenView.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/idle/IdleInfoPopupPresenter.h"
#include "game/world/objects/WorldObjectView.h"
#include "net/Deadline.h"
#include "tests/journeys/Journey.h"

#include <limits>
#include <numeric>
#include <optional>

namespace tolvaris {
namespace {

using namespace testing;

constexpr Id<QuestBlueprint> welcome{23}, slimes{25}, jelly{138}, millpond{24}, salve{40}, glitters{41};
constexpr Id<WorldObjectInstanceBlueprint> elder{101}, wren{102}, moonpetal{146};

/// A popup ends where what it shows does: below the lowest of its parts that takes room there is no more than its own
/// padding, and no band is left where a row of buttons would stand when it offers none.
void ExpectPopupEndsAtItsContent(Journey& journey, std::string_view path, std::string_view when) {
    SceneObject& popup = journey.WaitFor(path);
    RectTransform& rect = RectOf(popup);
    const Rect screen = rect.ScreenRect();
    const float unit = screen.Height() / std::max(rect.Size().y, 1.0f);
    const float innerBottom = screen.min.y + rect.Padding().bottom * unit;
    float lowest = screen.max.y;
    std::string last;
    for (const Ref<SceneObject>& child : popup.Children()) {
        RectTransform* const part = child->IsActiveInHierarchy() ? RectTransform::Of(*child) : nullptr;
        if (!part || !part->IsInFlow() || part->ScreenRect().Height() < 1)
            continue;
        if (part->ScreenRect().min.y < lowest) {
            lowest = part->ScreenRect().min.y;
            last = child->Name();
        }
    }
    EXPECT_LE(lowest - innerBottom, 1.5f)
        << path << " " << when << ": a band of " << lowest - innerBottom << " pixels of nothing below " << last;
}

/// No toast of what the hero got lies on the ring on the ground round the one he deals with, which tells who that is.
void ExpectToastsOffTheFocusRing(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    SceneObject* const marker = scenes.FindObject("Interaction")->FindDescendant("Marker");
    SceneObject* const ring = marker->FindDescendant("Ring");
    ASSERT_TRUE(ring->IsActiveInHierarchy()) << "no one is dealt with";
    const Mat4 placed = ring->RequireComponent<SpriteRenderer>().MeshToWorld();
    const std::vector<Ref<SceneObject>> toasts = journey.AllVisible("LootList/LootToast");
    ASSERT_FALSE(toasts.empty());
    for (const Ref<SceneObject>& toast : toasts) {
        const Rect drawn = RectOf(*toast).ScreenRect();
        for (int i = 0; i < 96; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / 96;
            const Vec2 at(Camera::Main(scenes)->WorldToScreenPoint(
                Vec3(placed * Vec4(0.5f * std::cos(angle), 0, 0.5f * std::sin(angle), 1))));
            EXPECT_FALSE(drawn.Contains(at))
                << "the toast " << toast->FindDescendant("Name")->GetComponent<Label>()->ShownText() << " at "
                << drawn.min.x << ".." << drawn.max.x << ", " << drawn.min.y << ".." << drawn.max.y
                << " lies on the ring at " << at.x << ", " << at.y;
        }
    }
}

void CreateHeroWhoBeatTheSlimes(Journey& journey) {
    journey.CreateReturningHero();
    journey.controls.CompleteQuest(journey.heroId, welcome);
    journey.controls.CompleteQuest(journey.heroId, slimes);
}

template <class T>
void Change(BlueprintCollection& data, Id<T> id, std::type_identity_t<std::function<void(T&)>> edit) {
    BlueprintPtr<T>& record = *std::ranges::find(data.ListOf<T>(), id, [](const auto& each) { return each->id; });
    T copy = *record;
    edit(copy);
    record = std::make_shared<const T>(std::move(copy));
}

/// One jelly is enough, the salve needs nothing, and the millpond asks for a walk there and for the salve.
void ShortenTheChain(BlueprintCollection& data) {
    Change<QuestObjectiveBlueprint>(data, 1381, [](auto& gather) {
        gather.values = {1};
        gather.weights = {0, 1};
    });
    Change<QuestObjectiveBlueprint>(data, 271, [](auto& completeSalve) {
        completeSalve.locateOverrideInstanceId = wren;
        completeSalve.locateOverrideRadius = 6;
    });
    Change(data, salve, [](auto& quest) { quest.objectives = {}; });
    Change(data, millpond, [](auto& quest) { quest.objectives = {241, 271}; });
}

void TalkTo(Journey& journey, Id<WorldObjectInstanceBlueprint> person) {
    const Vec3 position = ToKorvexVector(journey.State().blueprintProvider->Get(person)->position);
    journey.WalkTo(position, 1.8f);
    while (journey.Visible("Chasers")) {
        journey.Tap("Interact");
        journey.PlayFight();
        journey.WalkTo(position, 1.8f);
    }
    journey.Tap("Interact");
}

void AwaitOnBar(Journey& journey, std::string_view text) {
    journey.Await(text, [&] { return journey.TextOf("QuestBar").find(text) != std::string::npos; });
}

/// The smallest share of its own size at which a line of the quest bar that can be seen is drawn now, and the line.
std::pair<float, std::string> SmallestOnTheBar(Journey& journey) {
    const float unit = Canvas::ScaleFor(journey.GetEngine().GetPlatform().ScreenSize());
    std::pair<float, std::string> smallest{std::numeric_limits<float>::max(), ""};
    for (const Ref<SceneObject>& entry : journey.AllVisible("QuestBar/QuestEntry"))
        for (const Ref<Label>& label : entry->GetComponentsInChildren<Label>()) {
            float alpha = label->Alpha();
            for (const SceneObject* at = &label->Object(); at; at = at->Parent())
                if (const auto* const group = at->GetComponent<CanvasGroup>())
                    alpha *= group->Alpha();
            if (label->ShownText().empty() || alpha < 0.02f)
                continue;
            if (const float share = DrawnFontPixels(*label) / (label->FittedFontSize() * unit); share < smallest.first)
                smallest = {share, label->ShownText()};
        }
    return smallest;
}

/// The middle of each shape that flashes on the map, in whole units.
std::vector<std::pair<int, int>> Pings(Journey& journey) {
    journey.WaitForScene(SceneName::WorldMap);
    journey.Wait(0.6);
    std::vector<std::pair<int, int>> middles;
    for (const auto& line : journey.WaitFor<AreaPinger>()->Object().GetComponentsInChildren<LineRenderer>()) {
        if (!line->IsEnabled())
            continue;
        const std::vector<Vec3>& points = line->Positions();
        const Vec3 middle = std::reduce(points.begin(), points.end(), Vec3(0)) / static_cast<float>(points.size());
        middles.emplace_back(std::lround(middle.x), std::lround(middle.z));
    }
    return middles;
}

/// The first zone's island lies across the located view from side to side, or whole within a view wider than it, and
/// every shape that flashes on it is on the screen.
void ExpectLocatedInView(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = scenes.FindObject("MapCamera")->RequireComponent<Camera>();
    const Vec3 vale = scenes.FindObject("Vale")->Position();
    const Rect screen{{0, 0}, camera.PixelSize()};
    const float west = camera.WorldToScreenPoint(vale - Vec3(62, 0, 0)).x;
    const float east = camera.WorldToScreenPoint(vale + Vec3(62, 0, 0)).x;
    if (east - west >= screen.Width()) {
        EXPECT_LE(west, 1) << "sea beside the island";
        EXPECT_GE(east, screen.max.x - 1) << "the island runs off the screen";
    } else {
        EXPECT_GE(west, -1) << "the island runs off the screen";
        EXPECT_LE(east, screen.max.x + 1) << "the island runs off the screen";
    }
    for (const auto& line : journey.WaitFor<AreaPinger>()->Object().GetComponentsInChildren<LineRenderer>())
        if (line->IsEnabled())
            for (const Vec3& point : line->Positions()) {
                const Vec3 pixel = camera.WorldToScreenPoint(point);
                EXPECT_TRUE(pixel.x >= 0 && pixel.x <= screen.max.x && pixel.y >= 0 && pixel.y <= screen.max.y)
                    << "a flashing shape leaves the screen";
            }
}

/// The area that a quest is located in is named on the map while its outline flashes, though the fog still lies on it;
/// the map fades in only a name that is clear of the HUD and the other names.
void ExpectLocatedAreaNamed(Journey& journey, std::string_view area) {
    bool shown = false;
    for (const Ref<FoggedAreaName>& name : journey.GetEngine().Scenes().FindAll<FoggedAreaName>(Inactive::Include))
        for (const Ref<Label>& label : name->Object().GetComponentsInChildren<Label>(Inactive::Include))
            shown = shown || (label->ShownText() == area && label->Object().IsActiveInHierarchy() &&
                              name->Object().RequireComponent<CanvasGroup>().Alpha() > 0.5f);
    EXPECT_TRUE(shown) << area << " is not named on the map";
}

/// The tracker's objectives end well short of the entry's locate button, as far from it as the card's left edge is
/// from them, rather than run up to it.
void ExpectObjectivesClearOfLocate(Journey& journey) {
    SceneObject& locate = journey.WaitFor("QuestEntry/Locate");
    const Rect button = RectOf(locate).ScreenRect();
    SceneObject& card = journey.WaitFor("QuestEntry/Card");
    const float gap = LettersOnScreen(journey.WaitFor("QuestEntry/Title").RequireComponent<Label>()).min.x -
                      RectOf(card).ScreenRect().min.x;
    int beside = 0;
    for (const Ref<Label>& label : card.GetComponentsInChildren<Label>())
        if (const Rect letters = LettersOnScreen(*label);
            label->Object().IsActiveInHierarchy() && !letters.IsEmpty() && !label->Object().IsWithin(locate) &&
            letters.max.y > button.min.y && letters.min.y < button.max.y) {
            ++beside;
            EXPECT_GE(button.min.x - letters.max.x, gap - 0.5f)
                << "\"" << label->ShownText() << "\" runs up to the locate button";
        }
    EXPECT_GT(beside, 0);
}

Ref<WorldObjectView> ViewOf(Journey& journey, Id<WorldObjectInstanceBlueprint> id) {
    for (const Ref<WorldObjectView>& view : journey.GetEngine().Scenes().FindAll<WorldObjectView>())
        if (view->WorldObject()->id == id)
            return view;
    journey.Fail(fmt::format("World object {} has no view", id.value));
}

bool HasOnServer(Journey& journey, Id<QuestBlueprint> quest) {
    return std::ranges::any_of(journey.ServerHero().quests,
                               [&](const QuestState& state) { return state.blueprintId == quest && !state.claimed; });
}

/// How many cards on the quest bar bear this quest's name, those sliding away included.
int CardsOf(Journey& journey, std::string_view quest) {
    return static_cast<int>(std::ranges::count_if(journey.AllVisible("QuestBar/QuestEntry"), [&](const auto& entry) {
        return entry->FindDescendant("Title")->template RequireComponent<Label>().ShownText() == quest;
    }));
}

} // namespace

/// Every line of the quest bar that shows is drawn at least as tall as a phone's small print reads, 30 of the layout's
/// units (15 pixels on a 540 x 960 window) unless told less, and whole: none is shrunk below that, cut or ended with an
/// ellipsis. Tells how many lines it read.
int ExpectQuestBarReadsWhole(Journey& journey, std::string_view where, float leastUnits = 30) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    SceneObject* const bar = scenes.FindObject("QuestBar");
    const float least = leastUnits * Canvas::ScaleFor(journey.GetEngine().GetPlatform().ScreenSize());
    int read = 0;
    for (const VisibleWidget& widget : scenes.System<UiSystem>().VisibleWidgets()) {
        auto* const label = widget.rect.Object().GetComponent<Label>();
        if (!label || label->ShownText().empty() || !widget.rect.Object().IsWithin(*bar))
            continue;
        ++read;
        EXPECT_GE(DrawnFontPixels(*label), least - 0.5f)
            << where << ": \"" << label->ShownText() << "\" is drawn too small to read";
        EXPECT_FALSE(label->IsOverflowing()) << where << ": \"" << label->ShownText() << "\" is cut";
    }
    return read;
}

TEST_F(Journey, QuestChain) {
    EditGameData(ShortenTheChain);
    CreateReturningHero();
    controls.SetLevel(heroId, 10);
    EnterWorld();

    // Talking completes the first quest, which claims itself and brings the next.
    AwaitOnBar(*this, "Talk to Elder Maren");
    TalkTo(*this, elder);
    Tap("QuestInteraction/Ok");
    AwaitOnBar(*this, "Welcome to Hearthwick | Completed");
    // It leaves the bar with its letters at their full size, however far it has gone: shrunk, they would pass through
    // sizes nobody can read.
    std::pair<float, std::string> smallest{std::numeric_limits<float>::max(), ""};
    Await("the finished quest to leave the bar", [&] {
        smallest = std::min(smallest, SmallestOnTheBar(*this));
        return TextOf("QuestBar").find("Welcome") == std::string::npos;
    });
    EXPECT_GE(smallest.first, 0.98f) << "\"" << smallest.second << "\" as its quest leaves";
    AwaitOnBar(*this, "A Bouncy Problem | 0/2 Slimes");
    EXPECT_THAT(TextOf("QuestBar"), Not(HasSubstr("Welcome")));

    WinFight(107);
    AwaitOnBar(*this, "1/2 Slimes");
    Shot("quest-progress");
    WinFight(108);
    AwaitOnBar(*this, "0/1 Slime Jelly");

    WinFight(109);
    AwaitOnBar(*this, "Completed");
    Wait(2);
    EXPECT_FALSE(Sees("Return to Elder Maren"));
    AwaitOnBar(*this, "Return to Elder Maren");
    Tap("QuestEntry/Card");
    WaitFor("QuestInfo/Locate_FTUE");
    EXPECT_EQ(TextOf("QuestInfo/Objectives"), "Gather 1/1 Slime Jelly | Return to Elder Maren");
    // Where to hand the quest in is marked as over the one who waits for it, not with the speech of a talk.
    const auto returnMark = GetEngine().Scenes().System<SpriteNames>().Find("Icons/Return").GetTexture();
    ASSERT_TRUE(returnMark);
    EXPECT_EQ(AllVisible("QuestInfo/Objectives/Icon").back()->RequireComponent<Image>().GetSprite().GetTexture(),
              returnMark);
    EXPECT_FALSE(Visible("QuestInfo/Claim") || Visible("QuestInfo/Abandon"));
    Press("QuestInfo/Item1");
    WaitForText("Tunic");
    Lift();
    Shot("quest-info");
    Tap("Locate_FTUE");
    EXPECT_THAT(Pings(*this), ElementsAre(Pair(-4, -29)));
    Tap("BackToWorld");

    TalkTo(*this, elder);
    WaitForText("Not a drop will get through now.");
    Shot("quest-claim");
    EXPECT_EQ(TextOf("QuestInfo/Objectives"), "Gather 1/1 Slime Jelly");
    Tap("QuestInfo/Claim");
    AwaitOnBar(*this, "Go to Millpond Shore");
    Tap("Globe_FTUE");
    Tap("QuestEntry/Locate");
    EXPECT_THAT(Pings(*this), ElementsAre(Pair(-31, -19), Pair(-9, -33)));
    Shot("quest-located", 0.35);
    ExpectNoNewsOverTheMap("quest-located");
    ExpectLocatedAreaNamed(*this, "Millpond Shore");
    ExpectObjectivesClearOfLocate(*this);
    // Beside the Locate pin a card's title and lines may shrink, to 22 units at the least, but are never cut.
    EXPECT_GE(ExpectQuestBarReadsWhole(*this, "beside the Locate pin", 22), 2);
    ExpectBannerOffQuestMarksAndTheHud();
    ExpectLocatedInView(*this);
    Tap("BackToWorld");

    // Declining returns to the giver's list; accepting leads from offer to offer, and then closes it.
    TalkTo(*this, wren);
    WaitFor("QuestGiver/Quest2");
    Shot("quest-giver");
    Tap("QuestGiver/Quest2");
    Tap("QuestInfo/Close");
    Tap("QuestGiver/Quest2");
    Tap("QuestInfo/Accept");
    Await("the next offer",
          [&] { return Popups().Count() == 2 && AllVisible("QuestInfo").size() == 1 && Sees("Moonpetals glow"); });
    Tap("QuestInfo/Accept");
    WaitUntilGone("QuestGiver");
    WaitForCall("Quest_AcceptQuest", 2);
    Shot("quest-three");
    // The elder's name beside the claim's banner too: the banner keeps off it by more than the names keep clear, so
    // that it does not fade for the banner, and then, kept off no longer, have the banner come back.
    ExpectNamesWholeOrGone("the herbalist given her quests", 0);
    ExpectToastsOffTheFocusRing(*this);
    ExpectNamesReadAsTheirOwners("the herbalist given her quests");
    // Her name is what the player reads as he deals with her: where the tracker's cards would cover it, it stands
    // beside them, still over her, rather than fade under them. Only where she stands under the cards themselves, as on
    // a small phone, has it no such place.
    {
        float cardsEnd = 0;
        for (const Ref<SceneObject>& entry : AllVisible("QuestBar/QuestEntry"))
            cardsEnd = std::max(cardsEnd, RectOf(*entry).ScreenRect().max.x);
        for (const Ref<WorldObjectInterfaceView>& plate : GetEngine().Scenes().FindAll<WorldObjectInterfaceView>()) {
            const std::optional<Rect> name = plate->TextRect(), body = plate->BodyRect();
            if (!name || !body || !plate->IsFocused())
                continue;
            if (body->Center().x > cardsEnd)
                ExpectTheFocusedOneNamed("the herbalist given her quests, beside the cards");
            // Slid aside, it is read from the foot of the stem that ties it to her, where one shows, else from its
            // middle: that stands over her, not over the hero beside her, where it would read as his name.
            const SceneObject* const stem = plate->Object().FindDescendant("Stem");
            const float readAt =
                stem && stem->IsActiveInHierarchy() ? RectOf(*stem).ScreenRect().Center().x : name->Center().x;
            const std::optional<Rect> hero = GetEngine().Scenes().Find<CameraRig>()->FollowedOnScreen();
            const auto over = [&](const Rect& figure) { return readAt >= figure.min.x && readAt <= figure.max.x; };
            if (plate->Object().RequireComponent<CanvasGroup>().Alpha() > 0)
                EXPECT_FALSE(hero && over(*hero) && !over(*body))
                    << "the herbalist's name, read at " << readAt << ", stands over the hero at " << hero->min.x << ".."
                    << hero->max.x << ", not over her at " << body->min.x << ".." << body->max.x;
            if (plate->Object().RequireComponent<CanvasGroup>().Alpha() > 0)
                for (const Ref<SceneObject>& entry : AllVisible("QuestBar/QuestEntry"))
                    EXPECT_FALSE(name->Overlaps(RectOf(*entry).ScreenRect()))
                        << "a quest's card lies on the herbalist's name";
        }
    }
    // The claim's banner, back once the popups have closed, leaves the three quests on the tracker and the herbalist's
    // name readable, with room between them.
    {
        const std::optional<Rect> banner = GetEngine().Scenes().Find<AnnouncementView>()->ShownRect();
        ASSERT_TRUE(banner && Sees("Quest Completed!"));
        const std::vector<Ref<SceneObject>> entries = AllVisible("QuestBar/QuestEntry");
        EXPECT_EQ(entries.size(), 3u);
        for (const Ref<SceneObject>& entry : entries)
            EXPECT_FALSE(banner->Overlaps(RectOf(*entry).ScreenRect())) << "the banner covers a quest";
        for (const Ref<WorldObjectInterfaceView>& plate : GetEngine().Scenes().FindAll<WorldObjectInterfaceView>())
            if (plate->IsFocused())
                if (const std::optional<Rect> name = plate->ShownRect())
                    EXPECT_FALSE(banner->Overlaps({name->min - 4.0f, name->max + 4.0f}))
                        << "the banner touches the herbalist's name";
        // Nor does it lie on the toasts of the rewards while they stay up, or on the joystick.
        EXPECT_THAT(TextOf("LootList"), HasSubstr("Leather Tunic"));
        for (double shown = 0; shown < 1; shown += 0.1) {
            ExpectBannerOffToastsAndJoystick();
            ExpectBannerOffQuestMarksAndTheHud();
            ExpectBannerInItsPlace("quest-three");
            Wait(0.1);
        }
    }
    // Nor does her name give way to the banner and come back by turns, for as long as the banner stays and fades out.
    ExpectNamesWholeOrGone("the herbalist beside the claim's banner", 3.5);

    TalkTo(*this, wren);
    Tap("QuestInfo/Claim");
    AwaitOnBar(*this, "Go to Millpond Shore | Completed");

    // A refused abandon leaves the quest, and its one card where it stood; the next goes through.
    faults.Refuse("Quest_AbandonQuest");
    TapText("All That Glitters");
    Tap("QuestInfo/Abandon");
    WaitForCall("Quest_AbandonQuest");
    for (double waited = 0; waited < 1.5; waited += 0.1) {
        ASSERT_EQ(CardsOf(*this, "All That Glitters"), 1) << waited << " s after the abandon";
        Wait(0.1);
    }
    EXPECT_TRUE(std::ranges::any_of(
        ServerHero().quests, [](const QuestState& quest) { return quest.blueprintId == glitters && !quest.claimed; }));
    EXPECT_TRUE(State().questManager->FindActiveQuest(glitters));
    TapText("All That Glitters");
    Tap("QuestInfo/Abandon");
    WaitForCall("Quest_AbandonQuest", 2);
    AwaitOnBar(*this, "All: 0/0");

    WalkTo({-21, 0, -33});
    AwaitOnBar(*this, "Howls in the Wood");
    std::vector<Id<QuestBlueprint>> claimed;
    for (const QuestState& quest : ServerHero().quests)
        if (quest.claimed)
            claimed.push_back(quest.blueprintId);
    EXPECT_THAT(claimed, UnorderedElementsAre(welcome, slimes, jelly, salve, millpond));
    EXPECT_THAT(State().questManager->CompletedQuests().Items(), UnorderedElementsAreArray(claimed));
}

// The quest that brings the level announces itself once the level-up popup has been read, and in full.
TEST_F(Journey, ALevelFromAQuestLeavesItsBannerReadable) {
    CreateReturningHero();
    EnterWorld();
    TalkTo(*this, elder);
    Tap("QuestInteraction/Ok");
    AwaitOnBar(*this, "A Bouncy Problem | 0/2 Slimes");
    WinFight(107);
    WinFight(108);
    WaitForText("Level Up!");
    Shot("level-up-after-quest");
    const AnnouncementView& banners = *GetEngine().Scenes().Find<AnnouncementView>();
    EXPECT_FALSE(banners.ShownRect()) << "a banner fades in and out under the popup";
    Tap("LevelUp/Close");
    WaitForText("Quest Completed!", 2);
    Wait(2);
    EXPECT_TRUE(banners.ShownRect()) << "the banner's time ran out under the popup";
}

/// Under a popup, which is what the player deals with, news of the world waits and does not linger dimmed: a banner
/// that is up goes out of sight and comes back for the rest of its time once the popup has closed, and one posted
/// meanwhile comes after it. A warning, such as a refused purchase in the popup, shows at once, clear of the popup and
/// the HUD.
TEST_F(Journey, BannersWaitForAPopupButWarningsDoNot) {
    // On a small phone the elder's popup fills the middle, between the top bars and the buttons at the bottom.
    windowSize = {540, 960};
    EnterWorld();
    // The area's own banner from the arrival has gone by now.
    Wait(4);
    IAnnouncements& announcements = WaitFor<OverlaySceneController>()->Announcements();
    const AnnouncementView& banners = *GetEngine().Scenes().Find<AnnouncementView>();
    announcements.AddAnnouncement({"Moonlit Glade", "", AnnouncementMessageType::Neutral});
    Wait(1);
    ASSERT_TRUE(banners.ShownRect());
    Ignore(Popups().ShowConfirmationPopup("News", "", "Okay", "No"));
    announcements.AddAnnouncement({"Quest Completed!"});
    for (const double after : {0.5, 6.0}) {
        Wait(after);
        EXPECT_FALSE(banners.ShownRect()) << after << " s under the popup";
        EXPECT_FALSE(Sees("Moonlit Glade") || Sees("Quest Completed!")) << after << " s under the popup";
    }
    Ignore(Popups().Clear());
    // The first comes back for what was left of its time and makes way for the next, which then holds.
    WaitForText("Moonlit Glade", 1);
    WaitForText("Quest Completed!", 3);
    Wait(2);
    EXPECT_TRUE(Sees("Quest Completed!"));
    Wait(3);

    TalkTo(*this, elder);
    WaitFor("QuestInteraction/Ok");
    announcements.AddAnnouncement({"Purchase failed", "Refused on purpose.", AnnouncementMessageType::Warning});
    // Once it has come up, and while it holds.
    for (const double after : {0.7, 1.5}) {
        Wait(after == 0.7 ? after : after - 0.7);
        ASSERT_TRUE(banners.ShownRect()) << after << " s in";
        const Rect banner = *banners.ShownRect();
        EXPECT_FALSE(banner.Overlaps(RectOf(WaitFor("QuestInteraction")).ScreenRect()))
            << "the banner lies on the popup " << after << " s in";
        // Its line under the headline, which tells why, as well as the headline.
        ExpectTextReadable(WaitFor("Banner"));
        int checked = 0;
        for (const char* part : {"Energy", "Gold", "Gems", "Health", "Experience", "QuestBar", "Area", "Bags",
                                 "Globe_FTUE", "Idle_FTUE", "EmoteButton", "ChatButton", "Interact"})
            if (SceneObject* const widget = Visible(part)) {
                ++checked;
                EXPECT_FALSE(banner.Overlaps(RectOf(*widget).ScreenRect()))
                    << "the banner lies on " << part << " " << after << " s in";
            }
        EXPECT_GE(checked, 10);

        // From the back to the front, the banner comes after the popup's dim and the popup: it is read over them.
        const std::vector<VisibleWidget> drawn = GetEngine().Scenes().System<UiSystem>().VisibleWidgets();
        const auto place = [&](const SceneObject& of, bool last) {
            std::optional<std::size_t> found;
            for (std::size_t at = 0; at < drawn.size(); ++at)
                if (drawn[at].rect.Object().IsWithin(of) && (last || !found))
                    found = at;
            return found;
        };
        SceneObject* const dim = Visible("Popups/Dim") ? Visible("Popups/Dim") : Visible("Popups/Dim2");
        ASSERT_TRUE(dim);
        const std::optional<std::size_t> bannerAt = place(WaitFor("Banner"), true), dimAt = place(*dim, false),
                                         popupAt = place(WaitFor("QuestInteraction"), false);
        ASSERT_TRUE(bannerAt && dimAt && popupAt);
        EXPECT_GT(*bannerAt, *dimAt) << "the warning lies under the popup's dim " << after << " s in";
        EXPECT_GT(*bannerAt, *popupAt) << "the warning lies under the popup " << after << " s in";
    }
    Shot("banner-over-popup", 0);
    // While it holds it stands still: the letters it sets larger to stay readable do not move it from frame to frame.
    {
        const auto held = banners.ShownRect();
        ASSERT_TRUE(held);
        for (int frame = 0; frame < 8; ++frame) {
            Wait(1.0 / 30);
            const auto now = banners.ShownRect();
            ASSERT_TRUE(now) << "frame " << frame;
            EXPECT_LT(glm::distance(now->min, held->min) + glm::distance(now->max, held->max), 0.5f)
                << "the warning moved at frame " << frame;
            ExpectTextReadable(WaitFor("Banner"));
        }
    }
    // Once the warning has gone, the next banner waits under the popup again.
    Wait(4);
    announcements.AddAnnouncement({"Quest Completed!"});
    Wait(1);
    EXPECT_FALSE(banners.ShownRect());
}

TEST_F(Journey, QuestPopupActsOnce) {
    CreateHeroWhoBeatTheSlimes(*this);
    controls.StartQuest(heroId, jelly);
    controls.FinishObjectives(heroId, jelly);
    EnterWorld();
    const auto open = [this](Id<QuestBlueprint> quest, Id<WorldObjectInstanceBlueprint> source) {
        const auto shown = Popups().ShowQuestInfoPopup(quest, source);
        Await("the popup", [&] { return shown.IsCompleted(); });
        return shown.Result()->WaitUntilClosed();
    };

    auto closed = open(salve, wren);
    Shot("quest-offer");
    const Ref<Button> accept = &WaitFor("QuestInfo/Accept").RequireComponent<Button>();
    accept->Click();
    accept->Click();
    EXPECT_EQ(closed.Result(), QuestPopupCloseAction::Accepted);
    Wait(1);
    EXPECT_EQ(faults.Count("Quest_AcceptQuest"), 1);
    EXPECT_TRUE(State().questManager->FindActiveQuest(salve));
    Shot("quest-bar");
    // The area's banner leaves the tracker readable.
    ASSERT_TRUE(Sees("New Area Discovered!"));
    const Rect banner = RectOf(WaitFor("Banner")).ScreenRect();
    for (const Ref<SceneObject>& entry : AllVisible("QuestBar/QuestEntry"))
        EXPECT_FALSE(banner.Overlaps(RectOf(*entry).ScreenRect())) << "the banner covers a quest";
    ExpectBannerInItsPlace("quest-bar");

    // Under another popup it abandons and stays; on top again it closes without a second request.
    closed = open(salve, 0);
    const Ref<Button> abandon = &WaitFor("QuestInfo/Abandon").RequireComponent<Button>();
    const PopupServices& with = PopupMakers();
    const auto above = ShowIdleInfo(Popups(), with.clientState, with.client, with.serverTime,
                                    with.worldObjectViewManager, with.analyticsManager, with.announcements);
    Await("the popup above", [&] { return above.IsCompleted(); });
    abandon->Click();
    abandon->Click();
    Wait(1);
    EXPECT_FALSE(closed.IsCompleted());
    Ignore(Popups().Pop());
    Wait(0.5);
    abandon->Click();
    EXPECT_EQ(closed.Result(), QuestPopupCloseAction::None);
    Wait(1);
    EXPECT_EQ(faults.Count("Quest_AbandonQuest"), 1);

    closed = open(jelly, elder);
    Ignore(Popups().Clear());
    Wait(1);
    EXPECT_EQ(closed.Result(), QuestPopupCloseAction::None);

    // Whoever waits hears of a claim only when the next quest is there, and hears of it although the popup has gone.
    closed = open(jelly, elder);
    Tap("QuestInfo/Claim");
    WaitUntilGone("QuestInfo");
    EXPECT_FALSE(closed.IsCompleted());
    Await("the claim", [&] { return closed.IsCompleted(); });
    EXPECT_EQ(closed.Result(), QuestPopupCloseAction::Claimed);
    EXPECT_TRUE(State().questManager->FindActiveQuest(millpond));
}

// While its claim is out the quest is neither active nor claimed: its card stays as it stood, and a tap on it opens
// nothing, least of all an offer to take the quest again.
TEST_F(Journey, ACardWaitsOutItsClaim) {
    CreateHeroWhoBeatTheSlimes(*this);
    controls.StartQuest(heroId, glitters);
    controls.FinishObjectives(heroId, glitters);
    faults.Delay("Quest_ClaimQuest", 10);
    EnterWorld();
    WaitForCall("Quest_ClaimQuest");
    TapText("All That Glitters");
    Wait(1);
    EXPECT_EQ(Popups().Count(), 0);
    EXPECT_FALSE(Visible("QuestInfo"));
    EXPECT_EQ(CardsOf(*this, "All That Glitters"), 1);
    // Once the server has it claimed, the card leaves.
    Await("the claim", [&] {
        return std::ranges::any_of(ServerHero().quests, [](const QuestState& quest) {
            return quest.blueprintId == glitters && quest.claimed;
        });
    });
    Await("the claimed quest's card to leave", [&] { return CardsOf(*this, "All That Glitters") == 0; });
    Wait(1);
    DismissLevelUps();
    WaitForText("Quest Completed!");
    EXPECT_EQ(faults.Count("Quest_ClaimQuest"), 1);
    EXPECT_EQ(faults.Count("Quest_AcceptQuest"), 0);
    EXPECT_THAT(State().questManager->CompletedQuests().Items(), Contains(glitters));
    EXPECT_FALSE(State().questManager->FindActiveQuest(glitters));
}

TEST_F(Journey, TheQuestBarReadsWhole) {
    // Three quests with long names and objectives of two lines.
    CreateHeroWhoBeatTheSlimes(*this);
    for (const auto quest : {jelly, salve, glitters})
        controls.StartQuest(heroId, quest);
    controls.Place(heroId, 19, {0, 0, -19});
    EnterWorld();
    WaitForTheHudToSettle();
    EXPECT_GE(ExpectQuestBarReadsWhole(*this, "three quests"), 6);
}

TEST_F(Journey, QuestBarFilterAndLog) {
    CreateHeroWhoBeatTheSlimes(*this);
    for (const auto quest : {jelly, salve, glitters})
        controls.StartQuest(heroId, quest);
    controls.Place(heroId, 19, {0, 0, -19});
    EnterWorld();

    // Progress made behind the loading cover shows once the cover has gone.
    const Ref<LoadingScreenView> cover = WaitFor<LoadingScreenView>();
    Ignore(cover->Show());
    State().questManager->AddOrUpdateQuestState({heroId, jelly, {3}});
    Wait(1.5);
    EXPECT_THAT(TextOf("QuestBar"), HasSubstr("0/8"));
    Ignore(cover->Hide());
    AwaitOnBar(*this, "3/8");

    EXPECT_EQ(TextOf("QuestToggle"), "All: 2/2");
    EXPECT_FALSE(Visible("QuestEntry/Locate"));
    Tap("QuestToggle");
    EXPECT_EQ(TextOf("QuestToggle"), "Area: 1/2");
    EXPECT_TRUE(Sees("All That Glitters"));
    WalkTo({0, 0, -24});
    Await("the village's filter", [&] { return TextOf("QuestToggle") == "Area: 0/2"; });
    Tap("Globe_FTUE");
    Tap("QuestToggle");
    Tap("BackToWorld");
    EXPECT_EQ(TextOf("QuestToggle"), "None: 0/2");
    EXPECT_EQ(AllVisible("QuestEntry").size(), 1u);

    // A highlight goes round until it is told to come to rest.
    const Ref<QuestBarItemView> entry = WaitFor<QuestBarView>()->ActiveMainQuest();
    entry->SetQuestCompleted();
    Wait(3);
    entry->ResetTweens();
    EXPECT_GT(entry->Object().LocalScale().x, 1.05f);
    Wait(2);
    EXPECT_EQ(entry->Object().LocalScale().x, 1);

    Tap("QuestBar/QuestLog");
    WaitForScene(SceneName::Quests);
    Shot("quest-log");
    TapText("Jelly for the Winter");
    EXPECT_FALSE(Visible("Details/Abandon"));
    EXPECT_TRUE(Visible("Objective1/Frame"));
    Shot("quest-log-details");

    // The panel keeps nothing of the quest before, and the rows outlive a refresh of the game data.
    controls.PublishGameData(State().blueprintProvider->Blueprints());
    WaitForLog("[Blueprints] Refreshing");
    Wait(3);
    TapText("All That Glitters");
    EXPECT_FALSE(Visible("Objective1/Frame"));
    EXPECT_FALSE(Visible("RewardItems"));
    EXPECT_EQ(TextOf("Rewards"), "100 | XP | 80 | 5");
    TapText("Moonpetal Salve");
    // Its objectives fill the panel: the rewards follow below its last whole row.
    SceneObject& rewards = *GetEngine().Scenes().FindObject("RewardItems");
    rewards.Parent()->GetComponentInParent<ScrollView>()->ScrollIntoView(RectOf(rewards));
    Wait(0.5);
    EXPECT_TRUE(Visible("RewardItems"));
    EXPECT_FALSE(Visible("Rewards/Gems"));
    Tap("Details/Track");
    EXPECT_EQ(TextOf("Details/Track"), "Untrack");

    Tap("Details/Abandon");
    EXPECT_FALSE(Visible("Details"));
    EXPECT_THAT(TextOf("QuestList"), Not(HasSubstr("Moonpetal")));
    WaitForCall("Quest_AbandonQuest");

    Tap("QuestLog/Back");
    WaitForScene(SceneName::World);
    Tap("QuestBar/QuestLog");
    EXPECT_THAT(TextOf("QuestList"), HasSubstr("All That Glitters"));
}

// While its abandon is out the quest is still the hero's: its giver offers nothing new for it. Once the server has
// dropped it, she offers it again; after a refusal, still nothing.
TEST_F(Journey, QuestGiverWaitsOutAnAbandon) {
    CreateHeroWhoBeatTheSlimes(*this);
    controls.CompleteQuest(heroId, salve);
    controls.StartQuest(heroId, glitters);
    controls.PlaceAt(heroId, wren, {3, 0, 0});
    EnterWorld();
    const Ref<WorldObjectView> herbalist = ViewOf(*this, wren);
    const std::string herbalistName = herbalist->GetWorldObjectBlueprint()->name;
    // Her mark on the world map, which stays loaded while the hero is in the world.
    const auto markedOnTheMap = [&] {
        for (const auto& marker : GetEngine().Scenes().FindAll<WorldObjectInstanceMapView>(Inactive::Include))
            if (marker->Object().FindDescendant("Name")->RequireComponent<Label>().ShownText() == herbalistName)
                return marker->Object().FindDescendant("Available")->IsActiveSelf();
        Fail("The herbalist has no mark on the map");
    };
    // Taps her whenever the interact button names her.
    const auto offersNothing = [&](const std::string& when) {
        EXPECT_FALSE(herbalist->Object().FindDescendant("QuestAvailable", Inactive::Skip)) << "marked " << when;
        EXPECT_FALSE(markedOnTheMap()) << "marked on the map " << when;
        if (CanTap("Interact") && TextOf("Interact") == herbalistName) {
            Tap("Interact");
            Wait(0.5);
        }
        ASSERT_FALSE(Visible("QuestInfo") || Visible("QuestGiver")) << "she offers the quest " << when;
    };
    ASSERT_NO_FATAL_FAILURE(offersNothing("while the hero has it"));

    for (const bool refused : {true, false}) {
        const double answerAfter = 4;
        faults.Add("Quest_AbandonQuest",
                   {refused ? sandbox::Fault::Kind::Refuse : sandbox::Fault::Kind::Delay, answerAfter});
        const int abandons = faults.Count("Quest_AbandonQuest");
        TapText("All That Glitters");
        Tap("QuestInfo/Abandon");
        WaitForCall("Quest_AbandonQuest", abandons + 1);
        WaitUntilGone("QuestInfo");
        for (double waited = 0; waited < answerAfter - 0.5; waited += 0.5) {
            ASSERT_NO_FATAL_FAILURE(offersNothing(fmt::format("{} s into the abandon", waited)));
            Wait(0.5);
        }
        Wait(1);
        if (refused) {
            ASSERT_NO_FATAL_FAILURE(offersNothing("after the refusal"));
            EXPECT_EQ(CardsOf(*this, "All That Glitters"), 1);
            EXPECT_TRUE(HasOnServer(*this, glitters));
        }
    }
    EXPECT_FALSE(HasOnServer(*this, glitters));
    Await("her mark", [&] { return herbalist->Object().FindDescendant("QuestAvailable", Inactive::Skip); });
    EXPECT_TRUE(markedOnTheMap());
    Await("the interact button to name her", [&] { return CanTap("Interact") && TextOf("Interact") == herbalistName; });
    Tap("Interact");
    WaitFor("QuestInfo/Accept");
    EXPECT_TRUE(Sees("All That Glitters"));
    EXPECT_EQ(faults.Count("Quest_AcceptQuest"), 0);
    Tap("QuestInfo/Accept");
    WaitForCall("Quest_AcceptQuest");
    Await("the quest taken again", [&] { return HasOnServer(*this, glitters); });
    EXPECT_EQ(faults.Count("Quest_AbandonQuest"), 2);
}

// A popup opened on a quest just before it completes and claims itself follows the quest: it offers nothing more to do
// with it while the claim is out or done, and a press on its way sends nothing; a refusal offers it again.
TEST_F(Journey, QuestPopupFollowsAnAutomaticClaim) {
    // One petal finishes the salve, which then has nobody to be handed to.
    EditGameData([](BlueprintCollection& data) {
        Change<QuestObjectiveBlueprint>(data, 401, [](auto& gather) { gather.values = {1}; });
        Change(data, salve, [](auto& quest) { quest.returnInstance = 0; });
    });
    CreateHeroWhoBeatTheSlimes(*this);
    controls.StartQuest(heroId, salve);
    controls.PlaceAt(heroId, moonpetal, {1.5f, 0, 0});
    faults.Add("Quest_ClaimQuest", {sandbox::Fault::Kind::Refuse, 3});
    faults.Add("Quest_ClaimQuest", {sandbox::Fault::Kind::Delay, 3}, {.nth = 2});
    EnterWorld();
    Await("the petal", [&] { return CanTap("Interact") && TextOf("Interact") == "Moonpetal"; });
    Tap("Interact");
    WaitForCall("Gather_ConsumeGather");
    // Opened while the petal flies to the hero.
    TapText("Moonpetal Salve");
    SceneObject& abandon = WaitFor("QuestInfo/Abandon");
    Wait(0.3);
    ASSERT_TRUE(CanTap("QuestInfo/Abandon")) << "before the claim";
    const Vec2 abandonAt = RectOf(abandon).ScreenRect().Center();
    // The player taps where Abandon stood: it takes no tap there, and the server hears of no abandon.
    const auto offersNothing = [&](const char* when) {
        ASSERT_TRUE(Visible("QuestInfo")) << when;
        for (const char* button : {"QuestInfo/Abandon", "QuestInfo/Locate_FTUE", "QuestInfo/Accept", "QuestInfo/Claim"})
            EXPECT_FALSE(Visible(button) || CanTap(button)) << button << " " << when;
        ExpectPopupEndsAtItsContent(*this, "QuestInfo", when);
        const SceneObject* const hit = GetEngine().Scenes().System<UiSystem>().HitTest(abandonAt);
        EXPECT_FALSE(hit && (hit == &abandon || hit->IsWithin(abandon))) << "Abandon takes a tap " << when;
        TapAt(abandonAt);
        Wait(0.5);
        ASSERT_TRUE(Visible("QuestInfo")) << "the tap closed the popup " << when;
        EXPECT_EQ(faults.Count("Quest_AbandonQuest"), 0) << when;
    };

    WaitForCall("Quest_ClaimQuest");
    Wait(0.2);
    ASSERT_NO_FATAL_FAILURE(offersNothing("while the claim is out"));
    Await("the refusal", [&] { return Visible("QuestInfo/Abandon") != nullptr; });
    ExpectPopupEndsAtItsContent(*this, "QuestInfo", "offering it again");
    EXPECT_TRUE(State().questManager->FindActiveQuest(salve));
    WaitForCall("Quest_ClaimQuest", 2);
    Wait(0.2);
    ASSERT_NO_FATAL_FAILURE(offersNothing("while the claim is out again"));
    Await("the claim", [&] {
        return std::ranges::any_of(ServerHero().quests,
                                   [](const QuestState& quest) { return quest.blueprintId == salve && quest.claimed; });
    });
    Wait(0.5);
    ASSERT_NO_FATAL_FAILURE(offersNothing("once it is claimed"));
    EXPECT_EQ(faults.Count("Quest_AbandonQuest"), 0);
    EXPECT_THAT(State().questManager->CompletedQuests().Items(), Contains(salve));
    DismissLevelUps();
    Shot("quest-info-claimed");
    Tap("QuestInfo/Close");
    WaitUntilGone("QuestInfo");
    WaitForText("Quest Completed!");
}

// The server takes a quest whose answer comes too late: the game lets it go, and the resync that follows brings it
// back as a new copy. A popup opened on it meanwhile follows it there and still abandons it.
TEST_F(Journey, QuestPopupFollowsAQuestThatAResyncBringsBack) {
    CreateHeroWhoBeatTheSlimes(*this);
    EnterWorld();
    ToleratePlainErrors();
    faults.Late("Quest_AcceptQuest", answerDeadlineSeconds + 10);
    const auto offer = Popups().ShowQuestInfoPopup(salve, wren);
    Await("the offer", [&] { return offer.IsCompleted(); });
    Tap("QuestInfo/Accept");
    WaitUntilGone("QuestInfo");
    Await("the server's accept", [&] { return HasOnServer(*this, salve); });
    TapText("Moonpetal Salve");
    WaitFor("QuestInfo/Abandon");
    const ActiveQuestPtr predicted = State().questManager->FindActiveQuest(salve);
    const int fetches = faults.Count("Quest_GetQuestState");
    Await(
        "the resync", [&] { return faults.Count("Quest_GetQuestState") > fetches; }, answerDeadlineSeconds + patience);
    Wait(1);
    const ActiveQuestPtr resynced = State().questManager->FindActiveQuest(salve);
    ASSERT_TRUE(resynced && resynced != predicted) << "the resync brings the quest back as a new copy";
    ASSERT_TRUE(Visible("QuestInfo"));
    Shot("quest-info-resynced");
    Tap("QuestInfo/Abandon");
    WaitUntilGone("QuestInfo");
    Await("the server's abandon", [&] { return !HasOnServer(*this, salve); });
    Await("the card to leave", [&] { return CardsOf(*this, "Moonpetal Salve") == 0; });
    EXPECT_FALSE(State().questManager->FindActiveQuest(salve));
    EXPECT_EQ(faults.Count("Quest_AbandonQuest"), 1);
}

} // namespace tolvaris
