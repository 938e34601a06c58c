#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/render/ModelSleeper.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class AnimatorRest;
class Model;

/// Poses the joints below its object, in game time, with the clips that its parameters choose.
/// Parameters, clips and joints that the controller or the model lacks are ignored.
///
/// While no camera sees its model, its stance holds, and it leaves the frame to AnimatorRest; an action plays on there,
/// without posing. Before the model is next drawn the joints take the pose that posing in every frame would have given.
class Animator final : public Component, private ModelSleeper {
public:
    bool HasParameter(std::string_view name) const;
    bool GetBool(std::string_view name) const { return GetInt(name) != 0; }
    void SetBool(std::string_view name, bool value) { SetInt(name, value ? 1 : 0); }
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    /// Starts the trigger's action at the next update.
    void SetTrigger(std::string_view name);
    /// Takes back a trigger that has not started its action yet.
    void ResetTrigger(std::string_view name);

    float Speed() const { return speed; }
    void SetSpeed(float value);

    bool HasClips() const { return controller && !controller->clips.empty(); }
    /// Null for an animator without one.
    const AnimatorController* Controller() const { return controller.get(); }
    /// Plays a clip as the action, whatever its condition, for `seconds` or else once through.
    void Play(std::string_view clipName, float seconds = 0);
    /// Plays a clip as the action, whatever its condition, round after round until EndAction or another action.
    void Repeat(std::string_view clipName);
    /// Ends the action: at once, blending into the stance, or else once its round under way is through. A held action
    /// still holds.
    void EndAction(bool atOnce);
    /// The name of the action, or else of the stance.
    std::string_view CurrentClip() const;
    /// Whether the joints show the stance alone: it has posed them, no action plays or waits to start, and no blend is
    /// under way.
    bool ShowsStanceAlone() const { return HasStarted() && !action && triggers.empty() && BlendShare() >= 1; }
    /// Whether it poses nothing, for its model was out of sight.
    bool IsResting() const { return restIndex != notResting; }
    /// Whether it rests and yet steps its clocks in each frame, for an action or a trigger: its speed and parameters
    /// still count then.
    bool StepsAtRest() const;
    /// Has it pose every joint in every frame, also one whose pose cannot have changed, to compare with one that
    /// leaves those alone.
    void SetPosesEveryJoint(bool value);

private:
    struct Pose {
        Vec3 position{0};
        Quat rotation;
        Vec3 scale{1};
    };

    /// What posing a joint in each frame reads, two to a line: a crowd poses thousands of joints a frame.
    struct alignas(32) Joint {
        /// Held by its motion's `holder`.
        SceneObject* object = nullptr;
        Vec3 restPosition{0};
        /// The scale on every axis, for a joint that rests plainly.
        float restScale = 1;
        /// One more than the place of the joint's track among the stance's or the action's tracks, or 0 for none.
        std::uint16_t stanceTrack = 0;
        std::uint16_t actionTrack = 0;
        /// The joint rests unturned and scaled alike on every axis, to the bit, as most do; otherwise its motion holds
        /// how it rests.
        bool plainRest = true;
        /// Whether the stance's track, or the action's, holds the joint in one pose at every time; so does no track.
        bool stanceHolds = true;
        bool actionHolds = true;
    };
    static_assert(sizeof(Joint) == 32);
    /// Beside each joint: what only blends, rests and the few joints that rest turned or stretched read.
    struct JointMotion {
        /// Keeps the joint's memory, which a destroyed joint's setters leave alone.
        Ref<SceneObject> holder;
        /// A clip or blend would have moved the joint while the animator rested.
        bool movedAtRest = false;
        Pose blendFrom;
        /// What the joint would show while the animator rests, kept from before a change of clips.
        Pose shown;
        Quat restRotation;
        Vec3 restScale{1};
    };

    friend class AnimatorRest;
    static constexpr std::uint32_t notResting = ~std::uint32_t{0};

    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    /// Follows the leader, chooses the clips and moves the clocks on by a frame.
    void Step();
    void Rest();
    /// Poses the joints as they would be, and takes part in the frames again.
    void Wake() override;
    void StopResting();
    /// Has AnimatorRest step it in each frame, for an action or a trigger, until the action is over.
    void StepItself();
    void StepAtRest();
    /// Keeps the pose that the joints would show, before the first change after a step that a blend starts from.
    void KeepShownPose();
    /// Marks the joints that a step at rest moves, or that a blend still moves.
    void NoteMotionAtRest();
    void ChooseClips();
    bool IsHeld() const;
    void StartAction(const AnimationClip& clip, float seconds);
    void PlayClip(std::string_view clipName, float seconds, bool repeats);
    /// Takes up the present stance and action, starting from the pose that shows now.
    void BeginBlend();
    /// What posing each joint reads alike at one time.
    struct Moment {
        float share = 1;
        bool isHeld = false;
        /// Within the action's clip.
        float actionTime = 0;
    };
    Moment MomentWith(float share) const;
    Pose EvaluatePose(std::size_t index, const Moment& moment) const;
    Pose RestPose(std::size_t index) const;
    const AnimationTrack* StanceTrack(const Joint& joint) const;
    const AnimationTrack* ActionTrack(const Joint& joint) const;
    float BlendShare() const;
    void ApplyPose();
    /// The joints are posed in full at the next ApplyPose.
    void Unsettle();

    // What a posing animator reads in each frame lies together, ahead of what only blends and rests read: a crowd has
    // a thousand of them.
    /// Null unless it is part of one. A stance rests while the model is out of sight.
    Ref<Model> model;
    // From the pools: a crowd poses the joints of thousands of animators in each frame.
    PooledVector<Joint> joints;
    const AnimationClip* stance = nullptr;
    const AnimationClip* action = nullptr;
    float stanceTime = 0;
    float actionTime = 0;
    float actionLength = 0;
    float blendTime = 0;
    float blendLength = 0;
    float speed = 1;
    /// A bit for each of the first joints that has the pose its clips hold it in without blending, which stays the
    /// same at every time: posing it again would find nothing to change.
    std::uint64_t settled = 0;
    static constexpr std::size_t settledJoints = 64;
    std::shared_ptr<const AnimatorController> controller;
    std::vector<std::string> triggers;
    /// Told in each frame by what drives it, which reads them to find nothing changed.
    AnimatorParameters parameters;
    /// Takes its bools and ints from the nearest animator above, as a companion that keeps pace does.
    bool followsAncestor = false;
    /// The action starts again at each end of its clip, with its clock kept within one round.
    bool actionRepeats = false;
    /// Whether the held action chose the joints' tracks when they settled.
    bool settledWhileHeld = false;
    /// The parameters changed since the stance was last chosen.
    bool parametersChanged = true;
    bool posesEveryJoint = false;
    /// While resting, whether the joints' `shown` pose is kept since the last step.
    bool keepsShownPose = false;
    SCENE_MEMBERS(Animator, Component, controller, speed, followsAncestor)

    PooledVector<JointMotion> motions;
    /// Into AnimatorRest's clocks, while resting.
    std::uint32_t restIndex = notResting;
    AnimatorRest* rest = nullptr;
};

} // namespace tolvaris
