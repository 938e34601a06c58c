/*
 * Enters the tutorial's highlight parts, manager, tag and concrete lessons in the registry that it
 * is handed, and keeps no state of its own.
 */
#include "game/tutorial/TutorialComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/FTUETag.h"
#include "game/tutorial/highlight/FTUEBlocker.h"
#include "game/tutorial/highlight/FTUEInfoView.h"
#include "game/tutorial/highlight/FTUEPointer.h"
#include "game/tutorial/sequences/EquipSequences.h"
#include "game/tutorial/sequences/QuestSequences.h"

namespace tolvaris {

void RegisterTutorialComponents(ComponentRegistry& registry) {
    registry.Add<FTUEBlocker, FTUEInfoView, FTUEManager, FTUEPointer, FTUETag>();
    // Their base FTUESequence is not listed, being abstract; a new lesson needs its own entry
    // here.
    registry.Add<FTUE_EquipItem, FTUE_EquipSkill, FTUE_UseQuestLocateButton, FTUE_UseQuickIdle, FTUE_UseWorldMap>();
}

} // namespace tolvaris
