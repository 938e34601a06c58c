#pragma once

#include "engine/scene/Component.h"
#include "game/ui/tooltips/ITooltipManager.h"

namespace tolvaris {

class PopupStack;
class ShadeAround;
class TooltipViewBase;

/// The templates of all tooltips.
struct TooltipViewCollection {
    std::vector<Template<TooltipViewBase>> prefabs;
};
BOOST_DESCRIBE_STRUCT(TooltipViewCollection, (), (prefabs))

/// Makes tooltips as its own children, and keeps no list of them. Where they show more than one card, it shades the
/// screen behind them, so that the cards read as one group.
class TooltipManager final : public Component, public ITooltipManager {
public:
    void Initialize(ClientState& state) { clientState = &state; }

    Ref<ItemPreviewTooltipPresenter> ShowItemPreview(EvaluatedItemPtr item, EvaluatedItemPtr otherItem) override;
    Ref<SkillInfoTooltipPresenter> ShowSkillInfo(BlueprintPtr<CombatSkillBlueprint> skillBlueprint, const Stats* stats,
                                                 std::optional<float> verticalOffset) override;
    Ref<BuffInfoTooltipPresenter> ShowBuffInfo(BlueprintPtr<CombatBuffBlueprint> buffBlueprint, int duration) override;

private:
    void OnLateUpdate() override;

    /// From the first template that has a `View`; without one it is an InvalidOperationError.
    template <class View>
    Ref<View> Create();

    std::shared_ptr<const TooltipViewCollection> tooltipViewCollection;
    /// Optional.
    WeakRef<ShadeAround> shade;
    SCENE_MEMBERS(TooltipManager, Component, tooltipViewCollection, shade)

    ClientState* clientState = nullptr;
};

/// Where the cards over the world show, in screen pixels: each card held open, and each of an item's popup, by what
/// they draw, so that the gap between two cards side by side is left out. Without `popups`, only the held ones.
std::vector<Rect> CardsOverTheWorld(const TooltipManager* tooltips, const PopupStack* popups);

} // namespace tolvaris
