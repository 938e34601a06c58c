/*
 * Declares the panel that describes one buff and can be given another at any time through
 * UpdateInfo.
 */
#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class Label;
struct CombatBuffVFXViewCollection;

/// A buff's icon, name, description and duration.
class BuffDescriptionView final : public Component {
public:
    void UpdateInfo(const CombatBuffBlueprint& buff);

private:
    // Called by UpdateInfo. It destroys everything under `iconParent`, so nothing else should be
    // placed there.
    void UpdateIcon(const CombatBuffBlueprint& buff);

    Ref<Label> nameLabel;
    Ref<Label> descriptionLabel;
    Ref<Label> durationLabel;
    // Shown in place of a number when the duration is 0 or less.
    Ref<SceneObject> endlessMarker;
    Ref<SceneObject> iconParent;
    std::shared_ptr<const CombatBuffVFXViewCollection> viewCollection;
    SCENE_MEMBERS(BuffDescriptionView, Component, nameLabel, descriptionLabel, durationLabel, endlessMarker, iconParent,
                  viewCollection)
};

} // namespace tolvaris
