/*
 * Gathers references to the session's services in one aggregate, so that the World scene can pass
 * them on together.
 */
#pragma once

#include "game/state/Forward.h"

namespace tolvaris {

class BottomBarPresenter;
class CameraOverrideController;
class ChatMessagesPresenter;
class ICombatManager;
class IItemPreviewManager;
class IPopupManager;
class ISceneNavigation;
class IWorldObjectViewManager;
class LoadingScreenPresenter;

/// What the World scene needs of its session, all of which outlives it.
struct WorldServices {
    // References must be bound at creation and cannot be rebound, so this struct has no
    // assignment; a holder that starts empty needs std::optional and emplace. Unnamed initialisers
    // bind in the order declared here.
    ISceneNavigation& sceneNavigation;
    IGameClient& client;
    ClientState& clientState;
    IServerTime& serverTime;
    IPopupManager& popupManager;
    IWorldObjectViewManager& worldObjectViewManager;
    ICombatManager& combatManager;
    BottomBarPresenter& bottomBarPresenter;
    ChatMessagesPresenter& chatMessagesPresenter;
    LoadingScreenPresenter& loadingScreenPresenter;
    IAnnouncements& announcements;
    CameraOverrideController& cameraOverrideController;
    IAnalyticsManager& analyticsManager;
    IItemPreviewManager& itemPreviewManager;
};

} // namespace tolvaris
