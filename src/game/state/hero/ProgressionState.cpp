/*
 * Keeps one observable entry for each track, created by whichever comes first, a read or an
 * update.
 */
#include "game/state/hero/ProgressionState.h"

namespace tolvaris {

void ProgressionState::UpdateProgression(const Progression& update) {
    Entry& entry = Find(update.type);
    entry.value.Set(update.value);
    entry.level.Set(update.level);
}

void ProgressionState::UpdateProgression(const std::vector<Progression>& updates) {
    for (const Progression& update : updates)
        UpdateProgression(update);
}

ProgressionState::Entry& ProgressionState::Find(ProgressionType type) const {
    // Creates a missing entry; growth of an `unordered_map` leaves references to its elements
    // valid.
    Entry& entry = progression[type];
    entry.type = type;
    return entry;
}

} // namespace tolvaris
