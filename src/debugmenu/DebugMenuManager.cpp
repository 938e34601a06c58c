/*
 * Shows a channel schema as tabs on a scene page. The manager collects the channels into groups
 * and then creates one tab element per group from a template, which displays the group's name and
 * its number of channels.
 */
#include "debugmenu/DebugMenuManager.h"

#include "core/Log.h"
#include "core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace tolvaris {

using DebugMenuSchema::Channel;

void DebugMenuTabElement::Initialize(const std::string& name, const std::vector<Channel>& channels) {
    Log::Info("{}", name);
    label->SetPlainText(name);
    countLabel->SetText(std::to_string(channels.size()));
}

void DebugMenuManager::Initialize(const DebugMenuSchema::Api& api) {
    DebugMenuSchema::Map<std::vector<Channel>> groups;
    for (const auto& [key, channel] : api.channels) {
        // "cheats/fog" gives "cheats". A key without a slash makes `find` return `npos`, so the
        // whole key names the group.
        const std::string name = key.substr(0, key.find('/'));
        auto group = std::ranges::find(groups, name, [](const auto& entry) { return entry.first; });
        // Inserting may move the entries, so the iterator is replaced by the one that `insert`
        // returns.
        if (group == groups.end())
            group = groups.insert(group, {name, {}});
        group->second.push_back(channel);
    }
    for (const auto& [name, channels] : groups)
        Instantiate(tabTemplate, tabs)->Initialize(name, channels);
}

void DebugMenuManager::OnUpdate() {
    if (GetPlatform().GetInput().WasPressed(Key::Tab))
        Instantiate(tabTemplate, tabs)->Initialize(fmt::format("Test name {}", Random::RangeInt(1, 10)), {});
}

void RegisterDebugMenuComponents(ComponentRegistry& registry) {
    registry.Add<DebugMenuManager, DebugMenuTabElement>();
}

} // namespace tolvaris
