/*
 * Shows an objective's icon and the description that fits its progress; `Initialize` must have
 * run, as both descriptions are evaluated with the provider.
 */
#include "game/quests/QuestObjectiveItemView.h"

#include "core/Log.h"
#include "domain/blueprints/QuestBlueprints.h"
#include "engine/ui/Label.h"
#include "game/quests/QuestObjectiveIconView.h"

namespace tolvaris {

void QuestObjectiveItemView::SetObjective(const QuestObjectiveBlueprint& blueprint, int progress) {
    icon->Show(blueprint);
    try {
        infoLabel->SetText(progress == notStarted ? blueprint.EvaluatePreQuestDescription(*blueprintProvider)
                                                  : blueprint.EvaluateLongDescription(*blueprintProvider, progress));
    } catch (const Error& error) {
        Log::Error("Bad quest objective id {}: {}", blueprint.id, error.what());
        // Clearing the label keeps a reused row from showing the previous objective's text.
        infoLabel->SetText("");
    }
}

} // namespace tolvaris
