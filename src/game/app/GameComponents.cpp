/*
 * Hands the registry the game's component types in one call. Each area registers its own group
 * through a Register function, and the overlay's controller is added here by itself. The calls
 * share no state but the registry, which is passed from one to the next.
 */
#include "game/app/GameComponents.h"

#include "debugmenu/DebugMenuManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/app/OverlaySceneController.h"
#include "game/art/ArtComponents.h"
#include "game/chat/ChatComponents.h"
#include "game/chat/ChatMessagesView.h"
#include "game/fight/FightComponents.h"
#include "game/hero/HeroComponents.h"
#include "game/hub/HubComponents.h"
#include "game/items/ItemsComponents.h"
#include "game/map/MapComponents.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/BottomBarView.h"
#include "game/overlay/OverlayComponents.h"
#include "game/overlay/TooltipManager.h"
#include "game/overlay/TopCurrencyView.h"
#include "game/quests/QuestsComponents.h"
#include "game/skills/SkillsComponents.h"
#include "game/startup/StartupComponents.h"
#include "game/state/StateComponents.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/TutorialComponents.h"
#include "game/ui/UiComponents.h"
#include "game/ui/loading/LoadingScreenView.h"
#include "game/ui/popups/PopupStack.h"
#include "game/world/WorldComponents.h"

namespace tolvaris {

// A component added to an area belongs in that area's function; a new area needs its include and
// its call here.
void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterStateComponents(registry);
    RegisterUiComponents(registry);
    RegisterArtComponents(registry);
    RegisterItemsComponents(registry);
    RegisterSkillsComponents(registry);
    RegisterQuestsComponents(registry);
    RegisterChatComponents(registry);
    RegisterOverlayComponents(registry);
    RegisterFightComponents(registry);
    RegisterWorldComponents(registry);
    RegisterMapComponents(registry);
    RegisterHeroComponents(registry);
    RegisterHubComponents(registry);
    RegisterTutorialComponents(registry);
    RegisterStartupComponents(registry);
    RegisterDebugMenuComponents(registry);
    // The controller's header only forward-declares the types of its scene members, such as
    // AnnouncementView and PopupStack. Their includes at the top give this line the full
    // definitions.
    registry.Add<OverlaySceneController>();
}

} // namespace tolvaris
