/*
 * Turns a skill's description into display text by replacing its placeholders in braces, one per
 * pass from the left. EvaluateSkillDescription looks up the skill's steps and runs the loop, while
 * Placeholders::Evaluate picks a method by the token's first word and hands it the rest as index.
 * An empty result means that the token cannot be filled, and it ends the loop.
 */
#include "game/skills/SkillDescription.h"

#include "combat/operations/DirectDamageSkill.h"
#include "core/Arithmetic.h"
#include "core/Text.h"
#include "domain/blueprints/SkillBlueprints.h"
#include "domain/provider/IBlueprintProvider.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

/// Inserted text is searched too, so a buff named like a placeholder would never end.
constexpr int mostPlaceholders = 100;

/// The entry that a text numbers, or null.
template <class T>
const T* EntryAt(const std::vector<T>& list, std::string_view indexText) {
    // Spaces around the number are allowed. In a list of two, 0 and 1 find an entry, while -1, 2
    // and text that is no number give null. The range is checked before the cast, since a negative
    // index would become a huge one.
    const std::optional<int> index = ParseNumber<int>(Trim(indexText));
    return index && *index >= 0 && *index < std::ssize(list) ? &list[static_cast<std::size_t>(*index)] : nullptr;
}

// Cuts the prefix off only when it matches, so a failed test leaves the token whole for the next
// one.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

/// The texts that stand in for the placeholders of one skill.
struct Placeholders {
    using Text = std::optional<std::string>;

    // The word must follow the brace directly: `{buff 0}` is understood, `{ buff0}` is not.
    Text Evaluate(std::string_view token) const {
        if (TakePrefix(token, "buff"))
            return Buff(token);
        if (TakePrefix(token, "power"))
            return Power(token);
        if (TakePrefix(token, "damage"))
            return Damage(token);
        return std::nullopt;
    }

    Text Buff(std::string_view index) const {
        // Works on a filtered copy, because the index counts only the steps that apply a buff.
        // With the steps damage, buff, buff, `{buff1}` is the third step, while power and damage
        // placeholders count all steps.
        BlueprintList<CombatSkillLogicBlueprint> buffSteps = steps;
        std::erase_if(buffSteps, [](const auto& step) { return step->logic != SkillLogic::ApplyBuff; });
        const auto* const step = EntryAt(buffSteps, index);
        if (!step || (*step)->ids.empty())
            return std::nullopt;
        const auto buff = provider.Get<CombatBuffBlueprint>((*step)->ids.front());
        // For the id 12 the link is named "BuffId12", which SkillDescriptionView parses again when
        // the name is held.
        const std::string name =
            styling.buffLink ? fmt::format("<link=\"{}{}\">{}</link>", buffLinkPrefix, buff->id.value, buff->name)
                             : buff->name;
        const bool isPositive = buff->type == CombatBuffType::Positive;
        return Styled(isPositive ? styling.positiveBuffPrefix : styling.negativeBuffPrefix, name, styling.buffSuffix);
    }

    Text Power(std::string_view indexes) const {
        // Step and power are separated by the first dash: "1-0" is step 1, power 0. Without a dash
        // the token cannot be filled.
        const std::size_t dash = indexes.find('-');
        const auto* const step = dash == std::string_view::npos ? nullptr : EntryAt(steps, indexes.substr(0, dash));
        const int* const perMille = step ? EntryAt((*step)->power, indexes.substr(dash + 1)) : nullptr;
        if (!perMille)
            return std::nullopt;
        // Powers are per mille and the division drops the remainder: 1255 is shown as 125%.
        return Styled(styling.powerPrefix, fmt::format("{}%", *perMille / 10), styling.powerSuffix);
    }

    Text Damage(std::string_view index) const {
        const auto* const step = EntryAt(steps, index);
        // PowerDamage reads the first power without a check of its own, so an empty list has to be
        // turned away here.
        if (!step || (*step)->logic != SkillLogic::DirectDamage || (*step)->power.empty())
            return std::nullopt;
        const bool byPower = (*step)->scalingType == SkillScalingType::Power;
        return fmt::format("<color=green>{}</color>", byPower ? PowerDamage((*step)->power) : WeaponDamage(**step));
    }

    std::string PowerDamage(const std::vector<int>& power) const {
        const auto damage = [&](int base) {
            return DirectDamageSkill::GetDamageFromPower(stats, heroLevel, base, calculator);
        };
        // With two or more powers, the mean of the damage from the first two is shown, without its
        // fraction: 100 and 105 give 102. Further powers are ignored.
        return std::to_string(power.size() > 1 ? WrapAdd(damage(power[0]), damage(power[1])) / 2 : damage(power[0]));
    }

    std::string WeaponDamage(const CombatSkillLogicBlueprint& step) const {
        const auto damage = [&](int hit) {
            return DirectDamageSkill::GetDamageByAttack(stats, heroLevel, step, hit, calculator);
        };
        // A range from the weakest to the strongest weapon hit, such as "40 - 55".
        return fmt::format("{} - {}", damage(stats.weaponMinDamage), damage(stats.weaponMaxDamage));
    }

    std::string Styled(const std::string& prefix, const std::string& text, const std::string& suffix) const {
        return styling.globalPrefix + prefix + text + suffix + styling.globalSuffix;
    }

    // The order of these fields matters, as EvaluateSkillDescription fills them by position. The
    // references are borrowed for the length of that call.
    const IBlueprintProvider& provider;
    const SkillDescriptionStyling& styling;
    const IStatsCalculator& calculator;
    const Stats& stats;
    int heroLevel;
    BlueprintList<CombatSkillLogicBlueprint> steps;
};

} // namespace

std::string EvaluateSkillDescription(const CombatSkillBlueprint& skill, const IBlueprintProvider& blueprintProvider,
                                     const SkillDescriptionStyling& styling, const IStatsCalculator& statsCalculator,
                                     const Stats& stats, int heroLevel) {
    Placeholders placeholders{blueprintProvider, styling, statsCalculator, stats, heroLevel, {}};
    // Keeps the order of the ids, which is what the numbers in the placeholders refer to.
    for (const Id<CombatSkillLogicBlueprint> id : skill.logicBlueprintIds)
        placeholders.steps.push_back(blueprintProvider.Get(id));

    std::string text = skill.description;
    for (int pass = 0; pass < mostPlaceholders; ++pass) {
        const std::size_t open = text.find('{');
        // Starts at the opening brace, so a stray closing one before it is skipped. Without an
        // opening brace, `open` is npos, this search finds nothing either, and the loop ends.
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        // In "Deals {damage0}!" the braces are at 6 and 14, so the token is the 7 characters
        // between them and 9 are replaced. The token is a view into `text` and must not be used
        // after the replacement.
        const auto value = placeholders.Evaluate(std::string_view(text).substr(open + 1, close - open - 1));
        if (!value)
            break;
        text.replace(open, close - open + 1, *value);
    }
    return text;
}

} // namespace tolvaris
