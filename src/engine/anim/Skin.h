#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Model;

/// Makes a model, such as a suit of armour, move with another's skeleton: each of its direct children follows the
/// joint of the same name.
class Skin final : public Component {
public:
    void SetBones(const SceneObject& skeleton);

private:
    struct Link {
        Ref<SceneObject> follower;
        WeakRef<SceneObject> joint;
    };

    void OnCreated() override;
    void OnLateUpdate() override;

    /// For a skin that is part of its model's file.
    WeakRef<SceneObject> bones;
    SCENE_MEMBERS(Skin, Component, bones)

    std::vector<Link> links;
    /// The one that the skeleton is part of, if any.
    Ref<Model> model;
};

} // namespace tolvaris
