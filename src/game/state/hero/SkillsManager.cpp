/*
 * Keeps the hero's active skills and the skills there are to choose from. A change to the active
 * list shows locally first, then goes to the server, and is undone if the server refuses. The
 * available list is derived: it is rebuilt in full from the game data, the hero's level, the
 * bought upgrades and the worn items. Skills form families by base skill id, and the id 0 stands
 * for no skill or no family. Since the lists may change while a request is under way, undoing
 * works with ids and not with remembered records.
 */
#include "game/state/hero/SkillsManager.h"

#include "client/IGameClient.h"
#include "domain/Blueprints.h"
#include "game/state/ClientState.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "protocol/Conversions.h"

#include <algorithm>

namespace tolvaris {
namespace {

using SkillId = Id<CombatSkillBlueprint>;

template <class List, class Predicate>
std::optional<std::size_t> IndexWhere(const List& list, Predicate predicate) {
    const auto found = std::ranges::find_if(list, predicate);
    if (found == list.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - list.begin());
}

/// By id: a refresh of the game data replaces the records.
template <class List>
std::optional<std::size_t> IndexOfSkill(const List& skills, SkillId id) {
    return IndexWhere(skills, [id](const auto& skill) { return skill->id == id; });
}

BlueprintPtr<HeroSkillBlueprint> FindBySkill(const BlueprintList<HeroSkillBlueprint>& heroSkills, SkillId id) {
    const auto found = std::ranges::find(heroSkills, id, &HeroSkillBlueprint::skillId);
    return found == heroSkills.end() ? nullptr : *found;
}

BlueprintPtr<HeroSkillBlueprint> FindLevel(const BlueprintList<HeroSkillBlueprint>& heroSkills, SkillId baseSkillId,
                                           int level) {
    const auto found = std::ranges::find_if(
        heroSkills, [&](const auto& skill) { return skill->baseSkillId == baseSkillId && skill->level == level; });
    return found == heroSkills.end() ? nullptr : *found;
}

SkillId SkillOf(const EvaluatedItemPtr& item) {
    return item->blueprint ? item->blueprint->skillId : SkillId();
}

} // namespace

SkillsManager::SkillsManager(IGameClient& client, const IBlueprintProvider& blueprintProvider, ClientState& clientState)
    : client(client), blueprintProvider(blueprintProvider), clientState(clientState) {
    subscriptions +=
        clientState.progressionState->Get(ProgressionType::Hero).level.Subscribe([this] { UpdateAvailableSkills(); });
    subscriptions += clientState.inventoryState->GetEquippedItems().collectionChanged.Subscribe(
        this, &SkillsManager::OnEquipmentChanged);
}

std::vector<SkillId> SkillsManager::ActiveSkillIds() const {
    std::vector<SkillId> ids;
    for (const auto& skill : activeSkills)
        ids.push_back(skill->id);
    return ids;
}

// The new skill pushes out the first active one of its family and goes to the end. With A1, B and
// C active, adding A2 of the same family as A1 sends B, C, A2; a refusal brings back A1, B, C.
Task<> SkillsManager::AddActiveSkill(BlueprintPtr<CombatSkillBlueprint> skill) {
    const SkillId family = BaseSkillOf(skill->id);
    // Skills without a family share the id 0 and must not push each other out, hence the test for
    // 0.
    const auto isOfFamily = [&](const auto& active) { return family != 0 && BaseSkillOf(active->id) == family; };
    const auto replacedIndex = IndexWhere(activeSkills, isOfFamily);
    const SkillId replaced = replacedIndex ? activeSkills[*replacedIndex]->id : SkillId();
    if (replacedIndex)
        activeSkills.RemoveAt(*replacedIndex);
    activeSkills.Add(skill);

    if (co_await SendActiveSkills())
        co_return;
    // The list may have changed during the request, so the added skill is looked up again, the old
    // index is capped at the present size, and the replaced skill stays out if another of its
    // family has come in.
    if (const auto index = IndexOfSkill(activeSkills, skill->id))
        activeSkills.RemoveAt(*index);
    if (replacedIndex && !IndexWhere(activeSkills, isOfFamily))
        activeSkills.Insert(std::min(*replacedIndex, activeSkills.size()), blueprintProvider.Get(replaced));
}

Task<> SkillsManager::RemoveActiveSkill(BlueprintPtr<CombatSkillBlueprint> skill) {
    const auto index = IndexOfSkill(activeSkills, skill->id);
    if (index)
        activeSkills.RemoveAt(*index);
    const bool accepted = co_await SendActiveSkills();
    if (!accepted && index)
        activeSkills.Add(blueprintProvider.Get(skill->id));
}

Task<> SkillsManager::UpdateActiveSkills(BlueprintList<CombatSkillBlueprint> skills) {
    const SkillCollection before{.skills = ActiveSkillIds()};
    activeSkills.Clear();
    activeSkills.AddRange(std::move(skills));
    if (!co_await SendActiveSkills())
        ApplyActiveSkillsChange(before);
}

Task<bool> SkillsManager::SendActiveSkills() {
    const auto response = co_await client.Skills().UpdateActiveSkills(clientState.CurrentHeroId(), ActiveSkillIds());
    co_return response.IsSuccessful();
}

// The two requests stand alone: if one is refused, its part keeps the old values while the other
// is still taken over.
Task<> SkillsManager::Refresh() {
    const auto active = co_await client.Skills().GetActiveSkills(clientState.CurrentHeroId());
    if (active.IsSuccessful())
        ApplyActiveSkillsChange(ToDomain(*active.result));

    const auto progression = co_await client.Skills().GetProgressionByHero(clientState.CurrentHeroId());
    if (progression.IsSuccessful()) {
        SetSkillProgression(ToDomain(*progression.result));
        UpdateAvailableSkills();
    }
}

Task<SkillId> SkillsManager::UpgradeSkill(SkillId skillId) {
    const auto target = GetNextAvailableSkillUpgrade(skillId);
    if (!target)
        co_return SkillId();

    const SkillCollection before{.skills = ActiveSkillIds()};
    if (SkillCollection predicted = before;
        predicted.TryReplaceCurrentSkillWithSameBaseSkill(target->skillId, blueprintProvider))
        ApplyActiveSkillsChange(predicted);

    const auto response =
        co_await client.Skills().PurchaseUpgrade(clientState.CurrentHeroId(), target->baseSkillId, target->level);
    if (!response.IsSuccessful()) {
        ApplyActiveSkillsChange(before);
        co_return SkillId();
    }

    const SkillUpgradeResultDto& result = *response.result;
    if (result.activeSkills)
        ApplyActiveSkillsChange(ToDomain(*result.activeSkills));
    UpdateSkillProgression(ToDomain(*result.skillProgression));
    clientState.ApplyReward(ToDomain(*result.appliedReward), nullptr, false);
    // `UpdateSkillProgression` has recomputed the list already, but before the reward was applied.
    UpdateAvailableSkills();
    co_return target->skillId;
}

// The next level follows from what was bought in the family, not from the level of the skill
// passed in. Nothing bought counts as level 1, so level 2 is next; after buying 3 it is 4. Null
// means that the skill or its next level is not among the class's unlocked ones.
BlueprintPtr<HeroSkillBlueprint> SkillsManager::GetNextAvailableSkillUpgrade(SkillId skillId) const {
    const auto classSkills = UnlockedClassSkills();
    const auto current = FindBySkill(classSkills, skillId);
    if (!current)
        return nullptr;
    return FindLevel(classSkills, current->baseSkillId, WrapAdd(BoughtLevel(current->baseSkillId).value_or(1), 1));
}

BlueprintPtr<HeroSkillBlueprint> SkillsManager::GetHeroSkill(SkillId id) const {
    return FindBySkill(UnlockedClassSkills(), id);
}

void SkillsManager::ApplyActiveSkillsChange(const SkillCollection& skillCollection) {
    activeSkills.Clear();
    for (const SkillId id : skillCollection.skills)
        activeSkills.Add(blueprintProvider.Get(id));
}

// A skill counts as the hero's own only at the level that the hero holds. With level 3 bought, the
// record of level 3 gives false and that of level 2 gives true. Without a purchase the held level
// is 1 if the base skill is available, else 0.
bool SkillsManager::IsSkillFromItem(SkillId id) const {
    // Tested first, because without a hero skill record it would count as an item's skill below.
    if (id == CombatSkillBlueprint::AutoAttackId)
        return false;
    const auto heroSkill = FindBySkill(blueprintProvider.Blueprints().heroSkills, id);
    if (!heroSkill || heroSkill->baseSkillId == 0)
        return true;
    const int unboughtLevel = IndexOfSkill(availableSkills, heroSkill->baseSkillId) ? 1 : 0;
    return BoughtLevel(heroSkill->baseSkillId).value_or(unboughtLevel) != heroSkill->level;
}

void SkillsManager::OnBlueprintsRefreshed() {
    for (SkillList* list : {&activeSkills, &availableSkills})
        for (std::size_t i = 0; i < list->size(); ++i)
            list->Replace(i, blueprintProvider.Get((*list)[i]->id));
    UpdateAvailableSkills();
}

void SkillsManager::UpdateSkillProgression(const SkillProgression& progression) {
    const auto index = IndexWhere(skillProgression, [&](const SkillProgression& stored) {
        return stored.heroId == progression.heroId && stored.skillId == progression.skillId;
    });
    if (index)
        skillProgression[*index].level = progression.level;
    else
        skillProgression.push_back(progression);
    UpdateAvailableSkills();
}

// Starts from the unlocked level 1 skills, swaps in the bought levels and then appends the skills
// of worn items. With A1 and B1 unlocked and level 3 bought for A, the result is B1, A3, because
// an upgraded skill moves to the end.
void SkillsManager::UpdateAvailableSkills() {
    const auto classSkills = UnlockedClassSkills();
    auto owned = classSkills;
    std::erase_if(owned, [](const auto& skill) { return skill->level != 1; });
    for (const SkillProgression& bought : skillProgression) {
        const auto current = std::ranges::find(owned, bought.skillId, &HeroSkillBlueprint::baseSkillId);
        const auto upgraded = FindLevel(classSkills, bought.skillId, bought.level);
        // A purchase is passed over if its family has no level 1 skill unlocked, if its level is
        // already in place, or if the bought level is not unlocked; the entry then stays as it is.
        if (current == owned.end() || (*current)->level == bought.level || !upgraded)
            continue;
        owned.erase(current);
        owned.push_back(upgraded);
    }

    BlueprintList<CombatSkillBlueprint> skills;
    for (const auto& heroSkill : owned)
        skills.push_back(blueprintProvider.Get(heroSkill->skillId));
    for (const EvaluatedItemPtr& item : clientState.inventoryState->GetEquippedItems())
        if (const SkillId id = SkillOf(item); id != 0 && !IndexOfSkill(skills, id))
            skills.push_back(blueprintProvider.Get(id));

    availableSkills.Clear();
    availableSkills.AddRange(std::move(skills));
}

// Swapping one item for another matters only if either carries a skill. The old and the new item
// are read for a Replace alone; the other actions recompute without looking at them.
void SkillsManager::OnEquipmentChanged(const ListChange<EvaluatedItemPtr>& change) {
    if (change.action != ListAction::Replace || SkillOf(*change.oldItem) != 0 || SkillOf(*change.newItem) != 0)
        UpdateAvailableSkills();
}

// The unlock level is inclusive: a skill with unlock level 5 is in at hero level 5. The list holds
// each level of a family that qualifies, not just the one that the hero has.
BlueprintList<HeroSkillBlueprint> SkillsManager::UnlockedClassSkills() const {
    const int heroLevel = clientState.HeroLevel();
    BlueprintList<HeroSkillBlueprint> unlocked;
    for (const auto& skill : blueprintProvider.Blueprints().heroSkills)
        if (skill->heroClass == clientState.currentHero->heroClass && skill->unlockLevel <= heroLevel)
            unlocked.push_back(skill);
    return unlocked;
}

SkillId SkillsManager::BaseSkillOf(SkillId id) const {
    const auto heroSkill = FindBySkill(blueprintProvider.Blueprints().heroSkills, id);
    return heroSkill ? heroSkill->baseSkillId : SkillId();
}

std::optional<int> SkillsManager::BoughtLevel(SkillId baseSkillId) const {
    const auto found = std::ranges::find(skillProgression, baseSkillId, &SkillProgression::skillId);
    return found == skillProgression.end() ? std::nullopt : std::optional(found->level);
}

} // namespace tolvaris
