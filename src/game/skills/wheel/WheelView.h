#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"

#include <optional>
#include <span>

namespace tolvaris {

class CombatWheelSkillIconView;
class ISkillGridView;
class SkillGridView;
class SliceView;
struct CombatSkill;
struct CombatSkillVisualViewCollection;
struct CombatUnit;
struct CombatWheelSlice;

/// The skill wheel: a wedge for each slice, and an icon for each skill. The chosen slice stops at the top.
/// The templates are `skills/Wheel` and, with a skill grid, `skills/CombatWheel`.
class WheelView final : public Component {
public:
    WheelView();
    ~WheelView() override;

    /// Rebuilds the wheel. The slices of one skill must follow each other; their skills are read only in this call.
    void Initialize(std::span<const CombatWheelSlice> slices);
    /// Rebuilds the wheel and the grid, unless they show this fighter already. It must live until `Reset`.
    Task<> InitializeForUnit(const CombatUnit& fighter);
    /// Empties the wheel and forgets the fighter.
    void Reset();

    /// Both end with the rotation, or at once for a slice that is not on the wheel.
    Task<> SpinTo(const CombatWheelSlice& slice);
    /// Turns the short way.
    Task<> BumpTo(const CombatWheelSlice& slice);

    void UpdateCooldown(const CombatSkill& skill);
    /// Highlights the wedges of this very record, and no others.
    void FocusSkill(const BlueprintPtr<CombatSkillBlueprint>& blueprint);

    /// Null for a wheel without one.
    ISkillGridView* GetSkillGridView() const;
    /// In the order of the groups; a rebuild replaces them.
    const std::vector<Ref<CombatWheelSkillIconView>>& SkillIcons() const { return skillViews; }

    /// For trying out the layout: neither touches the icons.
    void Insert(int index, const CombatWheelSlice& slice);
    void Remove(const CombatWheelSlice& slice);

private:
    enum class Rotation { Spin, Bump };

    void Clear();
    /// `halfWidth` is how many degrees the skill's wedges reach to either side of `angle`.
    void AddIcon(const CombatSkill& skill, float angle, float halfWidth);
    void LayOut();
    std::optional<int> IndexOf(const CombatWheelSlice& slice) const;
    Task<> TurnTo(std::optional<int> index, Rotation rotation);
    float SliceAngle() const { return 360 / static_cast<float>(sliceViews.size()); }

    Ref<SceneObject> pivot;
    Ref<SceneObject> sliceRoot;
    Ref<SceneObject> skillRoot;
    Template<> sliceViewParentTemplate;
    Template<SliceView> sliceViewTemplate;
    Template<CombatWheelSkillIconView> skillIconTemplate;
    float spinDuration = 1;
    /// The whole turns of a spin.
    int spinCount = 3;
    /// The width, in slices, of the band around a slice's middle in which a spin stops.
    float spinSpread = 0;
    float skillIconDistance = 100;
    std::shared_ptr<const CombatSkillVisualViewCollection> sliceVisuals;
    OptionalRef<SkillGridView> skillGridView;
    /// The disc in the wheel's middle, drawn over the icons: their names keep clear of it.
    OptionalRef<SceneObject> hub;
    /// The ring round the wedges: the names stay inside its inner edge.
    OptionalRef<SceneObject> ring;
    SCENE_MEMBERS(WheelView, Component, pivot, sliceRoot, skillRoot, sliceViewParentTemplate, sliceViewTemplate,
                  skillIconTemplate, spinDuration, spinCount, spinSpread, skillIconDistance, sliceVisuals,
                  skillGridView, hub, ring)

    const CombatUnit* unit = nullptr;
    std::vector<Ref<SliceView>> sliceViews;
    std::vector<Ref<CombatWheelSkillIconView>> skillViews;
};

} // namespace tolvaris
