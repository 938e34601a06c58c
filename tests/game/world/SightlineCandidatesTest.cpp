#include "game/world/camera/SightlineCandidates.h"

#include "engine/Engine.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Shape.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace tolvaris {
namespace {

/// The sightline groups the shapes around the hero by the model they belong to, found for each of thousands of shapes
/// without reading most objects' components. It must find the model that the plain search finds, also where an object
/// holds other kinds of groups, or several tagged components, before its model.
TEST(SightlineCandidates, FindsTheModelOfAShapeAsThePlainSearchDoes) {
    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    SceneManager& scenes = engine.Scenes();
    engine.GetResources().Add("scenes/Test.xml", "<Scene/>");
    scenes.Load("Test");

    const Ref<SceneObject> loose = scenes.CreateObject("Loose");
    const Ref<SceneObject> hero = scenes.CreateObject("Hero");
    hero->AddComponent<Model>();
    const Ref<SceneObject> arm = scenes.CreateObject("Arm", hero);
    const Ref<SceneObject> hand = scenes.CreateObject("Hand", arm);
    // A shield that is a model of its own, held in the hand.
    const Ref<SceneObject> shield = scenes.CreateObject("Shield", hand);
    shield->AddComponent<Model>();
    const Ref<SceneObject> boss = scenes.CreateObject("Boss", shield);
    // A batch of parts that never move comes before the model on the same object.
    const Ref<SceneObject> house = scenes.CreateObject("House");
    house->AddComponent<StaticBatch>();
    house->AddComponent<Model>();
    const Ref<SceneObject> wall = scenes.CreateObject("Wall", house);
    // A batch alone hangs under a model: the part belongs to the model above it.
    const Ref<SceneObject> cart = scenes.CreateObject("Cart", hero);
    cart->AddComponent<StaticBatch>();
    const Ref<SceneObject> wheel = scenes.CreateObject("Wheel", cart);
    // Another tagged component comes first.
    const Ref<SceneObject> sign = scenes.CreateObject("Sign");
    sign->AddComponent<RectTransform>();
    sign->AddComponent<Model>();
    const Ref<SceneObject> board = scenes.CreateObject("Board", sign);
    const Ref<SceneObject> label = scenes.CreateObject("Label");
    label->AddComponent<RectTransform>();

    for (const Ref<SceneObject>& object :
         {loose, hero, arm, hand, shield, boss, house, wall, cart, wheel, sign, board, label}) {
        Model* const expected = object->GetComponentInParent<Model>();
        EXPECT_EQ(SightlineCandidates::ModelAbove(*object), expected) << object->Name();
    }
    EXPECT_EQ(SightlineCandidates::ModelAbove(*wall), wall->Parent()->GetComponent<Model>());
    EXPECT_EQ(SightlineCandidates::ModelAbove(*loose), nullptr);
}

/// Each gathering keeps what it can of the last one, such as the references to the shapes found again: what changed
/// since must be found as a first gathering would find it, and each probe must lead to an occluder of its own.
TEST(SightlineCandidates, FindsWhatChangedSinceTheLastGatheringAsAFirstOneWould) {
    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    SceneManager& scenes = engine.Scenes();
    engine.GetResources().Add("scenes/Test.xml", R"(<Scene>
        <Object name="Hero"><Box size="1 2 1"/></Object>
        <Object name="Camera" position="0 5 -10"/>
        <Box name="Stays" position="5 0 0"/>
        <Box name="Walker" position="200 0 0"/>
        <Object name="Cart" position="300 0 300"><Box name="Load" position="0 1 0"/></Object>
        <Box name="Lamp" position="0 0 8"/>
        <Box name="Sleeper" position="0 0 -8" active="false"/>
        <Box name="Crate" position="-6 0 0"/>
        <Box name="Banner" position="0 0 90"/>
        <Box name="Far" position="-150 0 0"/>
      </Scene>)");
    scenes.Load("Test");
    SceneObject& hero = *scenes.FindObject("Hero");
    SceneObject& camera = *scenes.FindObject("Camera");
    const auto object = [&](std::string_view name) -> SceneObject& {
        return *scenes.FindObject(name, Inactive::Include);
    };
    SightlineCandidates candidates;
    const auto gathered = [&] {
        candidates.Gather(scenes, hero, camera, {.reach = 40, .largest = 16, .smallest = 1.5f});
        std::vector<std::string> names;
        for (const SightlineCandidates::Occluder& occluder : candidates.Occluders())
            for (const SightlineCandidates::Candidate& candidate : candidates.Of(occluder)) {
                names.push_back(candidate.shape->Object().Name());
                EXPECT_EQ(candidate.object, &candidate.shape->Object()) << names.back();
            }
        std::ranges::sort(names);
        // Each occluder is probed once, through its own model's entry, in the order of the entries.
        std::vector<std::uint32_t> probed;
        const auto& probes = candidates.Probes();
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const auto occluder = static_cast<std::uint32_t>(candidates.OccluderOf(i));
            probed.push_back(occluder);
            const GroupCulling::Watch watch = candidates.Occluders().at(occluder).watch;
            EXPECT_EQ(probes[i].entry, watch.entry);
            EXPECT_EQ(probes[i].sequence, watch.sequence);
        }
        EXPECT_TRUE(std::ranges::is_sorted(probes, {}, &SightlineCandidates::Probe::entry));
        std::ranges::sort(probed);
        std::vector<std::uint32_t> all(candidates.Occluders().size());
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(probed, all);
        SightlineCandidates fresh;
        fresh.Gather(scenes, hero, camera, {.reach = 40, .largest = 16, .smallest = 1.5f});
        EXPECT_EQ(fresh.Occluders().size(), candidates.Occluders().size());
        for (std::size_t i = 0; i < fresh.Occluders().size() && i < candidates.Occluders().size(); ++i) {
            const auto shapes = [](const SightlineCandidates& from, std::size_t occluder) {
                std::vector<const Shape*> found;
                for (const SightlineCandidates::Candidate& candidate : from.Of(from.Occluders()[occluder]))
                    found.push_back(candidate.shape);
                return found;
            };
            EXPECT_EQ(fresh.Occluders()[i].object, candidates.Occluders()[i].object);
            EXPECT_EQ(fresh.Occluders()[i].reach, candidates.Occluders()[i].reach);
            EXPECT_EQ(shapes(fresh, i), shapes(candidates, i));
        }
        return names;
    };
    ASSERT_THAT(gathered(), testing::ElementsAre("Crate", "Lamp", "Stays"));
    ASSERT_THAT(gathered(), testing::ElementsAre("Crate", "Lamp", "Stays"));

    struct Change {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> expected;
    };
    const Change changes[] = {
        {"a shape walks into the reach",
         [&] { object("Walker").SetPosition({10, 0, 0}); },
         {"Crate", "Lamp", "Stays", "Walker"}},
        {"what carries a shape moves it into the reach",
         [&] { object("Cart").SetPosition({0, 0, 20}); },
         {"Crate", "Lamp", "Load", "Stays", "Walker"}},
        {"a shape is switched off", [&] { object("Lamp").SetActive(false); }, {"Crate", "Load", "Stays", "Walker"}},
        {"a shape is switched on",
         [&] { object("Sleeper").SetActive(true); },
         {"Crate", "Load", "Sleeper", "Stays", "Walker"}},
        {"a shape is destroyed", [&] { object("Crate").Destroy(); }, {"Load", "Sleeper", "Stays", "Walker"}},
        {"a shape's mesh is placed into the reach",
         [&] { object("Banner").RequireComponent<Shape>().SetMeshPlacement(Vec3(1), {0, 0, -60}); },
         {"Banner", "Load", "Sleeper", "Stays", "Walker"}},
        {"a shape walks out of the reach",
         [&] { object("Walker").SetPosition({0, 0, 300}); },
         {"Banner", "Load", "Sleeper", "Stays"}},
        {"the hero walks to a shape far off", [&] { hero.SetPosition({-140, 0, 0}); }, {"Far"}},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_THAT(gathered(), testing::ElementsAreArray(change.expected)) << change.what;
        EXPECT_THAT(gathered(), testing::ElementsAreArray(change.expected)) << change.what << ", gathered again";
    }
}

/// The sightline reads a candidate through the object kept beside it, without asking the shape whether it was
/// destroyed, for as long as no shape has been: whatever destroys a shape, alone or with its object, must tell so, and
/// what leaves every shape alive need not.
TEST(SightlineCandidates, TellsWhetherAShapeWentSinceTheGathering) {
    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    SceneManager& scenes = engine.Scenes();
    engine.GetResources().Add("scenes/Test.xml", R"(<Scene>
        <Object name="Hero"/>
        <Object name="Camera" position="0 5 -10"/>
        <Object name="Guard" position="0 0 3"><Box name="Helmet" position="0 2 0"/><Box name="Shield"/></Object>
        <Box name="Crate" position="-6 0 0"/>
        <Box name="Stone" position="4 0 0"/>
        <Box name="Far" position="-150 0 0"/>
      </Scene>)");
    scenes.Load("Test");
    SceneObject& hero = *scenes.FindObject("Hero");
    SceneObject& camera = *scenes.FindObject("Camera");
    const auto object = [&](std::string_view name) -> SceneObject& {
        return *scenes.FindObject(name, Inactive::Include);
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        bool went;
    };
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"a candidate moves", [&] { object("Guard").SetPosition({1, 0, 3}); }, false},
        {"a candidate is switched off", [&] { object("Stone").SetActive(false); }, false},
        {"a candidate is switched on again", [&] { object("Stone").SetActive(true); }, false},
        {"a shape comes", [&] { scenes.CreateObject("Barrel")->AddComponent<Shape>(); }, false},
        {"a candidate's shape is removed from its object", [&] { object("Helmet").GetComponent<Shape>()->Remove(); },
         true},
        {"a candidate is destroyed with its object", [&] { object("Crate").Destroy(); }, true},
        {"what carries candidates is destroyed", [&] { object("Guard").Destroy(); }, true},
        {"a shape far off is destroyed", [&] { object("Far").Destroy(); }, true},
    };
    SightlineCandidates candidates;
    EXPECT_FALSE(candidates.AnyShapeWent()) << "before any gathering";
    for (const Change& change : changes) {
        candidates.Gather(scenes, hero, camera, {.reach = 40, .largest = 16, .smallest = 1.5f});
        ASSERT_FALSE(candidates.AnyShapeWent()) << "gathered before " << change.what;
        change.make();
        EXPECT_EQ(candidates.AnyShapeWent(), change.went) << change.what;
    }
    candidates.Clear();
    EXPECT_FALSE(candidates.AnyShapeWent()) << "once cleared";
}

} // namespace
} // namespace tolvaris
