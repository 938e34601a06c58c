#pragma once

#include "game/art/objects/IWorldObjectViewManager.h"
#include "game/art/objects/WorldObjectViewSettings.h"

namespace tolvaris {

/// The views of one collection. An entry without a template shows the default one.
class WorldObjectViewManager final : public IWorldObjectViewManager {
public:
    /// Two entries with one key are an ArgumentError.
    WorldObjectViewManager(SceneManager& scenes, std::shared_ptr<const WorldObjectViewSettingsCollection> collection);

    Ref<WorldObjectVisualBase> CreateWorldView(const std::string& key) override;
    Ref<WorldObjectVisualBase> CreateCombatView(const std::string& key) override;
    Sprite GetIcon(const std::string& key) const override;
    Ref<WorldObjectVisualBase> CreateHeroCombatView(const HeroPublicProfile& heroProfile,
                                                    const ItemVisualsCollection& visualsCollection) override;

private:
    template <class T>
    const T& SettingOr(const std::string& key, T WorldObjectViewSettings::* member, const T& fallback) const;

    SceneManager& scenes;
    std::shared_ptr<const WorldObjectViewSettingsCollection> collection;
    std::unordered_map<std::string, const WorldObjectViewSettings*> settings;
};

} // namespace tolvaris
