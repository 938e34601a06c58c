#include "engine/anim/Skin.h"

#include "engine/render/RenderGroup.h"

namespace tolvaris {
namespace {

/// The skin usually hangs inside the skeleton, and its followers bear the joints' names.
SceneObject* FindJoint(const SceneObject& below, const std::string& name) {
    for (const Ref<SceneObject>& child : below.Children()) {
        if (child->GetComponent<Skin>())
            continue;
        if (SceneObject* const joint = child->Name() == name ? child.Get() : FindJoint(*child, name))
            return joint;
    }
    return nullptr;
}

} // namespace

void Skin::SetBones(const SceneObject& skeleton) {
    links.clear();
    model = nullptr;
    for (const Ref<SceneObject>& follower : Object().Children())
        if (SceneObject* const joint = FindJoint(skeleton, follower->Name()))
            links.push_back({follower, joint});
    OnLateUpdate();
    model = skeleton.GetComponentInParent<Model>();
}

void Skin::OnCreated() {
    if (const Ref<SceneObject> skeleton = bones.Lock())
        SetBones(*skeleton);
}

void Skin::OnLateUpdate() {
    if (model && model->IsOutOfSight())
        return;
    for (const Link& link : links) {
        if (const Ref<SceneObject> joint = link.joint.Lock()) {
            link.follower->SetPosition(joint->Position());
            link.follower->SetRotation(joint->Rotation());
        }
    }
}

} // namespace tolvaris
