/*
 * Keeps the quests of a hero moving from accepted through progressed to claimed. Accepting,
 * reporting, claiming, fighting and gathering each supply a Gain, and Advance is the one place
 * that turns it into progress, so caps and updates work the same for them all. The shared state is
 * hero.quests: a claimed quest stays in it with its flag set, which is how later quests and
 * CompleteQuest objectives learn that it is done. An abandoned quest is erased and leaves no such
 * trace.
 */
#include "sandbox/rules/Quests.h"

#include "domain/random/RandomExtensions.h"
#include "protocol/Conversions.h"
#include "sandbox/Lists.h"
#include "sandbox/rules/Movement.h"
#include "sandbox/rules/Rewards.h"

namespace tolvaris::sandbox {
namespace {

/// How far something moves the objective with this index.
using Gain = std::function<int(const QuestObjectiveBlueprint& objective, int index)>;

// Goes by the claimed flag, so a quest whose objectives are all done but which has not been handed
// in does not count.
bool HasCompleted(const HeroRecord& hero, Id<QuestBlueprint> questId) {
    const QuestState* state = hero.FindQuest(questId);
    return state && state->claimed;
}

QuestState& ActiveQuest(HeroRecord& hero, Id<QuestBlueprint> questId) {
    QuestState* state = hero.FindQuest(questId);
    Require(state && !state->claimed, "The quest is not active.");
    return *state;
}

// Gain is asked about each objective, even a full one, and the cap comes afterwards. With 3 of 5
// reached and a gain of 4, the change is 2. A full objective leaves 0, and one whose limit has
// sunk below its progress leaves a negative number; both are skipped, so progress never falls here
// and no empty update is reported.
void Advance(const Realm& realm, QuestState& state, const Gain& gain, std::vector<QuestStateUpdate>& updates) {
    const auto quest = realm.data.Get(state.blueprintId);
    // New game data may have changed the quest since it was accepted.
    state.progress.resize(quest->objectives.size());
    for (int i = 0; i < std::ssize(state.progress); ++i) {
        const auto objective = realm.Get(quest->objectives[i]);
        const int change = std::min(gain(*objective, i), objective->GetProgressLimit() - state.progress[i]);
        if (change > 0) {
            state.progress[i] += change;
            updates.push_back({state, i, change});
        }
    }
}

// Gain runs while hero.quests is being iterated, so it must not add or remove quests.
std::vector<QuestStateUpdate> AdvanceAll(const Realm& realm, HeroRecord& hero, const Gain& gain) {
    std::vector<QuestStateUpdate> updates;
    for (QuestState& state : hero.quests)
        if (!state.claimed)
            Advance(realm, state, gain, updates);
    return updates;
}

// Drops the list of updates because the caller gets the whole state back instead.
QuestStateDto AdvanceOne(const Realm& realm, QuestState& state, const Gain& gain) {
    std::vector<QuestStateUpdate> unreported;
    Advance(realm, state, gain, unreported);
    return ToDto(state);
}

bool AwaitsCompletedQuest(const HeroRecord& hero, const QuestObjectiveBlueprint& objective) {
    return objective.type == QuestObjectiveType::CompleteQuest && HasCompleted(hero, At(objective.ids, 0));
}

} // namespace

QuestStateCollectionDto GetQuestState(const Realm&, const HeroRecord& hero) {
    return {hero.id, ToDto(hero.quests)};
}

bool CanAcceptQuest(const Realm& realm, const HeroRecord& hero, const QuestBlueprint& quest) {
    const auto isMet = [&](Id<QuestPrerequisiteBlueprint> id) {
        const auto condition = realm.Get(id);
        return condition->type == QuestPrerequisiteType::Quest ? HasCompleted(hero, condition->value)
                                                               : condition->value == static_cast<int>(hero.heroClass);
    };
    const auto isReached = [&](Id<QuestRequirementBlueprint> id) {
        const auto condition = realm.Get(id);
        return condition->type == QuestRequirementType::Quest
                   ? HasCompleted(hero, condition->value)
                   : condition->value <= hero.Track(ProgressionType::MaxItemLevel).value;
    };
    return !hero.FindQuest(quest.id) && std::ranges::all_of(quest.prerequisites, isMet) &&
           std::ranges::all_of(quest.requirements, isReached);
}

QuestStateDto AcceptQuest(Realm& realm, HeroRecord& hero, Id<QuestBlueprint> questId) {
    const auto quest = realm.Get(questId);
    Require(CanAcceptQuest(realm, hero, *quest), "The quest is not available.");
    hero.quests.push_back(QuestState::CreateFromBlueprint(*quest, hero.id));
    // Catches up on what was true before the quest was there: standing in the area, or having
    // claimed the awaited quest. Later events would not report these again.
    return AdvanceOne(realm, hero.quests.back(), [&](const QuestObjectiveBlueprint& objective, int) {
        const bool isThere =
            objective.type == QuestObjectiveType::TravelToArea && objective.areaId == AreaOf(realm, hero);
        return isThere || AwaitsCompletedQuest(hero, objective);
    });
}

void AbandonQuest(Realm&, HeroRecord& hero, Id<QuestBlueprint> questId) {
    // The copy is needed: std::erase shifts elements while it compares, so a reference into the
    // same list could change its value halfway through.
    std::erase(hero.quests, QuestState(ActiveQuest(hero, questId)));
}

QuestRewardDto ClaimQuest(Realm& realm, HeroRecord& hero, Id<QuestBlueprint> questId) {
    const auto quest = realm.Get(questId);
    QuestState& state = ActiveQuest(hero, questId);
    // Handing the quest in is what an objective to return asks for.
    AdvanceOne(realm, state, [](const QuestObjectiveBlueprint& objective, int) {
        return objective.type == QuestObjectiveType::ReturnQuest;
    });
    // Indexing progress is in range because the advance above has resized it to the number of
    // objectives.
    for (int i = 0; i < std::ssize(quest->objectives); ++i)
        Require(realm.Get(quest->objectives[i])->IsDone(state.progress[i]), "The quest is not finished.");
    // Must be set before the steps below. AwaitsCompletedQuest and CanAcceptQuest both look for
    // this flag, and AdvanceAll skips this quest because of it.
    state.claimed = true;

    const RewardCollection reward = RewardCollection::BuildRewardFromQuest(*quest, realm.data, hero.heroClass);
    QuestRewardDto answer{ToDto(Grant(realm, hero, reward)), ToDto(reward), std::nullopt, std::in_place};
    for (const QuestStateUpdate& update :
         AdvanceAll(realm, hero, [&](const auto& objective, int) { return AwaitsCompletedQuest(hero, objective); }))
        answer.updatedQuests->push_back(ToDto(update.updatedState));
    // Comes after Grant, so an item level reached through this very reward already counts towards
    // the next quest's requirements. Accepting adds to hero.quests, so the reference to the
    // claimed state is not used after this point.
    if (quest->autoAcceptNext != 0 && CanAcceptQuest(realm, hero, *realm.Get(quest->autoAcceptNext)))
        answer.acceptedQuest = AcceptQuest(realm, hero, quest->autoAcceptNext);
    return answer;
}

QuestStateDto ProgressQuest(Realm& realm, HeroRecord& hero, Id<QuestBlueprint> questId,
                            const std::vector<int>& progress) {
    // Equal sizes also keep progress[index] in range below, as Advance visits as many objectives
    // as the quest has.
    Require(progress.size() == realm.Get(questId)->objectives.size(), "The progress does not fit the quest.");
    return AdvanceOne(realm, ActiveQuest(hero, questId), [&](const QuestObjectiveBlueprint& objective, int index) {
        using enum QuestObjectiveType;
        // The comparison yields 0 or 1, so a report moves an objective by one step at most. For
        // two Interact objectives, a report of {0, 5} moves the second by 1, not by 5.
        return (objective.type == Interact || objective.type == TravelToArea || objective.type == ReturnQuest) &&
               progress[index] > 0;
    });
}

std::vector<QuestStateUpdate> CountVictories(const Realm& realm, HeroRecord& hero,
                                             const std::vector<Victory>& victories, SeededRandom& random) {
    return AdvanceAll(realm, hero, [&](const QuestObjectiveBlueprint& objective, int) {
        int gain = 0;
        for (const Victory& victory : victories) {
            // A mob listed twice in an encounter counts twice: two victories over an encounter
            // with two matching mobs give 4 kills.
            for (const auto mob : realm.data.Get(victory.encounterId)->mobs) {
                if (!Contains(objective.ids, mob.value))
                    continue;
                if (objective.type == QuestObjectiveType::KillMobs)
                    ++gain;
                else if (objective.type == QuestObjectiveType::GatherQuestItems)
                    gain += RandomExtensions::IndexFromWeightList(random, objective.weights);
            }
        }
        return gain;
    });
}

std::vector<QuestStateUpdate> CountGathering(const Realm& realm, HeroRecord& hero, const GatherBlueprint& gather) {
    return AdvanceAll(realm, hero, [&](const QuestObjectiveBlueprint& objective, int) {
        return Contains(gather.questObjectives, objective.id);
    });
}

} // namespace tolvaris::sandbox
