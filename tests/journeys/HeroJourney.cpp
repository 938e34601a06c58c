#include "domain/Blueprints.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/app/OverlaySceneController.h"
#include "game/hero/equipment/EquippedItemsView.h"
#include "game/hero/inventory/EquipmentInventoryView.h"
#include "game/hero/skills/SkillsScreenView.h"
#include "game/items/InventoryItemView.h"
#include "game/overlay/AnnouncementView.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/widgets/PipBadgeView.h"
#include "game/world/hud/FadesUnderCards.h"
#include "net/Deadline.h"
#include "tests/journeys/Journey.h"

#include <tuple>

namespace tolvaris {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr Id<ItemBlueprint> ironSword{101}, greatsword{102}, oakStaff{104}, roundShield{110}, ironHelmet{120},
    breastplate{130}, pauldrons{140}, gloves{150}, trousers{151}, boots{152}, wardensCoat{201}, luckyClover{210},
    crown{213}, emberfang{214};
constexpr Id<StackItemBlueprint> sunleaf{1};
constexpr double bannerSeconds = 4;

/// Where a part of the hero on the podium shows, in pixels: between these heights over his feet, in metres, and as wide
/// as `halfWidth` to each side.
Rect OnThePodium(Journey& journey, float from, float to, float halfWidth) {
    SceneObject& stage = *journey.GetEngine().Scenes().FindObject("HeroScreen")->FindDescendant("Stage");
    const Camera& camera = stage.FindDescendant("Camera")->RequireComponent<Camera>();
    const Vec3 feet = stage.FindDescendant("Pedestal")->Position();
    const Vec3 side = camera.Object().Right() * halfWidth;
    const Vec2 low = Vec2(camera.WorldToViewportPoint(feet + Axis::up * from - side)) * camera.PixelSize();
    const Vec2 high = Vec2(camera.WorldToViewportPoint(feet + Axis::up * to + side)) * camera.PixelSize();
    return {glm::min(low, high), glm::max(low, high)};
}

/// The hero's body: from his shins to his shoulders, as wide as his chest.
Rect HeroOnThePodium(Journey& journey) {
    return OnThePodium(journey, 0.3f, 1.8f, 0.3f);
}

/// His head and hair, from his shoulders up.
Rect HeroHeadOnThePodium(Journey& journey) {
    return OnThePodium(journey, 1.8f, 2.9f, 0.45f);
}

void OpenHeroScreen(Journey& journey) {
    journey.Wait(bannerSeconds);
    journey.Tap("HeroButton_FTUE");
    journey.WaitForScene(SceneName::Hero);
}

std::vector<Ref<InventoryItemView>> BagCells(Journey& journey) {
    return journey.WaitFor<EquipmentInventoryView>()->ItemViews();
}

std::vector<Guid> Bag(Journey& journey) {
    std::vector<Guid> ids;
    for (const auto& cell : BagCells(journey))
        ids.push_back(cell->Item()->item->id);
    return ids;
}

InventoryItemView& CellOf(Journey& journey, Guid id) {
    for (const auto& cell : BagCells(journey))
        if (cell->Item()->item->id == id)
            return *cell;
    journey.Fail("The bag does not show " + id.ToString());
}

/// Every cell of the bag's grid whose middle lies within the grid on the screen is drawn over all of it that lies
/// there, and an item's cell shows the item's picture: a full bag never shows a band of nothing where its rows go on.
void ExpectBagShowsItsCellsWhereItLies(Journey& journey, std::string_view where) {
    ScrollView& grid = journey.WaitFor("Bag/Grid").RequireComponent<ScrollView>();
    const Rect view = RectOf(grid.Object()).ScreenRect();
    std::map<const RectTransform*, Rect> drawn;
    for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets())
        drawn.emplace(&widget.rect, widget.screenRect);
    const auto drawnOver = [&](const RectTransform& rect, const Rect& part) {
        const auto shown = drawn.find(&rect);
        return shown != drawn.end() && shown->second.min.x <= part.min.x + 1 && shown->second.min.y <= part.min.y + 1 &&
               shown->second.max.x >= part.max.x - 1 && shown->second.max.y >= part.max.y - 1;
    };
    int cells = 0;
    for (const Ref<SceneObject>& child : grid.Object().Children()) {
        RectTransform* const box = child->IsActiveInHierarchy() ? RectTransform::Of(*child) : nullptr;
        if (!box || !box->IsInFlow() || !view.Contains(box->ScreenRect().Center()))
            continue;
        ++cells;
        const Rect part = box->ScreenRect().Intersection(view);
        EXPECT_TRUE(drawnOver(*box, part)) << where << ": " << child->Name() << " at " << part.min.y << "-"
                                           << part.max.y << " is not drawn, in a grid from " << view.min.y << " to "
                                           << view.max.y << ", " << grid.Position() << " scrolled";
        const InventoryItemView* const cell = child->GetComponent<InventoryItemView>();
        if (!cell)
            continue;
        EXPECT_TRUE(cell->Item()) << where << ": a cell without its item at " << part.min.y;
        SceneObject* const icon = child->FindDescendant("Icon", Inactive::Skip);
        EXPECT_TRUE(icon && icon->RequireComponent<Image>().GetSprite().GetTexture() &&
                    drawnOver(RectOf(*icon), RectOf(*icon).ScreenRect().Intersection(part)))
            << where << ": the item's picture is not drawn at " << part.min.y;
    }
    EXPECT_GT(cells, 0) << where;
}

/// The bag's grid goes on below its lower edge with items: the row that the edge cuts, or where it cuts none the row
/// that comes next below it, is one of item cells, not of the empty places after them.
void ExpectBagGoesOnWithItems(Journey& journey, std::string_view where) {
    ScrollView& grid = journey.WaitFor("Bag/Grid").RequireComponent<ScrollView>();
    RectTransform& rect = grid.GetRectTransform();
    const std::optional<Widget::ChildClip> clip = grid.ClipOfChildren();
    ASSERT_TRUE(clip && rect.Size().y > 0) << where;
    // Where its cells are drawn down to, in pixels.
    const Rect screen = rect.ScreenRect();
    const float edge = screen.min.y + (clip->rect.min.y - rect.LastRect().min.y) * screen.Height() / rect.Size().y;
    std::vector<std::pair<const SceneObject*, Rect>> below;
    for (const Ref<SceneObject>& child : grid.Object().Children()) {
        RectTransform* const box = child->IsActiveInHierarchy() ? RectTransform::Of(*child) : nullptr;
        if (box && box->IsInFlow() && box->ScreenRect().min.y < edge - 1)
            below.emplace_back(child.Get(), box->ScreenRect());
    }
    ASSERT_FALSE(below.empty()) << where << ": nothing of the grid lies below its edge at " << edge;
    // The highest of the rows that reach below the edge.
    const float top = std::ranges::max(below, {}, [](const auto& cell) { return cell.second.max.y; }).second.max.y;
    for (const auto& [child, drawn] : below) {
        if (drawn.max.y < top - 1)
            continue;
        const InventoryItemView* const cell = child->GetComponent<InventoryItemView>();
        EXPECT_TRUE(cell && cell->Item()) << where << ": " << child->Name() << " at " << drawn.min.y << "-"
                                          << drawn.max.y << ", at the grid's edge at " << edge << ", holds no item";
    }
}

/// The empty id for an empty slot.
Guid Worn(Journey& journey, const std::string& slot) {
    const EvaluatedItemPtr item = journey.WaitFor("Equipped/" + slot).RequireComponent<InventoryItemView>().Item();
    return item ? item->item->id : Guid();
}

/// Taps an item and then a button of its popup.
/// Between two cards side by side, the screen shows only the dim over what lies under them: no edge of a cell or of a
/// list's bar stands in the gap, beside the cards, as if it were part of them.
void ExpectGapBetweenCardsPlain(Journey& journey) {
    std::vector<Rect> faces;
    for (const auto& [name, face] : journey.CardFaces())
        faces.push_back(face);
    ASSERT_EQ(faces.size(), 2u) << "two cards show";
    std::ranges::sort(faces, {}, [](const Rect& face) { return face.min.x; });
    RenderSystem& rendering = journey.GetEngine().Scenes().System<RenderSystem>();
    rendering.Render();
    const Bitmap frame = rendering.Device().ReadScreen();
    // Clear of the cards' own smoothed edges, and above and below of their round corners.
    constexpr float edge = 2;
    const float corner = 0.04f * static_cast<float>(std::min(frame.width, frame.height));
    const int left = static_cast<int>(faces[0].max.x + edge), right = static_cast<int>(faces[1].min.x - edge);
    const int bottom = static_cast<int>(std::max(faces[0].min.y, faces[1].min.y) + corner);
    const int top = static_cast<int>(std::min(faces[0].max.y, faces[1].max.y) - corner);
    ASSERT_LT(left, right) << "the cards leave no gap";
    int darkest = 255, brightest = 0;
    Vec2 where{0};
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x) {
            const Color32 pixel = frame.At(x, y);
            const int value = std::max({pixel.r, pixel.g, pixel.b});
            darkest = std::min(darkest, value);
            if (value > brightest) {
                brightest = value;
                where = {x, y};
            }
        }
    EXPECT_LE(brightest - darkest, 6) << "something stands in the gap between the cards, at " << where.x << ","
                                      << where.y << " from " << left << "," << bottom << " to " << right << "," << top;
}

void Choose(Journey& journey, SceneObject& cell, const std::string& button) {
    journey.Tap(cell);
    journey.Tap("ItemSelected/" + button);
    journey.WaitUntilGone("ItemSelected");
}

void Choose(Journey& journey, Guid item, const std::string& button) {
    Choose(journey, CellOf(journey, item).Object(), button);
}

void MakeSlimesDropHelmets(BlueprintCollection& data) {
    constexpr Id<LootTableBlueprint> slimeLoot{10};
    for (auto& table : data.lootTables) {
        if (table->id != slimeLoot)
            continue;
        auto certain = std::make_shared<LootTableBlueprint>(*table);
        certain->numItemsWeights = {0, 1};
        table = certain;
    }
    for (auto& entry : data.lootTableEntrys) {
        if (entry->lootTableId != slimeLoot)
            continue;
        auto helmet = std::make_shared<LootTableEntryBlueprint>(*entry);
        helmet->lootTableReference = {};
        helmet->item = ironHelmet;
        helmet->generatedItemRarity = Rarity::Common;
        entry = helmet;
    }
}

} // namespace

TEST_F(Journey, LootAndEquip) {
    needsPixels = true;
    EditGameData(MakeSlimesDropHelmets);
    CreateReturningHero();
    controls.SetLevel(heroId, 3);
    const Guid trainingSword = ServerHero().equipped.at(0);
    const Guid shield = controls.GiveItem(heroId, roundShield, 2);
    const Guid twoHander = controls.GiveItem(heroId, greatsword, 4);
    const Guid staff = controls.GiveItem(heroId, oakStaff, 1);
    EnterWorld();
    WinFight();
    const Guid helmet = ServerHero().items.back().id;
    WaitFor("HeroBadge");
    OpenHeroScreen(*this);
    WaitUntilGone("HeroBadge", 1);
    EXPECT_TRUE(CellOf(*this, helmet).PipBadge().Status());
    EXPECT_FALSE(CellOf(*this, shield).PipBadge().Status());
    EXPECT_TRUE(Sees("Level 3 Warrior"));
    EXPECT_THAT(Bag(*this), ElementsAre(helmet, staff, twoHander, shield));
    EXPECT_EQ(TextOf("ItemCount"), "4/25");
    Shot("hero");

    Press(CellOf(*this, twoHander).Object());
    WaitForText("Training Sword");
    Shot("hero-compare");
    ExpectNothingReadsBeside(CardFaces(), "the compared cards");
    ExpectGapBetweenCardsPlain(*this);
    ExpectBagFadesOnlyUnderCards(*this);
    // The cards cut no button or label of the screen, and leave the hero in sight above them.
    ExpectNoHudTextCutUnderCards();
    ExpectFigureClearOfCards();
    Lift();

    const SceneObject& figure = *GetEngine().Scenes().FindObject("Pedestal");
    EXPECT_FALSE(figure.FindDescendant("Helmet", Inactive::Skip));
    const std::string defenseBefore = TextOf("Stats/Defense");
    Choose(*this, helmet, "EquipButton_FTUE");
    Choose(*this, shield, "EquipButton_FTUE");
    Await("the shield on the server's hero", [&] { return ServerHero().Wears(shield); });
    EXPECT_EQ(Worn(*this, "Head"), helmet);
    EXPECT_NE(TextOf("Stats/Defense"), defenseBefore);
    EXPECT_TRUE(figure.FindDescendant("Helmet", Inactive::Skip));

    const std::string powerBefore = TextOf("ItemPower");
    faults.Refuse("Hero_EquipItem");
    Choose(*this, twoHander, "EquipButton_FTUE");
    WaitForCall("Hero_EquipItem", 3);
    Wait(0.5);
    EXPECT_EQ(Worn(*this, "Weapon"), trainingSword);
    EXPECT_EQ(Worn(*this, "Offhand"), shield);
    EXPECT_EQ(TextOf("ItemPower"), powerBefore);

    faults.Delay("Hero_EquipItem", 3);
    Choose(*this, twoHander, "EquipButton_FTUE");
    EXPECT_FALSE(ServerHero().Wears(twoHander));
    EXPECT_EQ(Worn(*this, "Weapon"), twoHander);
    EXPECT_EQ(Worn(*this, "Offhand"), twoHander);
    EXPECT_THAT(Bag(*this), UnorderedElementsAre(staff, trainingSword, shield));
    Wait(3);
    EXPECT_THAT(ServerHero().equipped, UnorderedElementsAre(helmet, twoHander));

    // Only the button of the page that shows wears the selected colour: the Skills and Talents buttons open
    // screens of their own, so on this one only Stats can be selected.
    const auto colourOf = [&](const char* button) { return WaitFor(button).GetComponent<Image>()->GetColor(); };
    const Color unselected = colourOf("Talents");
    EXPECT_FALSE(Visible("DetailedStats"));
    EXPECT_EQ(colourOf("ButtonSkills_FTUE"), unselected);
    EXPECT_EQ(colourOf("ToggleStats"), unselected);
    Tap("ToggleStats");
    WaitForText("Movement Speed:");
    EXPECT_EQ(WaitFor("StatRows").Children().size(), 17u);
    EXPECT_NE(colourOf("ToggleStats"), unselected);
    EXPECT_EQ(colourOf("ButtonSkills_FTUE"), unselected);
    Shot("hero-stats");
    ExpectAtRestOnRows(WaitFor("StatRows").RequireComponent<ScrollView>());
    // The blank rows part the groups of stats: none of them is drawn as a stripe that reads as a stat left empty.
    int blanks = 0;
    for (const Ref<SceneObject>& row : WaitFor("StatRows").Children())
        if (row->FindDescendant("Name")->RequireComponent<Label>().Text().empty()) {
            ++blanks;
            EXPECT_EQ(row->RequireComponent<Image>().GetColor().a, 0) << "a blank row is striped";
        }
    EXPECT_EQ(blanks, 3);
    Tap("ToggleStats");
    EXPECT_EQ(colourOf("ToggleStats"), unselected);

    faults.Refuse("Hero_UnequipItem");
    Choose(*this, WaitFor("Equipped/Offhand"), "EquipButton_FTUE");
    WaitForCall("Hero_UnequipItem");
    Wait(0.5);
    EXPECT_EQ(Worn(*this, "Weapon"), twoHander);
    Choose(*this, WaitFor("Equipped/Weapon"), "EquipButton_FTUE");
    Await("empty hands", [&] { return !ServerHero().Wears(twoHander); });
    EXPECT_EQ(Worn(*this, "Weapon"), Guid());
    EXPECT_EQ(Worn(*this, "Offhand"), Guid());
}

TEST_F(Journey, TwoEquipsFailTogether) {
    CreateReturningHero();
    const Guid trainingSword = ServerHero().equipped.at(0);
    const Guid first = controls.GiveItem(heroId, ironSword);
    const Guid second = controls.GiveItem(heroId, greatsword);
    EnterWorld();
    OpenHeroScreen(*this);

    faults.Drop("Hero_EquipItem");
    Choose(*this, first, "EquipButton_FTUE");
    EXPECT_EQ(Worn(*this, "Weapon"), first);
    faults.Cut("Hero_EquipItem");
    Choose(*this, second, "EquipButton_FTUE");
    Wait(1);
    EXPECT_EQ(Worn(*this, "Weapon"), trainingSword);
    EXPECT_THAT(Bag(*this), UnorderedElementsAre(first, second));
}

TEST_F(Journey, WhatTheServerDidAsTheConnectionBrokeShowsOnceItIsBack) {
    CreateReturningHero();
    const Guid trainingSword = ServerHero().equipped.at(0);
    const Guid sword = controls.GiveItem(heroId, ironSword);
    const Guid spare = controls.GiveItem(heroId, oakStaff);
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 0);
    EnterWorld();
    OpenHeroScreen(*this);
    int bannersSeen = 0;
    const auto reconnect = [&] {
        // The chip that says so leaves the hero's name and level readable, and his head; so does the banner, once it
        // has grown.
        const Rect chip = RectOf(WaitFor("Disconnected")).ScreenRect();
        Wait(0.6);
        // What the answer that never comes undid, and put back in the bag, flies to the hero's tab and lands there,
        // offline as it is: no card is left hanging over the bag.
        Await("the cards in flight to land", [&] { return !Visible("HeroButton_FTUE/ItemVisual/Card"); }, 2);
        Shot("hero-offline");
        ExpectAtRestOnRows(WaitFor("Bag/Grid").RequireComponent<ScrollView>());
        const std::optional<Rect> banner = GetEngine().Scenes().Find<AnnouncementView>()->ShownRect();
        for (const char* title : {"HeroName", "HeroLevel"}) {
            const Rect text = RectOf(WaitFor(title)).ScreenRect();
            EXPECT_FALSE(chip.Overlaps(text)) << "the chip covers " << title;
            if (banner)
                EXPECT_FALSE(banner->Overlaps(text)) << "the banner covers " << title;
        }
        EXPECT_FALSE(chip.Overlaps(HeroHeadOnThePodium(*this))) << "the chip covers the hero's head";
        // While offline the player still sees his energy, gold and gems, and the chip itself.
        if (banner) {
            EXPECT_FALSE(banner->Overlaps(chip)) << "the banner covers the chip";
            for (const char* counter : {"TopCurrency/Energy", "TopCurrency/Gold", "TopCurrency/Gems"})
                EXPECT_FALSE(banner->Overlaps(RectOf(WaitFor(counter)).ScreenRect()))
                    << "the banner covers " << counter;
        }
        // What it lies on has faded out whole under it, so that no text shows cut by it.
        if (banner)
            ExpectNoHudTextCutBy({{"the banner", *banner}});
        // It stands at the place that the screen names for it, by its top right corner, at any window's size.
        const Vec2 place = RectOf(*GetEngine().Scenes().FindObject("OfflineChipPlace")).ScreenRect().max;
        EXPECT_NEAR(chip.max.x, place.x, 2) << "the chip's right edge";
        EXPECT_NEAR(chip.max.y, place.y, 2) << "the chip's top";
        // Nor any of the screen's slots and buttons; nor does the banner that tells of it, while it is up, but for
        // those that have faded out under it and take no taps.
        bannersSeen += banner.has_value();
        for (const Ref<Button>& button : GetEngine().Scenes().FindAll<Button>()) {
            const Rect rect = RectOf(*button).ScreenRect();
            EXPECT_FALSE(chip.Overlaps(rect)) << "the chip covers " << button->Object().Name();
            const auto* const fades = button->Object().GetComponentInParent<FadesUnderCards>();
            const bool fadedOut = fades && fades->Shown() == 0 && fades->HoldsControlsBack();
            if (banner && button->Object().IsActiveInHierarchy() && !fadedOut)
                EXPECT_FALSE(banner->Overlaps(rect)) << "the banner covers " << button->Object().Name();
        }
        // Nor does it hide the hero on his podium.
        if (banner)
            EXPECT_FALSE(banner->Overlaps(HeroOnThePodium(*this))) << "the banner covers the hero";
        WaitUntilGone("Disconnected", 60);
        Wait(1);
    };

    faults.CutAfter("Hero_EquipItem");
    Choose(*this, sword, "EquipButton_FTUE");
    reconnect();
    EXPECT_EQ(Worn(*this, "Weapon"), sword);
    EXPECT_THAT(Bag(*this), UnorderedElementsAre(trainingSword, spare));

    faults.CutAfter("Inventory_SellItem");
    Choose(*this, spare, "Sell");
    reconnect();
    EXPECT_THAT(Bag(*this), UnorderedElementsAre(trainingSword));
    EXPECT_GT(ServerHero().Currency(CurrencyBlueprint::Gold).amount, 0);
    EXPECT_EQ(State().walletState->Get(CurrencyBlueprint::Gold).amount.Value(),
              ServerHero().Currency(CurrencyBlueprint::Gold).amount);
    EXPECT_GT(bannersSeen, 0) << "no banner told of the lost connection";
}

/// News of the world, which would lie on the hero's slots, waits while the player is on his screen and shows once the
/// World is back.
TEST_F(Journey, NewsWaitsForTheWorldWhileTheHeroScreenIsOpen) {
    CreateReturningHero();
    EnterWorld();
    OpenHeroScreen(*this);
    const AnnouncementView& banners = *GetEngine().Scenes().Find<AnnouncementView>();
    WaitFor<OverlaySceneController>()->Announcements().AddAnnouncement(
        {"Moonlit Glade", "New Area Discovered!", AnnouncementMessageType::Neutral});
    for (const double after : {0.5, 6.0}) {
        Wait(after);
        EXPECT_FALSE(banners.ShownRect() || Sees("Moonlit Glade")) << after << " s on the hero's screen";
    }
    Tap("WorldButton");
    WaitForScene(SceneName::World);
    WaitForText("Moonlit Glade", 2);
}

TEST_F(Journey, WhatTheServerDidWithoutAnAnswerInTimeShowsWithoutAReconnection) {
    CreateReturningHero();
    const Guid trainingSword = ServerHero().equipped.at(0);
    const Guid sword = controls.GiveItem(heroId, ironSword);
    EnterWorld();
    OpenHeroScreen(*this);
    ToleratePlainErrors();

    faults.Late("Hero_EquipItem", answerDeadlineSeconds + 20);
    Choose(*this, sword, "EquipButton_FTUE");
    Await("the server's equip", [&] { return ServerHero().Wears(sword); });
    // The call fails at its deadline, which undoes the equip here, and the server is then asked what it did.
    Wait(answerDeadlineSeconds + 5);
    EXPECT_EQ(Worn(*this, "Weapon"), sword);
    EXPECT_THAT(Bag(*this), UnorderedElementsAre(trainingSword));
    EXPECT_EQ(faults.Count("/gameHub/negotiate"), 1) << "the connection held";
}

TEST_F(Journey, SellAllSparesWhatARefusedEquipPutsBackOn) {
    CreateReturningHero();
    const Guid trainingSword = ServerHero().equipped.at(0);
    controls.SetLevel(heroId, 8);
    const Guid sword = controls.GiveItem(heroId, ironSword, 8);
    controls.GiveItem(heroId, boots);
    EditPreferences([](Preferences& saved) { saved.SetString("FilterSell_EquipmentItem", "Trash,Common"); });
    EnterWorld();
    OpenHeroScreen(*this);

    // The server's hero is too low for it by the time the call is carried out.
    faults.Delay("Hero_EquipItem", 4);
    Choose(*this, sword, "EquipButton_FTUE");
    Tap("SellAll");
    WaitForText("Sell 2 items");
    controls.SetLevel(heroId, 1);
    Await("the refusal", [&] { return Worn(*this, "Weapon") == trainingSword; });
    Tap("FilterSell/Ok");
    WaitForCall("Inventory_SellItems");
    Wait(0.5);
    EXPECT_EQ(Worn(*this, "Weapon"), trainingSword);
    EXPECT_THAT(Bag(*this), ElementsAre(sword));
}

TEST_F(Journey, SortLockAndSell) {
    CreateReturningHero();
    controls.SetLevel(heroId, 10);
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 99);
    for (const auto item : {crown, emberfang, breastplate, pauldrons, gloves, trousers, boots, roundShield})
        controls.Equip(heroId, controls.GiveItem(heroId, item, 9));
    const Guid starter = ServerHero().items.front().id;
    const Guid strong = controls.GiveItem(heroId, ironSword, 10);
    const Guid rare = controls.GiveItem(heroId, luckyClover);
    const Guid weak = controls.GiveItem(heroId, oakStaff, 2);
    controls.GiveGoods(heroId, sunleaf, 7);
    EnterWorld();
    OpenHeroScreen(*this);
    Shot("hero-veteran");

    EXPECT_EQ(Bag(*this).front(), weak);
    TapText("Most Recent");
    EXPECT_EQ(Bag(*this).front(), strong);
    TapText("Item Power");
    EXPECT_EQ(Bag(*this).front(), rare);

    Tap("AddSpace");
    WaitForText("Do you want to add 5 slots for 100 Gold?");
    Shot("hero-capacity");
    Tap("Confirmation/Confirm");
    EXPECT_EQ(Popups().Count(), 1) << "99 gold must not be enough";
    Tap("Confirmation/Cancel");

    faults.Refuse("Inventory_SellItem");
    Choose(*this, strong, "Sell");
    WaitForCall("Inventory_SellItem");
    Wait(0.5);
    Choose(*this, strong, "Sell");
    Await("the price", [&] { return State().walletState->GetCurrentAmount(CurrencyBlueprint::Gold) > 99; });
    EXPECT_THAT(Bag(*this), UnorderedElementsAre(starter, rare, weak));

    Tap("AddSpace");
    Tap("Confirmation/Confirm");
    WaitForText("3/30");
    Await("the upgrade's funnel event", [&] { return Tracked("\"capacity_upgraded\"") == 1; });
    EXPECT_EQ(WaitFor("Bag/Grid").Children().size(), 31u);

    Choose(*this, weak, "Lock");
    Tap("SellAll");
    WaitFor("FilterSell");
    Tap("FilterSell/Cancel");

    Tap("ResourcesTab");
    EXPECT_EQ(TextOf("ItemCount"), "1/15");
    EXPECT_THAT(TextOf("Bag/Grid"), HasSubstr("7"));
    const EvaluatedItemPtr herbs = BagCells(*this).at(0)->Item();
    Tap("WorldButton");
    herbs->item->count = 9;
    Tap("HeroButton_FTUE");
    EXPECT_THAT(TextOf("Bag/Grid"), HasSubstr("9"));
    ExpectError("No cell shows the slot None");
    WaitFor<EquippedItemsView>()->AddOrUpdateItem(herbs);
    WaitForLog("No cell shows the slot None");
    Tap("QuestTab");
    EXPECT_EQ(TextOf("ItemCount"), "0/15");
    EXPECT_FALSE(WaitFor("Bag/Grid").FindChild("AddSpace")->IsActiveSelf());

    Restart();
    OpenHeroScreen(*this);
    EXPECT_EQ(TextOf("Bag/Sort"), "Rarity");
    EXPECT_TRUE(CellOf(*this, weak).Object().FindDescendant("Lock", Inactive::Skip));
}

TEST_F(Journey, AFamiliarLendsItsSkill) {
    constexpr Id<ItemBlueprint> pointedHat{121}, silkRobe{131}, glimmerWisp{211}, pony{212};
    CreateReturningHero(HeroClass::Mage, "Ysolde");
    controls.SetLevel(heroId, 10);
    for (const auto item : {pointedHat, silkRobe, pony})
        controls.Equip(heroId, controls.GiveItem(heroId, item, 8));
    const Guid wisp = controls.GiveItem(heroId, glimmerWisp);
    EnterWorld();
    OpenHeroScreen(*this);
    EXPECT_EQ(TextOf("HeroName"), "Ysolde");

    Choose(*this, wisp, "EquipButton_FTUE");
    WaitFor("SkillsPip");
    Shot("hero-mage");
    Tap("ButtonSkills_FTUE");
    Tap("Available4");
    EXPECT_THAT(TextOf("SkillInfo"), HasSubstr("Wisp Light"));
    Shot("skills-mage");
    // Every name under a skill is set at the same size as its neighbours: none has to shrink to fit.
    for (const Ref<SceneObject>& name : AllVisible("SkillsScreen/Name")) {
        Label& label = name->RequireComponent<Label>();
        EXPECT_LE(label.PreferredWidth(), RectOf(*name).Size().x) << label.Text() << " is shrunk to fit";
    }

    Tap("SkillsScreen/Back");
    Choose(*this, WaitFor("Equipped/Familiar"), "EquipButton_FTUE");
    Tap("ButtonSkills_FTUE");
    EXPECT_FALSE(Sees("Wisp Light"));
}

TEST_F(Journey, TheBagOutlastsRefreshes) {
    CreateReturningHero();
    const Guid helmet = controls.GiveItem(heroId, ironHelmet);
    const Guid coat = controls.GiveItem(heroId, wardensCoat);
    EnterWorld();
    OpenHeroScreen(*this);
    const Ref<ScrollView> grid = &WaitFor("Bag/Grid").RequireComponent<ScrollView>();
    InventoryState& inventory = *State().inventoryState;

    Tap(CellOf(*this, helmet).Object());
    WaitFor("ItemSelected");
    inventory.OnBlueprintsRefreshed();
    EXPECT_THAT(Bag(*this), ElementsAre(coat, helmet));
    Tap("EquipButton_FTUE");
    Await("the helmet on the server's hero", [&] { return ServerHero().Wears(helmet); });

    Press(CellOf(*this, coat).Object());
    Await("the hold", [&] { return !grid->IsScrollingEnabled(); });
    inventory.RemoveFromInventory(inventory.FindItem(coat));
    EXPECT_TRUE(grid->IsScrollingEnabled());
    Lift();
    EXPECT_THAT(Bag(*this), IsEmpty());
}

TEST_F(Journey, AFullBagScrollsWithoutLayout) {
    constexpr int itemCount = 500;
    // Goods that come one to a heap, so that each tab has rows of items past where any fling leaves it.
    constexpr int heapCount = 200;
    constexpr Id<StackItemBlueprint> pebbles{8}, tokens{9};
    EditGameData([pebbles, tokens](BlueprintCollection& data) {
        for (auto& upgrade : data.inventoryUpgrades) {
            auto roomy = std::make_shared<InventoryUpgradeBlueprint>(*upgrade);
            roomy->totalInventorySlots += itemCount + heapCount;
            upgrade = roomy;
        }
        for (const auto& [id, name, category] : {std::tuple(pebbles, "River Pebble", InventoryCategory::Resource),
                                                 std::tuple(tokens, "Warden's Token", InventoryCategory::QuestItem)}) {
            auto single = std::make_shared<StackItemBlueprint>(*data.stackItems.front());
            single->id = id;
            single->name = name;
            single->category = category;
            single->stackSize = 1;
            data.stackItems.push_back(single);
        }
    });
    CreateReturningHero();
    for (int i = 0; i < itemCount; ++i)
        controls.GiveItem(heroId, i % 2 ? ironSword : boots, 1 + i % 10);
    constexpr int goodsKinds = 7;
    for (int kind = 1; kind <= goodsKinds; ++kind)
        controls.GiveGoods(heroId, Id<StackItemBlueprint>{kind}, kind);
    controls.GiveGoods(heroId, pebbles, heapCount);
    controls.GiveGoods(heroId, tokens, heapCount);
    // Every tab that the bag shows, each with at least these cells before the empty places that fill it up to its
    // room: the hero's gear, heaps of goods besides those he has, and the tokens of his quests.
    const std::pair<std::string_view, std::size_t> tabs[] = {
        {"EquipmentTab", itemCount}, {"ResourcesTab", goodsKinds + heapCount}, {"QuestTab", heapCount}};
    const std::optional<std::pair<int, int>> shotSize = windowSize;
    // A tall phone and a 3:4 tablet, whose grid has room for a little less than its rows, and then the window the
    // pictures are taken at.
    for (const auto window : {std::optional(std::pair(1080, 2400)), std::optional(std::pair(1536, 2048)), shotSize}) {
        windowSize = window;
        Restart();
        OpenHeroScreen(*this);
        for (const auto& [tab, cellCount] : tabs) {
            const std::string where =
                fmt::format("{}, {}", window ? fmt::format("{}x{}", window->first, window->second) : "the window", tab);
            SCOPED_TRACE(where);
            Tap(tab);
            ASSERT_GE(Bag(*this).size(), cellCount);
            Wait(1);
            ExpectBagShowsItsCellsWhereItLies(*this, where + ", as it opens");
            ExpectBagGoesOnWithItems(*this, where + ", as it opens");

            const ScrollView& grid = WaitFor("Bag/Grid").RequireComponent<ScrollView>();
            const UiSystem& ui = GetEngine().Scenes().System<UiSystem>();
            const std::uint64_t layoutsBefore = ui.LayoutCount();
            Drag("Bag/Grid", {0, 200}, 0.15);
            // On a large window the fling goes further, and settles later.
            Wait(2);
            EXPECT_GT(grid.Position(), 300);
            EXPECT_EQ(ui.LayoutCount(), layoutsBefore);
            if (window == shotSize && tab == tabs[0].first)
                Shot("hero-full-bag");
            // Wherever the fling left it, it has settled with no strip of a row along its edges, it shows that it goes
            // on, and it shows its items wherever it lies.
            ExpectAtRestOnRows(WaitFor("Bag/Grid").RequireComponent<ScrollView>());
            ScrollView& bag = WaitFor("Bag/Grid").RequireComponent<ScrollView>();
            ASSERT_GT(bag.Range() - bag.Position(), 0.5f) << "the fling took the bag to its end";
            ExpectShowsThatItGoesOn(bag);
            ExpectBagShowsItsCellsWhereItLies(*this, where + ", flung");
            ExpectBagGoesOnWithItems(*this, where + ", flung");
        }
    }
}

TEST_F(Journey, AnalyticsRecordOnlyWhatHappened) {
    CreateReturningHero();
    controls.SetLevel(heroId, 3);
    EnterWorld();
    OpenHeroScreen(*this);

    // Each sends a funnel event, or the session's first event, for something that did not happen.
    const std::pair<const char*, std::function<void()>> nonEvents[] = {
        {"reconnected", [] {}},
        {"capacity_upgraded",
         [&] {
             Tap("AddSpace");
             Tap("Confirmation/Cancel");
             WaitUntilGone("Confirmation");
         }},
        {"sell_items",
         [&] {
             Tap("SellAll");
             WaitForText("Sell 0 items");
             Tap("FilterSell/Ok");
             WaitUntilGone("FilterSell");
         }},
        {"skill_upgraded",
         [&] {
             Tap("ButtonSkills_FTUE");
             Tap("Active1");
             Tap("SkillInfo/Upgrade");
             Tap("SkillUpgrade/Close");
             WaitUntilGone("SkillUpgrade");
         }},
        {"skill_equipped",
         [&] {
             auto wide = std::make_shared<CombatSkillBlueprint>(
                 *State().blueprintProvider->Get(CombatSkillBlueprint::SwiftStrikeId));
             wide->sliceCount = 8;
             WaitFor<SkillsScreenView>()->equipSkillClicked.Raise(wide);
         }},
    };
    for (const auto& [event, act] : nonEvents)
        act();
    State().analyticsManager->TrackFunnelEvent("journey_checkpoint");
    Await("the checkpoint", [&] { return Tracked("journey_checkpoint") == 1; });
    for (const auto& [event, act] : nonEvents)
        EXPECT_EQ(Tracked(fmt::format("\"{}\"", event)), 0) << event;
    EXPECT_EQ(faults.Count("Inventory_SellItems"), 0);
    EXPECT_EQ(faults.Count("Skills_UpdateActiveSkills"), 0);

    network.CutConnections();
    WaitFor("Disconnected");
    WaitUntilGone("Disconnected", 60);
    Await("the reconnection", [&] { return Tracked("\"reconnected\"") == 1; });
}

/// The chip covers no button on the screens away from the World, each of which names its own place for it.
TEST_F(Journey, TheOfflineChipCoversNoButtonOnAnyScreen) {
    CreateReturningHero();
    EnterWorld();
    const std::pair<const char*, std::optional<SceneName>> screens[] = {
        {"HubButton", SceneName::Hub},        {"HouseButton", SceneName::House},   {"ShopButton", SceneName::Shop},
        {"HeroButton_FTUE", SceneName::Hero}, {"ButtonSkills_FTUE", std::nullopt},
    };
    for (const auto& [button, scene] : screens) {
        Tap(button);
        if (scene)
            WaitForScene(*scene);
        // Until the screen has come in and laid itself out.
        Wait(1);
        network.CutConnections();
        const Rect chip = RectOf(WaitFor("Disconnected")).ScreenRect();
        for (const Ref<Button>& other : GetEngine().Scenes().FindAll<Button>())
            EXPECT_FALSE(chip.Overlaps(RectOf(*other).ScreenRect()))
                << "after " << button << " the chip covers " << other->Object().Name();
        WaitUntilGone("Disconnected", 60);
    }
}

/// The version watermark is never read as cut text: what lies under it, since the last opaque backdrop that holds it
/// whole, and what is drawn over it hold it whole too and are no text or button.
void ExpectWatermarkClear(Journey& journey, std::string_view where) {
    SceneObject* const watermark = journey.Visible("Overlay/Watermark");
    ASSERT_TRUE(watermark) << where;
    const Rect mark = RectOf(*watermark).ScreenRect();
    std::vector<std::string> under;
    bool drawn = false;
    for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets()) {
        const SceneObject& object = widget.rect.Object();
        if (&object == watermark) {
            drawn = true;
            continue;
        }
        if (!widget.screenRect.Overlaps(mark) || object.IsWithin(*watermark))
            continue;
        const bool holds = widget.screenRect.Intersection(mark) == mark;
        const Image* const image = object.GetComponent<Image>();
        if (!drawn && holds && image && image->GetColor().a >= 1) {
            under.clear();
            continue;
        }
        if (holds && !object.GetComponent<Label>() && !object.GetComponent<Button>())
            continue;
        if (drawn)
            ADD_FAILURE() << where << ": " << object.Name() << " lies on the watermark";
        else
            under.push_back(object.Name());
    }
    for (const std::string& name : under)
        ADD_FAILURE() << where << ": the watermark lies on " << name;
}

TEST_F(Journey, TheWatermarkIsClearOnEveryScreen) {
    CreateReturningHero();
    // By the trader, whose name the Interact button bears at the bottom right.
    controls.PlaceAt(heroId, Id<WorldObjectInstanceBlueprint>{103}, {-2, 0, -1});
    EnterWorld();
    WaitFor("Interact");
    Wait(4);
    ExpectWatermarkClear(*this, "in the world");
    Tap("ChatButton");
    WaitFor("Chat/Input");
    ExpectWatermarkClear(*this, "with the chat open");
    Tap("ChatButton");
    for (const auto& [button, scene] : std::initializer_list<std::pair<const char*, SceneName>>{
             {"HeroButton_FTUE", SceneName::Hero},
             {"HubButton", SceneName::Hub},
             {"HouseButton", SceneName::House},
             {"ShopButton", SceneName::Shop},
         }) {
        Tap(button);
        WaitForScene(scene);
        Wait(1);
        ExpectWatermarkClear(*this, button);
    }
}

} // namespace tolvaris
