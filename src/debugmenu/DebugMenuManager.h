#pragma once

#include "debugmenu/DebugMenuSchema.h"
#include "engine/ui/Label.h"

namespace tolvaris {

class ComponentRegistry;

/// The tab of one group of channels.
class DebugMenuTabElement final : public Component {
public:
    void Initialize(const std::string& name, const std::vector<DebugMenuSchema::Channel>& channels);

private:
    Ref<Label> label;
    Ref<Label> countLabel;
    SCENE_MEMBERS(DebugMenuTabElement, Component, label, countLabel)
};

/// The debug menu's page on the device (the scene "DebugMenu"). The Tab key adds a test tab.
class DebugMenuManager final : public Component {
public:
    /// Adds a tab for each group of channels, in the order the groups first occur. A channel's group is its key up to
    /// the first slash.
    void Initialize(const DebugMenuSchema::Api& api);

private:
    void OnUpdate() override;

    Ref<SceneObject> tabs;
    Template<DebugMenuTabElement> tabTemplate;
    SCENE_MEMBERS(DebugMenuManager, Component, tabs, tabTemplate)
};

void RegisterDebugMenuComponents(ComponentRegistry& registry);

} // namespace tolvaris
