#pragma once

#include "domain/Forward.h"

#include <memory>

// The names of the session's services, for headers that only hold or pass them.

namespace tolvaris {

class ActiveQuest;
class ActiveQuestObjective;
class AreaData;
class ClientState;
class IAnalyticsManager;
class IAnalyticsService;
class IAnnouncements;
class IAreaLookup;
class IChatManager;
class IDiscoveredAreaManager;
class IGameClient;
class IGroupFightManager;
class IHeroActivityProvider;
class IHeroPublicProfileProvider;
class ILeaderboardManager;
class ILocalHeroMovementManager;
class ILocalStorage;
class ILootDropManager;
class InventoryState;
class IPipManager;
class IQuestManager;
class IServerTime;
class ISkillsManager;
class Preferences;
class ProgressionState;
class WalletState;
class WorldObjectStateManager;

/// Shared, so that a screen keeps a valid item when the inventory reloads. Compare items by `item->id`.
using EvaluatedItemPtr = std::shared_ptr<const EvaluatedItem>;
using ActiveQuestPtr = std::shared_ptr<ActiveQuest>;

} // namespace tolvaris
