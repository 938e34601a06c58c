#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Component.h"
#include "engine/ui/Insets.h"
#include "game/overlay/IFTUEManager.h"

#include <functional>
#include <optional>
#include <vector>

namespace tolvaris {

class Image;
class Label;
class RectTransform;

/// What the card must not cover, and what it had better not, in order of importance.
struct CardClearance {
    /// Such as what the card points at and what the step before chose, each grown by `padding`.
    std::vector<Ref<RectTransform>> targets;
    float padding = 0;
    /// In pixels, such as the HUD's currencies and toasts: never covered either.
    std::function<std::vector<Rect>()> needed;
    /// In pixels, such as the hero: kept clear of as many as it can, the first first.
    std::function<std::vector<Rect>()> wanted;
    /// In pixels, such as the names of places on a map: kept clear of while the card can stay at a size that reads
    /// easily; where it cannot, the card lies over them and they fade under it.
    std::function<std::vector<Rect>()> fading;
    /// In pixels, rows whose parts fade each by itself under the card, such as a hero's stat tiles: where the card
    /// would lie on some of a row, it widens across all of it, if it keeps clear of no less there, so that the row
    /// fades as one.
    std::function<std::vector<Rect>()> rows;
    /// Told where the card stands, in pixels, whenever it moves, and nothing once it hides or gives way to another.
    std::function<void(std::optional<Rect>)> covers;
};

/// The card that says what to tap.
class FTUEInfoView final : public Component {
public:
    /// `overrideY` is a height above the screen's middle. Takes over from a Hide that is still shrinking. Where the
    /// card would cover what `clearance` names, it stands above or below it instead, or on the other side of the
    /// content, or narrower, or smaller, where it fits on the screen, or across a whole row that fades under it; it
    /// follows what it keeps clear of as that moves.
    void Show(const std::string& title, const std::string& message, const Sprite& picture,
              FTUEMessagePlacement placement, std::optional<float> overrideY, CardClearance clearance = {});
    void Hide();
    /// Where it is drawn, in pixels, from when it shows until it begins to hide.
    std::optional<Rect> StandsAt() const;

private:
    /// A place for the card: its side, its height above the middle, its scale, and whether it is only as wide as its
    /// words need on as many lines as at its full width; and, where it stands away from the side, how far right of
    /// the content's middle its own middle is; and, where it spans a row, its width before its scale.
    struct Fit {
        bool left = true;
        float y = 0;
        float scale = 1;
        bool snug = false;
        std::optional<float> across;
        std::optional<float> width;
        bool operator==(const Fit&) const = default;
    };

    /// After the tweens, so that it keeps clear of where what it avoids is drawn in this frame. Logs, every frame
    /// while it is up, where the card is anchored and where it stands from its anchors.
    void OnLateUpdate() override;
    /// The place nearest the placement's at which the card covers none of the targets and nothing needed, and as many
    /// of the first of the wanted as it can: at a size that reads easily on either side if it can, as wide as the
    /// scene has it or else as wide as its words, lying over names that fade before it gives up any of the wanted, and
    /// only then smaller. Where neither side has room, it stands in the room left between what it keeps clear of,
    /// anywhere across the content, as near what it points at as it can.
    Fit Place();
    void MoveTo(const Fit& fit);
    /// Where the card stands at this fit, in its parent's units.
    Rect CardAt(RectTransform& parent, const Fit& fit);
    /// The card's width at this fit, before its scale.
    float WidthAt(const Fit& fit) const { return fit.width ? *fit.width : fit.snug ? snugWidth : fullWidth; }
    /// Where the card stands at this fit, in pixels, as the screen is laid out now.
    std::optional<Rect> PixelsAt(const Fit& fit);
    /// Tells `clearance` where the card stands now, or that it no longer does.
    void Report(std::optional<Fit> fit);

    Ref<Label> titleLabel, messageLabel;
    Ref<Image> icon;
    /// From the side of the content's column, which the card's parent spans, to the card's pivot.
    float sideMargin = 0;
    /// From the middle of the screen to the top and bottom placements.
    float yOffset = 0;
    float appearTime = 0.3f;
    Ease appearEase = Ease::OutBack;
    float disappearTime = 0.2f;
    Ease disappearEase = Ease::InBack;
    SCENE_MEMBERS(FTUEInfoView, Component, titleLabel, messageLabel, icon, sideMargin, yOffset, appearTime, appearEase,
                  disappearTime, disappearEase)

    CardClearance clearance;
    /// Where the placement puts the card.
    Fit placed;
    /// Where it stands now, while it is shown.
    std::optional<Fit> at;
    /// The width that the scene gives the card, taken when it first shows, the width that its words need, and its
    /// height there.
    float fullWidth = 0, snugWidth = 0, height = 0;
    /// As the scene has it, taken when it first shows.
    Insets padding;
    /// What a place was last looked for among, in the parent's units: what the card keeps clear of, the first
    /// `needed` of them always, the names that fade, the rows that fade, what it points at, the content's area and
    /// the card's size.
    struct Asked {
        std::vector<Rect> avoid, fading, rows;
        std::size_t needed = 0;
        std::optional<Vec2> aim;
        Rect area;
        Vec2 size{0};
        bool operator==(const Asked&) const = default;
    };
    /// With the place found there, which holds until one of them changes or the card shows anew.
    std::optional<std::pair<Asked, Fit>> lastAsked;
};

} // namespace tolvaris
