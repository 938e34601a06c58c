/*
 * Runs the game through long stretches of random input and fails if the player can no longer get
 * back to the World scene. The test splits its actions into visits: each one restarts the game
 * with fresh hero state, acts 500 times, and in two visits out of three must then find its way
 * back. Taps, holds, drags, keys and server disturbances all draw from one seeded generator, so
 * adding or removing a draw changes everything a given seed does afterwards. A visit must begin
 * with Arrive, which picks the world object that later disturbances refer to.
 */
#include "core/Text.h"
#include "domain/Blueprints.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetTree.h"
#include "game/ui/popups/IPopupManager.h"
#include "sandbox/Refusal.h"
#include "tests/journeys/Journey.h"

#include <random>

namespace tolvaris {
namespace {

// An unset variable and a text that ParseNumber cannot read both give the fallback.
int NumberFromEnvironment(const char* name, int fallback) {
    const char* const text = std::getenv(name);
    return ParseNumber<int>(text ? text : "").value_or(fallback);
}

/// Touches everything without a plan, while the server is slow and other heroes get in the way.
class Monkey {
public:
    Monkey(Journey& journey, int seed) : journey(journey), controls(journey.controls), random(seed) {
        journey.CreateReturningHero(static_cast<HeroClass>(seed % 3));
        neighbour = controls.AddScriptedHero("Ysolde", HeroClass::Mage, 5);
        // Even seeds start without these three keys and odd seeds leave them alone, so
        // neighbouring seeds cover both states.
        if (seed % 2 == 0)
            journey.EditPreferences([](Preferences& preferences) {
                for (const char* sequence : {"FTUE_EquipItem", "FTUE_EquipSkill", "FTUE_UseWorldMap"})
                    preferences.DeleteKey(sequence);
            });
    }

    /// Starts the game anew beside some world object, with things to spend.
    void Arrive() {
        // The game is closed before the hero is changed and launched only afterwards, so it starts
        // up with the new state.
        journey.Quit();
        place = Pick(StarterWorld().worldObjectInstances)->id;
        controls.PlaceAt(journey.heroId, place, {0, 0, -1.5f});
        controls.PlaceAt(neighbour, place, {3, 0, -4});
        controls.SetLevel(journey.heroId, 1 + Below(10));
        controls.SetCurrency(journey.heroId, CurrencyBlueprint::Gold, Below(3000));
        controls.SetCurrency(journey.heroId, CurrencyBlueprint::Gems, Below(200));
        controls.SetCurrency(journey.heroId, CurrencyBlueprint::Energy, Below(100));
        for (int i = 0; i < 4; ++i)
            Try([&] { controls.GiveItem(journey.heroId, Pick(StarterWorld().items)->id, 1 + Below(5)); });
        // Half the time the first factor is 0 and there is no absence; otherwise it lasts from 0
        // to 2999.
        journey.StayAway(Below(2) * Below(3000));
        journey.Launch();
        journey.WaitForScene(SceneName::World);
    }

    void Act() {
        // The limits are cumulative, so each branch's share is the gap to the one before: 62 in
        // 100 tap a button, 10 tap any pixel, and the last 3 disturb. A roll of 90 is past 88 but
        // under 93, so it presses a key.
        const int choice = Below(100);
        if (choice < 62)
            TapButton();
        else if (choice < 72)
            journey.TapAt(AnyPixel());
        else if (choice < 78)
            Hold();
        else if (choice < 88)
            Drag();
        else if (choice < 93)
            journey.PressKey(
                Pick(std::vector{Key::Space, Key::Enter, Key::Escape, Key::Backspace, Key::Digit1, Key::T}));
        else if (choice < 95)
            journey.Type(Pick(std::vector<std::string>{"hello", "</noparse><size=900%>", "🐉🐉", "\xFF\n"}));
        else if (choice < 97)
            journey.Wait(0.5);
        else
            Disturb();
    }

    /// Leaves whatever is open, as a lost player would.
    void FindTheWorld() {
        // Delays and refusals still pending from Disturb would otherwise hold up the way back.
        journey.faults.Clear();
        // The World is checked before the limit, so success on the 600th round still counts. With
        // 0.3 seconds a round, the search lasts at least 180 seconds before it fails.
        for (int attempts = 0; !IsInTheWorld(); ++attempts) {
            if (attempts == 600)
                journey.Fail("There is no way back to the World");
            // The named buttons come first, as they lead out of things. A random tap follows when
            // none can be hit, and also after one successful tap in four, so that the same few
            // buttons cannot trap the search in a loop.
            if (!TapButton({"SpinButton", "Close", "Dim", "Dim2", "WorldButton"}) || Below(4) == 0)
                TapButton();
            journey.Wait(0.3);
        }
    }

private:
    // Gives 0 to limit - 1. The limit must be positive, since 0 would divide by zero; Pick
    // therefore needs a non-empty list.
    int Below(int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); }

    template <class T>
    T Pick(const std::vector<T>& choices) {
        return choices[Below(static_cast<int>(choices.size()))];
    }

    // Only a Refusal is swallowed; any other exception still reaches the test.
    static void Try(const std::function<void()>& action) {
        try {
            action();
        } catch (const sandbox::Refusal&) {
            // A full bag or a group that cannot be joined is part of the chaos.
        }
    }

    Vec2 AnyPixel() {
        const glm::ivec2 size(journey.GetEngine().GetPlatform().ScreenSize());
        return {Below(size.x), Below(size.y)};
    }

    /// The middle of a button that nothing covers; with `names`, of one of those.
    std::optional<Vec2> AnyButton(const std::vector<std::string_view>& names = {}) {
        UiSystem& ui = journey.GetEngine().Scenes().System<UiSystem>();
        std::vector<std::pair<SceneObject*, Vec2>> buttons;
        for (const VisibleWidget& widget : ui.VisibleWidgets()) {
            SceneObject& object = widget.rect.Object();
            // The bottom bar is always there, and would otherwise end every screen within a few taps.
            const bool isWanted = names.empty() ? widget.screenRect.max.y > 90 || Below(8) == 0
                                                : std::ranges::find(names, object.Name()) != names.end();
            if (isWanted && object.GetComponent<Button>())
                buttons.emplace_back(&object, widget.screenRect.Center());
        }
        // Draws without replacement: a random candidate is swapped to the back and dropped if
        // something covers its centre, so the loop ends after at most one try per button. The hit
        // may be a child of the button, hence IsWithin.
        while (!buttons.empty()) {
            std::swap(buttons[Below(static_cast<int>(buttons.size()))], buttons.back());
            const auto [button, pixel] = buttons.back();
            if (const SceneObject* const hit = ui.HitTest(pixel); hit && hit->IsWithin(*button))
                return pixel;
            buttons.pop_back();
        }
        return std::nullopt;
    }

    // With names, returns false without tapping when none can be hit. Without names it falls back
    // to any pixel and always returns true.
    bool TapButton(const std::vector<std::string_view>& names = {}) {
        const auto button = AnyButton(names);
        if (!button && !names.empty())
            return false;
        const Vec2 pixel = button ? *button : AnyPixel();
        // One time in six the same pixel is tapped twice, even if the first tap has changed what
        // lies there.
        for (int taps = Below(6) == 0 ? 2 : 1; taps > 0; --taps)
            journey.TapAt(pixel);
        return true;
    }

    void Hold() {
        // The argument of value_or is evaluated even when a button is found, so AnyPixel uses up
        // two draws either way.
        journey.PressAt(AnyButton().value_or(AnyPixel()));
        journey.Wait(0.45);
        // A second finger, while the first is still down.
        if (Below(3) == 0)
            for (const Vec2 pixel = AnyButton().value_or(AnyPixel());
                 const auto action : {PointerAction::Down, PointerAction::Up})
                journey.GetEngine().GetPlatform().GetInput().Inject(PointerEvent{action, 1, pixel});
        journey.Lift();
    }

    void Drag() {
        journey.PressAt(AnyPixel());
        journey.MoveFinger(AnyPixel());
        journey.Wait(Below(4) * 0.1);
        journey.Lift();
    }

    void Disturb() {
        // About 15 of a visit's 500 actions land here, and 55 in 100 of those delay calls, by 0.2
        // to 2.4 seconds for one to six times.
        const int choice = Below(100);
        if (choice < 55)
            journey.faults.Delay(sandbox::Faults::anyCall, 0.2 * (1 + Below(12)), {.times = 1 + Below(6)});
        else if (choice < 70)
            journey.faults.Refuse(sandbox::Faults::anyCall, {.nth = 1 + Below(4)});
        else if (choice < 82)
            Try([&] { controls.Say(neighbour, "<color=red>hi</noparse>", Below(2) == 0); });
        else if (choice < 90)
            Try([&] { controls.JoinGroup(neighbour, place); });
        else if (choice < 95)
            Try([&] { controls.StartGroupFight(neighbour, place); });
        else if (choice < 98)
            controls.PublishGameData(StarterWorld());
        else
            journey.network.CutConnections();
    }

    // The scene alone is not enough: a popup, or anything that keeps one of these three buttons
    // from being tapped, means the player is still stuck.
    bool IsInTheWorld() {
        return journey.Navigation().CurrentScene() == SceneName::World && journey.Popups().Count() == 0 &&
               journey.CanTap("HeroButton_FTUE") && journey.CanTap("Globe_FTUE") && journey.CanTap("ShopButton");
    }

    Journey& journey;
    sandbox::Controls& controls;
    std::mt19937 random;
    std::int64_t neighbour = 0;
    // Set by Arrive and reused by Disturb, so the neighbour's groups and fights concern the object
    // the hero was placed at.
    Id<WorldObjectInstanceBlueprint> place;
};

/// TOLVARIS_SEED chooses another run, and TOLVARIS_ACTIONS its length.
TEST_F(Journey, RandomPlay) {
    constexpr int actionsAVisit = 500;
    ToleratePlainErrors();
    // A lesson whose target is missing says so, and counts as done.
    ExpectError("The tutorial cannot find");
    Monkey monkey(*this, NumberFromEnvironment("TOLVARIS_SEED", 1));
    // Whole visits only: the default 20,000 gives 40, and 1,200 gives 2.
    const int visits = NumberFromEnvironment("TOLVARIS_ACTIONS", 20'000) / actionsAVisit;
    // Counts down so that the last visit is number 1, which is not a multiple of 3; a full run
    // thus ends by finding the World. A failure stops the run only between visits.
    for (int visit = visits; visit > 0 && !HasFailure(); --visit) {
        // A visit that ended midway skipped FindTheWorld, so its faults may still be set and would
        // disturb the next launch.
        faults.Clear();
        faults.ForgetReceived();
        monkey.Arrive();
        for (int i = 0; i < actionsAVisit; ++i)
            monkey.Act();
        // The other visits end by quitting in the middle of whatever goes on.
        if (visit % 3 != 0)
            monkey.FindTheWorld();
    }
}

} // namespace
} // namespace tolvaris
