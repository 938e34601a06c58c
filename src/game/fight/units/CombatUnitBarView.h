#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"
#include "game/ui/tooltips/TooltipKeepOut.h"

#include <optional>

namespace tolvaris {

class CombatBuffState;
class Label;
class ProgressBar;
class RectTransform;
struct CombatBuffVFXViewCollection;

/// `health` as a share of `maxHealth`, or 0 without a maximum.
inline float HealthShare(int health, int maxHealth) {
    return maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0;
}

/// What floats above a fighter: health, initiative, name and buffs. A duration of 0 sets a bar at once.
class CombatUnitBarView final : public Component {
public:
    void Initialize(std::shared_ptr<const CombatBuffVFXViewCollection> collection);
    /// The local hero's body, unlike another fighter's, stays in sight of tooltips wherever the screen has room.
    void KeepBodyInSight();
    /// Puts this fighter's buff icons somewhere else.
    void SetBuffContainer(Ref<SceneObject> container) { buffContainer = std::move(container); }

    void SetHealth(int health, int maxHealth, float duration);
    /// Rich text. An empty name changes nothing.
    void SetName(const std::string& name);
    /// Divides the initiative bar into seconds.
    void SetAttackSpeedInSeconds(float secondsPerAttack);
    void SetInitiative(float t, float duration);
    /// Puts the bar's lower middle at this point of the screen.
    void PlaceAt(Vec2 point);
    /// What the bar shows, its name and its buffs' icons included, around the point that it is placed at; nothing
    /// once it has shrunk away.
    std::optional<Rect> ShownExtent();
    /// Makes, updates or removes the icon of the buff's look. True when it was made.
    bool UpdateBuff(const CombatBuffBlueprint& buffBlueprint, const CombatBuffState& buffState);
    void Hide();

private:
    void ShowHealthText();

    Ref<Label> healthLabel;
    Ref<SceneObject> buffContainer;
    Ref<ProgressBar> sliderSpeed;
    Ref<ProgressBar> sliderHealth;
    Template<RectTransform> secondMarkTemplate;
    /// Where the fighter stands under the bar.
    OptionalRef<TooltipKeepOut> body;
    SCENE_MEMBERS(CombatUnitBarView, Component, healthLabel, buffContainer, sliderSpeed, sliderHealth,
                  secondMarkTemplate, body)

    std::shared_ptr<const CombatBuffVFXViewCollection> buffCollection;
    std::string unitName;
    std::string healthText;
    float markedSeconds = 0;
};

} // namespace tolvaris
