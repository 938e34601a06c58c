#pragma once

#include "engine/scene/Component.h"
#include "game/state/Forward.h"
#include "game/ui/ITopCurrencyView.h"

namespace tolvaris {

class CurrencyItemPresenter;
class CurrencyItemView;
class RectTransform;

/// The bar of energy, gold and gems. Its template is "bars/TopCurrencyBar".
class TopCurrencyView final : public Component, public ITopCurrencyView {
public:
    /// The bar is not seen before this.
    void Initialize(const ClientState& clientState, const IServerTime& serverTime);
    void Hide() override { SlideTo(hiddenPos); }
    void Show() override { SlideTo(visiblePos); }

private:
    /// Where the middle of the bar is, in its own widths from the left edge.
    static constexpr float visiblePos = 0.5f;
    static constexpr float hiddenPos = 2;

    void OnDestroyed() override { presenters.clear(); }
    void SlideTo(float widths);

    Ref<CurrencyItemView> energy, gold, gems;
    Ref<RectTransform> root;
    SCENE_MEMBERS(TopCurrencyView, Component, energy, gold, gems, root)

    std::vector<Ref<CurrencyItemPresenter>> presenters;
};

} // namespace tolvaris
