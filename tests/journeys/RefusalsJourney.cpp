#include "domain/Blueprints.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetTree.h"
#include "game/overlay/AnnouncementView.h"
#include "game/state/areas/IDiscoveredAreaManager.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/quests/IQuestManager.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/objects/WorldObjectView.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr Id<QuestBlueprint> welcome{23}, slimes{25}, salve{40}, glitters{41};
constexpr Id<WorldObjectInstanceBlueprint> wren{102}, pim{103};
constexpr Id<CombatSkillBlueprint> heavyStrike = CombatSkillBlueprint::HeavyStrikeId;
constexpr Id<CombatSkillBlueprint> heavyStrike2{102};
constexpr Id<StackItemBlueprint> sunleaf{1};
constexpr std::int64_t hearthwick = 18;
constexpr const char* claimCall = "Quest_ClaimQuest";
constexpr const char* buyCall = "Vendor_PurchaseProduct";
constexpr const char* upgradeCall = "Skills_PurchaseUpgrade";
constexpr const char* discoverCall = "Areas_DiscoverArea";
/// Until a banner has left the screen.
constexpr double bannerSeconds = 4;

/// Watches the banners while time passes, and keeps what each said, in order.
class Banners {
public:
    explicit Banners(Journey& journey) : journey(journey) {}

    void Until(std::string_view what, const std::function<bool()>& condition) {
        journey.Await(what, [&] {
            Look();
            return condition();
        });
    }
    void UntilShown(std::string_view text) {
        Until(text, [&] { return Shown(text); });
    }
    void For(double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            Look();
            journey.Wait(0.1);
        }
        Look();
    }
    bool Shown(std::string_view text) const {
        return std::ranges::any_of(texts, [text](const std::string& each) { return each.find(text) != each.npos; });
    }
    /// Starts afresh. The banner keeps its last text when it has faded, which is not shown again.
    void Forget() {
        texts.clear();
        last = Current();
    }
    const std::vector<std::string>& Texts() const { return texts; }

private:
    std::string Current() { return journey.Visible("Banner/Message") ? journey.TextOf("Banner") : ""; }
    void Look() {
        const std::string text = Current();
        if (!text.empty() && text != last)
            texts.push_back(text);
        last = text;
    }

    Journey& journey;
    std::vector<std::string> texts;
    std::string last;
};

bool LootFliesWithin(Journey& journey, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (journey.Visible("LootToast"))
            return true;
        journey.Wait(0.1);
    }
    return false;
}

bool IsClaimedOnServer(Journey& journey, Id<QuestBlueprint> quest) {
    for (const QuestState& state : journey.ServerHero().quests)
        if (state.blueprintId == quest)
            return state.claimed;
    return false;
}

/// The claim is undone as the server has it, and can be made again.
void ExpectUnclaimed(Journey& journey, Id<QuestBlueprint> quest) {
    IQuestManager& quests = *journey.State().questManager;
    EXPECT_FALSE(IsClaimedOnServer(journey, quest));
    EXPECT_THAT(quests.CompletedQuests().Items(), Not(Contains(quest)));
    const ActiveQuestPtr active = quests.FindActiveQuest(quest);
    ASSERT_TRUE(active);
    EXPECT_TRUE(active->IsClaimable());
}

void TalkTo(Journey& journey, Id<WorldObjectInstanceBlueprint> person) {
    journey.WalkTo(ToKorvexVector(journey.State().blueprintProvider->Get(person)->position), 1.8f);
    journey.Tap("Interact");
}

/// Where the widget comes in the order in which the screen is painted, back to front.
std::ptrdiff_t PaintedAt(Journey& journey, const SceneObject& widget) {
    const std::vector<VisibleWidget> widgets = journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets();
    return std::ranges::find_if(widgets, [&](const VisibleWidget& shown) { return &shown.rect.Object() == &widget; }) -
           widgets.begin();
}

/// The quest's card stands on the bar as any other: all of it within the screen, not faded, its name whole.
void ExpectCardAtRest(Journey& journey, std::string_view quest, std::string_view when) {
    const Vec2 screen = journey.GetEngine().GetPlatform().ScreenSize();
    int found = 0;
    for (const Ref<SceneObject>& entry : journey.AllVisible("QuestBar/QuestEntry")) {
        if (entry->FindDescendant("Title")->RequireComponent<Label>().ShownText() != quest)
            continue;
        ++found;
        const SceneObject& card = *entry->FindDescendant("Card");
        float alpha = 1;
        for (const SceneObject* at = &card; at; at = at->Parent())
            if (const auto* const group = at->GetComponent<CanvasGroup>(); group && group->IsEnabled())
                alpha *= group->Alpha();
        EXPECT_GT(alpha, 0.99f) << quest << "'s card is faded " << when;
        const Rect rect = RectOf(card).ScreenRect();
        EXPECT_GE(rect.min.x, 0) << quest << "'s card is past the screen's side " << when;
        EXPECT_LE(rect.max.x, screen.x) << quest << "'s card is past the screen's side " << when;
        EXPECT_NEAR(rect.min.x, RectOf(*entry).ScreenRect().min.x, 1) << quest << "'s card slides " << when;
    }
    EXPECT_EQ(found, 1) << "cards of " << quest << " on the quest bar " << when;
}

bool CanPress(Journey& journey, std::string_view path) {
    return journey.WaitFor(path).RequireComponent<Button>().IsInteractable();
}

} // namespace

TEST_F(Journey, RefusalsAreNotSuccesses) {
    CreateReturningHero();
    controls.SetLevel(heroId, 3);
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 100);
    controls.GiveGoods(heroId, sunleaf, 3);
    controls.CompleteQuest(heroId, welcome);
    controls.CompleteQuest(heroId, slimes);
    for (const Id<QuestBlueprint> quest : {glitters, salve}) {
        controls.StartQuest(heroId, quest);
        controls.FinishObjectives(heroId, quest);
    }
    controls.PlaceAt(heroId, pim, {-1.5f, 0, -1});
    // The first entry into Hearthwick, and the claim of the quest that claims itself, are refused.
    faults.Refuse(discoverCall);
    faults.Refuse(claimCall);
    EnterWorld();
    const IDiscoveredAreaManager& areas = *State().discoveredAreaManager;
    IQuestManager& quests = *State().questManager;
    Banners banners(*this);

    // Each refusal is said, and each is undone as the server has it.
    banners.Until("the refusals", [&] { return faults.Count(discoverCall) == 1 && faults.Count(claimCall) == 1; });
    banners.For(0.5);
    EXPECT_THAT(ServerHero().discoveredAreas, IsEmpty());
    EXPECT_THAT(areas.DiscoveredAreas().Items(), IsEmpty());
    ExpectUnclaimed(*this, glitters);
    ExpectCardAtRest(*this, "All That Glitters", "after the refusal");
    banners.UntilShown("Claim failed");
    Shot("refused-claim", 0.6);
    ExpectCardAtRest(*this, "All That Glitters", "as the refusal is told");
    // On the smallest screen the quest cards may stand over its place.
    ExpectNameByItsOwnObject("Signpost", "as the claim is refused", false);
    ExpectNoNameOnOneBehind("as the claim is refused");
    const auto coversNothing = [this](std::string_view path) {
        const Rect banner = RectOf(WaitFor("Banner")).ScreenRect();
        for (const Ref<SceneObject>& under : AllVisible(path))
            EXPECT_FALSE(banner.Overlaps(RectOf(*under).ScreenRect())) << "the banner covers " << path;
    };
    coversNothing("QuestBar/QuestEntry");
    EXPECT_THAT(banners.Texts(), ElementsAre("Hearthwick", "Claim failed | All That Glitters"));
    // The quest that claims itself does so again a little later.
    banners.Until("the second claim", [&] { return IsClaimedOnServer(*this, glitters); });
    banners.UntilShown("Quest Completed!");
    EXPECT_THAT(banners.Texts(),
                ElementsAre("Hearthwick", "Claim failed | All That Glitters", "Quest Completed! | All That Glitters"));
    EXPECT_THAT(quests.CompletedQuests().Items(), Contains(glitters));
    // Claimed now, its card leaves the bar.
    Await("the claimed quest's card to leave", [&] {
        return std::ranges::none_of(AllVisible("QuestBar/QuestEntry"), [](const Ref<SceneObject>& entry) {
            return entry->FindDescendant("Title")->RequireComponent<Label>().ShownText() == "All That Glitters";
        });
    });
    Wait(bannerSeconds);
    DismissLevelUps();

    // A refused purchase shows no product on its way to the bag, and says so without the server's words.
    const InventoryState& inventory = *State().inventoryState;
    const int itemsBefore = inventory.ItemCount().Value();
    const std::string goldBefore = TextOf("Overlay/Gold");
    Tap("Interact");
    WaitForText("Fine goods");
    faults.Refuse(buyCall);
    SceneObject& buySword = *WaitFor("Offers").Children().at(0)->FindDescendant("Buy");
    Tap(buySword);
    WaitForCall(buyCall);
    WaitForText("Purchase failed");
    EXPECT_FALSE(Sees("Refused on purpose."));
    Shot("refused-purchase", 0.6);
    ExpectAtRestOnRows(WaitFor("Vendor/Offers").RequireComponent<ScrollView>());
    ExpectListFillsItsPanel(WaitFor("Vendor/Offers").RequireComponent<ScrollView>(), RectOf(WaitFor("Vendor/Sheet")));
    ExpectBannerOffHeadsAndChests(ToKorvexVector(State().blueprintProvider->Get(pim)->position));
    // The toast has a place of its own, and lies on no part of the trader as he is drawn, his feet and hat too.
    {
        const Rect toast = *GetEngine().Scenes().Find<AnnouncementView>()->ShownRect();
        const Camera& camera = *Camera::Main(GetEngine().Scenes());
        for (const Ref<WorldObjectView>& view : GetEngine().Scenes().FindAll<WorldObjectView>())
            if (view->WorldObject()->id == pim) {
                const Rect drawn = DrawnOnScreen(camera, view->Object());
                EXPECT_FALSE(toast.Overlaps(drawn))
                    << "the toast at " << toast.min.x << ".." << toast.max.x << ", " << toast.min.y << ".."
                    << toast.max.y << " lies on the trader, drawn at " << drawn.min.x << ".." << drawn.max.x << ", "
                    << drawn.min.y << ".." << drawn.max.y;
            }
    }
    // Across the middle above the sheet, where the other toasts about a popup stand, not pushed aside by the trader's
    // name, which is put away while his sheet bears it.
    const std::optional<Rect> shown = GetEngine().Scenes().Find<AnnouncementView>()->ShownRect();
    ASSERT_TRUE(shown) << "no toast tells of the refused purchase";
    EXPECT_NEAR(shown->Center().x, ScreenPoint({1, 1}).x / 2, 2) << "the toast of the refused purchase stands aside";
    ExpectBannerInItsPlace("refused-purchase");
    ExpectBannerOffTheSides();
    // Nor does it stand right by the trader's name, where the two would read as one line.
    ExpectBannerApartFromNames();
    coversNothing("Vendor/Title");
    EXPECT_FALSE(LootFliesWithin(*this, 2));
    EXPECT_EQ(inventory.ItemCount().Value(), itemsBefore);
    EXPECT_EQ(TextOf("Overlay/Gold"), goldBefore);
    EXPECT_EQ(TextOf("Overlay/Gold"), std::to_string(controls.Amount(heroId, CurrencyBlueprint::Gold)));
    EXPECT_TRUE(buySword.RequireComponent<Button>().IsInteractable());
    Tap(buySword);
    WaitFor("LootToast/Name");
    EXPECT_EQ(TextOf("LootToast"), "Iron Sword");
    Await("the sword", [&] { return inventory.ItemCount().Value() == itemsBefore + 1; });
    Tap("Vendor/Close");
    WaitUntilGone("Vendor");
    Wait(bannerSeconds);

    // A refused claim at the quest's return object leaves it to be claimed there again.
    faults.Refuse(claimCall);
    TalkTo(*this, wren);
    Tap("QuestInfo/Claim");
    banners.Forget();
    banners.Until("the refused claim", [&] { return faults.Count(claimCall) == 3; });
    // Its card stood on the bar while the claim was out, and stays, alone, where it was.
    ExpectCardAtRest(*this, "Moonpetal Salve", "as its claim is refused");
    EXPECT_FALSE(LootFliesWithin(*this, 1));
    ExpectUnclaimed(*this, salve);
    banners.UntilShown("Claim failed");
    banners.For(bannerSeconds);
    EXPECT_THAT(banners.Texts(), ElementsAre("Claim failed | Moonpetal Salve"));
    TalkTo(*this, wren);
    Tap("QuestInfo/Claim");
    WaitForText("Quest Completed!");
    EXPECT_TRUE(IsClaimedOnServer(*this, salve));
    EXPECT_THAT(quests.CompletedQuests().Items(), Contains(salve));
    Wait(bannerSeconds);
    DismissLevelUps();

    // A refused upgrade keeps its popup open, to be tried again.
    Tap("HeroButton_FTUE");
    Tap("ButtonSkills_FTUE");
    Tap("Active1");
    Tap("SkillInfo/Upgrade");
    faults.Refuse(upgradeCall);
    Tap("SkillUpgrade/Confirm");
    WaitForCall(upgradeCall);
    WaitForText("Upgrade failed");
    Shot("refused-upgrade", 0.6);
    ExpectBannerCutsNothingOf("SkillsScreen");
    // What the popup's own action came to is painted over its dim, not greyed out under it.
    const std::ptrdiff_t banner = PaintedAt(*this, WaitFor("Announcements/Message"));
    int dims = 0;
    for (const char* dim : {"Popups/Dim", "Popups/Dim2"})
        if (const SceneObject* const shown = Visible(dim)) {
            ++dims;
            EXPECT_GT(banner, PaintedAt(*this, *shown)) << dim;
        }
    EXPECT_GT(dims, 0);
    EXPECT_TRUE(CanPress(*this, "SkillUpgrade/Confirm"));
    EXPECT_THAT(ServerHero().activeSkills.skills, ElementsAre(heavyStrike));
    EXPECT_THAT(State().skillsManager->ActiveSkillIds(), ElementsAre(heavyStrike));
    Tap("SkillUpgrade/Confirm");
    WaitUntilGone("SkillUpgrade");
    EXPECT_THAT(ServerHero().activeSkills.skills, ElementsAre(heavyStrike2));
    Tap("WorldButton");
    WaitForScene(SceneName::World);

    // The next entry into Hearthwick discovers it.
    WalkTo({0, 0, -18});
    banners.Forget();
    WalkTo({0, 0, -26});
    banners.UntilShown("Hearthwick");
    EXPECT_THAT(banners.Texts(), Contains("Hearthwick | New Area Discovered!"));
    EXPECT_THAT(ServerHero().discoveredAreas, Contains(hearthwick));
    EXPECT_THAT(areas.DiscoveredAreas().Items(), Contains(hearthwick));
}

} // namespace tolvaris
