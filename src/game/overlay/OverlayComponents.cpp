#include "game/overlay/OverlayComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/BottomBarView.h"
#include "game/ui/widgets/PipBadgeView.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

void RegisterOverlayComponents(ComponentRegistry& registry) {
    registry.Add<AnnouncementView, BottomBarView>();
}

} // namespace tolvaris
