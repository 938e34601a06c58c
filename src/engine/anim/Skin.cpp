#include "engine/anim/Skin.h"

#include "engine/render/RenderGroup.h"
#include "engine/scene/InversePose.h"

#include <optional>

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
    // A skin that hangs inside its skeleton would otherwise keep the joints above it.
    links.clear();
}

void Skin::Wake() {
    if (!std::exchange(resting, false))
        return;
    // As in a frame after one that no camera saw it in, the followers stay where they were until the late update.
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
    // The followers hang from this object: its turn, and the poses above it that positions are taken through, are
    // undone once for them all, until one that hangs elsewhere, and may carry this object, moves.
    const SceneObject& self = Object();
    std::optional<Quat> undoTurn;
    std::optional<InversePose> intoSelf;
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (i + 1 < links.size()) {
            links[i + 1].joint->PrefetchPose();
            links[i + 1].follower->PrefetchLocalPose();
        }
        const Link& link = links[i];
        const SceneObject& joint = *link.joint;
        if (joint.IsDestroyed())
            continue;
        SceneObject& follower = *link.follower;
        if (follower.Parent() != &self) {
            follower.SetPosition(joint.Position());
            follower.SetRotation(joint.Rotation());
            // It may carry this object now.
            intoSelf.reset();
            undoTurn.reset();
            continue;
        }
        // The position first: it brings the joint's matrix up to date, which its turn is then read beside.
        const Vec3 world = joint.Position();
        if (!intoSelf)
            intoSelf.emplace(self);
        const Vec3 position = (*intoSelf)(world);
        if (!undoTurn)
            undoTurn = glm::inverse(self.Rotation());
        follower.SetLocalPose(position, *undoTurn * joint.Rotation(), follower.LocalScale());
    }
}

} // namespace tolvaris
