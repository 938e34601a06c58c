/*
 * Holds the heroes and lets them change as a unit. `Edit` and `Add` note in `before` how each
 * touched hero was; `Transact` uses the notes to roll back after an exception, or to find whose
 * public look has changed. Handlers of `heroEdited` run while a rollback is still possible, those
 * of `pushed` after it has been dismissed.
 */
#include "sandbox/Realm.h"

#include "core/ScopeGuard.h"
#include "protocol/Conversions.h"

namespace tolvaris::sandbox {
namespace {

bool LookAlike(const HeroRecord& a, const HeroRecord& b) {
    return a.equipped == b.equipped && a.activeSkills.skills == b.activeSkills.skills && a.Level() == b.Level() &&
           a.Track(ProgressionType::MaxItemLevel) == b.Track(ProgressionType::MaxItemLevel);
}

} // namespace

Realm::Realm(BlueprintCollection gameData, Clock clock, std::int64_t seed)
    : data(std::move(gameData)), random(seed), clock(std::move(clock)) {
    serverInfo = {.serverVersion = "sandbox",
                  .blueprintVersion = 1,
                  .minSupportedClientVersion = "0.0.0",
                  .minSupportedClientVersionV2 = "0.0.0",
                  .minSupportedClientVersionMinorV2 = "a",
                  .unsupportedVersionMessage = "Please update the game.",
                  .useBlueprintCache = data.GetConfig("server.use_blueprint_cache")->GetValue(0, 0) == 1};
}

const HeroRecord& Realm::Find(std::int64_t heroId) const {
    Require(heroes.contains(heroId), "There is no such hero.", Refusal::notFound);
    return heroes.at(heroId);
}

void Realm::Transact(const std::function<void()>& change) {
    ScopeGuard rollBack([this] {
        // Emptying `before` here leaves the next transaction without old notes.
        for (auto& [id, hero] : std::exchange(before, {}))
            if (hero)
                heroes[id] = std::move(*hero);
            else
                heroes.erase(id);
    });
    change();
    for (const auto& [id, hero] : before)
        heroEdited.Raise(heroes.at(id));
    rollBack.Dismiss();

    // An added hero has no earlier state to compare, so it is not pushed.
    for (const auto& [id, hero] : std::exchange(before, {}))
        if (hero && !LookAlike(*hero, heroes.at(id)))
            pushed.Raise({ToDto(heroes.at(id).Profile())});
}

HeroRecord& Realm::Edit(std::int64_t heroId) {
    // `try_emplace` keeps the first note, so a second `Edit` does not overwrite the state to go
    // back to.
    before.try_emplace(heroId, Find(heroId));
    return heroes.at(heroId);
}

HeroRecord& Realm::Add(HeroRecord hero) {
    // The empty optional tells a rollback to erase this hero.
    before.try_emplace(hero.id);
    return heroes[hero.id] = std::move(hero);
}

// Bypasses `before`, so nothing is announced and no rollback undoes it.
void Realm::Restore(HeroRecord hero) {
    heroes[hero.id] = std::move(hero);
}

} // namespace tolvaris::sandbox
