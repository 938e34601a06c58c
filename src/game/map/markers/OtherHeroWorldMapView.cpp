/*
 * Samples the hero's path at the server's time in each frame, turns the sample into a map position
 * and moves the marker part of the way there. New segments and a new zone are only stored when
 * they arrive, and take effect with the next update. Until Initialize has set the clock, an update
 * does nothing.
 */
#include "game/map/markers/OtherHeroWorldMapView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/map/IMapPositionProvider.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/time/IServerTime.h"

namespace tolvaris {
namespace {

constexpr float longestGlide = 5;

} // namespace

void OtherHeroWorldMapView::Initialize(std::int64_t id, const IServerTime& time,
                                       const ReactiveProperty<HeroPublicProfile>& profileProperty,
                                       const IMapPositionProvider& positions) {
    heroId = id;
    serverTime = &time;
    mapPositionProvider = &positions;
    subscriptions += profileProperty.Subscribe(this, &OtherHeroWorldMapView::UpdateProfile);
    // The handler reads `profile` at the moment of the click, so it passes on the latest one.
    subscriptions += button->clicked.Subscribe([this] { onClick.Raise(profile); });
}

void OtherHeroWorldMapView::UpdateProfile(const HeroPublicProfile& value) {
    profile = value;
    label->SetPlainText(profile.heroId != 0 ? profile.name : "");
}

void OtherHeroWorldMapView::OnUpdate() {
    if (!serverTime)
        return;
    const DateTime now = serverTime->UtcNow();
    const MovementSegment* const segment = MovementSegments::GetCurrentSegment(segments, now);
    // The marker also follows its path while hidden, so it is near its place when the hero enters
    // the zone. Without a current segment it stays put and is hidden.
    if (segment)
        Approach(mapPositionProvider->GetMapPosition(segment->zoneId, ToKorvexVector(segment->SamplePosition(now))));

    const bool isShown = segment && segment->zoneId == currentZoneId;
    visualRoot->SetActive(isShown);
    label->SetActive(isShown);
}

void OtherHeroWorldMapView::Approach(Vec3 target) {
    const Vec3 from = Object().Position();
    // At a speed of 10, a frame of 0.02 s covers a fifth of the way. From 4 units off the marker
    // moves 0.8 and glides on. From 20 off the step of 4 is cut to 1, and as the 19 left exceed
    // `longestGlide`, it jumps to the target.
    const Vec3 next = MoveTowards(from, Lerp(from, target, DeltaTime() * speed), maxSpeed);
    Object().SetPosition(glm::distance(next, target) <= longestGlide ? next : target);
}

} // namespace tolvaris
