#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/items/vendor/VendorPopupPresenter.h"
#include "game/overlay/AnnouncementView.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/ui/Readability.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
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

/// The trader and the hero before him show whole between the sheet and the top bar: the trader from his boots to his
/// hat, the hero from his boots to the tips of his hair.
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
}

/// A banner that is up covers neither the trader, whom the hero deals with, nor his name.
void ExpectBannerOffTheTrader(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const std::optional<Rect> banner = scenes.Find<AnnouncementView>()->ShownRect();
    ASSERT_TRUE(banner) << "a banner is up";
    const Camera& camera = *Camera::Main(scenes);
    const Vec3 feet = ToKorvexVector(journey.State().blueprintProvider->Get(pim)->position);
    const Vec3 side = camera.Object().Right() * 0.3f;
    const Vec2 boots(camera.WorldToScreenPoint(feet + Vec3(0, 0.3f, 0) - side));
    const Vec2 hat(camera.WorldToScreenPoint(feet + Vec3(0, 2, 0) + side));
    EXPECT_FALSE(banner->Overlaps({glm::min(boots, hat), glm::max(boots, hat)})) << "the banner covers the trader";
    int plates = 0;
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>())
        if (plate->IsFocused())
            if (const std::optional<Rect> name = plate->ShownRect()) {
                ++plates;
                EXPECT_FALSE(banner->Overlaps(*name)) << "the banner covers the trader's name";
            }
    EXPECT_EQ(plates, 1) << "the trader's name shows";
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

/// The trader's name was among those found standing just over their owners, or, on a screen too short for it to show
/// between the sheet and the top, it gives way to the HUD where it would stand.
void ExpectTradersNameMeasured(Journey& journey, const std::vector<const WorldObjectInterfaceView*>& measured) {
    const Ref<WorldObjectInterfaceView> plate = FocusedPlate(journey);
    ASSERT_TRUE(plate) << "the trader's name is focused";
    const float alpha = plate->Object().RequireComponent<CanvasGroup>().Alpha();
    if (alpha > 0) {
        EXPECT_EQ(alpha, 1) << "the trader's name is held half faded";
        EXPECT_TRUE(std::ranges::find(measured, plate.Get()) != measured.end())
            << "the trader's name was not measured against him";
        return;
    }
    const std::optional<Rect> place = plate->TextRect();
    ASSERT_TRUE(place) << "the trader's name has no place";
    bool onHud = false;
    for (const char* part : {"Hud/Energy", "Hud/Gold", "Hud/Gems", "Hud/Health", "Hud/Experience", "Hud/QuestBar",
                             "Hud/Area", "Hud/Bags", "Hud/Globe_FTUE", "Hud/Idle_FTUE"})
        if (SceneObject* const object = journey.Visible(part))
            onHud = onHud || RectOf(*object).ScreenRect().Overlaps(*place);
    EXPECT_TRUE(onHud) << "the trader's name is hidden at " << place->min.x << ".." << place->max.x << ", "
                       << place->min.y << ".." << place->max.y << " where no part of the HUD stands";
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

    Tap("Interact");
    WaitForText("Fine goods");
    Shot("vendor", 1.5);
    // The camera comes close to the trader, and his name stays just over him, his pack and all.
    ExpectTradersNameMeasured(*this, ExpectNamesJustOverTheirOwners("over the trader's sheet", true));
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
    ExpectBannerOffTheTrader(*this);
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
    Shot("loot-toasts", 0);
    ExpectBannerOffTheTrader(*this);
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
