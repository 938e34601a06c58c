/*
 * Lays out a tutorial card in an engine of its own and checks where it ends up over a row that
 * fades. The fixture loads a small scene that contains the card. The test then shows the card with
 * callbacks that describe the row and what is needed in it, runs a frame, and takes the final
 * rectangle from the covers callback.
 */
#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/tutorial/TutorialComponents.h"
#include "game/tutorial/highlight/FTUEInfoView.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

/// A card at the right of a phone's screen, 540 x 960 pixels, where it spans 130 to 520 pixels across its middle.
class InfoCard : public testing::Test {
protected:
    // The components have to be registered before the scene that names them is loaded. The card
    // starts inactive, hence the search that includes inactive objects. Sizes in the scene are
    // twice the pixels: a width of 780 gives the 390 from 130 to 520.
    InfoCard() {
        RegisterTutorialComponents(engine.Scenes().Registry());
        engine.GetResources().Add("scenes/Card.xml", R"(<Scene><Canvas>
            <Panel name="Content" anchor="fill">
              <Row name="Card" anchor="center" width="780" padding="28" gap="24" active="false">
                <FTUEInfoView titleLabel="@Title" messageLabel="@Message" icon="@Icon" sideMargin="430"
                              yOffset="330"/>
                <Icon name="Icon" size="80"/>
                <Column grow="1" gap="6"><Label name="Title"/><Label name="Message"/></Column>
              </Row>
            </Panel></Canvas></Scene>)");
        engine.Scenes().Load("Card");
        engine.RunFrame();
        card = engine.Scenes().Find<FTUEInfoView>(Inactive::Include);
    }

    Engine engine{
        {.platform = {.width = 540, .height = 960}, .virtualClock = DateTime::UnixEpoch(), .drawEveryFrame = false}};
    // Declared after the engine, so this reference is released before the engine goes.
    Ref<FTUEInfoView> card;
};

TEST_F(InfoCard, ARowThatFadesUnderTheCardLeavesWhatIsNeededInItUncovered) {
    // A row of tiles across the card's middle, which fade as one where the card lies on some of them.
    const Rect row{{10, 440}, {530, 520}};
    // Ends at 110, left of the card's edge at 130, so widening the card to the row's start at 10
    // would cover it.
    const Rect tile{{20, 450}, {110, 510}};
    struct Case {
        const char* what;
        std::vector<Rect> needed;
        /// Whether the card widens across the whole row.
        bool across;
    };
    for (const Case& each :
         {Case{"nothing in the row is needed", {}, true}, Case{"a tile beside the card is needed", {tile}, false}}) {
        SCOPED_TRACE(each.what);
        // Empty again for each case, so a value proves that covers was called for this one.
        std::optional<Rect> stands;
        CardClearance clearance{.needed = [&] { return each.needed; },
                                .rows = [&] { return std::vector{row}; },
                                .covers = [&](std::optional<Rect> at) { stands = at; }};
        card->Show("Select equipment", "Tap the highlighted item.", {}, FTUEMessagePlacement::MidRight, std::nullopt,
                   std::move(clearance));
        engine.RunFrame();
        ASSERT_TRUE(stands);
        EXPECT_TRUE(stands->Overlaps(row)) << "the card has left the row";
        // With a pixel of slack, a card is across only if it reaches both ends of the row; 130 to
        // 520 reaches neither.
        EXPECT_EQ(stands->min.x <= row.min.x + 1 && stands->max.x >= row.max.x - 1, each.across)
            << "the card spans " << stands->min.x << " to " << stands->max.x;
        for (const Rect& needed : each.needed)
            EXPECT_FALSE(stands->Overlaps(needed)) << "the card covers what the row holds that is needed";
    }
}

} // namespace
} // namespace tolvaris
