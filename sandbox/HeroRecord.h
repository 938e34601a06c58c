#pragma once

#include "domain/Enums.h"
#include "domain/items/InventoryItem.h"
#include "domain/movement/MovementSegment.h"
#include "domain/player/PlayerRecords.h"
#include "domain/player/Progression.h"
#include "domain/player/QuestState.h"
#include "domain/player/SkillCollection.h"
#include "domain/player/Wallet.h"
#include "domain/player/WorldObjectLogs.h"

namespace tolvaris::sandbox {

/// An encounter that a hero has beaten.
struct Victory {
    /// 0 for a fight of idle time.
    Id<WorldObjectInstanceBlueprint> instanceId;
    Id<EnemyEncounterBlueprint> encounterId;
    int level = 0;
};

/// A fight whose rewards the hero has yet to claim.
struct UnclaimedFight {
    std::int64_t id = 0;
    CombatOutcome outcome = CombatOutcome::Draw;
    std::int64_t lootSeed = 0;
    DateTime foughtAt;
    std::vector<Victory> victories;
};

/// Everything the server knows of a hero. It shares nothing, so a copy is a snapshot.
struct HeroRecord : Hero {
    /// Worn ones included.
    std::vector<InventoryItem> items;
    std::vector<Guid> equipped;
    std::vector<WalletCurrencyState> currencies;
    std::vector<Progression> tracks;
    DateTime lastProgress;
    SkillCollection activeSkills;
    std::vector<SkillProgression> skillLevels;
    std::vector<QuestState> quests;

    /// Never empty; ends in a running segment.
    std::vector<MovementSegment> movement;
    std::vector<std::int64_t> discoveredAreas;
    /// Idle time before this has been paid.
    DateTime idlePaidUntil;

    int fightCount = 0;
    std::vector<UnclaimedFight> unclaimedFights;
    /// The latest entry for each world object, in both logs.
    std::vector<DefeatedEncounterLogEntry> defeated;
    std::vector<ConsumedGatherLogEntry> gathered;

    /// These refuse what the hero does not have.
    const InventoryItem& Item(Guid itemId) const;
    const WalletCurrencyState& Currency(Id<CurrencyBlueprint> currency) const;
    WalletCurrencyState& Currency(Id<CurrencyBlueprint> currency);
    const Progression& Track(ProgressionType type) const;
    Progression& Track(ProgressionType type);

    /// Null unless the quest is active or claimed.
    const QuestState* FindQuest(Id<QuestBlueprint> quest) const;
    QuestState* FindQuest(Id<QuestBlueprint> quest);

    bool Wears(Guid itemId) const;
    int Level() const { return Track(ProgressionType::Hero).level; }
    /// The zone in which the hero's path ends.
    std::int64_t Zone() const { return movement.back().zoneId; }
    /// The area that the client named for the end of the path; `AreaOf` says where the hero is.
    Id<AreaBlueprint> Area() const { return movement.back().areaId; }
    HeroPublicProfile Profile() const;
};

} // namespace tolvaris::sandbox
