#pragma once

#include "combat/GroupFight.h"
#include "core/Event.h"
#include "domain/Blueprints.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/random/SeededRandom.h"
#include "domain/rewards/LootTableEvaluator.h"
#include "domain/rewards/RewardBuilder.h"
#include "domain/stats/StatsCalculator.h"
#include "protocol/records/CombatDtos.h"
#include "protocol/records/HeroDtos.h"
#include "protocol/records/MovementDtos.h"
#include "protocol/records/SessionDtos.h"
#include "protocol/records/SocialDtos.h"
#include "sandbox/AreaOutlines.h"
#include "sandbox/HeroRecord.h"
#include "sandbox/Refusal.h"

#include <deque>
#include <map>
#include <optional>
#include <variant>

namespace tolvaris::sandbox {

using Clock = std::function<DateTime()>;

/// Something that clients are told unasked.
struct Push {
    std::variant<HeroPublicProfileDto, HeroActivityDto, BlueprintsRefreshedDto, ChatMessageDto, GroupFightUpdatedDto,
                 HeroMovementDto>
        payload;
    /// Whether the player of this hero hears it; when empty, everyone does.
    std::function<bool(const HeroRecord&)> reaches;
};

/// The heroes who wait at a group encounter, and the fights that they had there.
struct Lobby {
    GroupFight group;
    /// The latest few, by sequence id.
    std::map<int, GroupFightOutcomeDto> outcomes;
};

/// The state of the game world, on which the functions of `rules/` work. It knows nothing of connections or files.
class Realm {
public:
    Realm(BlueprintCollection gameData, Clock clock, std::int64_t seed);
    Realm(const Realm&) = delete;

    DateTime Now() const { return clock(); }

    /// Refuses an id that the game data lacks.
    template <class T>
    BlueprintPtr<T> Get(Id<T> id) const {
        BlueprintPtr<T> record = data.Get(id);
        Require(record->id != 0, "The game data has no such record.", Refusal::notFound);
        return record;
    }

    const std::map<std::int64_t, HeroRecord>& Heroes() const { return heroes; }
    /// Refuses an unknown id, as does `Edit`.
    const HeroRecord& Find(std::int64_t heroId) const;

    /// Runs `change`, which alone may call `Edit` and `Add`. If it throws, every hero is as before. Otherwise the
    /// edited heroes are announced by `heroEdited`, and their profiles pushed where they differ.
    void Transact(const std::function<void()>& change);
    HeroRecord& Edit(std::int64_t heroId);
    HeroRecord& Add(HeroRecord hero);

    /// Brings back a saved hero.
    void Restore(HeroRecord hero);

    Event<const HeroRecord&> heroEdited;
    Event<const Push&> pushed;

    BlueprintProvider data;
    ItemEvaluator itemEvaluator{data};
    StatsCalculator stats{data};
    LootTableEvaluator loot{data};
    RewardBuilder rewards{data, loot};
    SeededRandom random;
    /// Where a hero stands decides its area, as it does for its client; without them the client's word counts.
    AreaOutlines areas;

    ServerInfoDto serverInfo;
    /// The latest messages of all zones, newest first.
    std::deque<ChatMessageDto> chat;
    /// By world object.
    std::map<std::int64_t, Lobby> lobbies;

private:
    Clock clock;
    std::map<std::int64_t, HeroRecord> heroes;
    /// How the running transaction found the heroes that it edits; absent for one that it added.
    std::map<std::int64_t, std::optional<HeroRecord>> before;
};

} // namespace tolvaris::sandbox
