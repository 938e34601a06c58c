#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/Timeline.h"

#include <span>

namespace tolvaris {

/// Plays the groups of a timeline that are not muted, all at once, in game time.
class TimelinePlayer final : public Component {
public:
    /// Raised with the name of each signal that the playback passes, however long the frame.
    Event<const std::string&> signalled;

    std::span<const TimelineGroup> Groups() const;
    /// Takes effect at the next Play. The timeline itself, which other players share, is not changed.
    void SetMuted(std::size_t group, bool isMuted);
    /// Makes every track of this name drive `animator`. A track that is not bound drives the first animator at or
    /// below this object that has clips. The track's positions are multiplied by `stretch`.
    void Bind(std::string_view trackName, Animator* animator, Vec3 stretch = Vec3(1));

    /// Starts from the beginning.
    void Play();
    /// Sends no more cues or signals, and puts what the tracks move where it would have ended.
    void Stop();
    bool IsPlaying() const { return !playing.empty(); }

private:
    struct Binding {
        WeakRef<Animator> animator;
        Vec3 stretch{1};
    };

    void OnUpdate() override;

    Binding BindingOf(const TimelineTrack& track) const;
    void Place(const TimelineTrack& track, float moment) const;

    std::shared_ptr<const Timeline> timeline;
    SCENE_MEMBERS(TimelinePlayer, Component, timeline)

    std::vector<std::size_t> muted;
    std::map<std::string, Binding, std::less<>> bindings;
    WeakRef<Animator> defaultAnimator;
    std::vector<const TimelineGroup*> playing;
    float time = 0;
    /// Counts the stops, so that an update notices one from inside a signal's handler.
    int stops = 0;
};

} // namespace tolvaris
