#pragma once

#include "authoring/records/BlueprintAsset.h"
#include "game/art/objects/WorldObjectVisualBase.h"

namespace tolvaris {

class IWorldObjectViewManager;

/// Marks where a world-object instance stands.
class EditorWorldObjectInstance final : public Component {
public:
    std::int64_t instanceId = 0;

    SCENE_MEMBERS(EditorWorldObjectInstance, Component, instanceId)
};

/// Marks the parent of the instance markers.
class EditorWorldObjectInstanceRoot final : public Component {};

/// Previews a placed world object from its asset.
class ServerWorldObject final : public Component {
public:
    std::shared_ptr<WorldObjectInstanceBlueprintSO> instance;

    /// Takes the asset's position and rotation.
    void InitFromEditor();
    /// Replaces the preview if the asset's view key has changed.
    void UpdateView(IWorldObjectViewManager* viewManager);
    WorldObjectVisualBase* View() const { return view; }

private:
    Ref<WorldObjectVisualBase> view;
    std::string currentViewKey;
};

/// The root of the previews. It removes them all when it becomes active, as the game places the real objects itself.
class ServerWorldObjectManager final : public Component {
    void OnCreated() override { Object().Destroy(); }
};

} // namespace tolvaris
