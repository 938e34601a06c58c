#pragma once

#include "core/ReactiveProperty.h"
#include "domain/player/Progression.h"

#include <unordered_map>
#include <vector>

namespace tolvaris {

/// Where the current hero stands on each progression track.
class ProgressionState {
public:
    struct Entry {
        ProgressionType type = ProgressionType::Invalid;
        ReactiveProperty<int> level;
        /// The experience within the hero's level, or the highest item level.
        ReactiveProperty<int> value;
    };

    /// Always the same entry, also for a track that the server has not mentioned yet.
    const Entry& Get(ProgressionType type) const { return Find(type); }

    /// An observer of the level already sees the new value.
    void UpdateProgression(const Progression& update);
    void UpdateProgression(const std::vector<Progression>& updates);

private:
    Entry& Find(ProgressionType type) const;

    mutable std::unordered_map<ProgressionType, Entry> progression;
};

} // namespace tolvaris
