/*
 * Ties text fields of records to kinds of presentation assets at compile time, through a variable
 * template keyed by pointer to member.
 */
#pragma once

#include "authoring/helpers/AssetProvider.h"
#include "domain/Blueprints.h"

namespace tolvaris {

/// The kind of presentation asset whose key a record's text field holds: `mapsToAsset<&ItemBlueprint::icon>`.
template <auto field>
inline constexpr AssetType mapsToAsset = AssetType::None;

// Each specialisation covers one member of one record: ItemBlueprint::icon gives Texture2D, while
// QuestObjectiveBlueprint::icon has no specialisation and gives None.
template <>
inline constexpr AssetType mapsToAsset<&ItemBlueprint::icon> = AssetType::Texture2D;
template <>
inline constexpr AssetType mapsToAsset<&ItemBlueprint::visual> = AssetType::ItemVisual;
template <>
inline constexpr AssetType mapsToAsset<&WorldObjectBlueprint::view> = AssetType::WorldObjectViewSettings;
template <>
inline constexpr AssetType mapsToAsset<&CombatBuffBlueprint::view> = AssetType::CombatBuffVFXView;
template <>
inline constexpr AssetType mapsToAsset<&CombatSkillBlueprint::view> = AssetType::CombatSkillVisualView;
template <>
inline constexpr AssetType mapsToAsset<&CombatSkillLogicBlueprint::effect> = AssetType::CombatSkillLogicEffect;

} // namespace tolvaris
