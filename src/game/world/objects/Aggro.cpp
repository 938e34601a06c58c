/*
 * Turns the hero's distance from the mob's home into threat, and threat into the two states that
 * the markers show. Within the give-up range the check timer stays at zero and each frame checks;
 * beyond it the timer is set to checkFrequency and the countdown goes to the wake list, if there
 * is one. While the mob sits out, the list holds the time left and checkTimer is stale, so
 * whatever sets the timer takes the countdown back first.
 */
#include "game/world/objects/Aggro.h"

#include "core/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/render/DebugLines.h"
#include "game/world/objects/WorldObjectWakeList.h"

namespace tolvaris {

void Aggro::MarkerState::Show(SceneObject& marker, bool value) {
    if (std::exchange(visible, value) == value)
        return;
    // A shrink still under way would switch the marker off on completion, even though it is to
    // show again by then.
    animation.Kill();
    marker.SetActive(true);
    animation = visible ? TweenScale(marker, 1, 0.5f).SetEase(Ease::InOutBounce)
                        : TweenScale(marker, 0, 0.3f).OnComplete([&marker] { marker.SetActive(false); });
}

void Aggro::Initialize(SceneObject& hero, WorldObjectWakeList* list) {
    TakeBackCountdown();
    wakeList = list;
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
    // Until the next check its frames would only count down.
    if (checkTimer > 0)
        MaySitOut();
}

void Aggro::OnDisabled() {
    TakeBackCountdown();
    threat = 0;
    UpdateThreat();
}

void Aggro::OnDestroyed() {
    TakeBackCountdown();
}

void Aggro::MaySitOut() {
    if (countsEveryFrame || !wakeList || wakeList->IsClosed())
        return;
    countdown = wakeList->AddCountdown(*this, checkTimer);
    SitOutFrames(true, wakeList->Scenes());
}

void Aggro::TakeBackCountdown() {
    // Does nothing for a mob that counts for itself, so callers need not ask first.
    if (SitsOut())
        WakeUp(wakeList->RemoveCountdown(countdown));
}

void Aggro::WakeUp(float timeToCheck) {
    countdown = noCountdown;
    checkTimer = timeToCheck;
    // Most of those woken check a hero far off, which reads nothing of their objects.
    SitOutFrames(false, wakeList->Scenes());
}

void Aggro::SetCountsEveryFrame(bool value) {
    countsEveryFrame = value;
    TakeBackCountdown();
}

float Aggro::TimeToCheck() const {
    return SitsOut() ? wakeList->CountdownLeft(countdown) : checkTimer;
}

void Aggro::SetTimeToCheck(float seconds) {
    TakeBackCountdown();
    checkTimer = seconds;
}

void Aggro::UpdateThreat() {
    if (!target)
        return;
    // Height is scaled before the length is taken: with a heightPenaltyScale of 2, a hero 3 along
    // x and 2 up counts as 5 away.
    const float distance = glm::length((target->Position() - startPosition) * Vec3(1, heightPenaltyScale, 1));
    // Written as a negation so that a distance that is not a number also counts as out of range.
    if (!(distance < giveUpRange)) {
        threat = 0;
        checkTimer = checkFrequency;
        SetState(hasAttention, false);
        SetState(isAggroed, false);
        return;
    }

    threat = std::max(0.0f, std::min(threat + ThreatRate(distance) * DeltaTime(), maxThreatValue));
    // Zero has the next frame check again and keeps OnUpdate from sitting the mob out, so one
    // frame's time is the right share of the rate.
    checkTimer = 0;
    // The lower limit keeps a state from flickering. With limits of 10 to lose, 20 for attention
    // and 50 for aggro, a threat of 15 keeps either state but starts neither.
    const bool hasCalmedDown = threat < loseAggroThreatValue;
    SetState(hasAttention, !hasCalmedDown && (hasAttention.Value() || threat > attentionThreatValue));
    SetState(isAggroed, !hasCalmedDown && (isAggroed.Value() || threat > gainAggroThreatValue));
}

float Aggro::ThreatRate(float distanceFromHome) const {
    const float depth = detectionRange - distanceFromHome;
    // With a detectionRange of 10, a speed of 2 and a nearby scale of 0.5, a hero 6 from home
    // gives 2 * (4 * 0.5 + 1) = 6 a second.
    float rate = depth > 0 ? gainThreatSpeed * (depth * gainExtraNearbyThreatScale + 1) : -loseThreatSpeed;
    // This bonus stops once threat reaches attentionThreatValue, so it can draw attention but does
    // not push threat on from there.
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
    // Both markers are refreshed whichever state changed, because aggro hides the attention
    // marker.
    attentionMarkerState.Show(*attentionMarker, hasAttention.Value() && !isAggroed.Value());
}

void Aggro::DrawGuides(DebugLines& lines) const {
    constexpr Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
    const Vec3 position = Object().Position();
    if (isAggroed.Value() || hasAttention.Value())
        lines.AddSphere(position + Axis::up * 3.0f, 0.5f, isAggroed.Value() ? red : yellow);

    for (const auto& [range, color] :
         {std::pair{detectionRange, red}, {attentionRange, yellow}, {giveUpRange, green}}) {
        std::vector<Vec3> circle;
        for (int degrees = 0; degrees < 360; degrees += 10)
            circle.push_back(startPosition + AngleAxis(static_cast<float>(degrees), Axis::up) * Axis::forward * range);
        lines.AddPath(circle, true, color);
    }

    // Only for a mob that is watching: a whole zone's would hide the ground.
    if (!target || glm::distance(target->Position(), startPosition) >= giveUpRange)
        return;
    const Vec3 way = Normalized(target->Position() - position);
    // Samples the curve every 0.3 units, up to 29.7 from the mob: green where it adds nothing, red
    // where it reaches 1.
    for (int step = 0; step < 100; ++step) {
        const float distance = 0.3f * static_cast<float>(step);
        const float share = Clamp01(gainAggroByDistanceCurve.Evaluate(distance));
        lines.AddSphere(position + way * distance, 0.05f, {share, 1 - share, 0, 1});
    }
}

} // namespace tolvaris
