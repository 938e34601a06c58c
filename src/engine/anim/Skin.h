#pragma once

#include "engine/render/ModelSleeper.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class Model;

/// Makes a model, such as a suit of armour, move with another's skeleton: each of its direct children follows the
/// joint of the same name. It rests while no camera sees the skeleton's model, and follows again from the frame after
/// the model is seen.
class Skin final : public Component, private ModelSleeper {
public:
    void SetBones(const SceneObject& skeleton);

private:
    struct Link {
        Ref<SceneObject> follower;
        /// Held rather than watched: a joint that is destroyed is no longer followed, and reading whether it is costs
        /// no look at a flag of its own elsewhere in memory.
        Ref<SceneObject> joint;
    };

    void OnCreated() override;
    void OnLateUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Wake() override;
    void StopResting();
    void Follow() const;

    /// For a skin that is part of its model's file.
    WeakRef<SceneObject> bones;
    SCENE_MEMBERS(Skin, Component, bones)

    // From the pools: a crowd's skins follow their joints in each frame.
    PooledVector<Link> links;
    /// The one that the skeleton is part of, if any.
    Ref<Model> model;
    bool resting = false;
};

} // namespace tolvaris
