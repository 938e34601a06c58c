#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/items/vendor/VendorPopupPresenter.h"
#include "game/overlay/AnnouncementView.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/ui/Readability.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/objects/WorldObjectView.h"
#include "net/Deadline.h"
#include "tests/journeys/Journey.h"

#include <algorithm>

namespace tolvaris {

namespace {

/// Until the name of the area has left the screen.
constexpr double bannerSeconds = 4;
constexpr const char* buyCall = "Vendor_PurchaseProduct";
constexpr Id<WorldObjectInstanceBlueprint> pim{103};
constexpr Id<StackItemBlueprint> perch{3};

SceneObject& OfferPart(Journey& journey, int row, std::string_view part) {
    return *journey.WaitFor("Offers").Children().at(row)->FindDescendant(part);
}

/// The parts of the HUD, each with the boxes of what it draws that show, in pixels: one that has faded out, under a
/// card or beside a panel, shows nothing.
std::vector<std::pair<std::string, std::vector<Rect>>> ShownHudParts(Journey& journey) {
    std::vector<std::pair<std::string, std::vector<Rect>>> parts;
    for (const char* part : {"Hud/Energy", "Hud/Gold", "Hud/Gems", "Hud/Health", "Hud/Experience", "Hud/QuestBar",
                             "Hud/Area", "Hud/Bags", "Hud/Globe_FTUE", "Hud/Idle_FTUE", "Hud/EmoteButton",
                             "Hud/ChatButton", "TopCurrency/Energy", "TopCurrency/Gold", "TopCurrency/Gems"}) {
        SceneObject* const object = journey.Visible(part);
        if (!object)
            continue;
        if (const FadesUnderCards* const fades = object->GetComponent<FadesUnderCards>(); fades && fades->Shown() <= 0)
            continue;
        std::vector<Rect> drawn;
        for (const Ref<RectTransform>& rect : object->GetComponentsInChildren<RectTransform>())
            if (rect->Object().IsActiveInHierarchy())
                drawn.push_back(rect->ScreenRect());
        parts.emplace_back(part, std::move(drawn));
    }
    return parts;
}

/// What is drawn of `who`, such as the hero with the tips of his hair and of his sword, lies under no part of the HUD
/// that shows.
void ExpectClearOfTheHud(Journey& journey, const SceneObject& who, std::string_view name) {
    const Rect drawn = DrawnOnScreen(*Camera::Main(journey.GetEngine().Scenes()), who);
    ASSERT_FALSE(drawn.IsEmpty()) << name << " is not drawn";
    for (const auto& [part, boxes] : ShownHudParts(journey))
        for (const Rect& box : boxes) {
            const Rect shared = box.Intersection(drawn);
            EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
                << part << " at " << box.min.x << ".." << box.max.x << ", " << box.min.y << ".." << box.max.y
                << " stands over " << name << ", drawn at " << drawn.min.x << ".." << drawn.max.x << ", " << drawn.min.y
                << ".." << drawn.max.y;
        }
}

Ref<WorldObjectView> TraderView(Journey& journey) {
    for (const Ref<WorldObjectView>& view : journey.GetEngine().Scenes().FindAll<WorldObjectView>())
        if (view->WorldObject()->id == pim)
            return view;
    journey.Fail("the trader has no view");
}

/// The trader and the hero before him show whole between the sheet and the top bar: the trader from his boots to his
/// hat, the hero from his boots to the tips of his hair; and no part of the HUD that stays beside the sheet stands over
/// either.
void ExpectBothAboveTheSheet(Journey& journey, const Rect& sheet) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = *Camera::Main(scenes);
    const float top = RectOf(journey.WaitFor("Hud/Energy")).ScreenRect().min.y;
    const Vec3 feet = ToKorvexVector(journey.State().blueprintProvider->Get(pim)->position);
    const float boots = camera.WorldToScreenPoint(feet).y, hat = camera.WorldToScreenPoint(feet + Vec3(0, 2, 0)).y;
    EXPECT_GT(boots, sheet.max.y) << "the sheet hides the trader's feet";
    EXPECT_LT(hat, top) << "the top bar covers the trader's head";
    const std::optional<Rect> hero = scenes.Find<CameraRig>()->FollowedOnScreen();
    ASSERT_TRUE(hero) << "the hero is out of sight";
    EXPECT_GT(camera.WorldToScreenPoint(journey.HeroPosition()).y, sheet.max.y) << "the sheet hides the hero's feet";
    EXPECT_GT(hero->min.y, sheet.max.y) << "the sheet hides the hero's legs";
    EXPECT_LT(hero->max.y, top) << "the top bar covers the hero's hair";
    // Of the HUD only the wallet stays beside the sheet, as over the shop's vendor.
    bool gold = false;
    for (const auto& [part, boxes] : ShownHudParts(journey)) {
        gold = gold || part.ends_with("/Gold");
        EXPECT_TRUE(part.ends_with("/Energy") || part.ends_with("/Gold") || part.ends_with("/Gems"))
            << part << " shows beside the trader's sheet";
    }
    EXPECT_TRUE(gold) << "the gold that the hero spends here gives way to the sheet";
    ExpectClearOfTheHud(journey, *scenes.Find<CameraRig>()->FollowTransform(), "the hero");
    ExpectClearOfTheHud(journey, TraderView(journey)->Object(), "the trader");
}

/// Whether a plate over the world shows this text.
bool PlateSays(Journey& journey, std::string_view text) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const SceneObject* const canvas = scenes.FindObject("NamePlates");
    return canvas && std::ranges::any_of(scenes.System<UiSystem>().VisibleWidgets(), [&](const VisibleWidget& widget) {
               const auto* const label = widget.rect.Object().GetComponent<Label>();
               return label && label->ShownText() == text && widget.rect.Object().IsWithin(*canvas);
           });
}

/// The sheet's title is the trader's name: no plate over him says it a second time.
void ExpectTradersNameOnlyOnTheSheet(Journey& journey) {
    const std::string name = journey.TextOf("Vendor/Title");
    ASSERT_FALSE(name.empty());
    EXPECT_FALSE(PlateSays(journey, name)) << "\"" << name << "\" shows over the trader beside his sheet";
}

/// A banner that is up covers neither the trader, whom the hero deals with, nor his name, which shows over him unless
/// his sheet, which bears it, is open.
void ExpectBannerOffTheTrader(Journey& journey, bool sheetOpen) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const std::optional<Rect> banner = scenes.Find<AnnouncementView>()->ShownRect();
    ASSERT_TRUE(banner) << "a banner is up";
    const Camera& camera = *Camera::Main(scenes);
    const Vec3 feet = ToKorvexVector(journey.State().blueprintProvider->Get(pim)->position);
    const Vec3 side = camera.Object().Right() * 0.3f;
    const Vec2 boots(camera.WorldToScreenPoint(feet + Vec3(0, 0.3f, 0) - side));
    const Vec2 hat(camera.WorldToScreenPoint(feet + Vec3(0, 2, 0) + side));
    EXPECT_FALSE(banner->Overlaps({glm::min(boots, hat), glm::max(boots, hat)})) << "the banner covers the trader";
    // Nor does it touch him anywhere as he is drawn, the top of his hat too.
    const Rect drawn = DrawnOnScreen(camera, TraderView(journey)->Object());
    EXPECT_FALSE(banner->Overlaps(drawn))
        << "the banner at " << banner->min.x << ".." << banner->max.x << ", " << banner->min.y << ".." << banner->max.y
        << " touches the trader, drawn at " << drawn.min.x << ".." << drawn.max.x << ", " << drawn.min.y << ".."
        << drawn.max.y;
    int plates = 0;
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>())
        if (plate->IsFocused() && plate->Object().RequireComponent<CanvasGroup>().Alpha() > 0)
            if (const std::optional<Rect> name = plate->ShownRect()) {
                ++plates;
                EXPECT_FALSE(banner->Overlaps(*name)) << "the banner covers the trader's name";
            }
    EXPECT_EQ(plates, sheetOpen ? 0 : 1) << "the trader's name shows over him";
}

/// Beside the sheet, a banner stands clear of the whole hero, from his boots to his hair, where it still reads there.
void ExpectBannerOffTheHero(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const std::optional<Rect> banner = scenes.Find<AnnouncementView>()->ShownRect();
    ASSERT_TRUE(banner) << "a banner is up";
    const Camera& camera = *Camera::Main(scenes);
    const Vec3 side = camera.Object().Right() * 0.3f;
    const Vec2 boots(camera.WorldToScreenPoint(journey.HeroPosition() + Vec3(0, 0.3f, 0) - side));
    const Vec2 hair(camera.WorldToScreenPoint(journey.HeroPosition() + Vec3(0, 2, 0) + side));
    EXPECT_FALSE(banner->Overlaps({glm::min(boots, hair), glm::max(boots, hair)})) << "the banner covers the hero";
    // Nor does it touch him anywhere as he is drawn, the tips of his hair and of his sword too.
    const Rect drawn = DrawnOnScreen(camera, *scenes.Find<CameraRig>()->FollowTransform());
    EXPECT_FALSE(banner->Overlaps(drawn)) << "the banner touches the hero, drawn at " << drawn.min.x << ".."
                                          << drawn.max.x << ", " << drawn.min.y << ".." << drawn.max.y;
    for (const std::string_view line : {"Announcements/Message", "Announcements/SubMessage"})
        if (SceneObject* const object = journey.Visible(line))
            if (Label& text = object->RequireComponent<Label>(); !text.ShownText().empty())
                EXPECT_GE(text.FittedFontSize() * object->WorldScale().y, leastReadablePixels)
                    << line << " has shrunk past reading";
}

/// The name of the one the hero would talk to, the trader beside him here.
Ref<WorldObjectInterfaceView> FocusedPlate(Journey& journey) {
    for (const Ref<WorldObjectInterfaceView>& plate : journey.GetEngine().Scenes().FindAll<WorldObjectInterfaceView>())
        if (plate->IsFocused())
            return plate;
    return {};
}

bool CanBuy(Journey& journey, int row) {
    return OfferPart(journey, row, "Buy").RequireComponent<Button>().IsInteractable();
}

TEST_F(Journey, SellAndBuy) {
    needsPixels = true;
    constexpr int swordRow = 0, shieldRow = 4, perchRow = 6;
    CreateReturningHero();
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 70);
    controls.SetCurrency(heroId, CurrencyBlueprint::Gems, 34);
    controls.SetCurrency(heroId, CurrencyBlueprint::Energy, 42);
    controls.GiveGoods(heroId, perch, 4);
    controls.PlaceAt(heroId, pim, {-1.5f, 0, -1});
    EnterWorld();
    Wait(bannerSeconds);
    const InventoryState& inventory = *State().inventoryState;
    const IBlueprintProvider& blueprints = *State().blueprintProvider;

    const Ref<WorldObjectInterfaceView> tradersName = FocusedPlate(*this);
    ASSERT_TRUE(tradersName) << "the trader's name is focused";
    const float nameScale = tradersName->Object().LocalScale().x;
    Tap("Interact");
    WaitForText("Fine goods");
    Shot("vendor", 1.5);
    // The camera comes close to the trader; the names that show stay just over their owners, and his is on the sheet.
    ExpectNamesJustOverTheirOwners("over the trader's sheet", true);
    ExpectTradersNameOnlyOnTheSheet(*this);
    ExpectAtRestOnRows(WaitFor("Vendor/Offers").RequireComponent<ScrollView>());
    ExpectListFillsItsPanel(WaitFor("Vendor/Offers").RequireComponent<ScrollView>(), RectOf(WaitFor("Vendor/Sheet")));
    // The sheet leaves the tab bar in sight, and the trader's name on the interact button whole or hidden.
    const Rect sheet = RectOf(WaitFor("Vendor/Sheet")).ScreenRect();
    EXPECT_FALSE(sheet.Overlaps(RectOf(WaitFor("BottomBar")).ScreenRect()));
    EXPECT_LE(RectOf(WaitFor("Vendor/Close")).ScreenRect().max.x, ScreenPoint({1, 1}).x) << "the close button is cut";
    const Rect button = RectOf(WaitFor("Interact")).ScreenRect();
    EXPECT_TRUE(!button.Overlaps(sheet) || sheet.Intersection(button) == button) << "the button is cut by the sheet";
    ExpectBothAboveTheSheet(*this, sheet);
    Press(OfferPart(*this, swordRow, "Product"));
    WaitForText("Training Sword");
    const std::string advertisedPower = TextOf("ItemTooltip/Primary/Power");
    Shot("vendor-tooltip");
    ExpectNothingReadsBeside(CardFaces(), "the offered and the worn sword");
    // No offer shows a part of its picture or of its button beside or below the cards.
    ExpectNoneCutUnderCards("Vendor/Offer");
    // The sheet's head, whom the player deals with, shows whole above the cards of what he holds.
    ExpectTextClearOfCards({"Vendor/Title", "Vendor/Message"});
    Lift();
    WaitUntilGone("ItemTooltip", 1);

    faults.Refuse(buyCall);
    Tap(OfferPart(*this, swordRow, "Buy"));
    WaitForCall(buyCall);
    WaitForText("Purchase failed");
    Wait(0.5);
    ExpectBannerOffTheSides();
    const Rect banner = RectOf(WaitFor("Announcements/Banner")).ScreenRect();
    EXPECT_FALSE(banner.Overlaps(RectOf(WaitFor("Vendor/Sheet")).ScreenRect())) << "the banner makes way for the sheet";
    EXPECT_FALSE(Visible("LootToast"));
    EXPECT_TRUE(CanBuy(*this, swordRow));
    EXPECT_EQ(inventory.ItemCount().Value(), 0);
    EXPECT_EQ(TextOf("Overlay/Gold"), "70");

    // A purchase that the server never answers fails as plainly, without the words meant for the log.
    faults.Drop(buyCall);
    Tap(OfferPart(*this, swordRow, "Buy"));
    EXPECT_FALSE(CanBuy(*this, swordRow));
    Await("the deadline", [&] { return CanBuy(*this, swordRow); }, answerDeadlineSeconds + patience);
    WaitForText("Purchase failed");
    EXPECT_FALSE(Sees("did not answer"));
    EXPECT_EQ(TextOf("Overlay/Gold"), "70");

    // Gold that a pending purchase has reserved cannot be spent again, and the answer may outlast the popup.
    faults.Delay(buyCall, 10);
    Tap(OfferPart(*this, swordRow, "Buy"));
    EXPECT_FALSE(CanBuy(*this, swordRow) || CanBuy(*this, shieldRow));
    WaitFor("Vendor").RequireComponent<IVendorPopupView>().buyClicked.Raise(blueprints.Get(Id<TradeEntryBlueprint>(1)));
    WaitForText("Can't afford!");
    EXPECT_EQ(faults.Count(buyCall), 3);
    Tap(OfferPart(*this, perchRow, "Buy"));
    Shot("vendor-pending");
    ExpectAtRestOnRows(WaitFor("Vendor/Offers").RequireComponent<ScrollView>());
    ExpectBothAboveTheSheet(*this, RectOf(WaitFor("Vendor/Sheet")).ScreenRect());
    ExpectListFillsItsPanel(WaitFor("Vendor/Offers").RequireComponent<ScrollView>(), RectOf(WaitFor("Vendor/Sheet")));
    ExpectGoodsAsLargeAsCoins(OfferPart(*this, perchRow, "Cost"), OfferPart(*this, shieldRow, "Cost"));
    ExpectBannerOffHeadsAndChests(ToKorvexVector(blueprints.Get(pim)->position));
    ExpectBannerOffTheTrader(*this, true);
    ExpectTradersNameOnlyOnTheSheet(*this);
    ExpectBannerOffTheHero(*this);
    ExpectBannerInItsPlace("vendor-pending");
    ExpectBannerOffTheSides();
    ExpectBannerApartFromNames();
    EXPECT_FALSE(CanBuy(*this, perchRow));
    Tap("Vendor/Close");
    WaitUntilGone("Vendor");
    // What faded under the sheet, Dance, Chat and the button to talk to the trader, is back in full sight a moment
    // after it has gone.
    Wait(0.3);
    for (const Ref<FadesUnderCards>& part : GetEngine().Scenes().FindAll<FadesUnderCards>())
        if (part->Object().IsActiveInHierarchy())
            EXPECT_EQ(part->Shown(), 1) << part->Object().Name() << " is still faded";
    // Once the sheet has gone, the trader's name comes back over him as large as it stood before.
    Await(
        "the trader's name as it was",
        [&] {
            return tradersName->Object().IsActiveInHierarchy() &&
                   tradersName->Object().RequireComponent<CanvasGroup>().Alpha() == 1 &&
                   std::abs(tradersName->Object().LocalScale().x - nameScale) < 0.01f;
        },
        1.5);
    Shot("loot-toasts", 0);
    ExpectBannerOffTheTrader(*this, false);
    ExpectBannerOffTheSides();
    ExpectBannerApartFromNames();
    EXPECT_EQ(inventory.ItemCount().Value(), 0);
    // The trader is the one the hero is dealing with: his name stays in sight while what was bought flies past it.
    float leastTraderName = 1;
    const auto lookAtTheTradersName = [&] {
        for (const Ref<WorldObjectInterfaceView>& plate : GetEngine().Scenes().FindAll<WorldObjectInterfaceView>())
            if (plate->IsFocused() && plate->Object().IsActiveInHierarchy())
                leastTraderName = std::min(leastTraderName, plate->Object().RequireComponent<CanvasGroup>().Alpha());
    };
    Await("the sword", [&] {
        lookAtTheTradersName();
        return inventory.ItemCount().Value() == 1;
    });
    EXPECT_EQ(TextOf("Overlay/Gold"), "45");
    EXPECT_EQ(controls.Amount(heroId, CurrencyBlueprint::Gold), 45);
    for (const EvaluatedItemPtr& item : inventory.InventoryItemsExclEquipped())
        if (item->blueprint)
            EXPECT_EQ(advertisedPower, fmt::format("Item Power {}", item->itemLevel));
    Await("the card", [&] {
        lookAtTheTradersName();
        return Visible("ItemVisual/Card") != nullptr;
    });
    EXPECT_GT(leastTraderName, 0.5f) << "the trader's name gives way to what flies past it";
    Shot("new-item");

    Tap("HeroButton_FTUE");
    Tap("Bag/ItemCell");
    Tap("ItemSelected/Sell");
    Await("the sword's price", [&] { return TextOf("Overlay/Gold") != "45"; });
    EXPECT_EQ(TextOf("Overlay/Gold"), std::to_string(controls.Amount(heroId, CurrencyBlueprint::Gold)));
    EXPECT_EQ(TextOf("Bag/ItemCount"), "0/25");
}

// However quickly the player taps the trader again, one sheet opens and stays open, and his name stays off him until
// it has gone.
TEST_F(Journey, ATraderOpensOneSheetAtATime) {
    CreateReturningHero();
    controls.PlaceAt(heroId, pim, {-1.5f, 0, -1});
    EnterWorld();
    Wait(bannerSeconds);
    const Ref<WorldObjectInterfaceView> tradersName = FocusedPlate(*this);
    ASSERT_TRUE(tradersName) << "the trader's name is focused";
    const auto nameShows = [&] {
        return tradersName->Object().IsActiveInHierarchy() &&
               tradersName->Object().RequireComponent<CanvasGroup>().Alpha() > 0;
    };
    const auto closeTheSheet = [&] {
        EXPECT_EQ(Popups().Count(), 1);
        EXPECT_EQ(AllVisible("Vendor/Sheet").size(), 1u);
        EXPECT_FALSE(nameShows()) << "the trader's name shows beside his sheet";
        Tap("Vendor/Close");
        WaitUntilGone("Vendor");
        Await("the trader's name", nameShows);
        EXPECT_EQ(Popups().Count(), 0);
    };

    // A quick double tap: its second tap, in the next frame, lands on the sheet's clear dim as the sheet rises.
    Tap("Interact");
    Input& input = GetEngine().GetPlatform().GetInput();
    for (const PointerAction action : {PointerAction::Down, PointerAction::Up})
        input.Inject(PointerEvent{action, 0, Finger()});
    Frame();
    Wait(1);
    closeTheSheet();

    // Two clicks of the interact button before a sheet has come up.
    Button& interact = WaitFor("Interact").RequireComponent<Button>();
    interact.Click();
    interact.Click();
    WaitForText("Fine goods");
    Wait(1);
    closeTheSheet();
}

TEST_F(Journey, Shop) {
    needsPixels = true;
    constexpr int goldRow = 1, wispRow = 3, ponyRow = 4, cakeRow = 5;
    CreateReturningHero();
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 0);
    controls.SetCurrency(heroId, CurrencyBlueprint::Gems, 34);
    controls.SetCurrency(heroId, CurrencyBlueprint::Energy, 42);
    EnterWorld();
    Wait(bannerSeconds);

    Tap("ShopButton");
    WaitForScene(SceneName::Shop);
    Shot("shop");
    ExpectAtRestOnRows(WaitFor("Offers").RequireComponent<ScrollView>());
    EXPECT_TRUE(CanBuy(*this, wispRow));
    EXPECT_FALSE(CanBuy(*this, ponyRow) || CanBuy(*this, cakeRow));
    Tap(OfferPart(*this, goldRow, "Buy"));
    Await("the gold", [&] { return TextOf("Overlay/Gold") == "200"; });
    EXPECT_EQ(TextOf("Overlay/Gems"), "24");
    EXPECT_TRUE(CanBuy(*this, cakeRow) && !CanBuy(*this, wispRow));
    EXPECT_EQ(controls.Amount(heroId, CurrencyBlueprint::Gems), 24);

    // Gems that were earned elsewhere count when the shop is next shown.
    Tap("ShopButton");
    WaitForScene(SceneName::World);
    State().walletState->UpdateCurrency({CurrencyBlueprint::Gems, 50});
    Tap("ShopButton");
    WaitForScene(SceneName::Shop);
    EXPECT_TRUE(CanBuy(*this, ponyRow));
    Await("the analytics", [&] { return Tracked("shop_opened") > 0 && Tracked("vendor_purchase") > 0; }, 60);

    // What the shop sells has a tab in the bag.
    Tap(OfferPart(*this, cakeRow, "Buy"));
    const InventoryState& inventory = *State().inventoryState;
    Await("the cake", [&] { return inventory.ResourceItemCount().Value() == 1; });
    Tap("HeroButton_FTUE");
    Tap("Bag/ResourcesTab");
    EXPECT_EQ(TextOf("Bag/ItemCount"), fmt::format("1/{}", inventory.ResourceItemCapacity().Value()));
    Tap("Bag/ItemCell");
    WaitForText("Honey Cake");
    // A stack's card names what kind of thing it is, how many of a stack the hero has and what it is for; it has no
    // item power and asks for no level.
    {
        const std::pair<const char*, std::string> card[] = {
            {"Name", "Honey Cake"},
            {"Slot", "Uncommon Resource"},
            {"PrimaryStat", "Honey Cake"},
            {"SecondaryStat", "1 / 5"},
            {"RequiredLevel", "\"Too pretty to eat, and worth a few coins.\""},
            {"Tradeable", "Tradeable"},
            {"SellValue", "8 Gold"},
        };
        for (const auto& [part, text] : card)
            EXPECT_EQ(TextOf(std::string("ItemSelected/Primary/") + part), text) << part;
        EXPECT_FALSE(Visible("ItemSelected/Primary/Power"));
        EXPECT_FALSE(Visible("ItemSelected/Secondary"));
    }
    Shot("bag-resources", 1);
    ExpectBagFadesOnlyUnderCards(*this);
    ExpectAtRestOnRows(WaitFor("Bag/Grid").RequireComponent<ScrollView>());
    ExpectNothingReadsBeside(PopupFaces(), "the cake's popup");
    // Its card flies up from the Hero button, but not under the open popup's dim, where it would be a stray tile.
    for (int frame = 0; frame < 40; ++frame) {
        Wait(0.05);
        ASSERT_FALSE(Visible("ItemVisual/Card")) << "a card rises under the popup";
    }
    Tap(Visible("Popups/Dim") ? "Popups/Dim" : "Popups/Dim2");
    WaitFor("ItemVisual/Card", 2);
}

} // namespace

} // namespace tolvaris
