/*
 * Turns a set of stats into text: four headline labels, the item power and a list of detail rows.
 * SetStats discards the old rows and builds new ones through AddRows, which asks the calculator
 * for the derived values. Initialize must therefore have supplied the calculator first. ShownRects
 * reports where the visible parts lie on the screen.
 */
#include "game/hero/stats/StatsView.h"

#include "core/Text.h"
#include "domain/stats/IStatsCalculator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <fmt/core.h>

namespace tolvaris {

void StatFieldView::SetupStatField(std::string name, std::string value, bool isColored) {
    // A row without a name and a value is the gap between two groups of stats: a stripe there would read as a stat
    // left empty.
    const bool isGap = name.empty() && value.empty();
    // The strings are moved from here on, so the test for a gap has to be made before.
    nameLabel->SetText(std::move(name));
    valueLabel->SetText(std::move(value));
    // The colour is set but not put back, which suffices because each row is a new instance set up
    // once.
    if (isColored && !isGap)
        background->SetColor(shadingColor);
}

std::string StatsView::Details(double value, std::string_view prefix, std::string_view suffix) {
    return fmt::format("<size=80%><color=#aaa>{}{}{}</color>", prefix, FormatFixed(value, 1), suffix);
}

std::vector<Rect> StatsView::ShownRects() {
    std::vector<Rect> rects;
    if (!Object().IsActiveInHierarchy())
        return rects;
    rects.push_back(RectOf(*this).ScreenRect());
    // The item power is read with the pill that it is written on.
    if (itemPowerLabel && itemPowerLabel->Object().IsActiveInHierarchy()) {
        // Without a parent, or with one that has no RectTransform, the label's own rectangle is
        // used.
        SceneObject* const pill = itemPowerLabel->Object().Parent();
        RectTransform* const rect = pill ? RectTransform::Of(*pill) : nullptr;
        rects.push_back(rect ? rect->ScreenRect() : RectOf(*itemPowerLabel).ScreenRect());
    }
    return rects;
}

void StatsView::SetStats(const Stats& stats, int itemLevel, int heroLevel) {
    // Empties the list completely, because AddRow derives the stripes from its size and the first
    // new row must count as row 0.
    for (; !rows.empty(); rows.pop_back())
        rows.back()->Object().Destroy();

    healthLabel->SetText(std::to_string(stats.health));
    defenseLabel->SetText(std::to_string(stats.defense));
    attackLabel->SetText(std::to_string(stats.attack));
    powerLabel->SetText(std::to_string(stats.power));
    AddRows(stats, heroLevel);
    itemPowerLabel->SetText(fmt::format("Item Power {}", itemLevel));
}

void StatsView::AddRows(const Stats& stats, int level) {
    using Percentage = double (IStatsCalculator::*)(const Stats&, int) const;
    // Joins a rating and its percentage: a rating of 120 with prefix "+" and a calculated 15.5
    // reads "120 +15.5%", the second part in grey.
    const auto rated = [&](int rating, std::string_view prefix, Percentage percentage) {
        return fmt::format("{} {}", rating, Details((calculator->*percentage)(stats, level), prefix, "%"));
    };
    using Calculator = IStatsCalculator;

    const int minDamage = calculator->GetDisplayFinalWeaponMinDamage(stats, level);
    const int maxDamage = calculator->GetDisplayFinalWeaponMaxDamage(stats, level);
    const double seconds = calculator->GetDisplayWeaponSecondsPerAttack(stats, level);
    // Average damage divided by the seconds per attack: 10 to 20 damage at 2 seconds gives 30 / 4
    // = 7.5. The cast makes the sum a double, so two large values cannot overflow an int, and zero
    // seconds gives 0 instead of a division by zero.
    const double damagePerSecond = seconds == 0 ? 0 : (static_cast<double>(minDamage) + maxDamage) / (2 * seconds);
    AddRow("Weapon Damage:", fmt::format("{} - {}", minDamage, maxDamage));
    AddRow("Weapon DPS:", FormatFixed(damagePerSecond, 0) + " DPS");
    AddRow("Attack Speed:", FormatFixed(seconds, 1) + " s/atk");
    AddRow();
    AddRow("Health:", std::to_string(stats.health));
    AddRow("Defense:", rated(stats.defense, "", &Calculator::GetDisplayDamageReductionByDefensePercentage));
    AddRow("Attack:", rated(stats.attack, "+", &Calculator::GetDisplayWeaponDamageMultiplierPercentage));
    AddRow("Spell Power:", rated(stats.power, "+", &Calculator::GetDisplayPowerDamageMultiplierPercentage));
    AddRow();
    AddRow("Speed:", rated(stats.speed, "+", &Calculator::GetDisplaySpeedMultiplierPercentage));
    AddRow("Critical Chance:", rated(stats.criticalChance, "", &Calculator::GetDisplayCriticalChancePercentage));
    AddRow("Critical Damage:", rated(stats.criticalDamage, "+", &Calculator::GetDisplayCriticalDamagePercentage));
    AddRow("Dodge:", rated(stats.dodgeChance, "", &Calculator::GetDisplayDodgeChancePercentage));
    AddRow();
    // The block values depend on the stats without the level, so they do not fit the signature
    // that `rated` takes.
    AddRow("Block Chance:", FormatFixed(calculator->GetDisplayBlockChancePercentage(stats), 1) + "%");
    AddRow("Block Amount:", std::to_string(calculator->GetDisplayBlockAmount(stats)));
    AddRow("Movement Speed:", "100%");
}

void StatsView::AddRow(std::string name, std::string value) {
    const Ref<StatFieldView> row = Instantiate(rowTemplate, rowRoot);
    // The size is read before the row is added, so rows 0, 2 and 4 are coloured. Gaps count too:
    // Attack Speed is row 2, the gap is row 3 and Health is row 4.
    row->SetupStatField(std::move(name), std::move(value), rows.size() % 2 == 0);
    rows.push_back(row);
}

} // namespace tolvaris
