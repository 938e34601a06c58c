#pragma once

#include "domain/Forward.h"
#include "game/art/objects/WorldObjectVisualBase.h"

namespace tolvaris {

class IQuestManager;

/// A barrier's model: closed until the hero has completed the quests that it asks for.
class QuestBlockerToggleVisual final : public WorldObjectVisualBase {
public:
    void Initialize(WorldObjectView& parent, ClientState& clientState, IServerTime& serverTime) override;

private:
    void Refresh();

    OptionalRef<SceneObject> questNotDoneRoot;
    OptionalRef<SceneObject> questDoneRoot;
    bool playVFXOnCompletion = false;
    SCENE_MEMBERS(QuestBlockerToggleVisual, WorldObjectVisualBase, questNotDoneRoot, questDoneRoot, playVFXOnCompletion)

    const IQuestManager* questManager = nullptr;
    BlueprintPtr<BlockerBlueprint> blueprint;
};

} // namespace tolvaris
