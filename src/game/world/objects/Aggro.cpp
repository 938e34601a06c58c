#include "game/world/objects/Aggro.h"

#include "core/Random.h"
#include "engine/anim/Tweens.h"

namespace tolvaris {

void Aggro::MarkerState::Show(SceneObject& marker, bool value) {
    if (std::exchange(visible, value) == value)
        return;
    animation.Kill();
    marker.SetActive(true);
    animation = visible ? TweenScale(marker, 1, 0.5f).SetEase(Ease::InOutBounce)
                        : TweenScale(marker, 0, 0.3f).OnComplete([&marker] { marker.SetActive(false); });
}

void Aggro::Initialize(SceneObject& hero) {
    target = &hero;
    startPosition = Object().Position();
}

void Aggro::SetActive(bool active) {
    Object().SetActive(active);
    threat = 0;
    if (!active) {
        SetState(isAggroed, false);
        SetState(hasAttention, false);
    }
}

void Aggro::OnStarted() {
    startPosition = Object().Position();
    // Spreads the checks of a zone's mobs over the frames.
    checkTimer = Random::Range(0, checkFrequency);
    if (!target)
        SetActive(false);
}

void Aggro::OnUpdate() {
    checkTimer -= DeltaTime();
    if (checkTimer <= 0)
        UpdateThreat();
}

void Aggro::OnDisabled() {
    threat = 0;
    UpdateThreat();
}

void Aggro::UpdateThreat() {
    if (!target)
        return;
    const float distance = glm::length((target->Position() - startPosition) * Vec3(1, heightPenaltyScale, 1));
    if (!(distance < giveUpRange)) {
        threat = 0;
        checkTimer = checkFrequency;
        SetState(hasAttention, false);
        SetState(isAggroed, false);
        return;
    }

    threat = std::max(0.0f, std::min(threat + ThreatRate(distance) * DeltaTime(), maxThreatValue));
    checkTimer = 0;
    const bool hasCalmedDown = threat < loseAggroThreatValue;
    SetState(hasAttention, !hasCalmedDown && (hasAttention.Value() || threat > attentionThreatValue));
    SetState(isAggroed, !hasCalmedDown && (isAggroed.Value() || threat > gainAggroThreatValue));
}

float Aggro::ThreatRate(float distanceFromHome) const {
    const float depth = detectionRange - distanceFromHome;
    float rate = depth > 0 ? gainThreatSpeed * (depth * gainExtraNearbyThreatScale + 1) : -loseThreatSpeed;
    if (threat < attentionThreatValue && !isAggroed.Value() && distanceFromHome < attentionRange)
        rate += gainAttentionSpeed;
    const float distanceFromMob = glm::distance(Object().Position(), target->Position());
    return rate + gainAggroByDistanceCurve.Evaluate(distanceFromMob) * gainAggroByDistanceScale;
}

void Aggro::SetState(ReactiveProperty<bool>& state, bool value) {
    if (state.Value() == value)
        return;
    state.Set(value);
    aggroMarkerState.Show(*aggroMarker, isAggroed.Value());
    attentionMarkerState.Show(*attentionMarker, hasAttention.Value() && !isAggroed.Value());
}

} // namespace tolvaris
