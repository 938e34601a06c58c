#pragma once

#include "core/ReactiveProperty.h"
#include "engine/anim/Curve.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class DebugLines;
class RectTransform;
class WorldObjectWakeList;

/// How much a lone mob minds the local hero. Threat rises while the hero is near the mob's home and falls otherwise;
/// with enough of it the mob first pays attention, then gives chase.
///
/// While the hero is beyond the give-up range its frames only count down to the next check: it then sits them out, and
/// its wake list counts down for it, by the same frame times, and wakes it for the frame of the check.
class Aggro final : public Component {
public:
    /// Takes the present position as the mob's home. Without a wake list it counts down in its own frames.
    void Initialize(SceneObject& hero, WorldObjectWakeList* wakeList = nullptr);
    /// Forgets all threat. An inactive mob notices nothing.
    void SetActive(bool active);
    /// How high the markers float, over a mob this tall; they grow with a big mob, lest they look lost over it.
    void SetVisualHeight(float height) {
        visualRoot->SetLocalPosition(Axis::up * height);
        visualRoot->SetLocalScale(markScaleByHeight.Evaluate(height));
    }

    /// The face of the mark over the mob that says how much it minds the hero, while one is meant to show; none
    /// otherwise.
    RectTransform* ShownMarkFace() const {
        return isAggroed.Value() ? aggroFace.Get() : hasAttention.Value() ? attentionFace.Get() : nullptr;
    }
    const ReactiveProperty<bool>& HasAttention() const { return hasAttention; }
    const ReactiveProperty<bool>& IsAggroed() const { return isAggroed; }
    /// Shows its mood, its three ranges, and the distance curve along the way to the hero.
    void DrawGuides(DebugLines& lines) const;

    /// Whether its wake list counts down to its next check for it.
    bool SitsOut() const { return countdown != noCountdown; }
    /// Has it count down in each of its own frames, to compare with one that leaves that to its wake list.
    void SetCountsEveryFrame(bool value);
    /// The seconds to its next check, wherever they are counted down. Another's, taken over, has it check in the same
    /// frames as that one.
    float TimeToCheck() const;
    void SetTimeToCheck(float seconds);
    /// For its wake list, when the countdown that it held at `countdown` is due or the list closes: takes back the
    /// seconds left before this frame, and has its turn in the frame.
    void WakeUp(float timeToCheck);

private:
    static constexpr std::uint32_t noCountdown = ~std::uint32_t{0};
    friend class WorldObjectWakeList;

    struct MarkerState {
        bool visible = false;
        Tween animation;

        void Show(SceneObject& marker, bool value);
    };

    void OnStarted() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void UpdateThreat();
    float ThreatRate(float distanceFromHome) const;
    void SetState(ReactiveProperty<bool>& state, bool value);
    /// Sits out the frames that would only count down, if its wake list can count for it.
    void MaySitOut();
    /// Counts down in its own frames again, with what its wake list counted.
    void TakeBackCountdown();

    /// The ranges are measured from the mob's home.
    // What the check of a mob whose hero is far, and its wake-up, read comes first and together: a crowd's checks
    // touch three lines of each aggro.
    Ref<SceneObject> target;
    Vec3 startPosition{0};
    float threat = 0;
    float checkTimer = 0;
    /// Its place in the wake list's countdowns while it sits out.
    std::uint32_t countdown = noCountdown;
    WorldObjectWakeList* wakeList = nullptr;
    float giveUpRange = 0;
    float heightPenaltyScale = 1;
    /// Seconds between checks while the hero is beyond the give-up range.
    float checkFrequency = 0;
    bool countsEveryFrame = false;
    ReactiveProperty<bool> hasAttention;
    ReactiveProperty<bool> isAggroed;

    float detectionRange = 0;
    float attentionRange = 0;
    /// Threat a second.
    float gainThreatSpeed = 0;
    float gainExtraNearbyThreatScale = 0;
    float gainAttentionSpeed = 0;
    float loseThreatSpeed = 0;
    /// Over the distance from where the mob stands now.
    Curve gainAggroByDistanceCurve;
    float gainAggroByDistanceScale = 0;
    float attentionThreatValue = 0;
    float gainAggroThreatValue = 0;
    float loseAggroThreatValue = 0;
    float maxThreatValue = 0;
    Ref<SceneObject> attentionMarker;
    Ref<SceneObject> aggroMarker;
    Ref<SceneObject> visualRoot;
    /// The markers' scale over a mob of a given height, in metres.
    Curve markScaleByHeight{std::vector<Curve::Key>{{0, 1}}};
    /// What the player reads of each mark.
    OptionalRef<RectTransform> attentionFace;
    OptionalRef<RectTransform> aggroFace;
    SCENE_MEMBERS(Aggro, Component, detectionRange, attentionRange, giveUpRange, heightPenaltyScale, gainThreatSpeed,
                  gainExtraNearbyThreatScale, gainAttentionSpeed, loseThreatSpeed, gainAggroByDistanceCurve,
                  gainAggroByDistanceScale, attentionThreatValue, gainAggroThreatValue, loseAggroThreatValue,
                  maxThreatValue, checkFrequency, attentionMarker, aggroMarker, visualRoot, markScaleByHeight,
                  attentionFace, aggroFace)

    MarkerState attentionMarkerState;
    MarkerState aggroMarkerState;
};

} // namespace tolvaris
