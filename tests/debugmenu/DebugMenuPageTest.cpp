/*
 * Loads the debug menu page in an engine with a fixed virtual clock, gives it three channels and
 * one press of Tab, and reads the resulting tabs back from their labels.
 */
#include "debugmenu/DebugMenuManager.h"
#include "engine/Engine.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

TEST(DebugMenuPageTest, EachGroupOfChannelsAndEachTabKeyGivesATab) {
    // Drawn only when someone wants to see the page.
    const char* const shots = std::getenv("TOLVARIS_SHOTS");
    Engine engine({.platform = {.graphics = shots ? GraphicsMode::Offscreen : GraphicsMode::None},
                   .virtualClock = DateTime::FromCivil(2025, 1, 1),
                   .drawEveryFrame = false});
    RegisterDebugMenuComponents(engine.Scenes().Registry());
    auto* page = engine.Scenes().Load("DebugMenu")->Find<DebugMenuManager>();

    page->Initialize({.channels = {{"hero/heal", {}}, {"log", {}}, {"hero/level/up", {}}}});
    engine.GetPlatform().GetInput().Inject(KeyEvent{Key::Tab, true});
    engine.RunFor(0.2);

    std::vector<std::string> texts;
    for (const auto& label : engine.Scenes().FindObject("tabs")->GetComponentsInChildren<Label>())
        texts.push_back(label->Text());
    // Labels come in pairs of name and count: hero/heal and hero/level/up share their first part
    // and give "hero", "2", while the tab added by the key counts 0 channels.
    EXPECT_THAT(texts, testing::ElementsAre("hero", "2", "log", "1", testing::MatchesRegex("Test name [1-9]"), "0"));
    if (shots)
        engine.SaveScreenshot(std::string(shots) + "/debug-menu.png");
}

} // namespace
} // namespace tolvaris
