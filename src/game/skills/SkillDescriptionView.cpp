/*
 * Shows one skill with the current hero's level and stats, and opens a tooltip when a buff's name
 * in the description is held. Initialize stores plain pointers to what the other methods use, so
 * those objects must outlive their use by the view. Describe writes buff links into the text, and
 * HoldStarted later reads the link under the finger to find the buff again.
 */
#include "game/skills/SkillDescriptionView.h"

#include "core/Text.h"
#include "domain/Blueprints.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "game/skills/SkillDescription.h"
#include "game/skills/SkillIconView.h"
#include "game/skills/tooltips/BuffInfoTooltipPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/ui/tooltips/ITooltipManager.h"
#include "game/ui/tooltips/TooltipViewBase.h"
#include "game/ui/widgets/HoldButton.h"

namespace tolvaris {
namespace {

// Opens a colour that the styling's "</color>" suffixes close.
std::string ColorTag(Color color) {
    return "<color=#" + color.ToHexRgba() + ">";
}

} // namespace

void SkillDescriptionView::OnLoaded() {
    subscriptions += holdButton->holdStarted.Subscribe(this, &SkillDescriptionView::HoldStarted);
}

void SkillDescriptionView::Initialize(const IBlueprintProvider& provider, ITooltipManager* tooltips,
                                      const IStatsCalculator& calculator, const ClientState& state) {
    blueprintProvider = &provider;
    tooltipManager = tooltips;
    statsCalculator = &calculator;
    clientState = &state;
}

void SkillDescriptionView::UpdateInfo(const BlueprintPtr<CombatSkillBlueprint>& skill) {
    const ISkillsManager& skills = *clientState->skillsManager;
    const BlueprintPtr<HeroSkillBlueprint> heroSkill = skills.GetHeroSkill(skill->id);
    icon->SetBlueprint(skill);
    descriptionLabel->SetText(Describe(*skill));
    nameLabel->SetText(skill->name);
    // A skill that the hero does not have is shown at level 1.
    levelLabel->SetText(std::to_string(heroSkill ? heroSkill->level : 1));
    cooldownLabel->SetText(std::to_string(skill->cooldown));
    // A negative cost is shown as 0.
    costLabel->SetText(std::to_string(std::max(0, skill->resourceCost)));
    sliceCountLabel->SetText(std::to_string(skill->sliceCount));

    // One matching step is enough, so a skill with steps of both kinds shows both markers.
    const auto scalesWith = [&](SkillScalingType type) {
        return std::ranges::any_of(skill->logicBlueprintIds,
                                   [&](auto id) { return blueprintProvider->Get(id)->scalingType == type; });
    };
    physicalMarker->SetActive(scalesWith(SkillScalingType::Attack));
    magicalMarker->SetActive(scalesWith(SkillScalingType::Power));
    itemMarker->SetActive(skills.IsSkillFromItem(skill->id));
}

std::string SkillDescriptionView::Describe(const CombatSkillBlueprint& skill) const {
    // Powers share the colour of negative buffs.
    const SkillDescriptionStyling styling{.positiveBuffPrefix = ColorTag(positiveBuffColor),
                                          .negativeBuffPrefix = ColorTag(negativeBuffColor),
                                          .buffSuffix = "</color>",
                                          .buffLink = true,
                                          .powerPrefix = ColorTag(negativeBuffColor),
                                          .powerSuffix = "</color>"};
    // Uses the stats and level of this moment: when they change, the text stays as it is until
    // UpdateInfo runs again.
    return EvaluateSkillDescription(skill, *blueprintProvider, styling, *statsCalculator,
                                    clientState->CurrentStats().Value(), clientState->HeroLevel());
}

void SkillDescriptionView::SetEquippable(bool equippable) {
    // White has to be set explicitly, or the label would stay red after a skill that does not fit.
    sliceCountLabel->SetColor(equippable ? Color::White() : Color{1, 0, 0, 1});
}

void SkillDescriptionView::HoldStarted() {
    const std::optional<Vec2> pixel = FingerPosition(GetPlatform().GetInput());
    // Nothing opens without a tooltip manager or a finger position.
    if (!tooltipManager || !pixel)
        return;
    const std::optional<std::string> link = descriptionLabel->LinkAt(*pixel);
    // The finger may be on plain text or on a link of another kind.
    if (!link || !link->starts_with(buffLinkPrefix))
        return;
    // "BuffId12" leaves "12" to parse. A rest that is no number is ignored.
    if (const auto id = ParseNumber<std::int64_t>(std::string_view(*link).substr(buffLinkPrefix.size()))) {
        const auto buff = blueprintProvider->Get<CombatBuffBlueprint>(*id);
        // The tooltip gets the buff's full duration from its blueprint, as no fight is involved
        // here.
        tooltipManager->ShowBuffInfo(buff, buff->duration);
    }
}

} // namespace tolvaris
