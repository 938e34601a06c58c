#pragma once

#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

class Label;
class ZoneMapController;

/// The marker of a placed object. It shows only in that object's zone.
class WorldObjectWorldMapView : public Component {
public:
    /// May be called again, as when the hero returns to the zone.
    void Initialize(BlueprintPtr<WorldObjectInstanceBlueprint> instance, BlueprintPtr<WorldObjectBlueprint> kind,
                    const ClientState& clientState, bool visible);
    /// False while the object waits to respawn.
    void SetVisible(bool visible);
    void UpdateCurrentZone(std::int64_t zoneId);
    /// Without a map the marker stands at the object's own position.
    void UpdatePosition(const ZoneMapController* zoneMapController);

protected:
    /// Shows the icons that the hero's quests call for.
    virtual void Refresh() = 0;
    bool HasAvailableQuests() const;

    Ref<SceneObject> questAvailableIcon;
    Ref<Label> label;
    SCENE_MEMBERS(WorldObjectWorldMapView, Component, questAvailableIcon, label)

    BlueprintPtr<WorldObjectInstanceBlueprint> worldObject;
    BlueprintPtr<WorldObjectBlueprint> blueprint;
    const IQuestManager* questManager = nullptr;
    bool isVisible = false;
};

/// Marks and names an object while it has a quest to give or one to take back.
class WorldObjectInstanceMapView final : public WorldObjectWorldMapView {
    void Refresh() override;
    bool IsReturnObjective() const;

    Ref<SceneObject> questReturnIcon;
    SCENE_MEMBERS(WorldObjectInstanceMapView, WorldObjectWorldMapView, questReturnIcon)
};

/// Always names an object, and marks it while it has a quest to give.
class QuestGiverWorldMapView final : public WorldObjectWorldMapView {
    void Refresh() override;

    SCENE_MEMBERS(QuestGiverWorldMapView, WorldObjectWorldMapView)
};

} // namespace tolvaris
