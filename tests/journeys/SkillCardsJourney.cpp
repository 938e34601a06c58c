#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Label.h"
#include "game/items/cards/ItemPreviewTooltipPresenter.h"
#include "game/overlay/TooltipManager.h"
#include "game/skills/SkillDescriptionView.h"
#include "game/state/hero/InventoryState.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

using testing::HasSubstr;

constexpr Id<CombatSkillBlueprint> wispLight{4};
constexpr Id<ItemBlueprint> wisp{211};

Vec2 FindLink(Label& label) {
    const Rect box = RectOf(label).ScreenRect();
    for (Vec2 pixel = box.min; pixel.y < box.max.y; pixel.y += 4)
        for (pixel.x = box.min.x; pixel.x < box.max.x; pixel.x += 4)
            if (label.LinkAt(pixel) && label.LinkAt(pixel - 4.0f))
                return pixel;
    throw ArgumentError("There is no link in: " + label.Text());
}

TEST_F(Journey, TheCardsOfAnItemsSkillAndItsBuff) {
    CreateReturningHero();
    controls.SetLevel(heroId, 5);
    const Guid worn = controls.GiveItem(heroId, wisp, 5);
    controls.Equip(heroId, worn);
    EnterWorld();
    Wait(4);
    SceneManager& scenes = GetEngine().Scenes();
    TooltipManager& tooltips = *scenes.Find<TooltipManager>();

    PressAt(ScreenPoint({0.5f, 0.62f}));
    const EvaluatedItemPtr item = State().inventoryState->FindItem(worn);
    tooltips.ShowItemPreview(item, item);
    Shot("item-skill-tooltips", 1);
    EXPECT_EQ(AllVisible("SkillTooltip").size(), 2u);
    EXPECT_THAT(TextOf("SkillTooltip"), HasSubstr("Item"));
    Lift();
    WaitUntilGone("SkillTooltip");

    const auto card = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<SkillDescriptionView>("skills/SkillDescription"), &tooltips.Object());
    RectOf(*card).SetWidth(800);
    card->Initialize(*State().blueprintProvider, &tooltips, *State().statsCalculator, State());
    card->UpdateInfo(State().blueprintProvider->Get(wispLight));
    PressAt(FindLink(*card->Object().FindDescendant("Description")->As<Label>()));
    WaitFor("BuffTooltip");
    Shot("buff-tooltip");
    EXPECT_THAT(TextOf("BuffTooltip"), HasSubstr("Regrowth"));
    Lift();
    WaitUntilGone("BuffTooltip");
}

} // namespace
} // namespace tolvaris
