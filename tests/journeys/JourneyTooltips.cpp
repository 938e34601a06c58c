#include "engine/ui/RectTransform.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/ui/tooltips/TooltipViewBase.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/objects/WorldObjectView.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {

void Journey::ExpectTooltipsKeepClear(bool allKeptOut, bool worldPeopleToo) {
    SceneManager& scenes = GetEngine().Scenes();
    std::vector<std::pair<std::string, Rect>> cards;
    for (const Ref<TooltipViewBase>& card : scenes.FindAll<TooltipViewBase>())
        cards.emplace_back(card->Object().Name(), RectOf(card->Object()).ScreenRect());
    EXPECT_FALSE(cards.empty()) << "a tooltip is open";
    const Vec2 screen = ScreenPoint({1, 1});
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& [name, box] = cards[i];
        EXPECT_TRUE(box.min.x >= -1 && box.min.y >= -1 && box.max.x <= screen.x + 1 && box.max.y <= screen.y + 1)
            << name << " leaves the screen";
        for (std::size_t k = 0; k < i; ++k)
            EXPECT_FALSE(box.Intersection(cards[k].second).Width() > 1 &&
                         box.Intersection(cards[k].second).Height() > 1)
                << name << " covers " << cards[k].first;
        for (const Ref<TooltipKeepOut>& mark : scenes.FindAll<TooltipKeepOut>()) {
            const std::optional<Rect> other = mark->ScreenRect();
            const bool ofTheWorld = mark->Object().GetComponent<WorldObjectView>() ||
                                    mark->Object().GetComponent<WorldObjectInterfaceView>();
            if (!other || (ofTheWorld && !worldPeopleToo))
                continue;
            const Rect shared = box.Intersection(*other);
            if (mark->IsRequired() || allKeptOut)
                EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
                    << name << " covers " << mark->Object().Parent()->Name() << "/" << mark->Object().Name();
        }
    }
}

} // namespace tolvaris
