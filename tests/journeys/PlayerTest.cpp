/*
 * Checks Player on a bare engine whose one screen has a button under a panel that fills it. While
 * the panel is active a tap must give up with an error that describes the screen; once it is off,
 * the same tap must click the button once.
 */
#include "tests/journeys/Player.h"

#include "engine/ui/Widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvaris {
namespace {

/// A player of a bare engine that shows one screen.
class ScreenPlayer : public Player, public testing::Test {
protected:
    ScreenPlayer() {
        engine.GetResources().Add("scenes/Screen.xml", R"(<Scene><Canvas>
            <Column name="Menu"><Button name="Play" size="300 120" color="#444"><Label text="Play"/></Button></Column>
            <Panel name="Cover" anchor="fill" color="#0000"/></Canvas></Scene>)");
        engine.Scenes().Load("Screen");
        clicks += engine.Scenes().Find<Button>()->clicked.Subscribe([this] { ++clicked; });
    }

    Engine& GetEngine() override { return engine; }
    void Frame() override { engine.RunFrame(); }

    // Declared before the subscriptions, so it is destroyed after them.
    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    Subscriptions clicks;
    int clicked = 0;
};

TEST_F(ScreenPlayer, TapsOnlyWhatNothingCoversAndShowsTheScreenWhenItCannot) {
    EXPECT_TRUE(Visible("Menu/Play"));
    // Being visible is not enough: the panel takes the touch at each spot that is tried.
    EXPECT_FALSE(CanTap("Play"));
    EXPECT_THAT([this] { Tap("Play"); },
                testing::ThrowsMessage<Error>(testing::AllOf(
                    testing::HasSubstr("Play to take a tap"), testing::HasSubstr("On the screen:"),
                    testing::HasSubstr("  Play ["), testing::HasSubstr("\"Play\""), testing::HasSubstr("Cover ["))));
    // The wait throws before any touch is sent, so nothing was clicked.
    EXPECT_EQ(clicked, 0);

    engine.Scenes().FindObject("Cover")->SetActive(false);
    Tap("Play");
    EXPECT_EQ(clicked, 1);
}

} // namespace
} // namespace tolvaris
