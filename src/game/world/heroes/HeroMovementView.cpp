/*
 * Keeps one view for each remote hero and the sight that those views share. A movement goes
 * straight to an existing view; otherwise it waits in the pending map while a coroutine fetches
 * the profile and builds the view. Each frame looks through the camera in the update and again in
 * the late update, when held heroes that may be seen are let go.
 */
#include "game/world/heroes/HeroMovementView.h"

#include "core/ScopeGuard.h"
#include "engine/render/Camera.h"
#include "game/art/heroes/HeroViewSpawnHelper.h"
#include "game/state/social/IHeroActivityProvider.h"
#include "game/state/social/IHeroPublicProfileProvider.h"
#include "game/world/IWorldInteractionManager.h"
#include "game/world/heroes/HeroSight.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

namespace tolvaris {

void HeroMovementView::Initialize(const IServerTime& clock, IHeroPublicProfileProvider& profiles,
                                  IWorldInteractionManager& interactions, IHeroActivityProvider& activities) {
    serverTime = &clock;
    heroPublicProfileProvider = &profiles;
    worldInteractionManager = &interactions;
    heroActivityProvider = &activities;
    // Made once, so a repeated call keeps the sight that existing views already hold.
    if (!sight)
        sight = std::make_shared<HeroSight>();
}

void HeroMovementView::OnUpdate() {
    if (sight)
        sight->Look(Camera::Main(Scenes()));
}

void HeroMovementView::OnLateUpdate() {
    if (sight)
        sight->LetGoInSight(Camera::Main(Scenes()));
}

void HeroMovementView::LetGoFor(const Camera* camera, Vec3 centre, float distance) {
    if (!sight)
        return;
    // Looks anew through `camera`, which also replaces the look that later Matters calls use.
    sight->LetGoInSight(camera);
    if (distance > 0)
        sight->LetGoNear(centre, distance);
}

// The views share ownership of the sight and may outlive this component; once closed, it has none
// of them hold again.
void HeroMovementView::OnDestroyed() {
    if (sight)
        sight->Close();
}

void HeroMovementView::UpdateHeroMovement(std::int64_t heroId, std::vector<MovementSegment> segments) {
    // Only the first push for an unknown hero inserts a key and starts a creation. Three pushes
    // during one fetch start one creation and leave the third path.
    if (HeroView* view = FindView(heroId))
        view->UpdateMovementSegments(std::move(segments));
    else if (pendingHeroViews.insert_or_assign(heroId, std::move(segments)).second)
        Ignore(CreateHeroView(heroId));
}

Task<> HeroMovementView::CreateHeroView(std::int64_t heroId) {
    // Also runs when the fetch throws, so the hero's next movement can start a new attempt.
    const ScopeGuard pending([this, heroId] { pendingHeroViews.erase(heroId); });
    const HeroPublicProfile profile = co_await heroPublicProfileProvider->Fetch(heroId);

    const Ref<HeroView> view = heroViewSpawner->InstantiateHeroView(profile.heroClass, Object());
    view->Initialize(heroId, *serverTime, heroPublicProfileProvider->Get(heroId),
                     Instantiate(namePlateTemplate, canvasRoot), heroActivityProvider->Get(heroId));
    // A zone change reaches only views in the map, so a new one has to be given the current zone
    // here.
    view->UpdateCurrentZone(currentZoneId);
    view->SetSight(sight);
    // Read after the wait, to take the latest path.
    view->UpdateMovementSegments(std::move(pendingHeroViews[heroId]));
    heroViews[heroId] = view;
    worldInteractionManager->RegisterInteractable(view);
}

void HeroMovementView::UpdateCurrentZone(std::int64_t zoneId) {
    currentZoneId = zoneId;
    for (const auto& [heroId, view] : heroViews)
        view->UpdateCurrentZone(zoneId);
}

HeroView* HeroMovementView::FindView(std::int64_t heroId) const {
    const auto found = heroViews.find(heroId);
    return found == heroViews.end() ? nullptr : found->second.Get();
}

// More than a lookup: handing out the model ends holding for this hero for good.
SceneObject* HeroMovementView::TryGetTransform(std::int64_t heroId) const {
    HeroView* const view = FindView(heroId);
    return view ? &view->HandOutModel() : nullptr;
}

std::optional<HeroPosition> HeroMovementView::TryGetHeroPosition(std::int64_t heroId) const {
    const HeroView* view = FindView(heroId);
    return view ? std::optional(HeroPosition{view->WorldPosition(), view->ZoneId()}) : std::nullopt;
}

} // namespace tolvaris
