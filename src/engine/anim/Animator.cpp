#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorRest.h"
#include "engine/render/RenderGroup.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace tolvaris {
namespace {

/// One more than the place of the joint's track in the clip, or 0. A clip has far fewer tracks than a place holds.
std::uint16_t FindTrack(const AnimationClip* clip, const std::string& joint) {
    if (!clip)
        return 0;
    const auto found = std::ranges::find(clip->tracks, joint, &AnimationTrack::joint);
    const auto place = found - clip->tracks.begin();
    return found == clip->tracks.end() || place >= std::numeric_limits<std::uint16_t>::max()
               ? 0
               : static_cast<std::uint16_t>(place + 1);
}

/// The identity turn and the same scale on every axis, to the bit: a zero of the other sign rests turned.
bool IsPlainRest(Quat rotation, Vec3 scale) {
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    return bits(rotation.w) == bits(1) && (bits(rotation.x) | bits(rotation.y) | bits(rotation.z)) == 0 &&
           bits(scale.x) == bits(scale.y) && bits(scale.y) == bits(scale.z);
}

float TimeWithin(const AnimationClip& clip, float time) {
    return clip.loop && clip.duration > 0 ? std::fmod(time, clip.duration) : time;
}

/// Whether a joint posed by the track, or by none, keeps the same pose whatever the time.
bool HoldsOnePose(const AnimationTrack* track) {
    return !track || (track->position.IsConstant() && track->rotation.IsConstant() && track->scale.IsConstant());
}

} // namespace

bool Animator::HasParameter(std::string_view name) const {
    return HasClips() && std::ranges::any_of(controller->clips, [name](const AnimationClip& clip) {
               return clip.trigger == name || clip.when.Mentions(name);
           });
}

int Animator::GetInt(std::string_view name) const {
    return parameters.Get(name);
}

void Animator::SetInt(std::string_view name, int value) {
    // An animator out of sight chooses its clips again once it is seen. One that was never set reads as 0.
    if (parameters.Get(name) == value)
        return;
    parameters.Set(name, value);
    parametersChanged = true;
}

void Animator::SetTrigger(std::string_view name) {
    if (IsResting())
        StepItself();
    ResetTrigger(name);
    if (!name.empty())
        triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers, name);
}

void Animator::SetSpeed(float value) {
    // Out of sight, the stance holds whatever its pace.
    speed = value > 0 ? value : 0;
}

void Animator::SetPosesEveryJoint(bool value) {
    posesEveryJoint = value;
    Unsettle();
}

void Animator::Play(std::string_view clipName, float seconds) {
    PlayClip(clipName, seconds, false);
}

void Animator::Repeat(std::string_view clipName) {
    PlayClip(clipName, std::numeric_limits<float>::infinity(), true);
}

void Animator::EndAction(bool atOnce) {
    if (!action)
        return;
    if (atOnce)
        actionLength = 0;
    else if (actionRepeats)
        actionLength = action->duration;
    actionRepeats = false;
}

void Animator::PlayClip(std::string_view clipName, float seconds, bool repeats) {
    if (!HasClips())
        return;
    const auto clip = std::ranges::find(controller->clips, clipName, &AnimationClip::name);
    if (clip == controller->clips.end())
        return;
    const bool resting = IsResting();
    if (resting) {
        StepItself();
        KeepShownPose();
    }
    // A clip with no length has no round to go round in: it plays once, as it would have done.
    const bool goesRound = repeats && clip->duration > 0;
    StartAction(*clip, seconds > 0 && (goesRound || !repeats) ? seconds : clip->duration);
    actionRepeats = goesRound && action == &*clip;
    if (resting)
        NoteMotionAtRest();
}

std::string_view Animator::CurrentClip() const {
    const AnimationClip* const clip = action ? action : stance;
    return clip ? std::string_view(clip->name) : "";
}

void Animator::OnCreated() {
    if (!HasClips())
        return;
    std::vector<std::string_view> sought;
    for (const AnimationClip& clip : controller->clips) {
        for (const AnimationTrack& track : clip.tracks) {
            if (std::ranges::find(sought, track.joint) != sought.end())
                continue;
            sought.push_back(track.joint);
            if (SceneObject* const joint = Object().FindDescendant(track.joint)) {
                const Quat rotation = joint->LocalRotation();
                const Vec3 scale = joint->LocalScale();
                joints.push_back({.object = joint,
                                  .restPosition = joint->LocalPosition(),
                                  .restScale = scale.x,
                                  .plainRest = IsPlainRest(rotation, scale)});
                motions.push_back({.holder = joint, .restRotation = rotation, .restScale = scale});
            }
        }
    }
    BeginBlend();
}

void Animator::OnStarted() {
    model = Object().GetComponentInParent<Model>();
    ChooseClips();
    blendLength = 0;
    // A crowd that appears in one frame must not breathe in step.
    stanceTime = std::abs(glm::dot(Object().Position(), Vec3(0.71f, 0, 1.13f)));
    ApplyPose();
}

void Animator::OnUpdate() {
    // Out of sight, a stance holds where it was, and an action plays on.
    const bool outOfSight = model && model->IsOutOfSight();
    if (!outOfSight || action || !triggers.empty())
        Step();
    if (outOfSight)
        Rest();
    else
        ApplyPose();
}

void Animator::OnDisabled() {
    // A stance chosen after it is enabled again blends from what the joints show.
    StopResting();
}

void Animator::OnDestroyed() {
    if (!IsResting())
        return;
    rest->Remove(std::exchange(restIndex, notResting));
    model->RemoveSleeper(*this);
}

void Animator::Step() {
    if (followsAncestor && Object().Parent())
        if (const Animator* const leader = Object().Parent()->GetComponentInParent<Animator>())
            if (leader->parameters != parameters) {
                parameters = leader->parameters;
                parametersChanged = true;
            }
    ChooseClips();
    const float step = DeltaTime() * speed;
    stanceTime = stance ? TimeWithin(*stance, stanceTime + step) : 0;
    actionTime += step;
    blendTime += DeltaTime();
    // Each round blends from where the last one left the joints, which need not be where it begins.
    if (actionRepeats && actionTime >= action->duration) {
        actionTime = std::fmod(actionTime, action->duration);
        BeginBlend();
    }
}

void Animator::Rest() {
    if (!rest)
        rest = &Scenes().System<AnimatorRest>();
    restIndex = rest->Add(*this, {.stepsItself = action || !triggers.empty()});
    keepsShownPose = false;
    NoteMotionAtRest();
    PauseUpdate();
    model->AddSleeper(*this, false);
}

void Animator::Wake() {
    if (!IsResting())
        return;
    StepItself();
    rest->Remove(std::exchange(restIndex, notResting));
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const Joint& joint = joints[i];
        // A model relies on the joints that never moved to stay where they are, and places what hangs from them by
        // another sum: one still relied on that would have moved in the meantime must count as moving, as it would.
        if (std::exchange(motions[i].movedAtRest, false) && !joint.object->HasMovedSinceRelied()) {
            const Vec3 scale = joint.object->LocalScale();
            joint.object->SetLocalScale(scale == Vec3(0) ? Vec3(1) : Vec3(0));
            joint.object->SetLocalScale(scale);
        }
    }
    Unsettle();
    if (keepsShownPose) {
        for (std::size_t i = 0; i < joints.size(); ++i) {
            const Pose& shown = motions[i].shown;
            joints[i].object->SetLocalPosition(shown.position);
            joints[i].object->SetLocalRotation(shown.rotation);
            joints[i].object->SetLocalScale(shown.scale);
        }
    } else {
        ApplyPose();
    }
    keepsShownPose = false;
    ResumeUpdate();
}

void Animator::StopResting() {
    if (!IsResting())
        return;
    model->RemoveSleeper(*this);
    Wake();
}

void Animator::StepItself() {
    rest->clocks[restIndex].stepsItself = true;
}

bool Animator::StepsAtRest() const {
    return IsResting() && rest->clocks[restIndex].stepsItself;
}

void Animator::StepAtRest() {
    KeepShownPose();
    Step();
    keepsShownPose = false;
    NoteMotionAtRest();
    if (action || !triggers.empty())
        return;
    rest->clocks[restIndex] = {.stepsItself = false, .stepped = false};
}

void Animator::NoteMotionAtRest() {
    if (!rest->clocks[restIndex].stepsItself)
        return;
    // A clip moves the joints that it has tracks for while its clock goes. A blend moves a joint from where it was to
    // where the clips hold it, and even between two equal poses it may turn by the last bit of a rotation, unless that
    // lies on an axis. A held action leaves the joints without a track of it at rest.
    const bool blends = BlendShare() < 1;
    const bool clocksGo = speed > 0;
    const bool isHeld = IsHeld();
    const Moment held = MomentWith(1);
    const auto liesOnAxis = [](const Quat& rotation) {
        return std::ranges::count(std::array{rotation.w, rotation.x, rotation.y, rotation.z}, 0.0f) == 3;
    };
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const Joint& joint = joints[i];
        JointMotion& motion = motions[i];
        if (motion.movedAtRest)
            continue;
        const bool followsClip = joint.actionTrack != 0 || (!isHeld && joint.stanceTrack != 0);
        if (clocksGo && followsClip) {
            motion.movedAtRest = true;
        } else if (blends) {
            const Pose pose = EvaluatePose(i, held);
            motion.movedAtRest = pose.position != motion.blendFrom.position || pose.scale != motion.blendFrom.scale ||
                                 pose.rotation != motion.blendFrom.rotation || !liesOnAxis(pose.rotation);
        }
    }
}

void Animator::KeepShownPose() {
    if (std::exchange(keepsShownPose, true))
        return;
    const Moment moment = MomentWith(BlendShare());
    for (std::size_t i = 0; i < joints.size(); ++i)
        motions[i].shown = EvaluatePose(i, moment);
}

void Animator::ChooseClips() {
    if (!HasClips())
        return;
    const auto first = [this](const auto& fits) {
        const auto found = std::ranges::find_if(
            controller->clips, [&](const AnimationClip& clip) { return fits(clip) && clip.when.Holds(parameters); });
        return found == controller->clips.end() ? nullptr : &*found;
    };

    // The stance follows from the parameters alone: a crowd's frames, which seldom change them, need not read the
    // clips' conditions.
    if (std::exchange(parametersChanged, false)) {
        if (const AnimationClip* const wanted = first([](const AnimationClip& clip) { return clip.loop; });
            wanted != stance) {
            stance = wanted;
            stanceTime = 0;
            BeginBlend();
        }
    }
    if (action && actionTime >= actionLength && !IsHeld()) {
        action = nullptr;
        actionRepeats = false;
        BeginBlend();
    }
    for (const std::string& trigger : std::exchange(triggers, {}))
        if (const AnimationClip* const clip = first([&](const AnimationClip& each) { return each.trigger == trigger; }))
            StartAction(*clip, clip->duration);
}

bool Animator::IsHeld() const {
    return action && action->hold && action->when.Holds(parameters);
}

void Animator::StartAction(const AnimationClip& clip, float seconds) {
    if (IsHeld())
        return;
    action = &clip;
    actionTime = 0;
    actionLength = seconds;
    actionRepeats = false;
    BeginBlend();
}

void Animator::BeginBlend() {
    const AnimationClip* const clip = action ? action : stance;
    blendTime = 0;
    blendLength = clip ? clip->blend : 0;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        Joint& joint = joints[i];
        JointMotion& motion = motions[i];
        const SceneObject& bone = *joint.object;
        motion.blendFrom =
            IsResting() ? motion.shown : Pose{bone.LocalPosition(), bone.LocalRotation(), bone.LocalScale()};
        joint.stanceTrack = FindTrack(stance, bone.Name());
        joint.actionTrack = FindTrack(action, bone.Name());
        joint.stanceHolds = HoldsOnePose(StanceTrack(joint));
        joint.actionHolds = HoldsOnePose(ActionTrack(joint));
    }
    settled = 0;
}

float Animator::BlendShare() const {
    return blendTime < blendLength ? EvaluateEase(Ease::OutSine, blendTime / blendLength) : 1;
}

const AnimationTrack* Animator::StanceTrack(const Joint& joint) const {
    return joint.stanceTrack ? &stance->tracks[joint.stanceTrack - 1] : nullptr;
}

const AnimationTrack* Animator::ActionTrack(const Joint& joint) const {
    return joint.actionTrack ? &action->tracks[joint.actionTrack - 1] : nullptr;
}

Animator::Pose Animator::RestPose(std::size_t index) const {
    const Joint& joint = joints[index];
    if (joint.plainRest)
        return {joint.restPosition, Quat(1, 0, 0, 0), Vec3(joint.restScale)};
    const JointMotion& motion = motions[index];
    return {joint.restPosition, motion.restRotation, motion.restScale};
}

Animator::Moment Animator::MomentWith(float share) const {
    return {.share = share, .isHeld = IsHeld(), .actionTime = action ? TimeWithin(*action, actionTime) : 0};
}

Animator::Pose Animator::EvaluatePose(std::size_t index, const Moment& moment) const {
    const Joint& joint = joints[index];
    const float share = moment.share;
    Pose pose = RestPose(index);
    // A joint that the action leaves alone goes on with the stance, but not on a fallen fighter.
    if (const AnimationTrack* const track =
            joint.actionTrack != 0 || moment.isHeld ? ActionTrack(joint) : StanceTrack(joint)) {
        const float time = joint.actionTrack != 0 ? moment.actionTime : stanceTime;
        pose.position += track->position.Evaluate(time, Vec3(0));
        pose.rotation = track->rotation.Turn(time) * pose.rotation;
        pose.scale *= track->scale.Evaluate(time, Vec3(1));
    }
    if (share < 1) {
        const Pose& from = motions[index].blendFrom;
        pose.position = Lerp(from.position, pose.position, share);
        pose.rotation = Slerp(from.rotation, pose.rotation, share);
        pose.scale = Lerp(from.scale, pose.scale, share);
    }
    return pose;
}

void Animator::ApplyPose() {
    const Moment moment = MomentWith(BlendShare());
    const float share = moment.share;
    const bool isHeld = moment.isHeld;
    // Whether the action holds decides which track a joint without one of the action's follows.
    if (std::exchange(settledWhileHeld, isHeld) != isHeld)
        Unsettle();
    // Most joints of a stance are still, or keep one angle: once posed so, with no blend under way, they are left
    // alone, and a crowd's frame reads neither them, nor their tracks, nor their objects. Only a change of the clips,
    // of the hold or of what the joints show while resting poses them again.
    const bool maySettle = share >= 1 && !posesEveryJoint;
    const auto bitOf = [](std::size_t i) { return i < settledJoints ? std::uint64_t{1} << i : 0; };
    // The joints' objects lie apart from each other and from the joints: each is asked for a little ahead of its
    // turn, so that working out the poses between overlaps the wait for it.
    constexpr std::size_t ahead = 2;
    const auto prefetch = [&](std::size_t i) {
        if (i < joints.size() && !(settled & bitOf(i)))
            joints[i].object->PrefetchLocalPose();
    };
    for (std::size_t i = 0; i < ahead; ++i)
        prefetch(i);
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const std::uint64_t bit = bitOf(i);
        if (settled & bit)
            continue;
        prefetch(i + ahead);
        const Joint& joint = joints[i];
        const Pose pose = EvaluatePose(i, moment);
        joint.object->SetLocalPose(pose.position, pose.rotation, pose.scale);
        // As the track that posed it: the action's, none on a fallen fighter, or else the stance's.
        if (maySettle && (joint.actionTrack != 0 ? joint.actionHolds : isHeld || joint.stanceHolds))
            settled |= bit;
    }
}

void Animator::Unsettle() {
    settled = 0;
}

} // namespace tolvaris
