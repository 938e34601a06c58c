/*
 * Plays a timeline's groups on the animators bound to their tracks. Play picks the unmuted groups,
 * and each update poses their tracks, starts the cues that came due, drops finished groups and
 * raises signals last. Stop puts the groups still playing at their final pose.
 */
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>

namespace tolvaris {

std::span<const TimelineGroup> TimelinePlayer::Groups() const {
    return timeline ? timeline->groups : std::span<const TimelineGroup>();
}

// Play reads this list, so a change leaves groups that are already playing as they are.
void TimelinePlayer::SetMuted(std::size_t group, bool isMuted) {
    std::erase(muted, group);
    if (isMuted)
        muted.push_back(group);
}

void TimelinePlayer::Bind(std::string_view trackName, Animator* animator, Vec3 stretch) {
    bindings[std::string(trackName)] = {animator, stretch};
}

void TimelinePlayer::Play() {
    // Settles the groups of an earlier run at their end before the new run picks its own.
    Stop();
    time = 0;
    for (std::size_t group = 0; group < Groups().size(); ++group)
        if (std::ranges::find(muted, group) == muted.end())
            playing.push_back(&Groups()[group]);

    const auto animators = Object().GetComponentsInChildren<Animator>();
    const auto withClips = std::ranges::find_if(animators, [](const Ref<Animator>& each) { return each->HasClips(); });
    defaultAnimator = withClips == animators.end() ? nullptr : withClips->Get();
}

void TimelinePlayer::Stop() {
    // Lets OnUpdate notice that a signal's handler called Stop, or Play, which calls it.
    ++stops;
    for (const TimelineGroup* group : std::exchange(playing, {}))
        for (const TimelineTrack& track : group->tracks)
            Place(track, group->duration);
}

void TimelinePlayer::OnUpdate() {
    if (!IsPlaying())
        return;
    const float before = std::exchange(time, time + DeltaTime());
    // The frame covers `before` up to but not including `time`, so a moment on the border of two
    // frames falls due once, in the later one. Negative moments count as 0.
    const auto isDue = [&](float moment) { return std::max(moment, 0.0f) >= before && moment < time; };

    std::vector<const TimelineSignal*> due;
    for (const TimelineGroup* group : playing) {
        for (const TimelineTrack& track : group->tracks) {
            Place(track, std::min(time, group->duration));
            for (const TimelineCue& cue : track.cues)
                if (const Ref<Animator> animator = isDue(cue.at) ? BindingOf(track).animator.Lock() : nullptr)
                    animator->Play(cue.clip, cue.length);
        }
        for (const TimelineSignal& signal : group->signals)
            if (isDue(signal.at))
                due.push_back(&signal);
    }
    // Strictly less, so that a cue or signal at the very end is not lost: with a duration of 2 and
    // a frame ending at exactly 2, it falls due only in the next frame.
    std::erase_if(playing, [this](const TimelineGroup* group) { return group->duration < time; });

    // Signals wait until the loops over `playing` are done, because a handler may stop or restart
    // the player. The remaining ones are then dropped.
    const int stopsBefore = stops;
    for (const TimelineSignal* signal : due)
        if (stops == stopsBefore && !IsDestroyed())
            signalled.Raise(signal->name);
}

TimelinePlayer::Binding TimelinePlayer::BindingOf(const TimelineTrack& track) const {
    const auto bound = bindings.find(track.name);
    // A name bound to a null animator still counts as bound, so the default does not stand in for
    // it.
    return bound == bindings.end() ? Binding{defaultAnimator} : bound->second;
}

void TimelinePlayer::Place(const TimelineTrack& track, float moment) const {
    const Binding binding = BindingOf(track);
    const Ref<Animator> animator = binding.animator.Lock();
    if (animator && !track.position.IsEmpty())
        animator->Object().SetLocalPosition(track.position.Evaluate(moment, {}) * binding.stretch);
    if (animator && !track.rotation.IsEmpty())
        animator->Object().SetLocalEulerAngles(track.rotation.Evaluate(moment, {}));
}

} // namespace tolvaris
