#pragma once

#include "core/Task.h"
#include "game/world/WorldServices.h"

#include <vector>

namespace tolvaris {

struct IdleOutcomeDto;

/// What the hero earned outside this session: idle time, and fights whose outcome the server kept.
class AwayRewards final : public RefCounted {
public:
    explicit AwayRewards(const WorldServices& services) : services(services) {}

    /// Asks the server for both. What it does not answer is left for another session.
    Task<> Fetch();
    /// Shows the idle report and claims the fights, each once. Does nothing while an earlier call is at it.
    Task<> HandOut();

private:
    Task<> ReportIdleOutcome();
    Task<> ClaimPendingOutcomes();

    WorldServices services;
    std::shared_ptr<const IdleOutcomeDto> idleOutcome;
    std::vector<std::int64_t> pendingOutcomes;
    bool isHandingOut = false;
};

} // namespace tolvaris
