#include "game/world/heroes/HeroView.h"

#include "engine/anim/Animator.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderGroup.h"
#include "engine/ui/Label.h"
#include "game/art/heroes/HeroVisuals.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/time/IServerTime.h"
#include "game/world/heroes/HeroSight.h"
#include "game/world/hud/IWorldObjectInterfaceView.h"

namespace tolvaris {
namespace {

constexpr float plateHeight = 2;
constexpr float detailDistance = 20;
/// Farther from its place than this, the model jumps there.
constexpr float snapDistance = 5;
constexpr double activitySeconds = 60;

bool IsFinite(Vec3 point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

const char* ActivityText(HeroActivityType type) {
    switch (type) {
    case HeroActivityType::Fighting: return "Fighting";
    case HeroActivityType::Interacting: return "Interacting";
    case HeroActivityType::LookingForGroup: return "LookingForGroup";
    default: return "";
    }
}

} // namespace

void HeroView::Initialize(std::int64_t id, const IServerTime& clock,
                          const ReactiveProperty<HeroPublicProfile>& heroProfile,
                          Ref<IWorldObjectInterfaceView> namePlate, const ReactiveProperty<HeroActivityDto>& activity) {
    heroId = id;
    serverTime = &clock;
    ownChildren = Object().Children().size();
    ui = std::move(namePlate);
    ui->SetFollowed(IsActiveAndEnabled());
    ui->Follow(WorldPosition());
    plateDetailed.reset();
    shown.reset();
    ui->SetHeight(plateHeight);
    ui->SetHead([view = WeakRef<HeroView>(this)](const ScreenProjection& projection) {
        const Ref<HeroView> hero = view.Lock();
        return hero ? hero->HeadOnScreen(projection) : std::nullopt;
    });
    subscriptions += heroProfile.Subscribe(this, &HeroView::ApplyProfile);
    subscriptions += activity.Subscribe(this, &HeroView::SetActivity);
    ui->SetDistantTextVisible(true);
}

std::optional<Rect> HeroView::HeadOnScreen(const ScreenProjection& projection) {
    // The head is read from the model, which must stand where the hero walked to.
    LetGo();
    return heroVisuals->HeadOnScreen(projection);
}

HeroPublicProfile HeroView::HeroProfile() const {
    HeroPublicProfile known = profile;
    known.heroId = heroId;
    return known;
}

void HeroView::ApplyProfile(const HeroPublicProfile& newProfile) {
    // Hero id 0 marks the placeholder that stands in until a profile has loaded.
    const bool isReal = newProfile.heroId != 0;
    if (isReal && profile.heroId != 0 && profile.level != newProfile.level && levelUpEffect) {
        // The effect plays where the hero stands, and goes along with him: he holds no more until it has gone.
        LetGo();
        Instantiate(levelUpEffect, &Object());
    }
    profile = newProfile;
    ui->SetLabel(isReal ? profile.name : "", isReal ? fmt::format("Level {}", profile.level) : "");
    heroVisuals->ApplyVisuals(itemVisualsCollection->GetVisualsFromItems(profile.equippedItems, profile.heroClass),
                              heroId, true);
}

void HeroView::SetActivity(const HeroActivityDto& activity) {
    currentActivity = activity;
    activityLabel->SetText(ActivityText(activity.type));
    if (shown)
        activityLabel->SetActive(*shown && !activityLabel->Text().empty());
}

HeroActivityType HeroView::GetCurrentActivity() const {
    const bool isRecent =
        serverTime && (serverTime->UtcNow() - currentActivity.timestamp).TotalSeconds() <= activitySeconds;
    return isRecent ? currentActivity.type : HeroActivityType::None;
}

void HeroView::SetFocusHighlight(bool enabled) {
    ui->SetFocus(enabled);
}

float HeroView::Reach() const {
    return std::max(detailDistance, Radius());
}

void HeroView::SetDistanceSqToLocalHero(float distanceSq) {
    // Asked every frame for every hero: the plate is left untouched unless its answer changes.
    if (const bool detailed = distanceSq < detailDistance * detailDistance; plateDetailed != detailed) {
        plateDetailed = detailed;
        ui->SetDetailed(detailed);
    }
}

void HeroView::OnUpdate() {
    if (!serverTime)
        return;
    const DateTime now = serverTime->UtcNow();
    const bool walks = current.Find(segments, now);
    if (walks)
        Pursue(ToKorvexVector(current.SamplePosition(now)));

    const bool isShown = walks && current.ZoneId() == currentZoneId;
    if (shown != isShown) {
        LetGo();
        shown = isShown;
        visualRoot->SetActive(isShown);
        ui->SetActive(isShown);
        activityLabel->SetActive(isShown && !activityLabel->Text().empty());
    }
    if (!isShown)
        return;
    const Quat turned = Slerp(Turn(), targetRotation, DeltaTime() * 5);
    if (held) {
        held->turn = turned;
        held->rotation = HeroSight::TurnedTo(held->parentRotation, turned);
    } else {
        visualRoot->SetRotation(turned);
    }
    UpdateGait();
}

void HeroView::UpdateGait() {
    if (gaitRests)
        return;
    // A resting animator that steps no action of its own reads what it is told only once it is woken, when the model
    // is seen: a crowd out of sight costs the frame no visit to its animators.
    if (!tellsGaitEveryFrame && animator->IsResting() && !animator->StepsAtRest()) {
        if (tolvaris::Model* const model = animator->Object().GetComponentInParent<tolvaris::Model>()) {
            gaitModel = model;
            gaitRests = true;
            model->AddSleeper(*this, false);
            return;
        }
    }
    gait.UpdateAnimator(*animator, velocity, 0.05f, &toldGait);
}

void HeroView::Wake() {
    if (!std::exchange(gaitRests, false))
        return;
    gaitModel = nullptr;
    // What it would have been told in this frame's update, which has run: the hero's velocity has not changed since.
    // Told in full, for another may have told it something in the meantime.
    toldGait.reset();
    gait.UpdateAnimator(*animator, velocity, 0.05f, &toldGait);
}

void HeroView::StopResting() {
    if (gaitRests)
        gaitModel->RemoveSleeper(*this);
    Wake();
}

void HeroView::SetTellsGaitEveryFrame(bool value) {
    tellsGaitEveryFrame = value;
    StopResting();
}

void HeroView::Pursue(Vec3 sample) {
    target = sample;
    const float deltaTime = DeltaTime();
    const Vec3 position = WorldPosition();
    const Vec3 next = MoveTowards(position, Lerp(position, target, deltaTime * speed), maxSpeed);
    velocity = deltaTime > 0 ? glm::distance(position, next) / deltaTime : 0;
    if (velocity > 0.01f)
        targetRotation = LookRotation(next - position);
    const Vec3 place = glm::distance(next, target) > snapDistance ? target : next;
    if (held && IsFinite(place)) {
        held->place = place;
        const Vec3 placed = HeroSight::PlacedAt(place);
        // The local hero finds it where it walks, and its plate follows, also while its model stays behind.
        ReportMoved(place);
        ui->Follow(placed);
        // A step, or a jump, may bring it into sight.
        if (!sight->Matters(placed) && !sight->Matters(held->drawn)) {
            sight->Walked(held->slot, placed);
            return;
        }
    }
    LetGo();
    Object().SetPosition(place);
    ReportMoved(place);
    ui->Follow(WorldPosition());
    HoldIfUnseen();
}

void HeroView::HoldIfUnseen() {
    if (!sight || movesEveryFrame || handedOut || held || !shown || !*shown)
        return;
    const Vec3 position = Object().Position();
    if (!IsFinite(position) || sight->Matters(position) || !PlacesExactly(Object()) ||
        visualRoot->Parent() != &Object() || Object().Children().size() != ownChildren)
        return;
    held = Held{.place = std::nullopt,
                .turn = std::nullopt,
                .rotation = visualRoot->Rotation(),
                .parentRotation = Object().Rotation(),
                .drawn = position,
                .slot = sight->Hold(*this, position)};
}

void HeroView::LetGo() {
    if (!held)
        return;
    const Held was = *std::exchange(held, std::nullopt);
    sight->Drop(was.slot);
    if (was.turn)
        visualRoot->SetRotation(*was.turn);
    if (was.place)
        Object().SetPosition(*was.place);
}

void HeroView::SetSight(std::shared_ptr<HeroSight> value) {
    LetGo();
    sight = std::move(value);
}

void HeroView::SetMovesEveryFrame(bool value) {
    movesEveryFrame = value;
    LetGo();
}

SceneObject& HeroView::HandOutModel() {
    LetGo();
    handedOut = true;
    return *visualRoot;
}

void HeroView::OnEnabled() {
    if (ui)
        ui->SetFollowed(true);
}

void HeroView::OnDisabled() {
    LetGo();
    StopResting();
    if (ui)
        ui->SetFollowed(false);
}

void HeroView::OnDestroyed() {
    if (held && sight)
        sight->Drop(held->slot);
    held.reset();
    if (std::exchange(gaitRests, false))
        std::exchange(gaitModel, nullptr)->RemoveSleeper(*this);
}

void HeroView::DrawGuides(DebugLines& lines) const {
    const auto* walked = serverTime ? MovementSegments::GetCurrentSegment(segments, serverTime->UtcNow()) : nullptr;
    for (const MovementSegment& segment : segments)
        lines.AddLine(ToKorvexVector(segment.from), ToKorvexVector(segment.to),
                      Color::FromRgb(&segment == walked ? 0xff0000 : 0x00ff00));
    lines.AddSphere(target, 0.1f, Color::FromRgb(0x0000ff));
}

} // namespace tolvaris
