#pragma once

#include "core/ObservableList.h"
#include "domain/player/PlayerRecords.h"
#include "game/state/social/IHeroPositionProvider.h"

namespace tolvaris {

/// The chat of each zone.
class IChatManager {
public:
    virtual ~IChatManager() = default;

    /// Replaces a zone's list with its recent zone messages. A failure leaves it empty.
    virtual Task<> FetchChatByZone(Id<ZoneBlueprint> zoneId) = 0;
    /// Newest first; the same list for the whole session.
    virtual const ObservableList<ChatMessage>& GetChat(Id<ZoneBlueprint> zoneId) = 0;
    /// Shows a copy with a negative id until the server answers; the message itself comes back as a push.
    virtual Task<> SendChatMessage(ChatMessage message) = 0;
    /// Without it no other hero counts as nearby.
    virtual void SetHeroMovement(WeakRef<IHeroPositionProvider> heroMovement) = 0;
};

} // namespace tolvaris
