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
    StopResting();
    links.clear();
    model = nullptr;
    for (const Ref<SceneObject>& follower : Object().Children())
        if (SceneObject* const joint = FindJoint(skeleton, follower->Name()))
            links.push_back({follower, joint});
    Follow();
    model = skeleton.GetComponentInParent<Model>();
}

void Skin::OnCreated() {
    if (const Ref<SceneObject> skeleton = bones.Lock())
        SetBones(*skeleton);
}

void Skin::OnLateUpdate() {
    if (model && model->IsOutOfSight()) {
        resting = true;
        for (Link& link : links) {
            if (const Ref<SceneObject> joint = link.joint.Lock())
                link.jointVersion = joint->PoseVersion();
            link.parentVersion = link.follower->Parent() ? link.follower->Parent()->PoseVersion() : 0;
        }
        PauseLateUpdate();
        model->AddSleeper(*this, true);
        return;
    }
    Follow();
}

void Skin::OnDisabled() {
    StopResting();
}

void Skin::OnDestroyed() {
    StopResting();
}

void Skin::Wake() {
    if (!std::exchange(resting, false))
        return;
    for (const Link& link : links) {
        // A follower that the model still relies on as rigid, and that would have followed a move in the meantime,
        // must count as moving, as it would have.
        SceneObject& follower = *link.follower;
        const Ref<SceneObject> joint = link.joint.Lock();
        const bool moved = (joint && joint->PoseVersion() != link.jointVersion) ||
                           (follower.Parent() && follower.Parent()->PoseVersion() != link.parentVersion);
        if (moved && !follower.HasMovedSinceRelied()) {
            const Vec3 scale = follower.LocalScale();
            follower.SetLocalScale(scale == Vec3(0) ? Vec3(1) : Vec3(0));
            follower.SetLocalScale(scale);
        }
    }
    Follow();
    ResumeLateUpdate();
}

void Skin::StopResting() {
    if (!resting)
        return;
    model->RemoveSleeper(*this);
    resting = false;
    ResumeLateUpdate();
}

void Skin::Follow() const {
    for (const Link& link : links) {
        if (const Ref<SceneObject> joint = link.joint.Lock()) {
            link.follower->SetPosition(joint->Position());
            link.follower->SetRotation(joint->Rotation());
        }
    }
}

} // namespace tolvaris
