#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/items/cards/ItemPreviewTooltipPresenter.h"
#include "game/overlay/TooltipManager.h"
#include "game/skills/SkillDescriptionView.h"
#include "game/skills/tooltips/SkillInfoTooltipView.h"
#include "game/state/hero/InventoryState.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/ui/tooltips/TooltipViewBase.h"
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

/// A skill's card whose links open the cards of buffs, as on the skills screen: it opens where a held card would, then
/// stays put and takes taps. Holds the card of the buff that its text names open.
void HoldTheCardOfTheBuffOfWispLight(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    TooltipManager& tooltips = *scenes.Find<TooltipManager>();
    const auto tooltip = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<SkillInfoTooltipView>("skills/SkillTooltip"), &tooltips.Object());
    tooltip->GetComponent<CanvasGroup>()->SetBlocksTaps(true);
    SkillDescriptionView& card =
        *tooltip->Object().FindDescendant("SkillDescription")->GetComponent<SkillDescriptionView>();
    ClientState& state = journey.State();
    card.Initialize(*state.blueprintProvider, &tooltips, *state.statsCalculator, state);
    card.UpdateInfo(state.blueprintProvider->Get(wispLight));
    journey.Frame();
    journey.PressAt(journey.ScreenPoint({0.5f, 0.62f}));
    tooltip->Show();
    journey.Wait(0.5);
    journey.Lift();
    journey.Frame();
    tooltip->SetEnabled(false);
    journey.PressAt(FindLink(*card.Object().FindDescendant("Description")->As<Label>()));
    journey.WaitFor("BuffTooltip");
    journey.Wait(0.5);
}

TEST_F(Journey, TheCardsOfAnItemsSkillAndItsBuff) {
    const Guid worn = EnterWorldWearing(wisp, 5);
    SceneManager& scenes = GetEngine().Scenes();
    TooltipManager& tooltips = *scenes.Find<TooltipManager>();

    PressAt(ScreenPoint({0.5f, 0.62f}));
    const EvaluatedItemPtr item = State().inventoryState->FindItem(worn);
    // Against itself, an item is shown alone, with its skill's card under it.
    tooltips.ShowItemPreview(item, item);
    Shot("item-skill-tooltips", 1);
    EXPECT_EQ(AllVisible("SkillTooltip").size(), 1u);
    EXPECT_EQ(Visible("ItemTooltip/Secondary"), nullptr);
    // On this small screen the two cards have no room beside the hero and also beside the Elder and the plates around
    // him: him they keep clear of.
    ExpectTooltipsKeepClear(true, false);
    EXPECT_THAT(TextOf("SkillTooltip"), HasSubstr("Item"));
    Lift();
    WaitUntilGone("SkillTooltip");

    HoldTheCardOfTheBuffOfWispLight(*this);
    Shot("buff-tooltip");
    ExpectTooltipsKeepClear();
    // Neither card stands where the hero does.
    const std::optional<Rect> hero = TooltipKeepOut::HeroOnScreen(scenes);
    ASSERT_TRUE(hero) << "the hero is on the screen";
    for (const Ref<TooltipViewBase>& open : scenes.FindAll<TooltipViewBase>()) {
        const Rect shared = RectOf(open->Object()).ScreenRect().Intersection(*hero);
        EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1) << open->Object().Name() << " covers the hero";
    }
    EXPECT_THAT(TextOf("BuffTooltip"), HasSubstr("Regrowth"));
    // The card of the buff stands against the card whose word it explains, right above or below it, on its side of
    // anything else; it covers none of the HUD's buttons.
    const Rect skill = RectOf(WaitFor("SkillTooltip")).ScreenRect(), buff = RectOf(WaitFor("BuffTooltip")).ScreenRect();
    const float unit = Canvas::ScaleFor(GetEngine().GetPlatform().ScreenSize());
    const float apart = std::max(skill.min.y - buff.max.y, buff.min.y - skill.max.y);
    EXPECT_LE(apart, 24 * unit) << "the buff's card stands " << apart << " px from the card it explains";
    EXPECT_TRUE(buff.min.x < skill.max.x && buff.max.x > skill.min.x) << "the buff's card stands beside its card";
    // On the side of its card nearer the word, unless the hero stands there.
    const float word = FindLink(*WaitFor("SkillTooltip").FindDescendant("Description")->As<Label>()).y;
    const bool nearer = (buff.Center().y < skill.Center().y) == (word < skill.Center().y);
    const float across = skill.Height() + buff.Height() +
                         2 * (skill.Center().y > buff.Center().y ? skill.min.y - buff.max.y : buff.min.y - skill.max.y);
    const Rect mirrored{buff.min + Vec2(0, buff.Center().y < skill.Center().y ? across : -across),
                        buff.max + Vec2(0, buff.Center().y < skill.Center().y ? across : -across)};
    EXPECT_TRUE(nearer || mirrored.Overlaps(*hero)) << "the buff's card stands on the far side of its card's word";
    for (const Ref<TooltipKeepOut>& mark : scenes.FindAll<TooltipKeepOut>())
        if (const std::optional<Rect> other = mark->ScreenRect(); other && mark->Yields()) {
            const Rect shared = buff.Intersection(*other);
            EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
                << "the buff's card covers " << mark->Object().Name();
        }
    Lift();
    WaitUntilGone("BuffTooltip");
}

TEST_F(Journey, HeldCardsKeepOffTheHudWhereTheScreenHasRoom) {
    // A tall phone, with room for a skill's card and its buff's between the HUD's bars and buttons, the hero and the
    // tab bar.
    windowSize = {1080, 2400};
    EnterWorldWearing(wisp, 5);
    HoldTheCardOfTheBuffOfWispLight(*this);
    ExpectHudClearOfCards();
    Lift();
    WaitUntilGone("BuffTooltip");
}

TEST_F(Journey, ASkillsCardOpensAtTheSizeThatTheItemsCardLeavesRoomFor) {
    // The band below is measured for this window, on which the cards' letters are large enough to be read a little
    // smaller.
    windowSize = {1080, 1920};
    const Guid worn = EnterWorldWearing(wisp, 5);
    SceneManager& scenes = GetEngine().Scenes();
    TooltipManager& tooltips = *scenes.Find<TooltipManager>();
    // Across the top, something that must stay in sight, such as a banner: under it the item's card has no room to
    // rise for its skill's card, which fits only a little smaller.
    const Ref<SceneObject> band = scenes.CreateObject("Band", tooltips.Object().Parent());
    RectTransform& rect = band->AddComponent<RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetHeight(620);
    band->AddComponent<TooltipKeepOut>().SetRequired(true);
    Frame();

    PressAt(ScreenPoint({0.5f, 0.62f}));
    tooltips.ShowItemPreview(State().inventoryState->FindItem(worn), nullptr);
    WaitFor("SkillTooltip");
    Wait(1);
    ExpectTooltipsKeepClear(false, false);
    const float scale = WaitFor("SkillTooltip").LocalScale().y;
    EXPECT_LT(scale, 1);
    EXPECT_GE(scale, 0.8f);
    Lift();
    WaitUntilGone("SkillTooltip");
}

} // namespace
} // namespace tolvaris
