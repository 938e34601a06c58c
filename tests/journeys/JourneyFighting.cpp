/*
 * Plays fights through the game's own controls and measures, from what is drawn, whether fighters
 * and their plates can be read. A won fight runs from provoking a mob, through tapping the spin
 * button until the combat scene is left, to looking the victory up in the server's hero. Before a
 * spin the stage is measured: a snapshot of screen boxes is gathered from meshes, bars, letters
 * and icons, and the expectations compare those boxes with one another. Boxes are in screen pixels
 * with y growing upward, so max.y is a top edge.
 */
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/art/objects/WorldObjectVisualBase.h"
#include "game/fight/units/CombatUnitBarView.h"
#include "game/fight/units/CombatUnitView.h"
#include "game/skills/buffs/CombatBuffIconView.h"
#include "tests/journeys/Journey.h"

#include <limits>

namespace tolvaris {
namespace {

// Bounds the pauses that PlayFight adds up, in the unit that Wait takes; time spent on checks and
// taps does not count towards it.
constexpr double longestFight = 400;

// An empty optional yields b alone, so a union can start from nothing without pulling in a box at
// the origin. Gaps are swallowed: 0..10 joined with 20..30 gives 0..30.
Rect Union(const std::optional<Rect>& a, const Rect& b) {
    return a ? Rect{glm::min(a->min, b.min), glm::max(a->max, b.max)} : b;
}

/// A fighter's figure as drawn: the corners of his meshes on the screen, without the glows of sprites and what lies
/// flat on the ground, such as his shadow.
Rect FigureAsDrawn(const Camera& camera, const SceneObject& model) {
    // Compared with a mesh's extent in world height after its transform: one from 0.00 to 0.02 is
    // left out, one from 0 to 1.8 counts.
    constexpr float flat = 0.05f;
    std::optional<Rect> figure;
    for (const Ref<MeshRenderer>& renderer : model.GetComponentsInChildren<MeshRenderer>()) {
        // The null test has to come first, as the mesh is dereferenced below. Sprites turn up in a
        // search for mesh renderers too, hence the cast to sort them out.
        if (!renderer->GetMesh() || !renderer->Object().IsActiveInHierarchy() ||
            dynamic_cast<const SpriteRenderer*>(renderer.Get()))
            continue;
        // Each mesh gets a box of its own, because whether it is flat is known only after its last
        // vertex; joined right away, a shadow would already have widened the figure.
        std::optional<Rect> own;
        float low = std::numeric_limits<float>::infinity(), high = -low;
        for (const MeshVertex& vertex : renderer->GetMesh()->Data().vertices) {
            const Vec3 world(renderer->MeshToWorld() * Vec4(vertex.position, 1));
            low = std::min(low, world.y);
            high = std::max(high, world.y);
            const Vec2 pixel(camera.WorldToScreenPoint(world));
            own = Union(own, Rect{pixel, pixel});
        }
        // A mesh without vertices leaves its box empty and low above high, so the first test also
        // keeps the dereference valid.
        if (own && high - low >= flat)
            figure = Union(figure, *own);
    }
    return figure.value_or(Rect{});
}

/// A fighter on the stage, his figure as drawn and his plate as shown, measured from what they draw.
struct StagedFighter {
    std::string name;
    // Health above zero. The fallen stay in the list, but their plates and bodies are skipped by
    // the checks.
    bool standing = false;
    Rect body;
    // Spans the bars, the letters and the icons together; stays empty where no bar is shown at
    // full size.
    std::optional<Rect> plate;
    /// The plate's text and its buffs' icons.
    std::optional<Rect> letters;
    std::vector<Rect> icons;
};

// Takes a snapshot, so the boxes hold for the moment of the call. A fighter without a visible
// plate is still returned, as his body can be what another's plate lies on. The scene must have a
// main camera.
std::vector<StagedFighter> StagedFighters(Journey& journey) {
    const Camera& camera = *Camera::Main(journey.GetEngine().Scenes());
    std::vector<StagedFighter> fighters;
    for (const Ref<CombatUnitView>& view : journey.GetEngine().Scenes().FindAll<CombatUnitView>()) {
        if (!view->Object().IsActiveInHierarchy())
            continue;
        StagedFighter& fighter = fighters.emplace_back();
        fighter.name = view->Unit().config->name;
        fighter.standing = view->GetHealthAmount() > 0;
        fighter.body = FigureAsDrawn(camera, view->Visual().Object());
        CombatUnitBarView* const bar = view->Bar();
        // A bar that is still scaled down gives no plate. Negating the comparison makes a scale
        // that is not a number skip the bar as well.
        if (!bar || !bar->Object().IsActiveInHierarchy() || !(bar->Object().LocalScale().x > 0.99f))
            continue;
        for (const Ref<ProgressBar>& slider : bar->Object().GetComponentsInChildren<ProgressBar>())
            fighter.plate = Union(fighter.plate, RectOf(*slider).ScreenRect());
        // Labels inside a buff's icon are left to the icon's box; counted here, they would make
        // the icon seem to lie on the name.
        for (const Ref<Label>& label : bar->Object().GetComponentsInChildren<Label>())
            if (!label->ShownText().empty() && !label->Object().GetComponentInParent<CombatBuffIconView>())
                fighter.letters = Union(fighter.letters, LettersOnScreen(*label));
        // An icon's count of turns hangs out of its corner.
        for (const Ref<CombatBuffIconView>& icon : bar->Object().GetComponentsInChildren<CombatBuffIconView>()) {
            Rect drawn = RectOf(*icon).ScreenRect();
            for (const Ref<Label>& count : icon->Object().GetComponentsInChildren<Label>())
                if (!count->ShownText().empty())
                    drawn = Union(drawn, LettersOnScreen(*count));
            fighter.icons.push_back(drawn);
        }
        if (fighter.letters)
            fighter.plate = Union(fighter.plate, *fighter.letters);
        for (const Rect& icon : fighter.icons)
            fighter.plate = Union(fighter.plate, icon);
    }
    return fighters;
}

} // namespace

// Walks to where the mob's blueprint places it, not to where it may stand now, then waits for both
// the chase and a tappable button, since WinFight taps that button next.
void Journey::Provoke(Id<WorldObjectInstanceBlueprint> mob) {
    const Vector3f home = State().blueprintProvider->Get(mob)->position;
    WalkTo({home.x, home.y, home.z}, 1.5f);
    Await("a mob to give chase", [this] { return Visible("Chasers") && CanTap("Interact"); });
}

// Plays from the combat scene's appearance to the return to the world. Running out of time does
// not fail here by itself: the loop just ends, and the closing wait for the world scene decides.
void Journey::PlayFight() {
    WaitForScene(SceneName::Combat);
    // Each pass adds its pause of 0.2, so 400 allows about 2000 passes.
    for (double waited = 0; Navigation().CurrentScene() == SceneName::Combat && waited < longestFight; waited += 0.2) {
        if (CanTap("SpinButton")) {
            // Measured before the tap, while the stage still waits for the spin.
            ExpectFightPlatesClear("at a spin");
            TapAt(RectOf(*Visible("SpinButton")).ScreenRect().Center());
        }
        Wait(0.2);
    }
    WaitForScene(SceneName::World);
}

void Journey::WinFight(Id<WorldObjectInstanceBlueprint> mob) {
    Provoke(mob);
    // Taken before the fight starts, so that an earlier win over the same mob, already in the
    // hero's list, does not pass for this one.
    const DateTime start = Now();
    Tap("Interact");
    PlayFight();
    const auto isThisVictory = [&](const auto& entry) {
        return entry.worldObjectId == mob && entry.timestamp >= start;
    };
    if (std::ranges::none_of(ServerHero().defeated, isThisVictory))
        Fail(fmt::format("The hero did not defeat mob {}", mob.value));
}

// Judges fighters by their objects' positions, taken as their feet: above the top edge of the
// health control and under 85% of the screen's height, so below 850 on a screen 1000 pixels tall.
void Journey::ExpectFightersAboveControls() {
    const float controlsTop = RectOf(WaitFor("HeroHealth")).ScreenRect().max.y;
    const Camera& camera = *Camera::Main(GetEngine().Scenes());
    for (const Ref<CombatUnitView>& fighter : GetEngine().Scenes().FindAll<CombatUnitView>()) {
        const Vec3 feet = camera.WorldToScreenPoint(fighter->Object().Position());
        EXPECT_GT(feet.y, controlsTop) << fighter->Object().Name();
        EXPECT_LT(feet.y, ScreenPoint({1, 1}).y * 0.85f) << fighter->Object().Name() << " under the top bar";
    }
}

void Journey::ExpectFightPlatesClear(std::string_view where) {
    // A pixel is left to rounding.
    constexpr float slack = 1;
    const std::vector<StagedFighter> fighters = StagedFighters(*this);
    const Vec2 screen = ScreenPoint({1, 1});
    const float ceiling = RectOf(WaitFor("TopBarRoom")).ScreenRect().min.y;
    // Scales with the canvas: at a scale of 0.5 the gap asked for is 3 pixels.
    const float apart = 6 * Canvas::ScaleFor(screen);
    const auto covers = [&](const Rect& a, const Rect& b) {
        // Both sides must exceed the slack: boxes sharing a strip 40 wide and 0.8 high do not
        // cover each other.
        const Rect shared = a.Intersection(b);
        return shared.Width() > slack && shared.Height() > slack;
    };
    int plates = 0;
    for (const StagedFighter& fighter : fighters) {
        if (!fighter.plate || !fighter.standing)
            continue;
        ++plates;
        const Rect& plate = *fighter.plate;
        SCOPED_TRACE(fmt::format("{}: {}'s plate at {:.0f},{:.0f} to {:.0f},{:.0f}", where, fighter.name, plate.min.x,
                                 plate.min.y, plate.max.x, plate.max.y));
        // Left, right and bottom only; the upper limit is the top bar's lower edge, tested next.
        EXPECT_TRUE(plate.min.x >= -slack && plate.max.x <= screen.x + slack && plate.min.y >= -slack)
            << "leaves the screen";
        EXPECT_LE(plate.max.y, ceiling + slack) << "reaches under the top bar";
        // A little above him, so that the tip of a hood or a hat does not seem to hold the plate up.
        EXPECT_GE(plate.min.y, fighter.body.max.y + apart - slack)
            << "stands on his head, drawn up to " << fighter.body.max.y;
        for (const Rect& icon : fighter.icons)
            EXPECT_FALSE(fighter.letters && covers(icon, *fighter.letters)) << "a buff's icon lies on the name";
        // Every pair of plates is met from both sides, so one overlap is reported twice. A fighter
        // is told from the others by address, which works because both references point into the
        // same vector.
        for (const StagedFighter& other : fighters) {
            if (&other == &fighter)
                continue;
            if (other.plate && other.standing)
                EXPECT_FALSE(covers(plate, *other.plate)) << "lies on " << other.name << "'s plate";
            if (other.standing)
                EXPECT_FALSE(covers(plate, other.body)) << "lies on " << other.name << " as drawn";
        }
        // Just above him: lower down, where it would still be clear of all, it would have been put.
        const float rise = plate.min.y - fighter.body.max.y;
        // Half a plate's height is allowed above the head. With a plate 40 tall standing 50 over
        // it, 20 is allowed, so the box is tried again 30 lower, and the check fails if nobody
        // else is in the way there.
        const float most = 0.5f * plate.Height();
        if (rise > most) {
            const Vec2 down(0, rise - most);
            const Rect lower{plate.min - down, plate.max - down};
            const bool clear = std::ranges::none_of(fighters, [&](const StagedFighter& other) {
                return &other != &fighter && other.standing &&
                       (covers(lower, other.body) || (other.plate && covers(lower, *other.plate)));
            });
            EXPECT_FALSE(clear) << "floats " << rise << " pixels over his head where it could stand lower";
        }
    }
    // Without this, a stage that shows no plates would pass with nothing measured.
    EXPECT_GT(plates, 0) << where << ": a fighter's plate shows";
}

} // namespace tolvaris
