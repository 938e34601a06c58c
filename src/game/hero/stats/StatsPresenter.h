#pragma once

#include "core/Ref.h"
#include "core/Subscription.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IStatsCalculator;
struct Stats;

class IStatsView : public virtual RefCounted {
public:
    virtual void Initialize(const IStatsCalculator& statsCalculator) = 0;
    /// `itemLevel` is the sum over the worn items.
    virtual void SetStats(const Stats& stats, int itemLevel, int heroLevel) = 0;
};

/// Shows the current hero's stats each time they are calculated.
class StatsPresenter final : public RefCounted {
public:
    StatsPresenter(Ref<IStatsView> view, const ClientState& clientState);

private:
    void OnStatsChanged(const Stats& stats);

    Ref<IStatsView> view;
    const ClientState& clientState;
    Subscription subscription;
};

} // namespace tolvaris
