/*
 * Checks how items are shown, chosen, sold and handed out as rewards, from single cards to the
 * popups around them. Most tests equip or give items first, enter the world, wait for the area's
 * name to leave, and open a popup through Opened, which waits for the opening task and hands back
 * its presenter. Items that are only to be looked at come from Make and never enter the bag, while
 * tests of selling and of the bag use items given through `controls`. Much of the checking is
 * geometric: cards and popups must not cut or cover what the player still has to read.
 */
#include "domain/blueprints/BlueprintCollection.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/rewards/CombatReward.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/app/PopupManager.h"
#include "game/hero/inventory/EquipmentInventoryView.h"
#include "game/items/InventoryItemView.h"
#include "game/items/ItemSale.h"
#include "game/items/popups/CombatRewardPopupPresenter.h"
#include "game/items/popups/FilterSellPopupPresenter.h"
#include "game/items/popups/ItemPreviewPopupPresenter.h"
#include "game/items/popups/ItemSelectedPopupPresenter.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "protocol/Conversions.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {

namespace {

using testing::HasSubstr;
using testing::Not;
using Action = ItemSelectedPopupPresenter::Result;

/// Until the name of the area has left the screen.
constexpr double bannerSeconds = 4;
constexpr const char* sellCall = "Inventory_SellItems";
constexpr Id<ItemBlueprint> ironSword{101}, oakStaff{104}, shield{110}, orb{111}, silkRobe{131}, boots{152},
    wardensHood{200}, wardensCoat{201}, clover{210}, wisp{211}, crown{213}, emberfang{214};
constexpr Id<StackItemBlueprint> emberCrystal{6};
/// A fraction of the screen, by the top edge.
constexpr Vec2 besideThePopup{0.5f, 0.99f};

// The bag has to be reachable on the hero's screen before this is called, as WaitFor waits for its
// view. Items are matched by their own id, which tells two of the same blueprint apart.
SceneObject& BagCellOf(Journey& journey, Guid id) {
    for (const auto& cell : journey.WaitFor<EquipmentInventoryView>()->ItemViews())
        if (cell->Item()->item->id == id)
            return cell->Object();
    journey.Fail("The bag does not show " + id.ToString());
}

// Builds the item from its blueprint and runs it through the client's evaluator, so its card
// carries computed stats. The hero neither owns nor wears the result.
EvaluatedItemPtr Make(Journey& journey, Id<ItemBlueprint> id, Rarity rarity, int level = 1, int modifier = 0) {
    const ClientState& state = journey.State();
    return std::make_shared<const EvaluatedItem>(state.itemEvaluator->Evaluate(InventoryItem::CreateFromBlueprint(
        *state.blueprintProvider->Get(id), level, rarity, Id<ItemModifierBlueprint>(modifier))));
}

template <class Presenter>
Ref<Presenter> Opened(Journey& journey, Task<Ref<Presenter>> opening) {
    // The journey has to keep running for the popup to finish opening, so completion is awaited
    // before the result is read.
    journey.Await("the popup", [&] { return opening.IsCompleted(); });
    return opening.Result();
}

Task<Ref<FilterSellPopupPresenter>> SellByFilter(Journey& journey, InventoryCategory category) {
    const PopupServices& with = journey.PopupMakers();
    return ShowFilterSellPopup(journey.Popups(), category, with.clientState, with.client, with.analyticsManager,
                               journey.GetPreferences());
}

void WaitUntilNoPopup(Journey& journey) {
    // The count reaching zero is followed by a short pause, so that the next step does not act in
    // the very moment the popup ends.
    journey.Await("the popup's end", [&] { return journey.Popups().Count() == 0; });
    journey.Wait(0.4);
}

/// A won fight with experience, both currencies, seven items of every rarity and two gathered quest items.
CombatReward Victory(Journey& journey) {
    CombatReward reward{.outcome = CombatOutcome::Win};
    reward.rewardCollection.progression = {{ProgressionType::Hero, 120}};
    reward.rewardCollection.currencies = {{CurrencyBlueprint::Gold, 45}, {CurrencyBlueprint::Gems, 2}};
    const Id<ItemBlueprint> loot[] = {boots, shield, silkRobe, ironSword, clover, wisp, crown};
    // The counter is cast to a rarity and then raised, so the boots get rarity 1, the shield 2,
    // and so on up to the crown with 7. All of them are level 4.
    for (int rarity = 1; const Id<ItemBlueprint> item : loot)
        reward.rewardCollection.items.push_back(Make(journey, item, static_cast<Rarity>(rarity++), 4)->item);
    const auto progress = [](int quest, int objective) {
        return QuestStateUpdate{{.blueprintId = Id<QuestBlueprint>(quest)}, objective, 2};
    };
    // A kill, a gathering, and an objective that does not exist.
    reward.questProgress = {progress(25, 0), progress(138, 0), progress(138, 9)};
    return reward;
}

TEST_F(Journey, ItemCards) {
    CreateReturningHero();
    // Level 5 and the two worn Warden pieces set up the expectations below: a blade that requires
    // level 8 is still out of reach, and the set reads 2 of 3.
    controls.SetLevel(heroId, 5);
    controls.Equip(heroId, controls.GiveItem(heroId, wardensHood));
    controls.Equip(heroId, controls.GiveItem(heroId, wardensCoat));
    controls.GiveGoods(heroId, emberCrystal, 7);
    EnterWorld();
    Wait(bannerSeconds);
    const InventoryState& inventory = *State().inventoryState;
    const EvaluatedItemPtr hood = inventory.GetCurrentlyEquippedItemBySlot(ItemSlot::Head);

    // Shows one item, optionally beside another, and runs the caller's check on the first card's
    // text while the popup is still open. The second card must be there exactly when a second item
    // was given. A tap beside the popup then has to close it and complete the task taken at the
    // opening.
    const auto preview = [&](const char* shot, EvaluatedItemPtr item, EvaluatedItemPtr other, const auto& check) {
        SCOPED_TRACE(shot);
        const Task<> closed = Opened(*this, ShowItemPreview(Popups(), item, other, State()))->WaitUntilClosed();
        Wait(0.3);
        Shot(shot);
        // The cards leave the hero in sight, and what they would cut of the HUD fades.
        const std::optional<Rect> hero = TooltipKeepOut::HeroOnScreen(GetEngine().Scenes());
        ASSERT_TRUE(hero) << "the hero is on the screen";
        for (const char* card : {"ItemPreview/Primary", "ItemPreview/Secondary"})
            if (SceneObject* const shown = Visible(card)) {
                // More than one pixel has to be shared in both directions to count as covering, so
                // cards that merely touch the hero's edge, or overlap through rounding, pass.
                const Rect shared = RectOf(*shown).ScreenRect().Intersection(*hero);
                EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1) << card << " covers the hero";
            }
        ExpectNoHudTextCutUnderCards();
        check(TextOf("ItemPreview/Primary"));
        EXPECT_EQ(Visible("ItemPreview/Secondary") != nullptr, other != nullptr);
        TapAt(ScreenPoint(besideThePopup));
        WaitUntilNoPopup(*this);
        EXPECT_TRUE(closed.IsCompleted());
    };
    preview("card-weapons", Make(*this, emberfang, Rarity::Legendary), Make(*this, ironSword, Rarity::Epic, 12, 4),
            [&](const std::string& card) {
                EXPECT_THAT(card, HasSubstr("Legendary 1H Sword"));
                EXPECT_THAT(card, testing::ContainsRegex(R"(Hit Damage \| 2\.5s Speed \([0-9]+\.[0-9] DPS\))"));
                EXPECT_THAT(card, HasSubstr("Requires Level 8"));
                // The comparison is marked on the first card only: two stats better and one worse
                // than the other sword. The second card carries no marks of its own.
                EXPECT_EQ(AllVisible("Primary/Better").size(), 2u);
                EXPECT_EQ(AllVisible("Primary/Worse").size(), 1u);
                EXPECT_FALSE(Visible("Secondary/Better"));
            });
    preview("card-set", hood, nullptr, [&](const std::string& card) {
        // A stat's number and name are joined by spaces that do not break.
        EXPECT_THAT(
            card,
            HasSubstr("Warden's Garb (2/3) | (2) +40\u00A0Health  | (3) +20\u00A0Attack +15\u00A0Spell\u00A0Power"));
        const auto rows = AllVisible("Primary/Stats/Text");
        // The two lines below index from the end, so at least two rows must exist. The last row is
        // the three-piece bonus, grey because only two pieces are worn, and the row before it is
        // the two-piece bonus, which is active.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_THAT(rows.back()->RequireComponent<Label>().Text(), HasSubstr("grey"));
        EXPECT_THAT(rows[rows.size() - 2]->RequireComponent<Label>().Text(), Not(HasSubstr("grey")));
    });
    preview("card-offhands", Make(*this, shield, Rarity::Uncommon, 5, 3), Make(*this, orb, Rarity::Rare, 5),
            [&](const std::string& card) {
                EXPECT_THAT(card, HasSubstr("20% Block Chance"));
                EXPECT_THAT(TextOf("Primary/Stats"), testing::MatchesRegex(R"(\+[0-9]+ Defense \| \+[0-9]+ Health)"));
                EXPECT_THAT(TextOf("Secondary/Stats"), Not(HasSubstr("Spell Power")));
            });
    preview("card-familiar", Make(*this, wisp, Rarity::Magic), nullptr, [&](const std::string& card) {
        EXPECT_THAT(card, HasSubstr("Skill: "));
        EXPECT_EQ(TextOf("Primary/PrimaryStat"), "Magic Familiar");
        EXPECT_FALSE(Visible("Primary/Slot"));
    });

    // Returns the action the popup finished with. `act` has to end the popup itself, as the wait
    // after it has no other way to finish.
    const auto choose = [&](const char* shot, EvaluatedItemPtr item, EvaluatedItemPtr other, const auto& act) {
        const Task<Action> done = Opened(*this, ShowItemSelected(Popups(), item, other, State()))->WaitUntilDone();
        Shot(shot);
        act();
        WaitUntilNoPopup(*this);
        return done.Result();
    };
    // The crown is beyond the hero's level, so the tap on Equip must not end the popup. Had it
    // been accepted, the result would be Equip instead of Sell.
    EXPECT_EQ(Action::Sell, choose("selected-too-high", Make(*this, crown, Rarity::Legendary), hood, [&] {
                  Tap("EquipButton_FTUE");
                  Tap("ItemSelected/Sell");
              }));
    // Giving the worn item as both arguments leaves no second card and no Sell button. Taking it
    // off is reported as Equip too, so the caller has to tell the two apart by whether the item is
    // worn.
    EXPECT_EQ(Action::Equip, choose("selected-worn", hood, hood, [&] {
                  EXPECT_FALSE(Visible("ItemSelected/Secondary") || Visible("ItemSelected/Sell"));
                  TapText("Unequip");
              }));
    // The crystals are expected to come first among the items not worn. They are locked before the
    // popup opens, so the tap on Sell has to be ignored and only Unlock ends it.
    const EvaluatedItemPtr crystals = *inventory.InventoryItemsExclEquipped().begin();
    State().inventoryState->ToggleLock(crystals->item->id);
    EXPECT_EQ(Action::LockToggle, choose("selected-locked-stack", crystals, nullptr, [&] {
                  EXPECT_THAT(TextOf("Primary"), HasSubstr("Rare Resource | Ember Crystal | 7 / 20 | \"Still warm."));
                  EXPECT_FALSE(Visible("EquipButton_FTUE"));
                  Tap("ItemSelected/Sell");
                  TapText("Unlock");
              }));
    // Equip does nothing for an item of another class. Clearing all popups from outside still has
    // to complete the task, with Close as its answer.
    EXPECT_EQ(Action::Close, choose("selected-wrong-class", Make(*this, silkRobe, Rarity::Common), nullptr, [&] {
                  Tap("EquipButton_FTUE");
                  Ignore(Popups().Clear());
              }));
}

// A set bonus of several stats wraps between two of them, never inside one: "+15 Spell Power" stays on one line, in
// the narrower card of a comparison.
TEST_F(Journey, SetBonusesWrapBetweenTheirStats) {
    // Set before the world is entered, so that the session starts at this size and the cards are
    // laid out for it.
    windowSize = {1536, 2048};
    CreateReturningHero();
    controls.SetLevel(heroId, 5);
    controls.Equip(heroId, controls.GiveItem(heroId, wardensHood));
    controls.Equip(heroId, controls.GiveItem(heroId, wardensCoat));
    EnterWorld();
    Wait(bannerSeconds);
    const EvaluatedItemPtr hood = State().inventoryState->GetCurrentlyEquippedItemBySlot(ItemSlot::Head);
    ASSERT_TRUE(hood);
    const Task<Action> done =
        Opened(*this, ShowItemSelected(Popups(), Make(*this, crown, Rarity::Legendary), hood, State()))
            ->WaitUntilDone();
    Wait(0.3);
    int wrapped = 0;
    for (const Ref<SceneObject>& row : AllVisible("ItemSelected/Secondary/Stats/Text")) {
        Label& label = row->RequireComponent<Label>();
        // Only set bonuses begin with a bracket, as in "(3) +20 Attack +15 Spell Power"; the plain
        // stat rows are skipped.
        if (!label.ShownText().starts_with('('))
            continue;
        const std::vector<std::string> lines = label.SetLines();
        wrapped += lines.size() > 1;
        // The first line starts with the bracketed count, so the check begins with the second. A
        // break before "+15 Spell Power" passes, while a line that begins with "Power" fails,
        // because every further line must open with a sign and a number.
        for (std::size_t line = 1; line < lines.size(); ++line)
            EXPECT_THAT(lines[line], testing::MatchesRegex("[+-][0-9]+.*"))
                << "a stat's name is split: " << label.ShownText();
    }
    // If every bonus fitted on one line, the loop above would have proved nothing.
    EXPECT_GT(wrapped, 0) << "no set bonus wraps here";
    Tap("ItemSelected/Sell");
    WaitUntilNoPopup(*this);
    EXPECT_EQ(done.Result(), Action::Sell);
}

TEST_F(Journey, SellByFilter) {
    CreateReturningHero();
    const Guid lockedSword = controls.GiveItem(heroId, ironSword);
    for (const Id<ItemBlueprint> item : {boots, oakStaff, clover})
        controls.GiveItem(heroId, item);
    controls.GiveGoods(heroId, Id<StackItemBlueprint>(1), 3);
    // The saved choice holds one name, "Shiny", that does not last: after Epic is switched off
    // below, the whole key is gone, not left with the other name or an empty text.
    EditPreferences([](Preferences& saved) { saved.SetString("FilterSell_EquipmentItem", "Shiny,Epic"); });
    EnterWorld();
    Wait(bannerSeconds);
    InventoryState& inventory = *State().inventoryState;
    // The lock is set before any popup counts the bag, so the sword must survive both sales.
    inventory.ToggleLock(lockedSword);
    const int gold = State().walletState->GetCurrentAmount(CurrencyBlueprint::Gold);

    Opened(*this, SellByFilter(*this, InventoryCategory::EquipmentItem));
    EXPECT_TRUE(Sees("Sell 1 items"));
    Tap("FilterSell/Epic");
    EXPECT_TRUE(Sees("Sell 0 items for 0 Gold?"));
    EXPECT_FALSE(GetPreferences().HasKey("FilterSell_EquipmentItem"));
    Tap("FilterSell/Unusable");
    EXPECT_TRUE(Sees("Sell 1 items"));
    Tap("FilterSell/Common");
    Tap("FilterSell/Trash");
    EXPECT_TRUE(Sees("Sell 2 items"));
    EXPECT_EQ(GetPreferences().GetString("FilterSell_EquipmentItem"), "Common,Trash");
    Shot("sell-by-filter");

    // A second press and a toggle while the popup closes change nothing about the sale or its undoing.
    faults.Refuse(sellCall);
    // The signals are raised on the view directly with no wait between them, so all three fall
    // into the moment after the first press. The Ref keeps hold of the popup's object meanwhile.
    const Ref<SceneObject> popup = &WaitFor("FilterSell");
    auto& view = popup->RequireComponent<IFilterSellPopupView>();
    view.okClicked.Raise();
    view.toggleRarity.Raise(Rarity::Rare, true);
    view.okClicked.Raise();
    // The two items leave the bag at once, before the answer is in. When the sale is refused they
    // come back and the count returns from 2 to 4. One call in total shows that the second press
    // sent nothing.
    EXPECT_EQ(inventory.ItemCount().Value(), 2);
    WaitUntilNoPopup(*this);
    EXPECT_EQ(inventory.ItemCount().Value(), 4);
    EXPECT_EQ(faults.Count(sellCall), 1);

    // No filter is tapped this time: the choice of Common and Trash was saved by the first popup,
    // so Ok sells the same two items.
    Opened(*this, SellByFilter(*this, InventoryCategory::EquipmentItem));
    Tap("FilterSell/Ok");
    WaitUntilNoPopup(*this);
    EXPECT_EQ(inventory.ItemCount().Value(), 2);
    EXPECT_GT(controls.Amount(heroId, CurrencyBlueprint::Gold), gold);
    // The gold shown has to match the amount held for the hero, which shows that the price was
    // taken over from the sale's answer.
    EXPECT_EQ(TextOf("Overlay/Gold"), std::to_string(controls.Amount(heroId, CurrencyBlueprint::Gold)));

    // Resources have a choice of their own, so the rarities saved for equipment select nothing
    // here, although the hero owns goods. The Unusable filter is not offered for them.
    Opened(*this, SellByFilter(*this, InventoryCategory::Resource));
    EXPECT_TRUE(Sees("Sell Resources") && Sees("Sell 0 items"));
    EXPECT_FALSE(Visible("FilterSell/Unusable"));

    // An item that a reload has brought back goes for good, also when the answer names no price.
    SettleSale({inventory.FindItem(lockedSword)}, {}, State());
    EXPECT_FALSE(inventory.FindItem(lockedSword));
}

TEST_F(Journey, RewardPopup) {
    EnterWorld();
    Wait(bannerSeconds);
    // A defeat without any rewards shows nothing but its title and the button.
    CombatReward reward{.outcome = CombatOutcome::Lose};
    Opened(*this, ShowRewardPopup(Popups(), reward, State(), PopupMakers().itemPreviewManager));
    Shot("reward-defeat");
    ExpectNoHudButtonCutBySheets();
    EXPECT_EQ(TextOf("CombatReward"), "Defeat | Okay");
    TapAt(ScreenPoint(besideThePopup));
    WaitUntilNoPopup(*this);

    const Task<> closed =
        Opened(*this, ShowRewardPopup(Popups(), Victory(*this), State(), PopupMakers().itemPreviewManager))
            ->WaitUntilClosed();
    Shot("reward-victory");
    ExpectNameByItsOwnObject("Signpost", "under the reward", false);
    // The numbers are 120 experience, 45 gold, 2 gems and 2 of the gathered quest item. Of the
    // three quest updates only the gathering adds a cell; the kill and the objective that does not
    // exist leave no trace.
    EXPECT_EQ(TextOf("CombatReward"), "Victory! | 120 | 45 | 2 | 2 | Okay");

    // Cells count from one in the order of the loot: the sword is the fourth, the familiar the
    // sixth, and the quest item follows the seven items as the eighth.
    for (const auto& [cell, text] :
         {std::pair("Item4", "Training Sword"), {"Item8", "Not tradeable"}, {"Item6", "Skill: "}}) {
        Press(std::string("CombatReward/") + cell);
        WaitForText(text);
        Wait(0.3);
        // Only the familiar brings a skill card. `cell` is a plain character pointer, so the
        // string_view makes this compare the text and not the address.
        EXPECT_EQ(Visible("SkillTooltip") != nullptr, cell == std::string_view("Item6"));
        Shot(std::string("tooltip-") + cell);
        ExpectTooltipsKeepClear();
        Lift();
        // The cards must be gone within a second of letting go, so that the next cell is not
        // judged with the last one's cards still up.
        Await("the tooltips' end", [&] { return GetEngine().Scenes().FindObject("Tooltips")->Children().empty(); }, 1);
    }
    Tap("CombatReward/Ok");
    EXPECT_TRUE(closed.IsCompleted());
}

TEST_F(Journey, AHeldRewardsCardLeavesTheOutcomeAndTheRewardsInSight) {
    CreateReturningHero();
    for (const auto [width, height] :
         std::initializer_list<std::pair<int, int>>{{540, 960}, {1080, 2520}, {1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        windowSize = {width, height};
        // The new window size takes effect with a fresh session, so each size starts over and
        // closes its popup at the end of the round.
        Restart();
        Wait(bannerSeconds);
        Opened(*this, ShowRewardPopup(Popups(), Victory(*this), State(), PopupMakers().itemPreviewManager));
        // The dimmed tabs beside the popup show their labels whole or not at all.
        const Rect popupBox = RectOf(WaitFor("CombatReward")).ScreenRect();
        for (const char* tab : {"ShopButton", "HeroButton_FTUE", "WorldButton", "HubButton", "HouseButton"}) {
            const Rect label = RectOf(WaitFor(fmt::format("BottomBar/{}/Label", tab))).ScreenRect();
            const Rect shared = label.Intersection(popupBox);
            const bool touched = shared.Width() > 1 && shared.Height() > 1;
            // Hidden means the popup covers the label to within a pixel. Of a label 80 by 20, an
            // overlap of 80 by 20 hides it, while one of 30 by 20 cuts it and fails.
            const bool hidden = shared.Width() >= label.Width() - 1 && shared.Height() >= label.Height() - 1;
            EXPECT_TRUE(!touched || hidden) << tab << " is cut by the popup";
        }
        const auto closed = [&] { return GetEngine().Scenes().FindObject("Tooltips")->Children().empty(); };
        // A compared weapon, a familiar whose skill has a card of its own, and a quest item.
        for (const char* cell : {"Item4", "Item6", "Item8"}) {
            SCOPED_TRACE(cell);
            Press(std::string("CombatReward/") + cell);
            Wait(0.5);
            std::vector<Ref<SceneObject>> cards = AllVisible("ItemTooltip");
            ASSERT_EQ(cards.size(), 1u);
            for (const Ref<SceneObject>& skill : AllVisible("SkillTooltip"))
                cards.push_back(skill);
            EXPECT_EQ(cards.size(), cell == std::string_view("Item6") ? 2u : 1u);
            for (const Ref<SceneObject>& card : cards) {
                const Rect box = RectOf(*card).ScreenRect();
                // ScreenPoint takes fractions of the screen, so (1, 1) gives its top edge; a pixel
                // of tolerance is left at both ends.
                EXPECT_TRUE(box.min.y >= -1 && box.max.y <= ScreenPoint({1, 1}).y + 1) << card->Name() << " on screen";
                for (const char* part : {"Victory", "Gains", "Items", "Ok"}) {
                    const Rect shared =
                        box.Intersection(RectOf(WaitFor(std::string("CombatReward/") + part)).ScreenRect());
                    EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1) << card->Name() << " covers " << part;
                }
            }
            Lift();
            Await("the tooltips' end", closed, 1);
        }
        Tap("CombatReward/Ok");
        WaitUntilNoPopup(*this);
    }
}

TEST_F(Journey, ComparedFamiliarsShowEachSkillOnce) {
    needsPixels = true;
    // A second familiar, which grants another skill than the wisp's.
    constexpr Id<ItemBlueprint> emberWisp{215};
    CreateReturningHero();
    controls.SetLevel(heroId, 10);
    // With one wisp worn, pressing any familiar in the bag opens a comparison. The ids returned
    // for the other two are kept to find their cells.
    controls.Equip(heroId, controls.GiveItem(heroId, wisp));
    const Guid second = controls.GiveItem(heroId, wisp);
    const Guid other = controls.GiveItem(heroId, emberWisp);
    EnterWorld();
    Wait(bannerSeconds);
    Tap("HeroButton_FTUE");
    const auto closed = [&] { return GetEngine().Scenes().FindObject("Tooltips")->Children().empty(); };

    // Two of one familiar grant one skill, which one card tells.
    Press(BagCellOf(*this, second));
    WaitFor("ItemTooltip");
    Wait(1);
    Shot("tooltip-shared-skill");
    ExpectNothingReadsBeside(CardFaces(), "the familiar's cards");
    ExpectTooltipsKeepClear();
    ExpectFigureClearOfCards();
    EXPECT_EQ(AllVisible("SkillTooltip").size(), 1u);
    Lift();
    Await("the tooltips' end", closed, 1);

    Press(BagCellOf(*this, other));
    WaitFor("ItemTooltip");
    Wait(1);
    Shot("tooltip-two-skills");
    ExpectNothingReadsBeside(CardFaces(), "the familiars' cards");
    ExpectTooltipsKeepClear();
    const auto cards = AllVisible("SkillTooltip");
    ASSERT_EQ(cards.size(), 2u);
    // Y grows upwards, so the skill of the pressed familiar stands above that of the worn one.
    EXPECT_GT(cards[0]->LocalPosition().y, cards[1]->LocalPosition().y) << "in the order of the items";
    EXPECT_THAT(TextOf("SkillTooltip"), HasSubstr("Swift Strike"));
    // Each familiar shows its own model: the one named for embers is not drawn as the other's pale wisp.
    EXPECT_EQ(TextOf("ItemTooltip/Primary/Name"), "Ember Wisp");
    EXPECT_NE(WaitFor("ItemTooltip/Primary/Icon").RequireComponent<Image>().GetSprite(),
              WaitFor("ItemTooltip/Secondary/Icon").RequireComponent<Image>().GetSprite())
        << "two familiars share one picture";
    Lift();
    Await("the tooltips' end", closed, 1);
}

TEST_F(Journey, ItemVisualTool) {
    Launch();
    // The tool needs no hero or world: the game is only launched, its scenes are dropped, and the
    // tool's scene is loaded alone.
    GetEngine().Scenes().UnloadAll();
    GetEngine().Scenes().Load("ItemVisualTool");
    const auto wears = [&](const char* model) {
        return GetEngine().Scenes().FindObject("Male")->FindDescendant(model);
    };
    Tap("Visuals/Sword");
    EXPECT_TRUE(wears("Sword"));
    Tap("Visuals/Axe");
    Tap("Rarities/Epic");
    // Choosing the axe has to take the sword away, and changing the rarity must keep the axe in
    // hand. Tapping the chosen visual again, further below, takes it off.
    EXPECT_TRUE(wears("Axe") && !wears("Sword"));
    Shot("item-visual-tool");
    Tap("Visuals/Axe");
    EXPECT_FALSE(wears("Axe"));
}

} // namespace

} // namespace tolvaris
