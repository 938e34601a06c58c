#pragma once

#include "game/skills/SkillIconViewBase.h"

#include <optional>

namespace tolvaris {

class Button;
struct CombatSkill;

/// The icon in the middle of a skill's wedges.
class CombatWheelSkillIconView final : public SkillIconViewBase {
public:
    void Initialize(const CombatSkill& value);
    /// Dims the icon and shows the turns left, unless there are none.
    void SetCooldown(int cooldown);

    /// Valid only while whoever built the wheel keeps the skill; `Blueprint` always is.
    const CombatSkill* Skill() const { return skill; }
    Button& GetButton() const { return *button; }
    /// The name moves aside, as little as it must, to stay clear of this round widget, the disc that the wheel draws
    /// over its middle.
    void KeepNameClearOf(SceneObject& disc) { hub = &disc; }
    /// The name keeps inside the inner edge of this ring round the wedges, a round image drawn as a ring.
    void KeepNameInside(SceneObject& edge) { ring = &edge; }
    /// The name keeps within its skill's own wedges where it can: they reach this many degrees to either side of the
    /// line from the ring's middle through the icon.
    void KeepNameWithin(float halfAngle) { wedgeHalfAngle = halfAngle; }

private:
    void OnLateUpdate() override;
    /// Hangs the name under the icon, or over it where it would run past the screen's lower edge or where the ring
    /// leaves it less room under it, and hides it while the icon's middle is below that edge.
    void KeepNameOnScreen();
    /// How far, in the parent's units, the name at `at` moves sideways to stay clear of the hub and, with
    /// `insideRing`, inside the ring, and with `withinWedges` within the skill's wedges too; none where no such move
    /// keeps it clear of them all.
    std::optional<float> Aside(Vec2 at, bool insideRing, bool withinWedges);
    /// The nearest place between `over` and `hanging`, across the icon, at which the name, moved aside, keeps within
    /// the skill's wedges and clear of the hub and the ring, with the move; none where there is none.
    std::optional<Vec2> SlidOverIcon(Vec2 over, Vec2 hanging, float belowPivot, float unit, const Rect& shown);
    /// Where the name's letters would stand with the name at `at`, in screen pixels, upright.
    Rect LettersAt(Vec2 at);
    /// Screen pixels to a unit of the upright box.
    float Unit();
    /// Enlarges the name where the wheel is drawn so small, as on a menu of a narrow screen, that its letters would be
    /// hard to read.
    void KeepNameReadable();

    Ref<Button> button;
    /// Hangs like a gondola, so that it can be read wherever the wheel stops.
    Ref<SceneObject> upright;
    SCENE_MEMBERS(CombatWheelSkillIconView, SkillIconViewBase, button, upright)

    const CombatSkill* skill = nullptr;
    /// Where the name hangs as authored, under the icon.
    std::optional<Vec2> hangingOffset;
    OptionalRef<SceneObject> hub;
    OptionalRef<SceneObject> ring;
    std::optional<float> wedgeHalfAngle;
};

} // namespace tolvaris
