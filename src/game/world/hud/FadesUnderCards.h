#pragma once

#include "core/Ref.h"
#include "engine/ui/Widget.h"

namespace tolvaris {

class PopupStack;
class TooltipManager;

/// A part of the HUD that fades out while a card over the world covers any of it, held open or in an item's popup, or
/// an open popup's sheet does, so that what is left in sight never reads as cut text or a button cut in half, and fades
/// back in once the card or the sheet has gone or moved off it. While
/// it is mostly faded out, its buttons ignore taps, such as a second finger's beside the card.
class FadesUnderCards final : public Widget {
public:
    /// 1 in full sight, 0 faded out.
    float Shown() const { return shown; }
    void Affect(PaintState& state) const override;
    bool HoldsControlsBack() const override { return IsEnabled() && shown < 0.5f; }

private:
    void OnUpdate() override;
    /// Whether an open card or sheet covers more than a sliver of it.
    bool Covered();

    float fadeDuration = 0.15f;
    SCENE_MEMBERS(FadesUnderCards, Widget, fadeDuration)

    float shown = 1;
    Ref<TooltipManager> tooltips;
    Ref<PopupStack> popups;
    bool looked = false;
};

} // namespace tolvaris
