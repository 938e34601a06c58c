#pragma once

#include "core/ReactiveProperty.h"
#include "domain/movement/SegmentCursor.h"
#include "domain/player/PlayerRecords.h"
#include "engine/render/ModelSleeper.h"
#include "engine/scene/Component.h"
#include "game/world/IInteractable.h"
#include "game/world/heroes/HeroGait.h"
#include "game/world/heroes/HeroSight.h"
#include "protocol/records/SocialDtos.h"

namespace tolvaris {

class DebugLines;
class HeroSight;
class HeroVisuals;
class IServerTime;
class ItemVisualsCollection;
class IWorldObjectInterfaceView;
class Label;
class Model;
class ScreenProjection;

/// Another player's hero. It replays its path at server time, and shows while that is in the local hero's zone.
///
/// While its animator rests, for no camera sees the model, the hero leaves it alone: a resting stance heeds neither
/// pace nor gait. As soon as the model is seen again it tells the animator the gait of that frame, which is what it
/// would have told it in every frame.
///
/// Out of sight, with a sight given, it walks and turns on its own numbers and leaves its objects where they were; it
/// puts them where it walked to as soon as they may be seen. Where it stands it tells, answers and has its plate
/// follow all the same.
class HeroView final : public Component, public IInteractable, private ModelSleeper {
public:
    void Initialize(std::int64_t id, const IServerTime& clock, const ReactiveProperty<HeroPublicProfile>& heroProfile,
                    Ref<IWorldObjectInterfaceView> namePlate, const ReactiveProperty<HeroActivityDto>& activity);
    void UpdateMovementSegments(std::vector<MovementSegment> path) {
        segments = std::move(path);
        current.Forget();
    }
    void UpdateCurrentZone(std::int64_t id) { currentZoneId = id; }

    std::int64_t HeroId() const { return heroId; }
    /// Hidden while the hero is out of the zone. Left where it was while the view holds.
    SceneObject& Model() const { return *visualRoot; }
    const IWorldObjectInterfaceView* NamePlate() const { return ui.Get(); }
    /// The model, put where it walked to and from now on kept there in every frame, for one who may read it at any
    /// time.
    SceneObject& HandOutModel();
    /// It has the hero's id even before the profile has loaded.
    HeroPublicProfile HeroProfile() const;
    /// None once the last news is more than a minute old.
    HeroActivityType GetCurrentActivity() const;
    /// Shows the path and the place that the model pursues.
    void DrawGuides(DebugLines& lines) const;

    void SetFocusHighlight(bool enabled) override;
    void SetDistanceSqToLocalHero(float distanceSq) override;
    Vec3 WorldPosition() const override { return held ? held->Position() : Object().Position(); }
    float Radius() const override { return 4; }
    /// As far as its plate shows more.
    float Reach() const override;
    int Priority() const override { return -1; }
    /// Of the segment that it last walked.
    std::int64_t ZoneId() const override { return current.ZoneId(); }
    bool IsInteractable() const override { return true; }
    std::string GetName() const override { return profile.name; }
    WorldObjectContentType ContentType() const override { return WorldObjectContentType::Player; }
    std::int64_t ContentBlueprintId() const override { return heroId; }
    BlueprintPtr<WorldObjectInstanceBlueprint> WorldObject() const override { return nullptr; }
    BlueprintPtr<WorldObjectBlueprint> GetWorldObjectBlueprint() const override { return nullptr; }
    BlueprintPtr<WorldObjectBlueprint> SourceBlueprint() const override { return nullptr; }
    float Size() const override { return 1; }
    bool HasImportantLoot() const override { return false; }
    void PlayInteractionEffect() override {}

    /// Has it tell its animator the gait in every frame, also while the animator rests, to compare with one that
    /// leaves a resting animator alone.
    void SetTellsGaitEveryFrame(bool value);
    /// Whether it leaves its animator alone until the model is seen.
    bool GaitRests() const { return gaitRests; }

    /// Lets it leave its objects where they were while `value` finds it out of sight; null for never.
    void SetSight(std::shared_ptr<HeroSight> value);
    /// Has it put its objects where it walks in every frame, to compare with one that leaves them out of sight.
    void SetMovesEveryFrame(bool value);
    /// Whether it leaves its objects where they were.
    bool IsHolding() const { return held.has_value(); }
    /// Puts its model where it walked to, turned as it turned, as though it had done so in every frame.
    void LetGo();
    /// For its sight, which keeps it in another slot now.
    void MoveHeld(std::uint32_t slot) {
        if (held)
            held->slot = slot;
    }

private:
    void OnUpdate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void ApplyProfile(const HeroPublicProfile& newProfile);
    void SetActivity(const HeroActivityDto& activity);
    void Pursue(Vec3 sample);
    std::optional<Rect> HeadOnScreen(const ScreenProjection& projection);
    /// After its objects were put where it walks: leaves them there from now on, if its sight finds it out of sight.
    void HoldIfUnseen();
    /// How its model is turned, also while held.
    Quat Turn() const { return held ? held->rotation : visualRoot->Rotation(); }
    void UpdateGait();
    /// The model is seen, or goes: the animator hears the gait of this frame.
    void Wake() override;
    void StopResting();

    /// While its objects are left behind: where it was put since, how its model was turned since and reads itself
    /// turned, where its objects were left, and its slot in its sight.
    struct Held {
        std::optional<Vec3> place;
        std::optional<Quat> turn;
        Quat rotation;
        Quat parentRotation;
        Vec3 drawn;
        std::uint32_t slot;

        /// Where it reads itself to stand: where it was put, or else where its objects were left, which it stood at.
        Vec3 Position() const { return place ? HeroSight::PlacedAt(*place) : drawn; }
    };

    // What each frame reads comes first, together, so that a crowd's frame touches few lines of each view: the
    // settings of its pursuit, its clock, the segment that it walks, its pursuit, and what it was last told; then what
    // a hero left behind reads, and last what one that is drawn reads besides. The rest comes after.
    /// How eagerly it closes in on its place, a second; and its longest step in one frame.
    float speed = 8;
    float maxSpeed = 1;
    const IServerTime* serverTime = nullptr;
    /// The segment of the path that it walks, which its frames sample without reading the path.
    SegmentCursor current;
    Vec3 target{0};
    float velocity = 0;
    Quat targetRotation{1, 0, 0, 0};
    std::int64_t currentZoneId = -1;
    /// What the model and plate were last told, so that a frame need not touch them when nothing changes.
    std::optional<bool> shown;
    /// Set while it leaves the resting animator alone, and sleeps on the animator's model until that is seen.
    bool gaitRests = false;
    bool movesEveryFrame = false;
    /// Once its model was handed out, which may be read at any time from then on, it never holds again.
    bool handedOut = false;
    bool tellsGaitEveryFrame = false;
    /// What its plate was last told by the search for what the local hero may reach, which asks in every frame.
    std::optional<bool> plateDetailed;
    Ref<IWorldObjectInterfaceView> ui;
    std::shared_ptr<HeroSight> sight;
    /// Across the two lines after: a hero that holds reads no line beyond them, and one that is drawn reads only its
    /// flag there, beside its model and animator.
    std::optional<Held> held;
    Ref<SceneObject> visualRoot;
    Ref<Animator> animator;
    /// Then its gait, and in what the gait leaves of its last line what the animator was last told, so that a hero that
    /// stands or keeps its pace leaves the animator alone.
    [[no_unique_address]] HeroGait gait;
    std::optional<HeroGait::Told> toldGait;
    /// Its model and labels: while anything else goes along with it, such as an effect, it does not hold.
    std::size_t ownChildren = 0;
    std::shared_ptr<const ItemVisualsCollection> itemVisualsCollection;
    Ref<HeroVisuals> heroVisuals;
    Ref<Label> activityLabel;
    Template<> levelUpEffect;
    SCENE_MEMBERS(HeroView, Component, speed, maxSpeed, visualRoot, animator, gait, itemVisualsCollection, heroVisuals,
                  activityLabel, levelUpEffect)

    std::int64_t heroId = 0;
    std::vector<MovementSegment> segments;
    Ref<tolvaris::Model> gaitModel;
    HeroPublicProfile profile;
    HeroActivityDto currentActivity;
};

} // namespace tolvaris
