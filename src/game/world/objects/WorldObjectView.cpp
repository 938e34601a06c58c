#include "game/world/objects/WorldObjectView.h"

#include "core/Enum.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/objects/IWorldObjectViewManager.h"
#include "game/state/ClientState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/quests/ActiveQuest.h"
#include "game/state/quests/IQuestManager.h"
#include "game/state/time/IServerTime.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/world/hud/IWorldObjectInterfaceView.h"
#include "game/world/objects/Aggro.h"
#include "game/world/objects/QuestAvailableMarkerView.h"
#include "game/world/objects/WorldObjectMovement.h"
#include "game/world/objects/WorldObjectWakeList.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {

using enum WorldObjectContentType;

namespace {

/// How wide a quest giver or a trader stands, in the world's units, at a selection size of 1.
constexpr float personWidth = 1.3f;

/// How far the meshes that `model` draws as it stands reach out from the upright line through `axis`, in metres, at
/// their widest: what it swaps in later, such as the stump of a harvested herb, is left out.
float ReachOf(const SceneObject& model, Vec3 axis) {
    float reach = 0;
    for (const Ref<MeshRenderer>& renderer : model.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        bool drawn = true;
        for (const SceneObject* at = &renderer->Object(); drawn && at && at != &model; at = at->Parent())
            drawn = at->IsActiveSelf();
        if (!drawn || !renderer->GetMesh())
            continue;
        const Mat4 toWorld = renderer->MeshToWorld();
        for (const Vec3& place : renderer->GetMesh()->Places()) {
            const Vec3 out = Vec3(toWorld * Vec4(place, 1)) - axis;
            reach = std::max(reach, glm::length(Vec2(out.x, out.z)));
        }
    }
    return std::isfinite(reach) ? reach : 0;
}

} // namespace

void WorldObjectView::OnLoaded() {
    clock = &Clock();
    subscriptions += quests.changed.Subscribe(this, &WorldObjectView::UpdateQuestMarkers);
    movement->SetListener(this);
    subscriptions += movement->Agent().moved.Subscribe(this, &WorldObjectView::Moved);
    aggroed = aggro->IsAggroed().Value();
    subscriptions += aggro->IsAggroed().Changed().Subscribe([this](bool chases) {
        aggroed = chases;
        Stir();
        RefreshUiAlarm();
        aggroChanged.Raise(this, chases);
    });
    subscriptions += aggro->HasAttention().Changed().Subscribe([this](bool) { RefreshUiAlarm(); });
}

void WorldObjectView::Moved(Vec3 position) {
    Stir();
    ReportMoved(position);
    if (ui)
        ui->Follow(WorldPosition());
}

void WorldObjectView::OnEnabled() {
    Stir();
    if (ui)
        ui->SetFollowed(true);
}

void WorldObjectView::OnDisabled() {
    Stir();
    if (ui)
        ui->SetFollowed(false);
}

void WorldObjectView::OnDestroyed() {
    questWants.Clear();
    movement->SetListener(nullptr);
    visibilityChange.Cancel();
    quests.StopWatching();
    levelSubscription.Dispose();
    if (ui)
        ui->OnTargetDestroyed();
    aggroChanged.Raise(this, false);
}

void WorldObjectView::Initialize(BlueprintPtr<WorldObjectInstanceBlueprint> instance,
                                 BlueprintPtr<WorldObjectBlueprint> blueprint,
                                 const WorldObjectServices& sessionServices, bool isVisibleFromStart) {
    CancelVisibilitySequence();
    services = sessionServices;
    serverTime = services.serverTime;
    worldObject = std::move(instance);
    hasInstance = true;
    zoneId = worldObject->zoneId;
    seed = worldObject->seed;
    home = ToKorvexVector(worldObject->position);
    sourceBlueprint = std::move(blueprint);
    SetActiveBlueprint(sourceBlueprint);
    isVisible = isVisibleFromStart;
    Object().SetName(fmt::format("WorldObjectInstance {} {}-{} {} {}", worldObject->id, worldObject->zoneId,
                                 worldObject->areaId, EnumName(sourceBlueprint->contentType), sourceBlueprint->name));

    dynamicSpawnEvaluator.reset();
    spawnCycle = 0;
    movement->SetMayHold(!strollsEveryFrame && sourceBlueprint->contentType != Dynamic);
    if (sourceBlueprint->contentType == Dynamic) {
        dynamicSpawnEvaluator = std::make_unique<DynamicSpawnEvaluator>(
            *worldObject, Blueprints().Get<DynamicSpawnBlueprint>(sourceBlueprint->contentBlueprintId));
        const SpawnState spawn = EvaluateSpawn();
        SetActiveBlueprint(Blueprints().Get(spawn.content));
        isVisible = isVisible && spawn.isActive;
    }
    isVisible = isVisible && !AwaitsRespawn();
    Object().SetLocalScale(isVisible ? 1.0f : 0.0f);

    ApplyContent();
    const auto& heroLevel = services.clientState->progressionState->Get(ProgressionType::Hero).level;
    levelSubscription = heroLevel.Changed().Subscribe(this, &WorldObjectView::RefreshUiLabel);
}

void WorldObjectView::SetActiveBlueprint(BlueprintPtr<WorldObjectBlueprint> blueprint) {
    activeBlueprint = std::move(blueprint);
    contentType = activeBlueprint->contentType;
}

const IBlueprintProvider& WorldObjectView::Blueprints() const {
    return *services.clientState->blueprintProvider;
}

bool WorldObjectView::AwaitsRespawn() const {
    const auto& states = services.clientState->worldObjectStateManager;
    return IsEncounter() && states && !states->IsVisible(worldObject->id);
}

WorldObjectView::SpawnState WorldObjectView::EvaluateSpawn() {
    try {
        const DateTime now = services.serverTime->UtcNow();
        return {dynamicSpawnEvaluator->GetContent(now, services.clientState->CurrentHeroId()),
                dynamicSpawnEvaluator->IsActive(now), dynamicSpawnEvaluator->GetCycle(now)};
    } catch (const Error& error) {
        Log::Warning("The dynamic spawn of world object {} is hidden: {}", worldObject->id, error.what());
        dynamicSpawnEvaluator.reset();
        return {activeBlueprint->id};
    }
}

void WorldObjectView::ApplyContent() {
    gatherBlueprint = ContentType() == Gather ? Blueprints().Get<GatherBlueprint>(ContentBlueprintId()) : nullptr;
    RecreateVisual();
    Refresh();
    SetUpAggro();
    quests.Watch(*services.clientState, worldObject->id, activeBlueprint);
}

void WorldObjectView::SetUpAggro() {
    canBeAggroed = IsEncounter() && Blueprints().Get<EnemyEncounterBlueprint>(ContentBlueprintId())->groupSize <= 1;
    Stir();
    // What chased the hero may have been another mob.
    aggro->SetActive(false);
    movement->EndChase();
    if (canBeAggroed && services.localHero) {
        aggro->Initialize(*services.localHero, services.wakeList);
        aggro->SetActive(isVisible);
    }
}

void WorldObjectView::RecreateVisual() {
    Stir();
    if (visual)
        visual->Object().Destroy();
    visual = services.viewManager->CreateWorldView(activeBlueprint->view);
    visualAvailable.reset();
    SceneObject& model = visual->Object();
    model.SetParent(visualRoot);
    model.SetLocalPosition(Vec3(0));
    model.SetLocalEulerAngles(Vec3(0));
    visual->Initialize(*this, *services.clientState, *services.serverTime);
    visualRoot->SetLocalEulerAngles(ToKorvexVector(worldObject->rotation));
    movement->SetModel(model.GetComponentInChildren<Animator>(Inactive::Include), visual->UseNavmesh());

    blobShadow->SetActive(visual->UseBlobShadow());
    blobShadow->SetLocalScale(blobShadowDefaultSize * visual->BlobShadowSize());
    groundCircle->Object().SetLocalScale(selectionDefaultSize * visual->SelectionIndicatorSize());
    // Tooltips over the world leave the people whom the player talks to in sight where they can.
    if (auto* const keepOut = Object().GetComponent<TooltipKeepOut>()) {
        const bool isPerson = ContentType() == QuestGiver || ContentType() == Vendor;
        keepOut->SetWorldSize(isPerson ? Vec2(personWidth * visual->SelectionIndicatorSize(), visual->Height())
                                       : Vec2(0));
    }
    questAvailableRoot->SetLocalPosition(Axis::up * visual->Height());
    questReturnAvailableRoot->SetLocalPosition(Axis::up * visual->Height());
    aggro->SetVisualHeight(visual->Height());
    // Only a mob can notice the hero, and only such a one is kept off by how far it reaches: the crowd of others is
    // not measured, which would walk every corner of their meshes.
    visualReach = IsEncounter() ? ReachOf(model, visualRoot->Position()) : 0;
    // All that it draws lies within its height of the middle of its figure, as far out as its model, its ring or its
    // shadow reach, and as tall as it stands where its model was not measured; a few metres more for the marks over
    // its head.
    const float height = visual->Height();
    const float across = std::max({visualReach, height, selectionDefaultSize * visual->SelectionIndicatorSize() / 2,
                                   blobShadowDefaultSize * visual->BlobShadowSize() / 2});
    movement->SetSight(services.sight, height + across + 3, height / 2);
}

void WorldObjectView::Refresh() {
    Stir();
    Object().SetPosition(home);
    ReportMoved(home);
    const auto circle = std::ranges::find(groundCircleColors, ContentType(), &GroundCircleColor::type);
    groundCircle->SetActive(circle != groundCircleColors.end());
    if (circle != groundCircleColors.end())
        groundCircle->SetColor(circle->color);
    RefreshUi();
}

void WorldObjectView::AttachInterface(Ref<IWorldObjectInterfaceView> plate) {
    ui = std::move(plate);
    ui->SetFollowed(IsActiveAndEnabled());
    plateDetailed.reset();
    platePing.reset();
    Stir();
    RefreshUi();
}

void WorldObjectView::UpdateCurrentZone(std::int64_t zoneId) {
    isInZone = ZoneId() == zoneId;
    SetActive(isInZone);
    Refresh();
}

void WorldObjectView::RefreshUi() {
    if (!ui)
        return;
    ui->SetHeight(visual->Height());
    ui->SetReach(visualReach);
    ui->SetDistantTextVisible(!visual->HideText());
    RefreshUiVisibility();
    ui->UpdatePosition(WorldPosition());
    RefreshUiLabel();
    UpdateQuestMarkers();
    RefreshUiAlarm();
}

void WorldObjectView::RefreshUiAlarm() {
    if (!ui)
        return;
    const bool alarmed = aggro->HasAttention().Value() || aggro->IsAggroed().Value();
    // A mob made while hidden, as one that awaits its respawn, had no size to measure then: it is measured once it has
    // noticed the hero, in sight, as it will stand once it has grown in.
    if (const float scale = Object().LocalScale().x;
        alarmed && visualReach <= 0 && IsEncounter() && visual && scale > 0) {
        visualReach = ReachOf(visual->Object(), visualRoot->Position()) / scale;
        ui->SetReach(visualReach);
    }
    ui->SetAlarmed(alarmed);
    RefreshHeadMark();
}

void WorldObjectView::RefreshHeadMark() {
    if (!ui)
        return;
    SceneObject* const shown = questReturnAvailableRoot->IsActiveSelf() ? questReturnAvailableRoot.Get()
                               : questAvailableRoot->IsActiveSelf()     ? questAvailableRoot.Get()
                                                                        : nullptr;
    const auto* const marker =
        shown ? shown->GetComponentInChildren<QuestAvailableMarkerView>(Inactive::Include) : nullptr;
    ui->SetHeadMark(marker ? marker->Face() : aggro->ShownMarkFace());
}

void WorldObjectView::RefreshUiVisibility() {
    // A gather node with nothing left to gather names nothing that the player can take: its name goes until it grows
    // again. What is left of it is a stump on the ground, no figure that a name over it would read as that of.
    const bool gatheredOut = ContentType() == Gather && !visualAvailable.value_or(true);
    if (ui) {
        ui->SetOwnerShown(isInZone && isVisible && ContentType() != Blocker && !gatheredOut);
        ui->SetActive(isInZone && isVisible && ContentType() != Blocker && !namedOnAPanel && !gatheredOut);
    }
}

void WorldObjectView::SetNamedOnAPanel(bool named) {
    if (std::exchange(namedOnAPanel, named) == named)
        return;
    Stir();
    RefreshUiVisibility();
}

void WorldObjectView::RefreshUiLabel() {
    if (!ui)
        return;
    if (IsEncounter()) {
        ui->SetColor(sourceBlueprint->contentType == Dynamic ? colorLookup->RareSpawnLabel() : Color::White(),
                     colorLookup->GetColorByLevelDifference(services.clientState->HeroLevel(), worldObject->level));
        ui->SetLabel(activeBlueprint->name, fmt::format("Level {}", worldObject->level));
    } else {
        ui->SetColor(Color::White(), Color::White());
        ui->SetLabel(activeBlueprint->name, "");
    }
}

void WorldObjectView::UpdateQuestMarkers() {
    const bool isReturnTarget = quests.IsReturnTarget();
    questReturnAvailableRoot->SetActive(isReturnTarget);
    questAvailableRoot->SetActive(!isReturnTarget && quests.HasAnyAvailableQuest());
    if (!ui)
        return;
    RefreshHeadMark();
    if (quests.HasAnyAvailableQuest())
        SetPingFocus(PingType::QuestAvailable);
    else
        SetPingFocus(quests.HasOpenObjective() ? PingType::QuestObjective : PingType::None);
}

void WorldObjectView::SetPingFocus(PingType type) {
    if (ui && platePing != type) {
        platePing = type;
        ui->SetPingFocus(type);
    }
}

void WorldObjectView::OnUpdate() {
    if (!hasInstance)
        return;
    if (interactionCooldown > 0)
        interactionCooldown -= clock->UnscaledDeltaTime();
    // A crowd of mobs mostly stands still, and each would find only that it does.
    if (StandsStill() || gatherHolds)
        return MaySitOut();
    if (dynamicSpawnEvaluator)
        UpdateDynamicSpawn();
    if (gatherBlueprint)
        UpdateGather();
    else if (IsEncounter())
        UpdateEncounter();
    else if (!dynamicSpawnEvaluator)
        // A person, a sign or a barrier has nothing to do in its frames but count down its interaction's cooldown.
        MaySitOut();
}

void WorldObjectView::MaySitOut() {
    // The cooldown counts down by each frame's time.
    if (interactionCooldown > 0 || strollsEveryFrame || !services.wakeList || services.wakeList->IsClosed())
        return;
    if (isStill) {
        // Its frames change nothing until its wander step changes, or the frame time: its wake list wakes it a little
        // before the one, and at the other. Close to a change of step it keeps its turns, and before the first step,
        // where the count turns at other times, it always does.
        if (stillWanderStep <= 0)
            return;
        const DateTime now = serverTime->UtcNow();
        const DateTime wakeAt =
            WanderStepStart(seed, std::int64_t{stillWanderStep} + 1).AddSeconds(-WorldObjectWakeList::margin);
        if (!(now < wakeAt) || WanderStep(seed, now.AddSeconds(-WorldObjectWakeList::margin)) != stillWanderStep)
            return;
        services.wakeList->Add(*this, ++sleepTicket, wakeAt, stillDeltaTime);
    } else {
        ++sleepTicket;
    }
    sitsOut = true;
    SitOutFrames(true, services.wakeList->Scenes());
}

void WorldObjectView::UpdateDynamicSpawn() {
    const SpawnState spawn = EvaluateSpawn();
    spawnCycle = spawn.cycle;
    if (spawn.content != activeBlueprint->id) {
        // An id without a record gives the empty record every frame, which is no change.
        const auto content = Blueprints().Get(spawn.content);
        if (content->id != activeBlueprint->id) {
            SetActiveBlueprint(content);
            ApplyContent();
        }
    }
    SetVisible(spawn.isActive && !AwaitsRespawn(), VisibilitySource::Default);
}

void WorldObjectView::UpdateGather() {
    isGatherAvailable = ConsumedGatherBlueprintExtensions::IsAvailable(
        gatherLogEntry ? &*gatherLogEntry : nullptr, *gatherBlueprint, spawnCycle, serverTime->UtcNow());
    if (visualAvailable != isGatherAvailable) {
        visualAvailable = isGatherAvailable;
        visual->SetAvailable(isGatherAvailable);
        RefreshUiVisibility();
    }

    const bool isForQuests = gatherBlueprint->type == GatherType::Quest;
    if (isGatherAvailable && isForQuests)
        isGatherAvailable = IsWantedByQuest(*gatherBlueprint, *services.clientState->questManager);
    SetPingFocus(isGatherAvailable && isForQuests ? PingType::QuestObjective : PingType::None);
    // Nothing gathered in this cycle: available at any time, until the record or the content changes, which stirs it,
    // and wanted by quests until they change, which it watches for. A spawn's cycles change without telling it.
    const bool untouchedThisCycle = !gatherLogEntry || gatherLogEntry->cycleId != spawnCycle;
    gatherHolds = untouchedThisCycle && !dynamicSpawnEvaluator && !strollsEveryFrame;
    if (gatherHolds && isForQuests)
        WatchQuestWants();
}

void WorldObjectView::WatchQuestWants() {
    questWants.Clear();
    const IQuestManager& questManager = *services.clientState->questManager;
    const auto stir = [this] { Stir(); };
    questWants += questManager.ActiveQuests().collectionChanged.Subscribe(stir);
    // Whether an objective asks for it turns only on its progress: its kind and what it asks for are its record's.
    for (const ActiveQuestPtr& quest : questManager.ActiveQuests())
        for (const auto& objective : quest->Progress())
            if (const QuestObjectiveBlueprint& asked = *objective->ObjectiveBlueprint();
                asked.type == QuestObjectiveType::GatherQuestItems &&
                std::find(gatherBlueprint->questObjectives.begin(), gatherBlueprint->questObjectives.end(), asked.id) !=
                    gatherBlueprint->questObjectives.end())
                questWants += objective->Progress().Changed().Subscribe(stir);
}

void WorldObjectView::UpdateEncounter() {
    // Woken after its sight walked it in this frame, it has had this frame's stroll.
    if (movement->StrolledThisFrame())
        return;
    const std::int64_t step = WanderStep(seed, serverTime->UtcNow());
    const Vec3 direction = WanderDirection(seed, step);
    if (aggroed && services.localHero) {
        movement->Chase(services.localHero->Position(), seed, direction);
        return;
    }
    movement->Wander(home, direction, isVisible);
    // The same stroll again would change nothing, until the direction or the frame time changes, or something moves
    // the mob or changes what it does, which stirs it.
    if (movement->StandsStill() && !dynamicSpawnEvaluator && !strollsEveryFrame) {
        // A step is a saturated 32-bit count.
        stillWanderStep = static_cast<std::int32_t>(step);
        stillDeltaTime = clock->DeltaTime();
        isStill = true;
    } else {
        MayStrollOutOfSight(step);
    }
}

void WorldObjectView::MayStrollOutOfSight(std::int64_t step) {
    // The cooldown counts down in its own frames, and a spawn's cycles change without telling it.
    if (interactionCooldown > 0 || strollsEveryFrame || dynamicSpawnEvaluator || aggroed || sitsOut ||
        !movement->StrollOutOfSight(seed, step, home, isVisible))
        return;
    ++sleepTicket;
    sitsOut = true;
    SitOutFrames(true);
}

bool WorldObjectView::StandsStill() const {
    return isStill && stillDeltaTime == clock->DeltaTime() && stillWanderStep == WanderStep(seed, serverTime->UtcNow());
}

void WorldObjectView::SetStrollsEveryFrame(bool value) {
    strollsEveryFrame = value;
    movement->SetMayHold(!value && !dynamicSpawnEvaluator);
    aggro->SetCountsEveryFrame(value);
    Stir();
}

void WorldObjectView::SetVisible(bool visible, VisibilitySource source) {
    if (std::exchange(isVisible, visible) == visible)
        return;
    Stir();
    RefreshUiVisibility();
    if (canBeAggroed)
        aggro->SetActive(visible);
    movement->EndChase();

    CancelVisibilitySequence();
    if (!visible && source == VisibilitySource::Killed)
        Ignore(PlayDeath(visibilityChange.Token()));
    else
        scaling = TweenScale(this, visible ? 1.0f : 0.0f, 1);
}

void WorldObjectView::CancelVisibilitySequence() {
    Stir();
    visibilityChange.Restart();
    scaling.Kill();
    flash.Complete();
    movement->SetAnimationBool("InCombat", false);
}

Task<> WorldObjectView::PlayDeath(CancellationToken token) {
    co_await WaitWhile([this] { return services.loadingScreen->IsShowing(); });
    co_await Delay(despawnExtraDelay);
    if (token.IsCancellationRequested())
        co_return;

    Flash();
    Stir();
    movement->SetAnimationBool("InCombat", true);
    movement->SetAnimationState("Die");
    scaling = TweenScale(this, 0, 1).SetDelay(2).OnComplete([this] {
        Stir();
        movement->SetAnimationBool("InCombat", false);
    });
}

void WorldObjectView::Flash() {
    std::vector<std::pair<Ref<Renderer>, MaterialPtr>> usualLooks;
    for (const Ref<Renderer>& renderer : visual->Object().GetComponentsInChildren<Renderer>()) {
        usualLooks.emplace_back(renderer, renderer->GetMaterial());
        renderer->SetMaterial(flashMaterial);
    }
    flash = TweenSequence(this).AppendInterval(flashDuration).SetUnscaled().OnComplete([usualLooks] {
        for (const auto& [renderer, material] : usualLooks)
            renderer->SetMaterial(material);
    });
}

void WorldObjectView::SetFocusHighlight(bool enabled) {
    if (ui)
        ui->SetFocus(enabled);
}

void WorldObjectView::SetDistanceSqToLocalHero(float distanceSq) {
    const float detailRange = ContentType() == QuestGiver ? questGiverDetailRange : otherDetailRange;
    // Asked every frame for every object: the plate is left untouched unless its answer changes.
    if (const bool detailed = distanceSq < detailRange * detailRange; ui && plateDetailed != detailed) {
        plateDetailed = detailed;
        ui->SetDetailed(detailed);
    }
}

bool WorldObjectView::IsInteractable() const {
    if (interactionCooldown > 0 || canBeAggroed || !isVisible)
        return false;
    switch (ContentType()) {
    case Gather: return isGatherAvailable;
    case Blocker:
    case QuestGiver: return quests.HasAnyAvailableQuest() || quests.HasObjective() || quests.IsReturnTarget();
    default: return true;
    }
}

void WorldObjectView::PlayInteractionEffect() {
    interactionCooldown = 1;
    Wake();
    const auto entry = std::ranges::find(defaultInteractionEffects, ContentType(), &InteractionEffect::type);
    if (entry != defaultInteractionEffects.end() && entry->effect)
        Instantiate(entry->effect)->SetPosition(WorldPosition() + Axis::up);
}

std::int64_t WorldObjectView::ZoneId() const {
    return zoneId;
}

std::string WorldObjectView::GetName() const {
    return activeBlueprint->name;
}

WorldObjectContentType WorldObjectView::ContentType() const {
    return contentType;
}

std::int64_t WorldObjectView::ContentBlueprintId() const {
    return activeBlueprint->contentBlueprintId;
}

float WorldObjectView::Size() const {
    return visual ? visual->SelectionIndicatorSize() : 1;
}

} // namespace tolvaris
