/*
 * Checks the search for the closest interactable against a plain loop that visits every registered
 * one. The fixture keeps its own list beside the search, and both get the same registrations and
 * removals. In each frame both pick a focus for the hero, and the test compares the pick and what
 * each thing was last told about being near. The search may skip telling a thing, as long as the
 * thing is left in the state that telling it would have left.
 */
#include "game/world/interaction/InteractableSearch.h"

#include "core/Scheduler.h"
#include "engine/platform/Resources.h"
#include "engine/render/Noise.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

/// Remembers, as the views' plates do, whether it was last told that it is near.
class Thing final : public Component, public IInteractable {
public:
    Thing(float radius, float detailRange, int priority)
        : radius(radius), detailRange(detailRange), priority(priority) {}

    // Sets the place before reporting it, so that WorldPosition() already agrees with the report.
    void MoveTo(Vec3 position) {
        Object().SetPosition(position);
        ReportMoved(position);
    }

    void SetFocusHighlight(bool) override {}
    void SetDistanceSqToLocalHero(float distanceSq) override { isNear = distanceSq < detailRange * detailRange; }
    Vec3 WorldPosition() const override { return Object().Position(); }
    float Radius() const override { return radius; }
    // The larger of the two ranges, since a thing matters out to either: with a radius of 4 and a
    // detail range of 20 it is 20.
    float Reach() const override { return std::max(radius, detailRange); }
    int Priority() const override { return priority; }
    std::int64_t ZoneId() const override { return zone; }
    bool IsInteractable() const override { return isInteractable; }
    std::string GetName() const override { return Object().Name(); }
    WorldObjectContentType ContentType() const override { return WorldObjectContentType::None; }
    std::int64_t ContentBlueprintId() const override { return 0; }
    BlueprintPtr<WorldObjectInstanceBlueprint> WorldObject() const override { return nullptr; }
    BlueprintPtr<WorldObjectBlueprint> GetWorldObjectBlueprint() const override { return nullptr; }
    BlueprintPtr<WorldObjectBlueprint> SourceBlueprint() const override { return nullptr; }
    float Size() const override { return 1; }
    bool HasImportantLoot() const override { return false; }
    void PlayInteractionEffect() override {}

    float radius, detailRange;
    int priority;
    // The test changes this and isInteractable directly, without telling the search, so the search
    // has to cope with values that differ from those at registration.
    std::int64_t zone = 1;
    bool isInteractable = true;
    // Empty until the thing is first told. Compare counts empty as not near, so a far thing need
    // not be told at all.
    std::optional<bool> isNear;
    /// What telling every one of them each frame would have left.
    std::optional<bool> wasToldNear;
};

class Crowd : public testing::Test {
protected:
    // The list of things never shrinks, so its size gives each object a name of its own.
    Ref<Thing> Make(float radius, float detailRange, int priority, Vec3 position) {
        const Ref<SceneObject> object = scenes.CreateObject(fmt::format("thing {}", things.size()));
        object->SetPosition(position);
        Ref<Thing> thing = &object->AddComponent<Thing>(radius, detailRange, priority);
        things.push_back(thing);
        return thing;
    }

    // A thing registered twice stands in the list twice.
    void Register(const Ref<Thing>& thing) {
        search.Register(thing);
        registered.push_back(thing);
    }

    // Takes out only the first entry, so a thing registered twice stays registered once. Asking
    // for one that is not in the list leaves the list as it is.
    void Unregister(Thing* thing) {
        search.Unregister(thing);
        if (const auto found = std::ranges::find(registered, thing, &Ref<Thing>::Get); found != registered.end())
            registered.erase(found);
    }

    /// Tells every registered one of the zone, in the order of registration.
    IInteractable* EveryOne(Vec3 hero, std::int64_t zone) {
        IInteractable* best = nullptr;
        // A thing of priority -1 does not beat this start by priority, but it ties with it and
        // wins by distance, so it can still be focused when nothing better is in range.
        int bestPriority = -1;
        float bestDistanceSq = std::numeric_limits<float>::max();
        for (const Ref<Thing>& thing : registered) {
            if (thing->zone != zone || thing->IsDestroyed())
                continue;
            const Vec3 offset = thing->WorldPosition() - hero;
            const float distanceSq = glm::dot(offset, offset);
            // Told before the checks for focus, so a thing that cannot be interacted with still
            // learns whether it is near. One skipped above for its zone or its destruction keeps
            // what it was last told.
            thing->wasToldNear = distanceSq < thing->detailRange * thing->detailRange;
            if (!(distanceSq < thing->radius * thing->radius) || !thing->isInteractable)
                continue;
            // Priority goes before distance: priority 1 at 4 m beats priority 0 at 1 m. With both
            // equal, the one registered first stays, because the comparison is strict.
            if (thing->priority > bestPriority || (thing->priority == bestPriority && distanceSq < bestDistanceSq)) {
                best = thing.Get();
                bestPriority = thing->priority;
                bestDistanceSq = distanceSq;
            }
        }
        return best;
    }

    // The scene manager is built from the clock and the resources, so both must be declared before
    // it.
    Scheduler clock{DateTime::UnixEpoch()};
    Resources resources{"/nowhere"};
    SceneManager scenes{clock, resources};
    // A fixed seed makes each run draw the same numbers. One more draw anywhere shifts all that
    // follow.
    NoiseSequence noise{7};
    InteractableSearch search;
    std::vector<Ref<Thing>> things;
    std::vector<Ref<Thing>> registered;
};

TEST_F(Crowd, OneIsToldThatItLeftItsOwnReachNotThatOfAnother) {
    // Registered first, it reaches much less far than the one that walks away.
    const Ref<Thing> small = Make(1, 2, 0, {100, 0, 0});
    const Ref<Thing> wide = Make(1, 30, 0, {10, 0, 0});
    Register(small);
    Register(wide);
    for (const float x : {10.0f, 25.0f, 29.0f, 40.0f, 80.0f, 20.0f}) {
        wide->MoveTo({x, 0, 0});
        search.UpdateDistanceAndGetClosest(Vec3(0), 1);
        // An empty optional equals neither true nor false, so the first step also proves that the
        // thing was told. From 29 to 40 it crosses its own 30 and must hear that it left.
        EXPECT_EQ(wide->isNear, x < 30) << "at " << x;
    }
}

TEST_F(Crowd, TheSearchFocusesWhatTellingEveryOneWouldFocus) {
    // Places on a coarse lattice, so that many stand at the same distance and ties are common.
    const auto place = [&](float spread) {
        return Vec3(std::round(noise.Between(-spread, spread)), std::round(noise.Between(0, 2)),
                    std::round(noise.Between(-spread, spread)));
    };
    for (int i = 0; i < 600; ++i) {
        // Every fourth thing reaches far for details but has the lowest priority. Among the
        // others, multiples of 3 have a detail range of 5 instead of 10, and multiples of 7 have
        // priority 1: number 21 gets 5 and 1.
        const bool isHero = i % 4 == 0;
        const Ref<Thing> thing =
            Make(isHero ? 4.0f : 5.0f, isHero ? 20.0f : (i % 3 ? 10.0f : 5.0f), isHero ? -1 : i % 7 == 0, place(60));
        Register(thing);
        if (i % 50 == 0)
            Register(thing);
    }

    Vec3 hero(0);
    int focused = 0;
    // An ASSERT in a lambda leaves only the lambda, so the callers wrap it to stop the test as
    // well. It checks all things ever made, including those unregistered or destroyed, which must
    // keep their last state.
    const auto Compare = [&](Vec3 hero, std::int64_t zone, int frame) {
        IInteractable* const expected = EveryOne(hero, zone);
        IInteractable* const actual = search.UpdateDistanceAndGetClosest(hero, zone);
        ASSERT_EQ(actual, expected) << "frame " << frame;
        focused += actual != nullptr;
        for (const Ref<Thing>& thing : things)
            ASSERT_EQ(thing->isNear.value_or(false), thing->wasToldNear.value_or(false))
                << thing->GetName() << " in frame " << frame;
    };
    for (int frame = 0; frame < 400; ++frame) {
        hero = frame % 97 == 0 ? place(60) : hero + Vec3(noise.Between(-1, 1), 0, noise.Between(-1, 1));
        for (int change = 0; change < 40; ++change) {
            // The modulo brings the index back to 0 should the draw come out as exactly 1. The
            // thing picked may already be unregistered or destroyed.
            Thing& thing = *things[static_cast<std::size_t>(noise.Between(0, 1) * static_cast<float>(things.size())) %
                                   things.size()];
            // One draw chooses the change, each bound closing a share of 100: 85, for example,
            // falls between 84 and 86 and destroys the thing.
            const float what = noise.Between(0, 100);
            if (what < 60)
                thing.MoveTo(thing.WorldPosition() + Vec3(std::round(noise.Between(-3, 3)), 0, 0));
            else if (what < 70)
                thing.MoveTo(place(60));
            else if (what < 78)
                thing.isInteractable = !thing.isInteractable;
            else if (what < 84)
                thing.zone = thing.zone == 1 ? 2 : 1;
            else if (what < 86)
                thing.Object().Destroy();
            else if (what < 92)
                Unregister(&thing);
            else if (what < 96)
                Register(&thing);
            else
                Register(Make(5, 10, 0, hero + Vec3(std::round(noise.Between(-6, 6)), 0, 0)));
        }
        // Zone 2 is searched in frames 140 to 149 and 290 to 299, so the search must take a change
        // of zone both ways.
        const std::int64_t zone = frame % 150 < 140 ? 1 : 2;
        ASSERT_NO_FATAL_FAILURE(Compare(hero, zone, frame));
    }
    // The crowd is dense enough that most frames have something in range.
    EXPECT_GT(focused, 200);

    // All but a few leave, and the few left are found as before wherever they go.
    std::vector<Ref<Thing>> stayers;
    for (int i = 0; i < 20; ++i) {
        stayers.push_back(Make(5, 10, 0, hero + Vec3(100 + static_cast<float>(i) * 10, 0, 0)));
        Register(stayers.back());
    }
    // The stayers were registered last, so taking from the front until the counts match leaves
    // just them.
    while (registered.size() > stayers.size())
        Unregister(registered.front().Get());
    // With 20 stayers and 40 frames, each is brought to 1 m beside the hero twice.
    for (int frame = 0; frame < 40; ++frame) {
        hero += Vec3(noise.Between(-2, 2), 0, noise.Between(-2, 2));
        stayers[static_cast<std::size_t>(frame) % stayers.size()]->MoveTo(hero + Vec3(1, 0, 0));
        ASSERT_NO_FATAL_FAILURE(Compare(hero, 1, 400 + frame));
    }
}

} // namespace
} // namespace tolvaris
