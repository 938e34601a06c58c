/*
 * Finds out what a player can see of the hero by rendering the same scene several times with
 * chosen renderers switched off and comparing the frames pixel by pixel. HeroFrames sorts the
 * renderers into his and all others, draws the wanted mix and switches everything back on when it
 * goes out of scope. On top of it stand a measure of how much of him is hidden, a count of pixels
 * that one object covers, and a check that see-through scattered copies are drawn over him.
 * Comparisons hold only while nothing else in the scene changes between two renders.
 */
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Scatter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/world/camera/CameraRig.h"
#include "tests/journeys/Journey.h"

#include <algorithm>

namespace tolvaris {
namespace {

/// The frame drawn with or without the followed hero, his shadow aside, and with or without all else of the world.
class HeroFrames {
public:
    // Takes in only renderers that are enabled now, so that switching all of them on later does
    // not wake one that was off before. The scene must hold a CameraRig; if it follows nobody, his
    // list stays empty.
    explicit HeroFrames(Journey& journey) : scenes(journey.GetEngine().Scenes()) {
        const SceneObject* const hero = scenes.Find<CameraRig>()->FollowTransform();
        if (hero)
            for (const Ref<Renderer>& renderer : hero->GetComponentsInChildren<Renderer>())
                if (renderer->IsEnabled() && !dynamic_cast<const BlobShadow*>(renderer.Get()))
                    his.push_back(renderer);
        // His shadow was passed over above, so it lands here and is switched together with the
        // world.
        for (const Ref<Renderer>& renderer : scenes.FindAll<Renderer>())
            if (renderer->IsEnabled() && std::ranges::find(his, renderer) == his.end())
                others.push_back(renderer);
    }
    // A copy would switch every renderer back on at its own end, in the middle of the other's
    // measurements.
    HeroFrames(const HeroFrames&) = delete;
    HeroFrames& operator=(const HeroFrames&) = delete;
    // Restores the state found at construction, as every renderer listed was enabled then.
    ~HeroFrames() { Switch(true, true); }

    Bitmap Draw(bool withHim, bool withOthers) {
        Switch(withHim, withOthers);
        return Render();
    }

    /// With him, of all else only these.
    Bitmap DrawWith(const std::vector<Ref<Renderer>>& only) {
        // Everything else goes off first, so nothing from an earlier draw remains; then the chosen
        // ones come back on.
        Switch(true, false);
        for (const Ref<Renderer>& renderer : others)
            if (std::ranges::find(only, renderer) != only.end())
                renderer->SetEnabled(true);
        return Render();
    }

    /// Where he is drawn alone, told from the empty frame by a change this large.
    std::vector<bool> Him() {
        // Both frames lack the world, so a difference can only come from him. The mask is stored
        // row by row, at y * width + x, and callers index their own frames the same way, which
        // needs frames of equal size.
        const Bitmap alone = Draw(true, false), empty = Draw(false, false);
        std::vector<bool> him(static_cast<std::size_t>(alone.width) * static_cast<std::size_t>(alone.height));
        for (int y = 0; y < alone.height; ++y)
            for (int x = 0; x < alone.width; ++x)
                him[static_cast<std::size_t>(y * alone.width + x)] = Apart(alone.At(x, y), empty.At(x, y)) > drawn;
        return him;
    }

    // The largest difference in one colour channel, with alpha ignored: (100, 80, 60) against
    // (110, 110, 60) gives 30, which is over the threshold of 24 and counts as drawn.
    static int Apart(Color32 a, Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    static constexpr int drawn = 24;

private:
    Bitmap Render() {
        RenderSystem& rendering = scenes.System<RenderSystem>();
        // The screen is read back after rendering, or the pixels would not show the switches just
        // made.
        rendering.Render();
        return rendering.Device().ReadScreen();
    }

    void Switch(bool withHim, bool withOthers) {
        for (const Ref<Renderer>& renderer : his)
            renderer->SetEnabled(withHim);
        for (const Ref<Renderer>& renderer : others)
            renderer->SetEnabled(withOthers);
    }

    SceneManager& scenes;
    // Filled once in the constructor; a renderer that appears later belongs to neither list and is
    // left as it is.
    std::vector<Ref<Renderer>> his, others;
};

} // namespace

// A pixel of his counts as hidden when the full frame looks nearly the same with and without him,
// whatever stands in front.
HeroInSight SeenOfTheHero(Journey& journey) {
    HeroFrames frames(journey);
    const std::vector<bool> him = frames.Him();
    const Bitmap without = frames.Draw(false, true), with = frames.Draw(true, true);
    // Where he shows through something, even a faint silhouette changes the frame by more than this.
    constexpr int trace = 12;
    HeroInSight seen;
    int hidden = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (him[static_cast<std::size_t>(y * with.width + x)]) {
                ++seen.pixels;
                hidden += HeroFrames::Apart(with.At(x, y), without.At(x, y)) <= trace;
            }
    // With 4000 pixels of his and 1000 of them hidden this is 0.25. If he is not drawn at all it
    // is 0, the same as fully in sight, so look at the pixel count too.
    seen.hidden = seen.pixels > 0 ? static_cast<float>(hidden) / static_cast<float>(seen.pixels) : 0;
    return seen;
}

// Draws him alone and then with the cover alone, so that nothing else in the world can add to the
// count.
int HeroPixelsCoveredBy(Journey& journey, const SceneObject& cover) {
    HeroFrames frames(journey);
    std::vector<Ref<Renderer>> its;
    for (const Ref<Renderer>& renderer : cover.GetComponentsInChildren<Renderer>())
        if (renderer->IsEnabled() && !dynamic_cast<const BlobShadow*>(renderer.Get()))
            its.push_back(renderer);
    const Bitmap empty = frames.Draw(false, false), alone = frames.Draw(true, false), together = frames.DrawWith(its);
    const auto isHim = [&](int x, int y) {
        // The bounds come first because neighbours are asked for as well: past the frame's edge
        // the answer is no, so his pixels on the border are not counted.
        return x >= 0 && y >= 0 && x < alone.width && y < alone.height &&
               HeroFrames::Apart(alone.At(x, y), empty.At(x, y)) > HeroFrames::drawn;
    };
    // Inside his figure only: along its edge, what stands behind him shows through the smoothing.
    constexpr int trace = 12;
    // A pixel counts when it and its four neighbours are his and the cover changes its colour by
    // more than the trace.
    int covered = 0;
    for (int y = 0; y < alone.height; ++y)
        for (int x = 0; x < alone.width; ++x)
            covered += isHim(x, y) && isHim(x - 1, y) && isHim(x + 1, y) && isHim(x, y - 1) && isHim(x, y + 1) &&
                       HeroFrames::Apart(together.At(x, y), alone.At(x, y)) > trace;
    return covered;
}

// Expects each large copy standing between the camera and the hero to be see-through or hidden.
// The number of such copies is returned so that a caller can tell whether anything was tested.
int ExpectStrewnBeforeTheHeroGlass(Journey& journey, std::string_view where) {
    const Vec3 eye = Camera::Main(journey.GetEngine().Scenes())->Object().Position();
    const Vec3 feet = journey.HeroPosition();
    // Two points of his body, 0.8 and 1.4 above his feet, serve as targets for the line from the
    // camera.
    const Vec3 body[] = {feet + Axis::up * 0.8f, feet + Axis::up * 1.4f};
    // Grass and flowers, smaller than a stride across, are left as they are.
    constexpr float smallest = 1.5f;
    int before = 0;
    for (const Ref<Scatter>& scatter : journey.GetEngine().Scenes().FindAll<Scatter>()) {
        const auto& copies = scatter->Copies();
        for (std::size_t copy = 0; copy < copies.size(); ++copy) {
            // Sizes are compared by diameter: a radius of 0.7 gives 1.4 and is passed over, 0.75
            // gives 1.5 and is tested.
            if (2 * copies[copy].bounds.radius < smallest || !scatter->Meets(copy, eye, body))
                continue;
            ++before;
            // Binary search needs both lists in ascending order.
            EXPECT_TRUE(std::ranges::binary_search(scatter->SeeThrough(), copy) ||
                        std::ranges::binary_search(scatter->Hidden(), copy))
                << where << ": copy " << copy << " of " << scatter->Object().Name()
                << " stands before the hero and stays solid";
        }
    }
    return before;
}

// The reverse check: takes each see-through copy out in turn and expects the pixels that change to
// include some of the hero's.
void ExpectStrewnGlassOnlyOverTheHero(Journey& journey, std::string_view where) {
    HeroFrames frames(journey);
    const std::vector<bool> him = frames.Him();
    // Ends the function on failure, since with hardly any hero in the mask every copy would be
    // reported.
    ASSERT_GT(std::ranges::count(him, true), 100) << where << ": the hero is drawn";
    for (const Ref<Scatter>& scatter : journey.GetEngine().Scenes().FindAll<Scatter>()) {
        // Held as copies, because SetSeeThrough is called within the loop and these are what it is
        // given to put things back.
        const std::vector<std::size_t> glass = scatter->SeeThrough(), hidden = scatter->Hidden();
        for (const std::size_t copy : glass) {
            // Where the copy is drawn, as the frame without the hero changes when it is left out.
            const Bitmap with = frames.Draw(false, true);
            // The copy leaves the see-through list and joins the hidden ones, so it is not drawn
            // at all in the next frame.
            std::vector<std::size_t> rest = glass, leftOut = hidden;
            std::erase(rest, copy);
            leftOut.push_back(copy);
            const float alpha = scatter->SeeThroughAlpha();
            scatter->SetSeeThrough(rest, alpha, leftOut);
            const Bitmap without = frames.Draw(false, true);
            // Put back before any pixel is compared, so the next copy starts from the scatter's
            // own state.
            scatter->SetSeeThrough(glass, alpha, hidden);
            int over = 0, drawn = 0;
            for (int y = 0; y < with.height; ++y)
                for (int x = 0; x < with.width; ++x)
                    if (HeroFrames::Apart(with.At(x, y), without.At(x, y)) > 0) {
                        ++drawn;
                        // The mask was drawn without the world, so it also marks pixels where
                        // something else now hides him.
                        over += him[static_cast<std::size_t>(y * with.width + x)];
                    }
            EXPECT_GT(over, 0) << where << ": copy " << copy << " of " << scatter->Object().Name()
                               << " is glass, drawn over " << drawn << " pixels, none of them over the hero";
        }
    }
}

} // namespace tolvaris
