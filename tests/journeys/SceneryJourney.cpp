#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/overlay/AnnouncementView.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

/// A spot in each area, by the area's id.
constexpr std::pair<int, Vector3f> places[] = {{18, {0, 0, -32}},  {19, {-1, 0, -6}}, {21, {33, 0, -27}},
                                               {20, {-29, 0, -7}}, {30, {0, 0, -36}}, {32, {-30, 0, -27}},
                                               {33, {30, 0, -28}}};

TEST_F(Journey, ViewsStayWithinWhatASoftwareRasteriserCanDraw) {
    CreateReturningHero();
    for (const auto& [area, position] : places) {
        controls.Place(heroId, area, position);
        Restart();
        GetEngine().Screenshot();
        // The area's banner is pictured where it rests, not as it grows.
        WaitForTheHudToSettle();
        Shot(fmt::format("scenery-{}", area), 0);
        ExpectBannerOffQuestMarksAndTheHud();
        ExpectBannerInItsPlace(fmt::format("scenery-{}", area));
        // The area's name stands across the screen's middle, lower where the quest cards take the highest rows.
        if (const std::optional<Rect> banner = GetEngine().Scenes().Find<AnnouncementView>()->ShownRect())
            EXPECT_NEAR(banner->Center().x, GetEngine().GetPlatform().ScreenSize().x / 2, 2)
                << "the banner of area " << area << " stands aside, at " << banner->min.x << ".." << banner->max.x;
        EXPECT_THAT(GetEngine().Rendering().Stats().triangles, testing::AllOf(testing::Gt(5'000), testing::Lt(30'000)))
            << area;
    }
}

TEST_F(Journey, AStrewnTreeTurnsToGlassOnlyWhereItStandsBeforeTheHero) {
    needsPixels = true;
    CreateReturningHero();
    // The meadow's spots just beyond a lone tree, as the camera looks, and the spot of each area, where the trees
    // stand aside.
    const std::pair<int, Vector3f> behindTrees[] = {{19, {-6.8f, 0, -13.8f}}, {19, {8.15f, 0, -11.8f}}};
    std::vector<std::pair<int, Vector3f>> spots(std::begin(behindTrees), std::end(behindTrees));
    spots.insert(spots.end(), std::begin(places), std::end(places));
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const auto& [area, position] = spots[i];
        const std::string where = fmt::format("at {}, {} in area {}", position.x, position.z, area);
        controls.Place(heroId, area, position);
        Restart();
        WaitUntilGone("ZoneCover");
        Wait(1.5); // Until the shapes around the hero have been gathered.
        const int before = ExpectStrewnBeforeTheHeroGlass(*this, where);
        if (i < std::size(behindTrees))
            EXPECT_GT(before, 0) << where << ": no tree stands before him";
        ExpectStrewnGlassOnlyOverTheHero(*this, where);
    }
}

} // namespace
} // namespace tolvaris
