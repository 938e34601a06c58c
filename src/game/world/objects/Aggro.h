#pragma once

#include "core/ReactiveProperty.h"
#include "engine/anim/Curve.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class DebugLines;

/// How much a lone mob minds the local hero. Threat rises while the hero is near the mob's home and falls otherwise;
/// with enough of it the mob first pays attention, then gives chase.
class Aggro final : public Component {
public:
    /// Takes the present position as the mob's home.
    void Initialize(SceneObject& hero);
    /// Forgets all threat. An inactive mob notices nothing.
    void SetActive(bool active);
    /// How high the markers float.
    void SetVisualHeight(float height) { visualRoot->SetLocalPosition(Axis::up * height); }

    const ReactiveProperty<bool>& HasAttention() const { return hasAttention; }
    const ReactiveProperty<bool>& IsAggroed() const { return isAggroed; }
    /// Shows its mood, its three ranges, and the distance curve along the way to the hero.
    void DrawGuides(DebugLines& lines) const;

private:
    struct MarkerState {
        bool visible = false;
        Tween animation;

        void Show(SceneObject& marker, bool value);
    };

    void OnStarted() override;
    void OnUpdate() override;
    void OnDisabled() override;

    void UpdateThreat();
    float ThreatRate(float distanceFromHome) const;
    void SetState(ReactiveProperty<bool>& state, bool value);

    /// The ranges are measured from the mob's home.
    float detectionRange = 0;
    float attentionRange = 0;
    float giveUpRange = 0;
    float heightPenaltyScale = 1;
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
    /// Seconds between checks while the hero is beyond the give-up range.
    float checkFrequency = 0;
    Ref<SceneObject> attentionMarker;
    Ref<SceneObject> aggroMarker;
    Ref<SceneObject> visualRoot;
    SCENE_MEMBERS(Aggro, Component, detectionRange, attentionRange, giveUpRange, heightPenaltyScale, gainThreatSpeed,
                  gainExtraNearbyThreatScale, gainAttentionSpeed, loseThreatSpeed, gainAggroByDistanceCurve,
                  gainAggroByDistanceScale, attentionThreatValue, gainAggroThreatValue, loseAggroThreatValue,
                  maxThreatValue, checkFrequency, attentionMarker, aggroMarker, visualRoot)

    Ref<SceneObject> target;
    Vec3 startPosition{0};
    float threat = 0;
    float checkTimer = 0;
    ReactiveProperty<bool> hasAttention;
    ReactiveProperty<bool> isAggroed;
    MarkerState attentionMarkerState;
    MarkerState aggroMarkerState;
};

} // namespace tolvaris
