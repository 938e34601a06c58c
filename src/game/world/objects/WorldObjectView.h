#pragma once

#include "core/Cancellation.h"
#include "domain/player/WorldObjectLogs.h"
#include "domain/provider/DynamicSpawnEvaluator.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/state/world/WorldObjectStateManager.h"
#include "game/world/IInteractable.h"
#include "game/world/hud/IWorldObjectInterfaceView.h"
#include "game/world/objects/WorldObjectMovement.h"
#include "game/world/objects/WorldObjectQuestStatus.h"
#include "game/world/objects/WorldObjectWakeList.h"

namespace tolvaris {

class Aggro;
class ColorLookup;
class IWorldObjectInterfaceView;
class IWorldObjectViewManager;
class LoadingScreenPresenter;
class SpriteRenderer;
class WorldObjectSight;
class WorldObjectVisualBase;
class WorldObjectWakeList;
struct Material;

/// What all world objects of a session work with.
struct WorldObjectServices {
    IServerTime* serverTime = nullptr;
    ClientState* clientState = nullptr;
    IWorldObjectViewManager* viewManager = nullptr;
    const LoadingScreenPresenter* loadingScreen = nullptr;
    /// Whom mobs chase. Without a hero they only wander.
    Ref<SceneObject> localHero;
    /// Wakes the objects that sit out frames. Without it none does.
    WorldObjectWakeList* wakeList = nullptr;
    /// Lets mobs that walk far out of sight leave their models behind. Without it none does.
    std::shared_ptr<WorldObjectSight> sight;
};

struct GroundCircleColor {
    WorldObjectContentType type = WorldObjectContentType::None;
    Color color;
};
BOOST_DESCRIBE_STRUCT(GroundCircleColor, (), (type, color))

struct InteractionEffect {
    WorldObjectContentType type = WorldObjectContentType::None;
    Template<> effect;
};
BOOST_DESCRIBE_STRUCT(InteractionEffect, (), (type, effect))

/// One object placed in the zone: a mob, something to gather, a person, a sign or a barrier.
class WorldObjectView final : public Component, public IInteractable, private IWorldObjectMoveListener {
    // What the frame of a mob that stands still reads lies together, on the line after the component's own flags: a
    // crowd's frame visits each of them and finds only that it does.
    Scheduler* clock = nullptr;
    IServerTime* serverTime = nullptr;
    std::int64_t seed = 0;
    /// The instance's place, where a mob strays from, and the active blueprint's kind: the frames of a walking mob
    /// read neither record.
    Vec3 home{0};
    WorldObjectContentType contentType = WorldObjectContentType::None;
    /// A mob that stood still at its last stroll stands still in every frame after it until its wander direction or
    /// the frame time changes, or something moves it or changes what it does: those frames look at nothing else.
    std::int32_t stillWanderStep = 0;
    float stillDeltaTime = 0;
    float interactionCooldown = 0;
    std::uint32_t sleepTicket = 0;
    int spawnCycle = 0;
    bool isStill = false;
    /// Something to gather that shows as available, whatever the time, until its record, content, visual or plate
    /// change, or for one that quests ask for, the hero's quests or their progress: its frames look at nothing else.
    bool gatherHolds = false;
    bool hasInstance = false;
    /// Sits out the frames, which would each change nothing or which its sight walks for it, until it is stirred or
    /// woken with `sleepTicket`.
    bool sitsOut = false;
    /// Whether its aggro has it chase the hero, as that last said: a walking mob's frame need not read the aggro.
    bool aggroed = false;
    bool isVisible = false;
    bool strollsEveryFrame = false;
    bool isGatherAvailable = false;
    /// A lone mob, which is fought only once it gives chase.
    bool canBeAggroed = false;
    /// What the plate was last told, so that a frame need not touch it when nothing changes.
    std::optional<bool> plateDetailed;
    /// What the visual was last told by the gather check, which runs every frame.
    std::optional<bool> visualAvailable;
    std::optional<PingType> platePing;
    // What the frame of a mob that walks, of something to gather that checks itself, and the search for what the hero
    // may reach read besides: on the line after, so that a crowd's frame touches none of the view's other members.
    Ref<WorldObjectMovement> movement;
    Ref<IWorldObjectInterfaceView> ui;
    /// Null unless it is something to gather.
    BlueprintPtr<GatherBlueprint> gatherBlueprint;
    /// The instance's, kept here because every frame asks for them.
    std::int64_t zoneId = 0;
    /// Held apart, for the few that have one: every frame of the many asks only whether there is one.
    std::unique_ptr<DynamicSpawnEvaluator> dynamicSpawnEvaluator;

public:
    /// Whether it chases the hero now. Raised with false at its destruction too.
    Event<WorldObjectView*, bool> aggroChanged;

    /// May be called again, with refreshed records.
    void Initialize(BlueprintPtr<WorldObjectInstanceBlueprint> instance, BlueprintPtr<WorldObjectBlueprint> blueprint,
                    const WorldObjectServices& sessionServices, bool isVisibleFromStart);
    void AttachInterface(Ref<IWorldObjectInterfaceView> plate);
    void UpdateCurrentZone(std::int64_t zoneId);
    void UpdateGatherStatus(std::optional<ConsumedGatherLogEntry> entry) {
        gatherLogEntry = entry;
        Stir();
    }
    /// Grows or shrinks; a killed mob dies first, once the player can see it. The latest call wins.
    void SetVisible(bool visible, VisibilitySource source);
    /// While a panel that bears its name is open, such as a trader's sheet, its plate goes: the name would show twice.
    void SetNamedOnAPanel(bool named);

    void SetFocusHighlight(bool enabled) override;
    void SetDistanceSqToLocalHero(float distanceSq) override;
    /// Where it stands, also while it walks out of sight and its model is left where it stood.
    Vec3 WorldPosition() const override { return movement->Position(); }
    float Radius() const override { return radius; }
    float Reach() const override { return otherDetailRange; }
    int Priority() const override { return 0; }
    std::int64_t ZoneId() const override;
    bool IsInteractable() const override;
    std::string GetName() const override;
    WorldObjectContentType ContentType() const override;
    std::int64_t ContentBlueprintId() const override;
    BlueprintPtr<WorldObjectInstanceBlueprint> WorldObject() const override { return worldObject; }
    BlueprintPtr<WorldObjectBlueprint> GetWorldObjectBlueprint() const override { return activeBlueprint; }
    BlueprintPtr<WorldObjectBlueprint> SourceBlueprint() const override { return sourceBlueprint; }
    float Size() const override;
    bool HasImportantLoot() const override { return true; }
    void PlayInteractionEffect() override;

    /// Whether its frames are skipped, for it stood still at its last stroll and nothing has touched it since.
    bool IsStill() const { return isStill; }
    /// Whether it is left out of the frames altogether, for each would change nothing: it stands still, holds what
    /// it gathers, or is neither a mob nor something to gather, and no interaction's cooldown runs; or for its sight
    /// walks it about out of sight.
    bool SitsOut() const { return sitsOut; }
    /// Has it stroll, check what it gathers and count down to its aggro's next check in full every frame, as though it
    /// never stood still nor held, to compare with one that does.
    void SetStrollsEveryFrame(bool value);
    /// For its wake list: ends sitting out unless it has been woken since it sat out with this ticket.
    void WakeUp(std::uint32_t ticket) {
        if (ticket == sleepTicket)
            Wake();
    }

private:
    static constexpr float radius = 5;
    /// Within these distances of the local hero its plate shows more.
    static constexpr float questGiverDetailRange = 5;
    static constexpr float otherDetailRange = 10;
    static_assert(radius <= otherDetailRange && questGiverDetailRange <= otherDetailRange);

    /// Where a dynamic spawn stands in its cycles.
    struct SpawnState {
        Id<WorldObjectBlueprint> content;
        bool isActive = false;
        int cycle = 0;
    };

    void OnLoaded() override;
    void OnUpdate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    /// Its plate is placed over it wherever it went.
    void Moved(Vec3 position) override;
    void StrollsAgain() override { Wake(); }

    const IBlueprintProvider& Blueprints() const;
    bool IsEncounter() const { return ContentType() == WorldObjectContentType::EnemyEncounter; }
    void SetActiveBlueprint(BlueprintPtr<WorldObjectBlueprint> blueprint);
    bool AwaitsRespawn() const;
    /// A spawn whose data is faulty is logged, and stays inactive until the next `Initialize`.
    SpawnState EvaluateSpawn();
    /// Sets up everything that depends on the active blueprint.
    void ApplyContent();
    void SetUpAggro();
    void RecreateVisual();
    void Refresh();
    void RefreshUi();
    void RefreshUiLabel();
    void RefreshUiAlarm();
    /// Tells the plate which mark floats over the head: a quest's before the one that tells what a mob minds.
    void RefreshHeadMark();
    void RefreshUiVisibility();
    void UpdateQuestMarkers();
    void SetPingFocus(PingType type);

    void UpdateDynamicSpawn();
    void UpdateGather();
    /// Stirs it once the hero's quests, or the progress of an objective that may ask for what it gives, change.
    void WatchQuestWants();
    void UpdateEncounter();
    /// Whether this frame would change nothing, for it stands still.
    bool StandsStill() const;
    /// Its next frame strolls in full, from where its model stands.
    void Stir() {
        isStill = false;
        gatherHolds = false;
        movement->LetGo();
        Wake();
    }
    /// Sits out the frames that follow, if each of them would change nothing until it is stirred or woken.
    void MaySitOut();
    /// Right after a stroll of this wander step: sits out the frames that follow while its sight walks it about out
    /// of sight, if it may.
    void MayStrollOutOfSight(std::int64_t step);
    /// Has its turn in the frames again, from this one on if its turn is still to come.
    void Wake() {
        movement->EndStrollOutOfSight();
        if (sitsOut) {
            sitsOut = false;
            // The wake list holds the scenes beside it; one that strolls out of sight may sit out without one.
            if (services.wakeList)
                SitOutFrames(false, services.wakeList->Scenes());
            else
                SitOutFrames(false);
        }
    }

    void CancelVisibilitySequence();
    Task<> PlayDeath(CancellationToken token);
    void Flash();

    Ref<SceneObject> visualRoot;
    Ref<Aggro> aggro;
    std::shared_ptr<const ColorLookup> colorLookup;
    Ref<SpriteRenderer> groundCircle;
    Ref<SceneObject> blobShadow;
    std::vector<GroundCircleColor> groundCircleColors;
    float blobShadowDefaultSize = 1;
    float selectionDefaultSize = 1;
    std::vector<InteractionEffect> defaultInteractionEffects;
    float despawnExtraDelay = 0;
    float flashDuration = 0.1f;
    std::shared_ptr<Material> flashMaterial;
    Ref<SceneObject> questAvailableRoot;
    Ref<SceneObject> questReturnAvailableRoot;
    SCENE_MEMBERS(WorldObjectView, Component, visualRoot, movement, aggro, colorLookup, groundCircle, blobShadow,
                  groundCircleColors, blobShadowDefaultSize, selectionDefaultSize, defaultInteractionEffects,
                  despawnExtraDelay, flashDuration, flashMaterial, questAvailableRoot, questReturnAvailableRoot)

    WorldObjectServices services;
    BlueprintPtr<WorldObjectInstanceBlueprint> worldObject;
    BlueprintPtr<WorldObjectBlueprint> sourceBlueprint;
    BlueprintPtr<WorldObjectBlueprint> activeBlueprint;

    Ref<WorldObjectVisualBase> visual;
    /// How far its model's meshes reach out from its upright line, in metres, which its name plate keeps off.
    float visualReach = 0;
    WorldObjectQuestStatus quests;
    Subscription levelSubscription;

    std::optional<ConsumedGatherLogEntry> gatherLogEntry;
    /// While something that quests ask for holds: what may change whether one asks for it, which stirs it.
    Subscriptions questWants;

    bool isInZone = false;
    bool namedOnAPanel = false;
    CancellationSource visibilityChange;
    Tween scaling;
    Tween flash;
};

} // namespace tolvaris
