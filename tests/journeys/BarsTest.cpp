/*
 * Checks the currency counter and the health bar, made from their templates, against a clock moved
 * by hand. The fixture is itself the server time handed to the views, so `now` drives them, not
 * the engine's own clock. Make must come first: Text and Share search below the root it sets.
 */
#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/stats/Stats.h"
#include "engine/Engine.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Label.h"
#include "game/app/GameComponents.h"
#include "game/state/time/IServerTime.h"
#include "game/ui/bars/CurrencyItemView.h"
#include "game/ui/bars/HealthbarView.h"

#include <gtest/gtest.h>

namespace tolvaris {

namespace {

class Bars : public testing::Test, public IServerTime {
protected:
    Bars() { RegisterGameComponents(engine.Scenes().Registry()); }

    DateTime UtcNow() const override { return now; }
    double DifferenceToLocalTime() const override { return 0; }
    double LastEstimateDifference() const override { return 0; }

    template <class View>
    Ref<View> Make(std::string_view path) {
        root = engine.Scenes().Instantiate(engine.Scenes().GetAssets().LoadTemplate(path));
        return &root->RequireComponent<View>();
    }

    static BlueprintPtr<CurrencyBlueprint> Currency(int maxAmount, int replenishRate) {
        return std::make_shared<const CurrencyBlueprint>(
            CurrencyBlueprint{.maxAmount = maxAmount, .replenishRate = replenishRate});
    }

    void Pass(double seconds) {
        now = now + TimeSpan::FromSeconds(seconds);
        engine.Scenes().RunFrame();
    }

    std::string Text(std::string_view name) { return root->FindDescendant(name)->RequireComponent<Label>().Text(); }
    float Share(std::string_view name) { return root->FindDescendant(name)->LocalScale().x; }

    DateTime now = DateTime::UnixEpoch();
    ReactiveProperty<Stats> stats{Stats{.health = 180}};
    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    Ref<SceneObject> root;
};

TEST_F(Bars, ACounterRegeneratesByTheServersClock) {
    const auto view = Make<CurrencyItemView>("bars/CurrencyCounter");
    const auto shown = [&] { return Text("Value") + " " + Text("Recharge"); };
    view->Initialize(Currency(30, 10'000), *this);
    view->UpdateCurrency(3, now);
    Pass(2.5);
    // One unit comes back every 10,000 ms: after 2.5 s, 7.5 s are left, which round up to 8.
    EXPECT_EQ(shown(), "3/30 00:08");
    Pass(10);
    EXPECT_EQ(shown(), "4/30 00:08");
    Pass(300);
    EXPECT_EQ(shown(), "30/30 ");
    // Counted from 2.5 s ago, 7.5 s are left again. No frame runs before the check, so the call
    // itself must refresh the text.
    view->UpdateCurrency(29, now - TimeSpan::FromSeconds(2.5));
    EXPECT_EQ(shown(), "29/30 00:08");

    view->Initialize(Currency(30, 3'902'500), *this);
    view->UpdateCurrency(0, now);
    // 3,902.5 s round up to 1 h 5 min 3 s, of which the minutes and seconds show.
    EXPECT_EQ(shown(), "0/30 05:03");
}

TEST_F(Bars, TheHealthBarShowsAShareOfTheHerosHealth) {
    const auto view = Make<HealthbarView>("bars/HealthBar");
    view->Initialize(Currency(1000, 10), *this, stats);
    // Regeneration starts 10 s ahead, so the bar is still empty, yet the text shows 1 rather than
    // 0.
    view->UpdateCurrency(0, now + TimeSpan::FromSeconds(10));
    EXPECT_EQ(Text("Value"), "1/180");
    EXPECT_EQ(Share("Fill"), 0);
    EXPECT_FLOAT_EQ(Share("Cooldown"), 1 / 3.0f);

    Pass(15);
    // 5 s past that start, at 10 ms a unit, 500 of 1000 are back: half of 180 health, and below
    // half of 200.
    EXPECT_EQ(Text("Value"), "90/180");
    EXPECT_EQ(Share("Cooldown"), 0);
    stats.Set({.health = 200});
    Pass(0);
    EXPECT_EQ(Text("Value"), "100/200");

    // With a maximum of zero there is nothing to divide by, and the bar must show empty.
    view->Initialize(Currency(0, 0), *this, stats);
    view->UpdateCurrency(5, now);
    EXPECT_EQ(Share("Fill"), 0);
}

} // namespace

} // namespace tolvaris
