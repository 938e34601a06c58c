/*
 * Changes the badge state in memory, updates the flags at once and writes to the preferences a
 * second later. Each public change calls `Flush` only if it altered something, and `Flush` starts
 * a save unless one is already waiting. The constructor derives the flags from the stored state
 * without saving.
 */
#include "game/state/badges/PipManager.h"

#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "engine/platform/Preferences.h"
#include "game/state/storage/StoredJson.h"

#include <algorithm>

namespace tolvaris {

// Boost.Describe knows only the members named here, so a new field must be added to this list too.
BOOST_DESCRIBE_STRUCT(PipManager::PipState, (), (itemIds, skillIds, discordRewardAvailable))

namespace {

constexpr std::string_view stateKey = "PipState";
constexpr double saveDelay = 1;

template <class T>
bool AddUnique(std::vector<T>& list, const T& value) {
    if (std::ranges::find(list, value) != list.end())
        return false;
    list.push_back(value);
    return true;
}

void SetIfChanged(ReactiveProperty<bool>& flag, bool value) {
    if (flag.Value() != value)
        flag.Set(value);
}

} // namespace

PipManager::PipManager(Preferences& preferences)
    : preferences(preferences), state(ReadStoredJson<PipState>(preferences.GetString(stateKey))) {
    UpdateFlags();
}

void PipManager::AddItem(Guid guid) {
    if (AddUnique(state.itemIds, guid))
        Flush();
}

void PipManager::ClearItems() {
    // The exchange empties the list and returns the old one, which tells whether there was
    // anything to clear.
    if (!std::exchange(state.itemIds, {}).empty())
        Flush();
}

void PipManager::AddSkill(Id<CombatSkillBlueprint> skillId) {
    if (AddUnique(state.skillIds, skillId.value))
        Flush();
}

void PipManager::ClearSkill(Id<CombatSkillBlueprint> skillId) {
    if (std::erase(state.skillIds, skillId.value) > 0)
        Flush();
}

void PipManager::SetDiscordRewardAvailable(bool status) {
    if (std::exchange(state.discordRewardAvailable, status) != status)
        Flush();
}

void PipManager::Flush() {
    UpdateFlags();
    if (!savePending)
        Ignore(Save());
}

void PipManager::UpdateFlags() {
    // Either list keeps this flag up: with one new skill left, clearing the items does not lower
    // it.
    SetIfChanged(heroScreen, !state.itemIds.empty() || !state.skillIds.empty());
    SetIfChanged(skillScreen, !state.skillIds.empty());
    SetIfChanged(hubScreen, state.discordRewardAvailable);
}

Task<> PipManager::Save() {
    const auto pending = ScopedFlag(savePending);
    co_await Delay(saveDelay);
    // Serialized after the delay, so the write holds every change made during it: an item added at
    // 0 s and a skill at 0.4 s go out together at about 1 s.
    preferences.SetString(stateKey, Json::Serialize(state));
    preferences.Save();
}

} // namespace tolvaris
