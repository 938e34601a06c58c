#pragma once

#include "core/Task.h"
#include "protocol/records/RewardDtos.h"

namespace tolvaris {

class ClientState;
class IPopupManager;
class IWorldObjectViewManager;

/// Shows the idle report and, once it is closed, hands out the rewards and the quest progress around the hero.
Task<> ReportAndApplyIdleOutcome(IPopupManager* popupManager, ClientState* clientState,
                                 const IWorldObjectViewManager* worldObjectViewManager, IdleOutcomeDto outcome);

} // namespace tolvaris
