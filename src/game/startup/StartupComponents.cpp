/*
 * Makes the component types of the boot, start-up and hero-choice scenes known to the component
 * registry in a single call. The types are grouped by the part of start-up that they serve, and
 * nothing is created here.
 */
#include "game/startup/StartupComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/art/gradients/GradientPack.h"
#include "game/art/gradients/ZoneMaterialOverride.h"
#include "game/art/objects/WorldObjectViewSettings.h"
#include "game/startup/BootSceneController.h"
#include "game/startup/PreloadedResources.h"
#include "game/startup/ProgressBarView.h"
#include "game/startup/StartupSceneController.h"
#include "game/startup/StartupScreenView.h"
#include "game/startup/TermsAndPrivacyPopup.h"
#include "game/startup/device/Attribution.h"
#include "game/startup/device/KeyboardDiagnostics.h"
#include "game/startup/device/LowMemoryMonitor.h"
#include "game/startup/device/TimeToStart.h"
#include "game/startup/heroes/CreateHeroSceneController.h"
#include "game/startup/heroes/CreateHeroScreenView.h"
#include "game/startup/heroes/SelectHeroSceneController.h"
#include "game/startup/heroes/SelectHeroScreenView.h"
#include "game/ui/popups/ConfirmationPopupView.h"
#include "game/ui/popups/ViewManager.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

void RegisterStartupComponents(ComponentRegistry& registry) {
    registry.Add<Bootstrapper, BootSceneController>();
    registry.Add<StartupSceneController, StartupScreenView, ProgressBarView, TermsAndPrivacyPopup>();
    // These work beside the screens instead of drawing them. StartupScreenPresenter searches the
    // loaded scenes for ATTManager, and gets SingularManager through a reference that
    // StartupSceneController holds.
    registry.Add<ATTManager, AttributionClient, SingularManager, KeyboardDiagnostics, LowMemoryMonitor, TimeToStart>();
    registry.Add<CreateHeroSceneController, CreateHeroScreenView>();
    // The hero selection registers its nested views too: the collection, the single item and the
    // details are component types of their own beside the screen view.
    registry.Add<SelectHeroSceneController, SelectHeroScreenView, HeroCollectionView, SelectHeroItemView,
                 SelectedHeroDetailsView>();
}

} // namespace tolvaris
