/*
 * Turns quest objectives into progress checks and display texts. A text is built in two passes:
 * `BuildTemplate` fills in names looked up through the provider and leaves "{progress}" standing,
 * then the evaluating methods replace that mark for counted kinds. The limit from
 * `GetProgressLimit` serves both the completion check and the displayed count, so the two agree.
 */
#include "domain/blueprints/QuestBlueprints.h"

#include "core/Enum.h"
#include "core/Text.h"
#include "domain/blueprints/EncounterBlueprints.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "domain/provider/IBlueprintProvider.h"

namespace tolvaris {

namespace {

using enum QuestObjectiveType;

// Counted kinds take their limit from `values`; the others are a single step with a limit of 1.
bool IsCounted(QuestObjectiveType type) {
    return type == KillMobs || type == GatherQuestItems;
}

// Only the first listed mob gives the name, even when several kinds count. A needed count of 1
// selects the singular.
std::string MobName(const QuestObjectiveBlueprint& objective, const IBlueprintProvider& provider) {
    const auto mob = provider.Get<MobBlueprint>(At(objective.ids, 0));
    return At(objective.values, 0) == 1 ? mob->name : mob->pluralName;
}

// The objective names a placed instance, so the name takes two lookups: first the instance, then
// the object it was placed from.
std::string ObjectName(const QuestObjectiveBlueprint& objective, const IBlueprintProvider& provider) {
    const auto instance = provider.Get<WorldObjectInstanceBlueprint>(At(objective.ids, 0));
    return provider.Get(instance->blueprintId)->name;
}

/// The short and the long text differ in the designer's `text` and in the verbs put before a count.
std::string BuildTemplate(const QuestObjectiveBlueprint& objective, const IBlueprintProvider& provider,
                          const std::string& text, const std::string& killPrefix, const std::string& gatherPrefix) {
    // Replacing "{}" leaves "{progress}" untouched, because the two marks do not overlap.
    const auto naming = [&](std::string_view builtIn, std::string_view name) {
        return ReplaceAll(text.empty() ? builtIn : text, "{}", name);
    };
    switch (objective.type) {
    case KillMobs: return naming(killPrefix + "{progress} {}", MobName(objective, provider));
    case GatherQuestItems:
        // Here the designer's text replaces only the verb, and "{}" in it is not filled in. With
        // strings "Pelt" and "Pelts" and 5 needed, an empty short text gives "{progress} Pelts".
        return (text.empty() ? gatherPrefix : text + " ") + "{progress} " +
               At(objective.strings, At(objective.values, 0) > 1 ? 1 : 0);
    case Interact: return naming("Talk to {}", ObjectName(objective, provider));
    case TravelToArea: return naming("Go to {}", provider.Get(objective.areaId)->name);
    case CompleteQuest: return naming("Complete '{}'", provider.Get<QuestBlueprint>(At(objective.ids, 0))->name);
    case ReturnQuest: return naming("Go to {}", ObjectName(objective, provider));
    default: return "Invalid Type";
    }
}

// With a limit of 5 and progress 2, "{progress} Pelts" becomes "2/5 Pelts". The progress is shown
// as passed in, without clamping.
std::string WithProgress(const QuestObjectiveBlueprint& objective, const std::string& text, int progress) {
    return IsCounted(objective.type)
               ? ReplaceAll(text, "{progress}", fmt::format("{}/{}", progress, objective.GetProgressLimit()))
               : text;
}

} // namespace

bool QuestObjectiveBlueprint::IsDone(int progress) const {
    // Checked first because `GetProgressLimit` would give an unknown kind a limit of 1 and let it
    // pass as done.
    if (type == Invalid || !IsDefined(type))
        throw InvalidOperationError("Not supported");
    return progress >= GetProgressLimit();
}

int QuestObjectiveBlueprint::GetProgressLimit() const {
    return IsCounted(type) ? At(values, 0) : 1;
}

Rarity QuestObjectiveBlueprint::GetRarity() const {
    // The rarity follows name, plural and description in `strings`; when it is absent, the item
    // counts as `Common`.
    constexpr std::size_t rarityIndex = 3;
    if (type != GatherQuestItems || strings.size() <= rarityIndex)
        return Rarity::Common;
    const std::string_view text = Trim(strings[rarityIndex]);
    // A number is read as the enumerator's underlying value; only other text is tried as an
    // enumerator name.
    if (const auto number = ParseNumber<std::int32_t>(text))
        return static_cast<Rarity>(*number);
    return ParseEnum<Rarity>(text).value_or(Rarity::Common);
}

std::string QuestObjectiveBlueprint::GetShortDescriptionTemplate(const IBlueprintProvider& provider) const {
    return BuildTemplate(*this, provider, shortDescription, "", "");
}

std::string QuestObjectiveBlueprint::GetLongDescriptionTemplate(const IBlueprintProvider& provider) const {
    return BuildTemplate(*this, provider, longDescription, "Kill ", "Gather ");
}

std::string QuestObjectiveBlueprint::EvaluateShortDescription(const IBlueprintProvider& provider, int progress) const {
    return WithProgress(*this, GetShortDescriptionTemplate(provider), progress);
}

std::string QuestObjectiveBlueprint::EvaluateLongDescription(const IBlueprintProvider& provider, int progress) const {
    return WithProgress(*this, GetLongDescriptionTemplate(provider), progress);
}

// Before acceptance there is no progress to show, so only the limit is filled in: "Kill {progress}
// Wolves" with a limit of 3 becomes "Kill 3 Wolves", not "Kill 0/3 Wolves".
std::string QuestObjectiveBlueprint::EvaluatePreQuestDescription(const IBlueprintProvider& provider) const {
    const std::string text = GetLongDescriptionTemplate(provider);
    return IsCounted(type) ? ReplaceAll(text, "{progress}", std::to_string(GetProgressLimit())) : text;
}

} // namespace tolvaris
