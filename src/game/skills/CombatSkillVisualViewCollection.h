#pragma once

#include "domain/Forward.h"
#include "engine/platform/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/NamedAsset.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace tolvaris {

/// A skill's icon. Without a border image, the border is the box that the template draws.
struct SkillIconParameters {
    Sprite iconImage;
    Sprite borderImage;
    Color borderColor = Color::Clear();
};
BOOST_DESCRIBE_STRUCT(SkillIconParameters, (), (iconImage, borderImage, borderColor))

/// A skill's wedges on the wheel.
struct SkillSliceParameters {
    MaterialPtr material;
    Color customColor = Color::Clear();
};
BOOST_DESCRIBE_STRUCT(SkillSliceParameters, (), (material, customColor))

/// The look of the skills whose `view` is its name. What it leaves out, or makes transparent, is the default's.
struct CombatSkillVisualView : NamedAsset {
    /// Its root is a CombatProjectileView.
    Template<> projectileTemplate;
    SkillIconParameters iconParameters;
    SkillSliceParameters sliceParameters;
    bool showInMenu = true;
};
BOOST_DESCRIBE_STRUCT(CombatSkillVisualView, (NamedAsset),
                      (projectileTemplate, iconParameters, sliceParameters, showInMenu))

/// The looks of all skills: `data/CombatSkills`.
struct CombatSkillVisualViewCollection {
    std::vector<CombatSkillVisualView> skillVisualViews;
    SkillIconParameters defaultIcon;
    SkillSliceParameters defaultSlice;

    /// The first entry named like the skill's `view`, or null.
    const CombatSkillVisualView* Find(const CombatSkillBlueprint& blueprint) const;

    SkillIconParameters GetIconParameters(const CombatSkillBlueprint& blueprint) const;
    SkillSliceParameters GetSliceParameters(const CombatSkillBlueprint& blueprint) const;
    /// Whether the skill is listed in menus; one without an entry is not.
    bool GetVisibility(const CombatSkillBlueprint* blueprint) const;
    Color GetColorForBlueprint(const CombatSkillBlueprint&, float /*saturation*/) const {
        return defaultIcon.borderColor;
    }

    /// Logs an error for each part that an entry leaves to the defaults.
    void PrintSkillsWithMissingData() const;
};
BOOST_DESCRIBE_STRUCT(CombatSkillVisualViewCollection, (), (skillVisualViews, defaultIcon, defaultSlice))

/// A wedge material under a name of its own.
struct CombatSkillSliceVFXView : NamedAsset {
    MaterialPtr sliceMaterial;
};
BOOST_DESCRIBE_STRUCT(CombatSkillSliceVFXView, (NamedAsset), (sliceMaterial))

struct CombatSkillSliceVFXViewCollection {
    std::vector<CombatSkillSliceVFXView> sliceVFXViews;
};
BOOST_DESCRIBE_STRUCT(CombatSkillSliceVFXViewCollection, (), (sliceVFXViews))

} // namespace tolvaris
