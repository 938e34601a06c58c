#pragma once

#include "domain/Forward.h"
#include "engine/platform/Math.h"
#include "engine/scene/Template.h"
#include "game/art/collections/AssetCollection.h"

#include <boost/describe/enum.hpp>

namespace tolvaris {

class CombatProjectileView;

/// Where a projectile starts or ends. `LastTarget` is the first target of the nearest earlier step that had any;
/// `LastSource` is the world's origin.
enum class CombatProjectileMode { Source, Target, AboveSource, AboveTarget, LastSource, LastTarget };
BOOST_DESCRIBE_ENUM(CombatProjectileMode, Source, Target, AboveSource, AboveTarget, LastSource, LastTarget)

/// The fighter that a particle effect is attached to: the acting one, or the first target.
enum class ParticleMode { OnSource, OnTarget };
BOOST_DESCRIBE_ENUM(ParticleMode, OnSource, OnTarget)

struct ProjectileTriggerParameters {
    CombatProjectileMode projectileSourceMode = CombatProjectileMode::Source;
    CombatProjectileMode projectileTargetMode = CombatProjectileMode::Target;
    Template<CombatProjectileView> projectile;
};
BOOST_DESCRIBE_STRUCT(ProjectileTriggerParameters, (), (projectileSourceMode, projectileTargetMode, projectile))

struct ParticleEffectTriggerParameters {
    Template<> particle;
    ParticleMode mode = ParticleMode::OnSource;
    Vec3 offset{0};
};
BOOST_DESCRIBE_STRUCT(ParticleEffectTriggerParameters, (), (particle, mode, offset))

/// The look of the skill steps whose `effect` is its name: a projectile to each target, then one particle effect.
struct CombatSkillLogicEffect : NamedAsset {
    ProjectileTriggerParameters projectileParameters;
    ParticleEffectTriggerParameters particleParameters;
};
BOOST_DESCRIBE_STRUCT(CombatSkillLogicEffect, (NamedAsset), (projectileParameters, particleParameters))

/// The game's is "data/SkillEffects".
class CombatSkillLogicEffectCollection : public AssetCollection<CombatSkillLogicEffect> {
public:
    /// The first entry for an unknown name, and an effect that shows nothing when there is no entry at all.
    CombatSkillLogicEffect GetForLogic(const CombatSkillLogicBlueprint& logic) const;

    BOOST_DESCRIBE_CLASS(CombatSkillLogicEffectCollection, (AssetCollection<CombatSkillLogicEffect>), (), (), ())
};

} // namespace tolvaris
