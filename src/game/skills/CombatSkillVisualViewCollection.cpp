/*
 * Finds the look of a skill by the name in its blueprint's `view` and completes it from the
 * collection's defaults. The getters share Find, and the OwnOr overloads decide for each part
 * whether the entry's own value or the default is used.
 */
#include "game/skills/CombatSkillVisualViewCollection.h"

#include "core/Log.h"
#include "domain/blueprints/SkillBlueprints.h"

#include <algorithm>

namespace tolvaris {
namespace {

template <class T>
const T& OwnOr(const T& own, const T& fallback) {
    return own ? own : fallback;
}

// Chosen over the template for colours. Zero alpha means "not set", so an entry cannot ask for a
// fully transparent colour.
Color OwnOr(Color own, Color fallback) {
    return own.a > 0 ? own : fallback;
}

} // namespace

const CombatSkillVisualView* CombatSkillVisualViewCollection::Find(const CombatSkillBlueprint& blueprint) const {
    // The result points into the vector, so it holds only until the vector changes.
    const auto found = std::ranges::find(skillVisualViews, blueprint.view, &CombatSkillVisualView::assetName);
    return found == skillVisualViews.end() ? nullptr : &*found;
}

SkillIconParameters CombatSkillVisualViewCollection::GetIconParameters(const CombatSkillBlueprint& blueprint) const {
    const CombatSkillVisualView* const entry = Find(blueprint);
    if (!entry)
        return defaultIcon;
    const SkillIconParameters& own = entry->iconParameters;
    // Merged part by part: an entry with only an icon image keeps that image and takes both border
    // image and border colour from the default.
    return {OwnOr(own.iconImage, defaultIcon.iconImage), OwnOr(own.borderImage, defaultIcon.borderImage),
            OwnOr(own.borderColor, defaultIcon.borderColor)};
}

SkillSliceParameters CombatSkillVisualViewCollection::GetSliceParameters(const CombatSkillBlueprint& blueprint) const {
    const CombatSkillVisualView* const entry = Find(blueprint);
    if (!entry)
        return defaultSlice;
    const SkillSliceParameters& own = entry->sliceParameters;
    return {OwnOr(own.material, defaultSlice.material), OwnOr(own.customColor, defaultSlice.customColor)};
}

bool CombatSkillVisualViewCollection::GetVisibility(const CombatSkillBlueprint* blueprint) const {
    // No blueprint and no entry both mean hidden, whereas the icon and slice of a skill without an
    // entry fall back to the defaults.
    const CombatSkillVisualView* const entry = blueprint ? Find(*blueprint) : nullptr;
    return entry && entry->showInMenu;
}

void CombatSkillVisualViewCollection::PrintSkillsWithMissingData() const {
    Log::Info("Checking skills");
    for (const CombatSkillVisualView& entry : skillVisualViews) {
        const auto report = [&](bool isMissing, const char* part) {
            if (isMissing)
                Log::Error("{} missing {}", entry.assetName, part);
        };
        // Zero alpha is what an entry has when no colour was given.
        report(entry.iconParameters.borderColor.a == 0, "BorderColor");
        report(!entry.iconParameters.iconImage, "IconImage");
        report(!entry.iconParameters.borderImage, "BorderImage");
        report(entry.sliceParameters.customColor.a == 0, "CustomColor");
    }
    Log::Info("Done!");
}

} // namespace tolvaris
