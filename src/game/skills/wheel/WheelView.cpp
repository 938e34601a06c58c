/*
 * Builds the wheel of wedges and skill icons and turns it so that a chosen slice ends at the
 * pointer. sliceViews keeps the wedges in wheel order, so a wedge's index gives its angle, and
 * turning, inserting and removing rely on that. InitializeForUnit rebuilds the wheel only for
 * another fighter, and Reset forgets the fighter so that the next call builds again. Cooldown
 * updates find wedges and icons by the skill's address.
 */
#include "game/skills/wheel/WheelView.h"

#include "combat/CombatUnit.h"
#include "core/Arithmetic.h"
#include "core/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/skills/SkillGridView.h"
#include "game/skills/wheel/CombatWheelSkillIconView.h"
#include "game/skills/wheel/SliceView.h"

namespace tolvaris {
namespace {

/// Wedges point down, and the pointer is at the top.
constexpr float pointerAngle = 180;
constexpr float iconRingScale = 2.3f;
constexpr float layoutDuration = 0.5f;
constexpr float shakeDuration = 0.3f;
constexpr Shake groupShake{.strength = 20, .vibrato = 20, .randomness = 150, .axes = {1, 1, 0}};

/// How many slices a group of this skill has. All those of the auto attack form one group.
int GroupSize(const CombatSkillBlueprint& skill, std::span<const CombatWheelSlice> slices) {
    if (skill.id != CombatSkillBlueprint::AutoAttackId)
        return skill.sliceCount;
    int size = 0;
    for (const CombatWheelSlice& slice : slices)
        if (const CombatSkillBlueprint& other = *slice.skill->config->blueprint; other.id == skill.id)
            size = WrapAdd(size, other.sliceCount);
    return size;
}

} // namespace

WheelView::WheelView() = default;
WheelView::~WheelView() = default;

void WheelView::Initialize(std::span<const CombatWheelSlice> slices) {
    Clear();
    const int count = static_cast<int>(slices.size());
    Ref<SceneObject> holder;
    int groupSize = 0;
    for (int i = 0; const CombatWheelSlice& slice : slices) {
        const CombatSkillBlueprint& skill = *slice.skill->config->blueprint;
        // A group is full once its holder has groupSize children. The skills are not compared
        // here, so the slices of a group have to be adjacent in the input.
        const bool startsGroup = groupSize == 0 || std::ssize(holder->Children()) == groupSize;
        if (startsGroup) {
            holder = Instantiate(sliceViewParentTemplate, sliceRoot);
            holder->SetName(skill.name);
            groupSize = GroupSize(skill, slices);
            // The icon goes to the middle of its group: of 8 slices, a group of 3 that starts at
            // index 2 has its middle at 3, thus at 135 degrees plus pointerAngle, with 67.5 to
            // either side. For a group that fills the wheel, the whole-number half keeps the icon
            // in line with a wedge, here index 4.
            const int opposite = count / 2;
            const float middle = groupSize == count ? static_cast<float>(opposite)
                                                    : (static_cast<float>(groupSize) - 1) / 2 + static_cast<float>(i);
            AddIcon(*slice.skill, middle * 360 / static_cast<float>(count) + pointerAngle,
                    static_cast<float>(groupSize) * 180 / static_cast<float>(count));
        }
        const Ref<SliceView> wedge = Instantiate(sliceViewTemplate, holder);
        wedge->Initialize(slice);
        // The order matters: ResizeInstant reads the wheel size, and SetLook has to follow
        // Initialize, whose colour it replaces.
        wedge->SetTargetWheelSize(count);
        wedge->ResizeInstant();
        wedge->SetRotation(i++, count, 0);
        wedge->SetLook(sliceVisuals->GetSliceParameters(skill), startsGroup ? groupSize : 0);
        sliceViews.push_back(wedge);
    }
}

void WheelView::AddIcon(const CombatSkill& skill, float angle, float halfWidth) {
    const Ref<CombatWheelSkillIconView> icon = Instantiate(skillIconTemplate, skillRoot);
    icon->Initialize(skill);
    icon->KeepNameWithin(halfWidth);
    if (hub)
        icon->KeepNameClearOf(*hub);
    if (ring)
        icon->KeepNameInside(*ring);
    icon->Object().SetName(icon->Blueprint()->name);
    icon->Object().SetLocalEulerAngles({0, 0, angle});
    // Icons move out along their own up, while wedges point down; the pointerAngle within the
    // angle makes up for that. At 315 degrees this is about (0.71, 0.71), the direction of the
    // wedge at 135.
    const Vec2 outward(icon->Object().LocalRotation() * Axis::up);
    RectOf(*icon).SetAnchoredPosition(outward * skillIconDistance * iconRingScale);
    skillViews.push_back(icon);
}

Task<> WheelView::InitializeForUnit(const CombatUnit& fighter) {
    // Fighters are compared by address, so a changed wheel of the same fighter is not picked up
    // here until Reset has run.
    if (std::exchange(unit, &fighter) != &fighter) {
        Initialize(fighter.wheel);
        if (skillGridView)
            skillGridView->InitializeForUnit(fighter);
    }
    return {};
}

void WheelView::Reset() {
    unit = nullptr;
    if (skillGridView)
        skillGridView->ForgetUnit();
    Clear();
}

void WheelView::Clear() {
    sliceRoot->DestroyChildren();
    skillRoot->DestroyChildren();
    sliceViews.clear();
    skillViews.clear();
}

std::optional<int> WheelView::IndexOf(const CombatWheelSlice& slice) const {
    const auto found = std::ranges::find_if(sliceViews, [&](const auto& wedge) { return wedge->Shows(slice); });
    if (found == sliceViews.end())
        return std::nullopt;
    return static_cast<int>(found - sliceViews.begin());
}

Task<> WheelView::SpinTo(const CombatWheelSlice& slice) {
    return TurnTo(IndexOf(slice), Rotation::Spin);
}

Task<> WheelView::BumpTo(const CombatWheelSlice& slice) {
    return TurnTo(IndexOf(slice), Rotation::Bump);
}

Task<> WheelView::TurnTo(std::optional<int> index, Rotation rotation) {
    if (!index)
        co_return;
    // Taken before the wait, since an Insert or Remove while the wheel turns would make the index
    // stale.
    const Ref<SceneObject> group = At(sliceViews, *index)->Object().Parent();
    // Brings the wedge from its own angle to the pointer: with 45 degrees to a slice, index 3
    // needs 180 - 135 = 45.
    float angle = pointerAngle - static_cast<float>(*index) * SliceAngle();
    // The random part is at most half of spinSpread slices either way, so up to a spinSpread of 1
    // the pointer still stops on the wedge.
    if (rotation == Rotation::Spin)
        angle -= static_cast<float>(spinCount) * 360 + Random::Range(-0.5f, 0.5f) * spinSpread * SliceAngle();
    // A spin's angle holds whole turns, which the shortest way would skip.
    co_await TweenLocalRotate(pivot, {0, 0, angle}, spinDuration,
                              rotation == Rotation::Spin ? Turn::EveryDegree : Turn::ShortestWay);

    ShakePosition(group, shakeDuration, groupShake);
    for (const Ref<SliceView>& wedge : group->GetComponentsInChildren<SliceView>())
        wedge->TriggerSelectedEffect();
}

void WheelView::UpdateCooldown(const CombatSkill& skill) {
    for (const Ref<CombatWheelSkillIconView>& icon : skillViews)
        if (icon->Skill() == &skill)
            icon->SetCooldown(skill.state.cooldownTimer);
    for (const Ref<SliceView>& wedge : sliceViews)
        if (wedge->Slice().skill == &skill)
            wedge->SetCooldown(skill.state.cooldownTimer, skill.config->blueprint->cooldown);
}

void WheelView::FocusSkill(const BlueprintPtr<CombatSkillBlueprint>& blueprint) {
    for (const Ref<SliceView>& wedge : sliceViews)
        wedge->SetFocused(wedge->Blueprint() == blueprint);
}

ISkillGridView* WheelView::GetSkillGridView() const {
    return skillGridView.Get();
}

void WheelView::Insert(int index, const CombatWheelSlice& slice) {
    const int count = static_cast<int>(sliceViews.size());
    index = std::clamp(index, 0, count);
    const Ref<SliceView> wedge = Instantiate(sliceViewTemplate, sliceRoot);
    wedge->Initialize(slice);
    // The new wedge starts half a step before its index in the old layout: at index 2 of 4 that is
    // 135 degrees, between the wedges at 90 and 180. LayOut then moves them all to their places in
    // the larger wheel.
    wedge->SetRotation(index, count, -0.5f);
    sliceViews.insert(sliceViews.begin() + index, wedge);
    LayOut();
}

void WheelView::Remove(const CombatWheelSlice& slice) {
    const std::optional<int> index = IndexOf(slice);
    if (!index)
        return;
    At(sliceViews, *index)->Object().Destroy();
    sliceViews.erase(sliceViews.begin() + *index);
    LayOut();
}

void WheelView::LayOut() {
    for (int i = 0; const Ref<SliceView>& wedge : sliceViews) {
        wedge->SetTargetWheelSize(static_cast<int>(sliceViews.size()));
        TweenLocalRotate(wedge, {0, 0, static_cast<float>(i++) * SliceAngle()}, layoutDuration);
        wedge->Resize();
    }
}

} // namespace tolvaris
