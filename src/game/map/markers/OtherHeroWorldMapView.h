#pragma once

#include "core/ReactiveProperty.h"
#include "domain/movement/MovementSegment.h"
#include "domain/player/PlayerRecords.h"
#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

class Button;
class IMapPositionProvider;
class Label;

/// Another player's hero, gliding along its reported path. It shows only in the local hero's zone.
class OtherHeroWorldMapView final : public Component {
public:
    Event<const HeroPublicProfile&> onClick;

    /// The provider must outlive the marker, as its container does.
    void Initialize(std::int64_t id, const IServerTime& time,
                    const ReactiveProperty<HeroPublicProfile>& profileProperty, const IMapPositionProvider& positions);
    void UpdateMovementSegments(std::vector<MovementSegment> value) { segments = std::move(value); }
    void UpdateCurrentZone(std::int64_t zoneId) { currentZoneId = zoneId; }
    std::int64_t HeroId() const { return heroId; }
    /// The dot, hidden while the hero is out of the zone.
    SceneObject& Marker() const { return *visualRoot; }

private:
    void OnUpdate() override;
    void UpdateProfile(const HeroPublicProfile& value);
    void Approach(Vec3 target);

    Ref<SceneObject> visualRoot;
    Ref<Label> label;
    Ref<Button> button;
    /// The share of the way to its place that it covers in a second, and its longest step in a frame.
    float speed = 10;
    float maxSpeed = 1;
    SCENE_MEMBERS(OtherHeroWorldMapView, Component, visualRoot, label, button, speed, maxSpeed)

    std::int64_t heroId = 0;
    const IServerTime* serverTime = nullptr;
    const IMapPositionProvider* mapPositionProvider = nullptr;
    HeroPublicProfile profile;
    std::vector<MovementSegment> segments;
    std::int64_t currentZoneId = 0;
};

} // namespace tolvaris
