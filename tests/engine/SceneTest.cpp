#include "core/Log.h"
#include "core/Scheduler.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/InversePose.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <set>

namespace tolvaris {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

BOOST_DEFINE_ENUM_CLASS(Corner, TopLeft, BottomRight)

struct Loot : NamedAsset {
    int amount = 0;
};
BOOST_DESCRIBE_STRUCT(Loot, (NamedAsset), (amount))

struct Paint : Component {
    std::string text;
    Color color;
    Corner corner = Corner::TopLeft;
    SCENE_MEMBERS(Paint, Component, text, color, corner)
};

struct Sign : Paint {
    Ref<Paint> face;
    Template<Paint> row;
    std::vector<Vec2> points;
    std::vector<std::shared_ptr<const Loot>> loot;
    SCENE_MEMBERS(Sign, Paint, face, row, points, loot)
};

struct Probe : Component {
    explicit Probe(std::vector<std::string>& trail) : trail(trail) {}
    void Note(std::string_view hook) { trail.push_back(fmt::format("{} {}", Name(), hook)); }

    void OnCreated() override {
        Note("created");
        if (Name() == "shy")
            SetActive(false);
    }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void OnStarted() override { Note("started"); }
    void OnUpdate() override { Note("update"); }
    void OnDestroyed() override { Note("destroyed"); }

    std::vector<std::string>& trail;
};

/// Notes both frame hooks, and does what it is told to in its update.
struct Pacer : Component {
    explicit Pacer(std::vector<std::string>& trail) : trail(trail) {}
    void OnUpdate() override {
        trail.push_back(Name() + " update");
        if (auto act = std::exchange(inUpdate, {}))
            act();
    }
    void OnLateUpdate() override { trail.push_back(Name() + " late"); }
    void Pause(bool late) { late ? PauseLateUpdate() : PauseUpdate(); }
    void Resume(bool late) { late ? ResumeLateUpdate() : ResumeUpdate(); }
    void SitOut(bool value) { SitOutFrames(value); }

    std::vector<std::string>& trail;
    std::function<void()> inUpdate;
};

/// Tags itself with a kind, which may change after it is attached.
struct Tagged : Component {
    explicit Tagged(const void* tag) { SetKind(tag); }
    void Retag(const void* tag) { SetKind(tag); }
};

class Scenes : public testing::Test {
protected:
    Scenes() {
        scenes.Registry().Add<Sign>();
        scenes.Registry().AddElement<Paint>("Patch", {{"corner", "bottom-right"}});
        resources.Add("theme.xml", R"(<Theme><Constant name="warm" value="#ff8000"/>
            <Style name="faint" color="$warm 0.5"/></Theme>)");
        resources.Add("data/Coins.xml", R"(<Loot amount="3"/>)");
        resources.Add("templates/Board.xml", R"(<Object param.title="none"><Sign face="@Face"/>
            <Patch name="Face" text="[$title]"/><Object name="Body" isContent="true"/></Object>)");
        resources.Add("templates/Loop.xml", R"(<Use template="Loop"/>)");
    }

    void Frame() {
        clock.BeginFrame(0.1);
        scenes.RunFrame();
    }

    std::vector<std::string> trail;
    Scheduler clock{DateTime::UnixEpoch()};
    Resources resources{"/nowhere"};
    SceneManager scenes{clock, resources};
};

TEST_F(Scenes, FilesSetMembersReferencesAndTemplates) {
    resources.Add("scenes/Town.xml", R"(<Scene>
        <Use name="First" template="Board" title="Inn" style="faint" layer="7" row="@Row" points="1 2, 3 4">
          <loot>data/Coins</loot><loot assetName="Gems" amount="9"/>
          <Patch name="Extra" position="0 2 0"/>
          <Template name="Row"><Patch text="row"/></Template>
        </Use>
        <Use name="Second" template="Board"/></Scene>)");
    const Ref<Scene> scene = scenes.Load("Town");
    const auto signs = scene->FindAll<Sign>();
    ASSERT_EQ(signs.size(), 2u);
    const Sign& first = *signs[0];
    EXPECT_EQ(first.face->text, "[Inn]");
    EXPECT_EQ(signs[1]->face->text, "[none]");
    EXPECT_EQ(first.face->corner, Corner::BottomRight);
    EXPECT_EQ(first.color.ToHexRgba(), "FF80007F");
    EXPECT_THAT(first.points, ElementsAre(Vec2(1, 2), Vec2(3, 4)));
    EXPECT_EQ(first.loot.at(0)->assetName, "Coins");
    EXPECT_EQ(first.loot.at(1)->amount, 9);
    EXPECT_EQ(scenes.FindObject("Extra")->Path(), "First/Body/Extra");
    EXPECT_TRUE(scenes.TemplateHas<Paint>(first.row));
    EXPECT_FALSE(scenes.TemplateHas<Sign>(first.row));
    EXPECT_EQ(first.Instantiate(first.row, &first.Object())->Object().Layer(), 7);

    const Template<Sign> board = scenes.GetAssets().LoadTemplate<Sign>("Board");
    const Ref<Sign> copies[] = {scenes.Instantiate(board), scenes.Instantiate(board)};
    for (const Ref<Sign>& copy : copies)
        EXPECT_TRUE(copy->face->Object().IsWithin(copy->Object()));
}

TEST_F(Scenes, FaultsNameTheirFileAndLine) {
    std::string tower;
    for (const char* tag : {"<Object>", "</Object>"})
        for (int floor = 0; floor < 100'000; ++floor)
            tower += tag;
    const std::pair<const char*, const char*> cases[] = {
        {tower.c_str(), "nested too deeply"},
        {"<Patch colour='red'/>", "no such attribute"},
        {"<Patch corner='middle'/>", "TopLeft, BottomRight"},
        {"<Patch position='1 2'/>", "3 numbers"},
        {"<Patch color='$cold'/>", "$cold"},
        {"<Patch style='loud'/>", "no style"},
        {"<Object><Sign face='@Nobody'/></Object>", "no object"},
        {"<Object name='Bare'><Sign face='@Bare/Below'/></Object>", "Below"},
        {"<Object><Sign/></Object>", "\"face\" is not set"},
        {"<Object><Wheel/></Object>", "no such element"},
        {"<Use template='../Board'/>", "no such template"},
        {"<Object></Patch>", "mismatch"},
    };
    int number = 0;
    for (const auto& [element, problem] : cases) {
        const std::string name = fmt::format("Bad{}", ++number);
        resources.Add("scenes/" + name + ".xml", fmt::format("<Scene>\n{}</Scene>", element));
        EXPECT_THAT([&] { scenes.Load(name); }, testing::ThrowsMessage<SceneError>(
                                                    testing::AllOf(HasSubstr(name + ".xml:2:"), HasSubstr(problem))));
    }
    EXPECT_THROW(scenes.Instantiate(scenes.GetAssets().LoadTemplate("Loop")), SceneError);
    const Task<Ref<Scene>> missing = scenes.LoadAsync("Missing");
    Frame();
    EXPECT_THROW(missing.Result(), SceneError);
    EXPECT_EQ(scenes.LoadedScenes().size(), 1u);
}

TEST_F(Scenes, HooksFollowActivationThroughAncestors) {
    const auto parent = scenes.CreateObject("parent");
    parent->SetActive(false);
    scenes.CreateObject("child", parent)->AddComponent<Probe>(trail);
    scenes.CreateObject("shy", parent)->AddComponent<Probe>(trail);
    Frame();
    EXPECT_TRUE(trail.empty());

    parent->SetActive(true);
    Frame();
    parent->SetActive(false);
    Frame();
    parent->SetActive(true);
    Frame();
    parent->Destroy();
    Frame();
    EXPECT_THAT(trail, ElementsAre("child created", "child enabled", "shy created", "child started", "child update",
                                   "child disabled", "child enabled", "child update", "child disabled",
                                   "child destroyed", "shy destroyed"));
}

TEST_F(Scenes, AFrameRunsEachHookThatAComponentWantsAgainInItsPlace) {
    std::array<Ref<Pacer>, 3> pacers;
    for (std::size_t i = 0; i < pacers.size(); ++i)
        pacers[i] = &scenes.CreateObject(fmt::format("{}", "abc"[i]))->AddComponent<Pacer>(trail);
    Pacer &a = *pacers[0], &b = *pacers[1], &c = *pacers[2];
    const auto frame = [&] {
        trail.clear();
        Frame();
        return trail;
    };
    frame();
    // Paused for a frame and then resumed, while nothing leaves the list, each keeps its place.
    b.Pause(true);
    EXPECT_THAT(frame(), ElementsAre("a update", "b update", "c update", "a late", "c late"));
    b.Resume(true);
    a.Pause(false);
    EXPECT_THAT(frame(), ElementsAre("b update", "c update", "a late", "b late", "c late"));
    a.Resume(false);
    EXPECT_THAT(frame(), ElementsAre("a update", "b update", "c update", "a late", "b late", "c late"));
    // Switched off before its turn in a frame, and on again after it.
    a.inUpdate = [&] { b.SetEnabled(false); };
    c.inUpdate = [&] { b.SetEnabled(true); };
    EXPECT_THAT(frame(), ElementsAre("a update", "c update", "a late", "b late", "c late"));
    EXPECT_THAT(frame(), ElementsAre("a update", "b update", "c update", "a late", "b late", "c late"));
    // Switched off for a frame, it comes after those that stayed on.
    c.inUpdate = [&] { b.SetEnabled(false); };
    EXPECT_THAT(frame(), ElementsAre("a update", "b update", "c update", "a late", "c late"));
    b.SetEnabled(true);
    EXPECT_THAT(frame(), ElementsAre("a update", "c update", "b update", "a late", "c late", "b late"));
    // Resumed in the update phase by one that comes before it, it runs in that frame.
    c.Pause(false);
    b.Pause(true);
    frame();
    a.inUpdate = [&] { c.Resume(false); };
    c.inUpdate = [&] { b.Resume(true); };
    EXPECT_THAT(frame(), ElementsAre("a update", "c update", "b update", "a late", "c late", "b late"));
    // Paused in both hooks, it leaves the list, and once resumed it comes after the others.
    a.Pause(false);
    a.Pause(true);
    EXPECT_THAT(frame(), ElementsAre("c update", "b update", "c late", "b late"));
    a.Resume(false);
    a.Resume(true);
    EXPECT_THAT(frame(), ElementsAre("c update", "b update", "a update", "c late", "b late", "a late"));
}

TEST_F(Scenes, AComponentThatSitsOutFramesKeepsItsPlaceWhileOthersLeave) {
    std::vector<Ref<Pacer>> pacers;
    for (const char* name : {"a", "x", "x", "x", "x", "x", "x", "b", "c"})
        pacers.push_back(&scenes.CreateObject(name)->AddComponent<Pacer>(trail));
    Pacer &a = *pacers[0], &b = *pacers[7], &c = *pacers[8];
    const auto frame = [&] {
        trail.clear();
        Frame();
        std::erase(trail, "x update");
        std::erase(trail, "x late");
        return trail;
    };
    frame();
    b.SitOut(true);
    EXPECT_THAT(frame(), ElementsAre("a update", "c update", "a late", "c late"));
    // Most of the others leave the list, which moves those that stay.
    for (std::size_t i = 1; i < 7; ++i)
        pacers[i]->SetEnabled(false);
    EXPECT_THAT(frame(), ElementsAre("a update", "c update", "a late", "c late"));
    // Woken before its turn, it has it; woken after, it has the rest of the frame's turns.
    a.inUpdate = [&] { b.SitOut(false); };
    EXPECT_THAT(frame(), ElementsAre("a update", "b update", "c update", "a late", "b late", "c late"));
    b.SitOut(true);
    c.inUpdate = [&] { b.SitOut(false); };
    EXPECT_THAT(frame(), ElementsAre("a update", "c update", "a late", "b late", "c late"));
    // Switched off and on again, it no longer sits out, and it is still in its place.
    b.SitOut(true);
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_THAT(frame(), ElementsAre("a update", "b update", "c update", "a late", "b late", "c late"));
    // Before it runs, there is nothing to sit out.
    b.SetEnabled(false);
    frame();
    b.SitOut(true);
    b.SetEnabled(true);
    EXPECT_THAT(frame(), ElementsAre("a update", "c update", "b update", "a late", "c late", "b late"));
}

TEST_F(Scenes, AFrameFindsEachDueHookAmongManyThatHaveNothingToDo) {
    // Runs of idle components of every length, at every place in the list, between and around the due ones.
    const std::string pattern = "u.lsU..u...lsus.s.l.Uu..s..l....u........U.lu";
    std::vector<Ref<Pacer>> pacers;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pacers.push_back(&scenes.CreateObject(fmt::format("{}", i))->AddComponent<Pacer>(trail));
    Frame();
    std::vector<std::string> updates, lates;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        Pacer& pacer = *pacers[i];
        const char kind = pattern[i];
        // u: only its update, l: only its late update, U: both, s: sits out, .: neither.
        if (kind == 's')
            pacer.SitOut(true);
        if (kind == 'l' || kind == '.')
            pacer.Pause(false);
        if (kind == 'u' || kind == '.')
            pacer.Pause(true);
        if (kind == 'u' || kind == 'U')
            updates.push_back(pacer.Name() + " update");
        if (kind == 'l' || kind == 'U')
            lates.push_back(pacer.Name() + " late");
    }
    updates.insert(updates.end(), lates.begin(), lates.end());
    for (int frame = 0; frame < 2; ++frame) {
        trail.clear();
        Frame();
        EXPECT_EQ(trail, updates) << frame;
    }
}

TEST_F(Scenes, TheFramesHoldAComponentWhileItIsListedAndLetItGoOnceItLeaves) {
    // Each is held by its object alone besides the frames' list. One removes itself in its turn and finishes it, one
    // is removed by another's turn before its own, and one stays.
    const std::array<Ref<SceneObject>, 3> objects{scenes.CreateObject("a"), scenes.CreateObject("b"),
                                                  scenes.CreateObject("c")};
    std::array<WeakRef<Pacer>, 3> pacers;
    for (std::size_t i = 0; i < objects.size(); ++i)
        pacers[i] = &objects[i]->AddComponent<Pacer>(trail);
    Frame();
    Pacer& a = *pacers[0].Lock();
    a.inUpdate = [&a, &pacers] {
        a.Remove();
        a.trail.push_back("a goes on");
        pacers[1].Lock()->Remove();
    };
    trail.clear();
    Frame();
    EXPECT_THAT(trail, ElementsAre("a update", "a goes on", "c update", "c late"));
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_FALSE(pacers[0].Lock());
    EXPECT_FALSE(pacers[1].Lock());
    ASSERT_TRUE(pacers[2].Lock());
    trail.clear();
    Frame();
    EXPECT_THAT(trail, ElementsAre("c update", "c late"));
}

TEST_F(Scenes, DestroyedObjectsKeepTheirLastValues) {
    resources.Add("scenes/Zone.xml", R"(<Scene><Object position="1 0 0" rotation="0 90 0" scale="2">
        <Patch name="Rock" position="0 0 1"/><Object name="Keeper" position="0 1 0"/></Object></Scene>)");
    const Task<Ref<Scene>> loading = scenes.LoadAsync("Zone");
    Frame();
    const Ref<Paint> rock = scenes.Find<Paint>();
    scenes.KeepAcrossUnloads(*scenes.FindObject("Keeper"));
    Ignore(scenes.UnloadAsync(loading.Result()));
    EXPECT_FALSE(rock->IsDestroyed());
    Frame();
    Frame();

    EXPECT_TRUE(rock->IsDestroyed());
    rock->Object().SetPosition({9, 9, 9});
    EXPECT_LT(glm::distance(rock->Object().Position(), Vec3(3, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(scenes.FindObject("Keeper")->Position(), Vec3(1, 2, 0)), 1e-5f);

    const auto late = scenes.Instantiate(scenes.GetAssets().LoadTemplate<Sign>("Board"), &rock->Object());
    EXPECT_FALSE(late->Object().IsActiveInHierarchy());
    Frame();
    EXPECT_TRUE(late->IsDestroyed());
}

TEST_F(Scenes, AMatrixFollowsEveryAncestorWhenItIsRead) {
    const Ref<SceneObject> root = scenes.CreateObject("Root");
    const Ref<SceneObject> middle = scenes.CreateObject("Middle", root);
    const Ref<SceneObject> leaf = scenes.CreateObject("Leaf", middle);
    middle->SetLocalPosition({0, 1, 0});
    leaf->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(leaf->Position(), Vec3(0, 1, 1));
    const std::uint32_t version = leaf->PoseVersion();
    root->Position();
    EXPECT_EQ(leaf->PoseVersion(), version);

    // The grandparent moves and turns; only reading the leaf brings its matrix up to date.
    root->SetLocalPosition({5, 0, 0});
    root->SetLocalEulerAngles({0, 90, 0});
    EXPECT_NE(leaf->PoseVersion(), version);
    EXPECT_LT(glm::distance(leaf->Position(), Vec3(6, 1, 0)), 1e-5f);

    // A new parent counts as a move, even one whose own matrix is as old as the last.
    const Ref<SceneObject> other = scenes.CreateObject("Other");
    other->Position();
    leaf->SetParent(other);
    EXPECT_LT(glm::distance(leaf->Position(), Vec3(0, 0, 1)), 1e-5f);
    leaf->SetParent(middle, KeepPose::World);
    EXPECT_LT(glm::distance(leaf->Position(), Vec3(0, 0, 1)), 1e-5f);

    // Once destroyed it stays where it was, whatever its former parent does.
    leaf->Destroy();
    middle->SetLocalPosition({0, 7, 0});
    EXPECT_LT(glm::distance(leaf->Position(), Vec3(0, 0, 1)), 1e-5f);
}

TEST_F(Scenes, ARotationFollowsEveryAncestorWhenItIsRead) {
    const Ref<SceneObject> root = scenes.CreateObject("Root");
    const Ref<SceneObject> middle = scenes.CreateObject("Middle", root);
    const Ref<SceneObject> leaf = scenes.CreateObject("Leaf", middle);
    middle->SetLocalEulerAngles({0, 90, 0});
    leaf->SetLocalEulerAngles({30, 0, 0});
    const auto chain = [&](const SceneObject& top) {
        return top.LocalRotation() * middle->LocalRotation() * leaf->LocalRotation();
    };
    EXPECT_EQ(leaf->Rotation(), chain(*root));

    // Each of these changes the leaf's rotation without touching the leaf itself.
    root->SetLocalEulerAngles({0, 0, 45});
    EXPECT_EQ(leaf->Rotation(), chain(*root));
    middle->SetLocalEulerAngles({10, 0, 0});
    EXPECT_EQ(leaf->Rotation(), chain(*root));
    const Ref<SceneObject> other = scenes.CreateObject("Other");
    other->SetLocalEulerAngles({0, 180, 0});
    middle->SetParent(other);
    EXPECT_EQ(leaf->Rotation(), chain(*other));
    leaf->SetRotation(Quat(1, 0, 0, 0));
    EXPECT_GT(std::abs(glm::dot(leaf->Rotation(), Quat(1, 0, 0, 0))), 1 - 1e-6f);

    // Destroyed, it has no parent and keeps only its own rotation.
    const Quat own = leaf->LocalRotation();
    middle->Destroy();
    EXPECT_EQ(leaf->Rotation(), own);
}

TEST_F(Scenes, AnObjectKnowsWhichOfItsChildrenReportMovesThroughEveryChangeOfFamily) {
    // Objects shuffled about: new parents, kept world poses, roots, destruction, and reporting switched on and off.
    std::vector<Ref<SceneObject>> objects;
    std::mt19937 random(5);
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto someone = [&]() -> SceneObject& { return *objects[pick(objects.size())]; };
    for (int step = 0; step < 400; ++step) {
        switch (objects.size() < 4 ? 0 : pick(7)) {
        case 0:
        case 1:
            objects.push_back(scenes.CreateObject("Made", objects.empty() || pick(4) == 0 ? nullptr : &someone()));
            break;
        case 2:
        case 3:
            if (SceneObject& child = someone(), &parent = someone(); !parent.IsWithin(child))
                child.SetParent(&parent, pick(2) ? KeepPose::World : KeepPose::Local);
            break;
        case 4: someone().SetParent(nullptr); break;
        case 5: someone().SetReportsMoves(pick(3) != 0); break;
        default:
            if (pick(3) == 0)
                someone().Destroy();
        }
        for (const Ref<SceneObject>& object : objects) {
            std::vector<SceneObject*> expected;
            for (const Ref<SceneObject>& child : object->Children())
                if (child->ReportsMoves())
                    expected.push_back(child.Get());
            std::vector<SceneObject*> known = object->ReportingChildren();
            std::ranges::sort(expected);
            std::ranges::sort(known);
            ASSERT_EQ(known, expected) << step;
        }
    }
}

TEST_F(Scenes, MatricesAndMoversFollowEveryChangeOfPoseOrFamilyWheneverTheyAreRead) {
    // Objects shuffled about, moved, turned and scaled, with reporting switched on and off, and only some of them read
    // between changes: each matrix read must be the product of the poses above it, to the bit, and the movers taken
    // must be exactly the reporting objects whose pose or parent changed since the last taking. First a case that
    // chance seldom finds: an object moves, then stops reporting before anything else changes.
    const Ref<SceneObject> town = scenes.CreateObject("Town");
    const Ref<SceneObject> hub = scenes.CreateObject("Hub", town);
    const Ref<SceneObject> limb = scenes.CreateObject("Limb", hub);
    hub->SetReportsMoves(true);
    EXPECT_EQ(limb->Position(), Vec3(0));
    hub->SetLocalPosition({1, 0, 0});
    hub->SetReportsMoves(false);
    EXPECT_EQ(limb->Position(), Vec3(1, 0, 0));
    std::vector<Ref<SceneObject>> taken;
    scenes.TakeMovers(taken);
    EXPECT_THAT(taken, ElementsAre(hub));

    std::vector<Ref<SceneObject>> objects;
    std::set<SceneObject*> moved;
    std::mt19937 random(11);
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto someone = [&]() -> SceneObject& { return *objects[pick(objects.size())]; };
    const auto any = [&] { return static_cast<float>(pick(9)) - 4; };
    const std::function<Mat4(const SceneObject&)> expected = [&](const SceneObject& object) {
        return object.Parent() ? expected(*object.Parent()) * object.LocalMatrix() : object.LocalMatrix();
    };
    const auto noteMove = [&](SceneObject& object) {
        if (object.ReportsMoves() && !object.IsDestroyed())
            moved.insert(&object);
    };
    for (int step = 0; step < 1500; ++step) {
        switch (objects.size() < 4 ? 0 : pick(10)) {
        case 0:
            objects.push_back(scenes.CreateObject("Made", objects.empty() || pick(4) == 0 ? nullptr : &someone()));
            break;
        case 1:
            if (SceneObject& child = someone(), &parent = someone();
                !parent.IsWithin(child) && !parent.IsDestroyed() && child.Parent() != &parent) {
                noteMove(child);
                child.SetParent(&parent, pick(2) ? KeepPose::World : KeepPose::Local);
            }
            break;
        case 2:
            if (SceneObject& object = someone(); object.Parent()) {
                noteMove(object);
                object.SetParent(nullptr);
            }
            break;
        case 3: someone().SetReportsMoves(pick(3) != 0); break;
        case 4:
            if (pick(8) == 0)
                someone().Destroy();
            break;
        case 5: {
            scenes.TakeMovers(taken);
            const std::set<SceneObject*> got(taken.begin(), taken.end());
            ASSERT_EQ(got.size(), taken.size()) << step;
            ASSERT_EQ(got, moved) << step;
            moved.clear();
            break;
        }
        default: {
            SceneObject& object = someone();
            const Vec3 value(any(), any(), any());
            const std::size_t kind = pick(3);
            if (kind == 0   ? value == object.LocalScale()
                : kind == 1 ? value == object.LocalPosition()
                            : FromEuler(value * 20.0f) == object.LocalRotation())
                break;
            noteMove(object);
            if (kind == 0)
                object.SetLocalScale(value);
            else if (kind == 1)
                object.SetLocalPosition(value);
            else
                object.SetLocalEulerAngles(value * 20.0f);
        }
        }
        for (std::size_t read = pick(4); read > 0; --read)
            if (const SceneObject& object = someone(); !object.IsDestroyed())
                ASSERT_EQ(object.WorldMatrix(), expected(object)) << step;
    }
}

TEST_F(Scenes, AMatrixOrTurnReadBetweenMovesAboveBelowAndBesideItIsTheProductOfThePosesAboveIt) {
    // A figure as a town's walkers are made: a hero with a joint chain, and a skin whose followers take the joints'
    // poses one by one, each with a part below it that nobody reads. Moves anywhere in it, new parents, and reads of
    // any object in between, most of them soon after a move next to what they read.
    const Ref<SceneObject> town = scenes.CreateObject("Town");
    const Ref<SceneObject> hero = scenes.CreateObject("Hero", town);
    const Ref<SceneObject> hip = scenes.CreateObject("Hip", hero);
    const Ref<SceneObject> hand = scenes.CreateObject("Hand", hip);
    const Ref<SceneObject> skin = scenes.CreateObject("Skin", hero);
    const Ref<SceneObject> torso = scenes.CreateObject("Torso", skin);
    const Ref<SceneObject> cape = scenes.CreateObject("Cape", torso);
    const Ref<SceneObject> arm = scenes.CreateObject("Arm", skin);
    const Ref<SceneObject> box = scenes.CreateObject("Box", arm);
    const Ref<SceneObject> other = scenes.CreateObject("Other");
    const std::array figure{town, hero, hip, hand, skin, torso, cape, arm, box, other};
    const std::function<Mat4(const SceneObject&)> expected = [&](const SceneObject& object) {
        return object.Parent() ? expected(*object.Parent()) * object.LocalMatrix() : object.LocalMatrix();
    };
    const std::function<Quat(const SceneObject&)> turn = [&](const SceneObject& object) {
        return object.Parent() ? turn(*object.Parent()) * object.LocalRotation() : object.LocalRotation();
    };
    std::mt19937 random(13);
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto any = [&] { return static_cast<float>(pick(9)) - 4; };
    for (int step = 0; step < 4000; ++step) {
        SceneObject& object = *figure[pick(figure.size())];
        switch (pick(6)) {
        case 0: object.SetLocalPosition({any(), any(), any()}); break;
        case 1: object.SetLocalEulerAngles(Vec3(any(), any(), any()) * 20.0f); break;
        case 2: object.SetPosition(figure[pick(figure.size())]->Position()); break;
        case 3: object.SetRotation(figure[pick(figure.size())]->Rotation()); break;
        case 4:
            if (SceneObject& parent = *figure[pick(figure.size())]; !parent.IsWithin(object) && pick(8) == 0)
                object.SetParent(&parent, pick(2) ? KeepPose::World : KeepPose::Local);
            break;
        default: break;
        }
        for (std::size_t read = pick(4); read > 0; --read) {
            // The turn is read before the matrix, when it is most often out of date, and again after, to the bit.
            const SceneObject& near = *figure[pick(figure.size())];
            ASSERT_EQ(near.Rotation(), turn(near)) << step << ' ' << near.Name();
            ASSERT_EQ(near.WorldMatrix(), expected(near)) << step << ' ' << near.Name();
            ASSERT_EQ(near.Rotation(), turn(near)) << step << ' ' << near.Name();
        }
    }
}

TEST_F(Scenes, AMatrixIsGlmsProductOfThePosesAboveItToTheBitWhateverTheirNumbers) {
    // Zeros of either sign, numbers too small or too large to keep their precision, endless ones and no numbers, in
    // every part of a pose, above and below: the matrix holds the very bits that composing each pose with glm and
    // multiplying them from the root down gives.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = 1e-40f;
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const std::array<Pose, 7> poses{{
        {{0, -0.0f, 0}, Quat(1, -0.0f, 0, -0.0f), Vec3(1)},
        {{1, 2, 3}, Quat(0.5f, 0.5f, -0.5f, 0.5f), Vec3(-0.0f)},
        {{-0.0f, 5, -7}, Quat(-0.0f, 1, 0, -0.0f), {2, -0.0f, 3}},
        {{tiny, -3e38f, 3e38f}, glm::normalize(Quat(0.9f, -0.1f, 0.3f, 0.2f)), {tiny, 1, -tiny}},
        {{0, 1, 0}, Quat(3e19f, -3e19f, 1e-20f, tiny), {3e38f, 1, 1}},
        {{inf, 0, -0.0f}, Quat(1, 0, inf, 0), {1, inf, 1}},
        {{0, nan, 0}, Quat(nan, 0, 0.5f, -0.0f), {-1, 1, nan}},
    }};
    // No number is no number, whatever its bits: which of two such a sum passes on is not fixed.
    const auto bitsEqual = [](const Mat4& a, const Mat4& b) {
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                if (std::bit_cast<std::uint32_t>(a[column][row]) != std::bit_cast<std::uint32_t>(b[column][row]) &&
                    !(std::isnan(a[column][row]) && std::isnan(b[column][row])))
                    return false;
        return true;
    };
    const auto compose = [](const Pose& pose) { return ComposeMatrix(pose.position, pose.rotation, pose.scale); };
    for (std::size_t above = 0; above < poses.size(); ++above)
        for (std::size_t below = 0; below < poses.size(); ++below) {
            const Ref<SceneObject> root = scenes.CreateObject("Root");
            const Ref<SceneObject> child = scenes.CreateObject("Child", root);
            // From a pose that no zero equals, so that the zeros' signs are kept.
            for (SceneObject* const object : {root.Get(), child.Get()})
                object->SetLocalPose(Vec3(9), Quat(0.6f, 0, 0.8f, 0), Vec3(9));
            root->SetLocalPose(poses[above].position, poses[above].rotation, poses[above].scale);
            child->SetLocalPose(poses[below].position, poses[below].rotation, poses[below].scale);
            EXPECT_TRUE(bitsEqual(child->WorldMatrix(), compose(poses[above]) * compose(poses[below])))
                << above << ' ' << below;
            EXPECT_TRUE(bitsEqual(root->WorldMatrix(), compose(poses[above]))) << above;
            root->Destroy();
        }

    // A chain deeper than one walk up it holds, read at its foot, then again after a move halfway up.
    std::vector<Ref<SceneObject>> chain{scenes.CreateObject("Link")};
    for (int link = 1; link < 70; ++link) {
        chain.push_back(scenes.CreateObject("Link", chain.back()));
        chain.back()->SetLocalPose({0.1f * link, 1, -0.0f}, glm::normalize(Quat(1, 0.01f * link, 0.2f, -0.0f)),
                                   Vec3(link % 3 == 0 ? 1.01f : 1));
    }
    const auto expected = [&](std::size_t to) {
        Mat4 matrix = chain[0]->LocalMatrix();
        for (std::size_t link = 1; link <= to; ++link)
            matrix = matrix * chain[link]->LocalMatrix();
        return matrix;
    };
    EXPECT_TRUE(bitsEqual(chain.back()->WorldMatrix(), expected(chain.size() - 1)));
    chain[35]->SetLocalPosition({1, -0.0f, 2});
    EXPECT_TRUE(bitsEqual(chain[50]->WorldMatrix(), expected(50)));
    EXPECT_TRUE(bitsEqual(chain.back()->WorldMatrix(), expected(chain.size() - 1)));
}

TEST_F(Scenes, APointInAnObjectsSpaceIsExactlyWhatUndoingEachPoseGives) {
    // Unturned, unscaled objects are passed over; zeros of either sign, and both kinds of object, must come out as
    // undoing every pose in turn makes them, to the bit.
    const Ref<SceneObject> town = scenes.CreateObject("Town");
    const Ref<SceneObject> hero = scenes.CreateObject("Hero", town);
    const Ref<SceneObject> hip = scenes.CreateObject("Hip", hero);
    const Ref<SceneObject> hand = scenes.CreateObject("Hand", hip);
    town->SetLocalPosition({-0.0f, 2, 0});
    hero->SetLocalPosition({3, 0, -0.0f});
    hero->SetLocalEulerAngles({0, 90, 0});
    hip->SetLocalScale({1, 2, 0});
    hand->SetLocalPosition({0, 0.5f, 0});
    const auto undone = [&](Vec3 point) {
        for (const SceneObject* object : {town.Get(), hero.Get(), hip.Get(), hand.Get()}) {
            point = glm::inverse(object->LocalRotation()) * (point - object->LocalPosition());
            for (int axis = 0; axis < 3; ++axis)
                point[axis] = object->LocalScale()[axis] == 0 ? 0 : point[axis] / object->LocalScale()[axis];
        }
        return point;
    };
    const auto bits = [](Vec3 point) {
        return std::array{std::bit_cast<std::uint32_t>(point.x), std::bit_cast<std::uint32_t>(point.y),
                          std::bit_cast<std::uint32_t>(point.z)};
    };
    for (const Vec3& world : {Vec3(0), Vec3(-0.0f), Vec3(-0.0f, 2, 0), Vec3(3, 2.5f, -0.0f), Vec3(1.25f, -7, 0.1f),
                              Vec3(-0.0f, 0, -0.0f), Vec3(1e-30f, -1e30f, 3)}) {
        const std::string shown = fmt::format("{} {} {}", world.x, world.y, world.z);
        EXPECT_EQ(bits(hand->InverseTransformPoint(world)), bits(undone(world))) << shown;
        // Also as the step that setting a world position takes.
        const Ref<SceneObject> held = scenes.CreateObject("Held", hand);
        held->SetPosition(world);
        EXPECT_EQ(held->LocalPosition(), undone(world)) << shown;
        held->Destroy();
    }
}

TEST_F(Scenes, APointInTheSpaceOfAnyChainOfPosesIsWhatUndoingEachPoseGivesToTheBit) {
    // Chains of objects in random poses, most of them plain or nearly so as the objects above the walkers of a town
    // are: an identity turn with a negative zero in it, an offset of negative zero, a scale of one or of nothing.
    // Points with zeros of either sign go through each chain, and the poses change between the points.
    const std::array<Vec3, 5> offsets{Vec3(0), Vec3(-0.0f), Vec3(0, -0.0f, 0), Vec3(1.5f, 0, -2), Vec3(-3, 0.25f, 7)};
    const std::array<Quat, 5> turns{Quat(1, 0, 0, 0), Quat(1, -0.0f, 0, 0), Quat(1, 0, 0, -0.0f), FromEuler({0, 90, 0}),
                                    FromEuler({10, -35, 120})};
    const std::array<Vec3, 4> scales{Vec3(1), Vec3(1, 2, 1), Vec3(1, 0, 1), Vec3(0.5f)};
    const std::array<float, 7> values{0.0f, -0.0f, 1.0f, -2.5f, 1e-30f, -1e30f, 1e-45f};
    std::mt19937 random(28);
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    // The first entries of each table, the plain ones, come up half of the time.
    const auto plainOrNot = [&](const auto& table) { return table[pick(2) == 0 ? 0 : pick(table.size())]; };
    const auto bits = [](Vec3 point) {
        return std::array{std::bit_cast<std::uint32_t>(point.x), std::bit_cast<std::uint32_t>(point.y),
                          std::bit_cast<std::uint32_t>(point.z)};
    };
    const std::function<Vec3(const SceneObject&, Vec3)> undone = [&](const SceneObject& object, Vec3 point) {
        if (object.Parent())
            point = undone(*object.Parent(), point);
        point = glm::inverse(object.LocalRotation()) * (point - object.LocalPosition());
        for (int axis = 0; axis < 3; ++axis)
            point[axis] = object.LocalScale()[axis] == 0 ? 0 : point[axis] / object.LocalScale()[axis];
        return point;
    };
    for (int chainIndex = 0; chainIndex < 60; ++chainIndex) {
        std::vector<Ref<SceneObject>> chain{scenes.CreateObject("Root")};
        for (std::size_t depth = pick(5); depth > 0; --depth)
            chain.push_back(scenes.CreateObject("Link", chain.back()));
        const Ref<SceneObject> walker = scenes.CreateObject("Walker", chain.back());
        for (int step = 0; step < 40; ++step) {
            SceneObject& changed = *chain[pick(chain.size())];
            changed.SetLocalPosition(plainOrNot(offsets));
            changed.SetLocalRotation(plainOrNot(turns));
            changed.SetLocalScale(plainOrNot(scales));
            const Vec3 world(values[pick(values.size())], values[pick(values.size())], values[pick(values.size())]);
            const SceneObject& parent = *chain.back();
            const Vec3 expected = undone(parent, world);
            const std::string shown =
                fmt::format("chain {} step {}: {} {} {}", chainIndex, step, world.x, world.y, world.z);
            ASSERT_EQ(bits(parent.InverseTransformPoint(world)), bits(expected)) << shown;
            // Away first, for a setter leaves a position alone that compares equal, zeros of other signs too.
            walker->SetLocalPosition(Vec3(12345));
            walker->SetPosition(world);
            ASSERT_EQ(bits(walker->LocalPosition()), bits(expected)) << shown;
        }
        chain.front()->Destroy();
    }
}

TEST_F(Scenes, PointsUndoneThroughAChainReadOnceComeOutAsUndoneOneByOne) {
    // Each chain is built from the root down, its poses repeated; every point goes through one pose read once, in
    // turn, and must give the bits that the object gives for it alone: zeros of either sign, infinities, NaN, and
    // values that overflow or vanish on the way.
    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };
    struct Case {
        const char* name;
        std::vector<Pose> poses;
        int repeat = 1;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Quat turned = FromEuler({10, -35, 120});
    const std::vector<Case> cases{
        {"turned", {{{1.5f, 0, -2}, FromEuler({0, 90, 0})}, {{0, 1, 0}}, {{-3, 0.25f, 7}, turned}}},
        {"scaled", {{{2, 0, 0}, {1, 0, 0, 0}, Vec3(0.5f)}, {{}, turned, Vec3(3)}, {{0, -1, 0}}}},
        {"uneven scale", {{{}, turned, {1, 2, 0.5f}}, {{1, 0, 0}, {1, 0, 0, 0}, {2, 1, 1}}}},
        {"scaled to nothing", {{{1, 2, 3}, turned, {1, 0, 1}}, {{}, {1, 0, 0, 0}, Vec3(0)}, {{0, 0, 5}}}},
        {"negative zeros",
         {{{-0.0f, 0, 0}, {1, -0.0f, 0, 0}}, {{0, -0.0f, 0}}, {{}, {1, 0, 0, -0.0f}}, {{}, {1, 0, 0, 0}, Vec3(-0.0f)}}},
        {"plain", {{}, {}, {{0, 0, 1}}, {}}},
        {"a zero's sign after a scale and a turn", {{{}, {1, 0, 0, 0}, Vec3(2)}, {}, {{}, turned}, {}, {}}},
        {"a zero's sign after a half turn", {{{}, Quat(0, 0, 1, 0)}, {}}},
        {"tiny and huge scales", {{{}, {1, 0, 0, 0}, Vec3(1e-30f)}, {{}, turned, Vec3(1e30f)}, {{-1e38f, 0, 0}}}},
        {"deeper than the steps held",
         {{{0.5f, 0, 0}, FromEuler({0, 7, 0})}, {}, {{}, {1, 0, -0.0f, 0}, {1, 1.5f, 1}}},
         14},
    };
    const std::array<float, 10> values{0.0f,    -0.0f,  1.0f, -2.5f, 1e-45f,
                                       -1e-45f, -3e38f, inf,  -inf,  std::numeric_limits<float>::quiet_NaN()};
    // Which NaN comes out is the compiler's to choose, as it orders the operands of a sum: any NaN counts as one.
    const auto bits = [](Vec3 point) {
        std::array<std::uint32_t, 3> shown{};
        for (int axis = 0; axis < 3; ++axis)
            shown[axis] = std::isnan(point[axis]) ? 0x7fc00000 : std::bit_cast<std::uint32_t>(point[axis]);
        return shown;
    };
    for (const Case& test : cases) {
        Ref<SceneObject> link = scenes.CreateObject("Root");
        const Ref<SceneObject> root = link;
        for (int round = 0; round < test.repeat; ++round)
            for (const Pose& pose : test.poses) {
                link = scenes.CreateObject("Link", link);
                // A new pose that compares equal to the one held keeps the held bits: one unlike any is set first, so
                // that the zeros of the other sign are those held.
                link->SetLocalPose(Vec3(7), FromEuler({1, 2, 3}), Vec3(3));
                link->SetLocalPose(pose.position, pose.rotation, pose.scale);
            }
        const InversePose undo(*link);
        for (const float x : values)
            for (const float y : values)
                for (const float z : {0.0f, -0.0f, 4.0f, -inf}) {
                    const Vec3 world(x, y, z);
                    ASSERT_EQ(bits(undo(world)), bits(link->InverseTransformPoint(world)))
                        << test.name << ": " << x << ' ' << y << ' ' << z;
                }
        root->Destroy();
    }
}

TEST_F(Scenes, SettingTheWholeLocalPoseDoesWhatSettingItsPartsInTurnDoes) {
    // Zeros of the other sign compare equal and leave the bits as they were; a destroyed object keeps its pose.
    struct Case {
        const char* name;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool destroyed = false;
    };
    const Vec3 startPosition(0, 1, -0.0f);
    const Quat startRotation(1, 0, -0.0f, 0);
    const Vec3 startScale(1, 0, 2);
    const std::vector<Case> cases = {
        {"all the same", startPosition, startRotation, startScale},
        {"zeros of the other sign", Vec3(-0.0f, 1, 0), Quat(1, -0.0f, 0, -0.0f), Vec3(1, -0.0f, 2)},
        {"only the turn", startPosition, FromEuler({0, 45, 0}), Vec3(1, -0.0f, 2)},
        {"only the place", Vec3(-0.0f, 2, 0), startRotation, startScale},
        {"only the scale", startPosition, Quat(1, -0.0f, 0, 0), Vec3(3)},
        {"everything", Vec3(4, 5, 6), FromEuler({10, 20, 30}), Vec3(0.5f)},
        {"destroyed", Vec3(4, 5, 6), FromEuler({10, 20, 30}), Vec3(0.5f), true},
    };
    const auto bits = [](const SceneObject& object) {
        std::vector<std::uint32_t> all;
        for (const float value :
             {object.LocalPosition().x, object.LocalPosition().y, object.LocalPosition().z, object.LocalRotation().w,
              object.LocalRotation().x, object.LocalRotation().y, object.LocalRotation().z, object.LocalScale().x,
              object.LocalScale().y, object.LocalScale().z})
            all.push_back(std::bit_cast<std::uint32_t>(value));
        return all;
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Ref<SceneObject> root = scenes.CreateObject("Root");
        root->SetLocalPosition({1, 2, 3});
        std::array<Ref<SceneObject>, 2> twins{scenes.CreateObject("Whole", root), scenes.CreateObject("Parts", root)};
        std::array<std::uint32_t, 2> versions{};
        for (std::size_t i = 0; i < twins.size(); ++i) {
            twins[i]->SetLocalPose(startPosition, startRotation, startScale);
            versions[i] = twins[i]->PoseVersion();
            if (each.destroyed)
                twins[i]->Destroy();
        }
        twins[0]->SetLocalPose(each.position, each.rotation, each.scale);
        twins[1]->SetLocalPosition(each.position);
        twins[1]->SetLocalRotation(each.rotation);
        twins[1]->SetLocalScale(each.scale);
        EXPECT_EQ(bits(*twins[0]), bits(*twins[1]));
        EXPECT_EQ(twins[0]->WorldMatrix(), twins[1]->WorldMatrix());
        EXPECT_EQ(twins[0]->PoseVersion() == versions[0], twins[1]->PoseVersion() == versions[1]);
        root->Destroy();
    }
}

TEST_F(Scenes, AScaleReadsBackAndIsDrawnAsSetToTheBitWhetherItsAxesAgreeOrNot) {
    // In turn, on one object: a scale that compares equal to the one held leaves its bits alone.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::pair<const char*, Vec3>> steps = {
        {"uneven", Vec3(1, 2, 3)},
        {"even again", Vec3(2)},
        {"zeros of both signs", Vec3(0, -0.0f, 0)},
        {"equal zeros of other signs", Vec3(-0.0f, 0, -0.0f)},
        {"only the sign of one zero differs from an even scale", Vec3(-0.0f, 0, 0)},
        {"negative zeros", Vec3(-0.0f)},
        {"uneven with one not a number", Vec3(nan, 1, 1)},
        {"not a number", Vec3(nan)},
        {"uneven below one", Vec3(0.5f, 0.5f, 0.25f)},
        {"one", Vec3(1)},
    };
    const auto bits = [](Vec3 scale) {
        return std::array{std::bit_cast<std::uint32_t>(scale.x), std::bit_cast<std::uint32_t>(scale.y),
                          std::bit_cast<std::uint32_t>(scale.z)};
    };
    const auto matrixBits = [](const Mat4& matrix) {
        std::array<std::uint32_t, 16> all;
        std::memcpy(all.data(), &matrix, sizeof(all));
        return all;
    };
    const Ref<SceneObject> root = scenes.CreateObject("Root");
    root->SetLocalPose({1, 2, 3}, FromEuler({0, 30, 0}), Vec3(2, 1, 1));
    const Ref<SceneObject> object = scenes.CreateObject("Scaled", root);
    const Vec3 position(0, 1, 0);
    const Quat rotation = FromEuler({10, 0, 0});
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& [name, scale] = steps[i];
        SCOPED_TRACE(name);
        const auto held = bits(object->LocalScale());
        const bool equal = scale == object->LocalScale();
        // By turns the whole pose and the scale alone.
        if (i % 2 == 0)
            object->SetLocalPose(position, rotation, scale);
        else
            object->SetLocalScale(scale);
        EXPECT_EQ(bits(object->LocalScale()), equal ? held : bits(scale));
        EXPECT_EQ(matrixBits(object->WorldMatrix()),
                  matrixBits(root->WorldMatrix() * ComposeMatrix(position, rotation, object->LocalScale())));
        EXPECT_EQ(bits(object->WorldScale()), bits(Vec3(2, 1, 1) * object->LocalScale()));
    }
}

TEST_F(Scenes, AnObjectThatKeepsItsWorldPoseWhenItMovesTakesTheScaleWorkedOutForItToTheBit) {
    // A zero scale under a mirrored parent is a zero of the other sign in the world: moved out, it keeps that sign, and
    // moved back under the mirror, the sign of its own zero again.
    const auto bits = [](Vec3 scale) {
        return std::array{std::bit_cast<std::uint32_t>(scale.x), std::bit_cast<std::uint32_t>(scale.y),
                          std::bit_cast<std::uint32_t>(scale.z)};
    };
    const Ref<SceneObject> mirror = scenes.CreateObject("Mirror");
    mirror->SetLocalScale({-1, 1, 1});
    const Ref<SceneObject> object = scenes.CreateObject("Flat", mirror);
    object->SetLocalScale(Vec3(0));
    object->SetParent(nullptr, KeepPose::World);
    EXPECT_EQ(bits(object->LocalScale()), bits(Vec3(-0.0f, 0, 0)));
    EXPECT_EQ(bits(object->WorldScale()), bits(Vec3(-0.0f, 0, 0)));
    object->SetParent(mirror.Get(), KeepPose::World);
    EXPECT_EQ(bits(object->LocalScale()), bits(Vec3(0.0f)));
}

} // namespace
TEST_F(Scenes, AComponentFoundByKindIsTheFirstOfThatKindAndNoneOfAnother) {
    // Kinds are only compared by address; two of these share their low 32 bits and differ above them.
    const auto kind = [](std::uintptr_t bits) { return reinterpret_cast<const void*>(bits); };
    const void* const near = kind(0x1'0000'1040);
    const void* const far = kind(0x2'0000'1040);
    const void* const other = kind(0x1'0000'2080);
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        std::vector<std::pair<const void*, int>> wanted; // the index of the component found, or -1 for none
    };
    const std::vector<Case> cases{
        {"no components", [](SceneObject&) {}, {{near, -1}, {far, -1}}},
        {"one without a kind", [](SceneObject& o) { o.AddComponent<Paint>(); }, {{near, -1}}},
        {"one kind", [&](SceneObject& o) { o.AddComponent<Tagged>(near); }, {{near, 0}, {far, -1}, {other, -1}}},
        {"the same low bits", [&](SceneObject& o) { o.AddComponent<Tagged>(far); }, {{far, 0}, {near, -1}}},
        {"after an untagged one",
         [&](SceneObject& o) {
             o.AddComponent<Paint>();
             o.AddComponent<Tagged>(near);
         },
         {{near, 1}, {far, -1}}},
        {"several kinds",
         [&](SceneObject& o) {
             o.AddComponent<Tagged>(far);
             o.AddComponent<Tagged>(near);
             o.AddComponent<Tagged>(near);
         },
         {{near, 1}, {far, 0}, {other, -1}}},
        {"tagged anew once attached",
         [&](SceneObject& o) { o.AddComponent<Tagged>(near).Retag(far); },
         {{far, 0}, {near, -1}}},
        {"the tagged one removed",
         [&](SceneObject& o) {
             o.AddComponent<Tagged>(near).Remove();
             o.AddComponent<Tagged>(far);
         },
         {{far, 0}, {near, -1}}},
        {"the first of two removed",
         [&](SceneObject& o) {
             Tagged& first = o.AddComponent<Tagged>(near);
             o.AddComponent<Tagged>(far);
             first.Remove();
         },
         {{far, 0}, {near, -1}}},
    };
    for (const Case& test : cases) {
        const Ref<SceneObject> object = scenes.CreateObject(test.name);
        test.build(*object);
        for (const auto& [asked, index] : test.wanted) {
            Component* const expected = index < 0 ? nullptr : object->Components()[index].Get();
            EXPECT_EQ(object->GetComponentOfKind(asked), expected) << test.name << " asked for " << asked;
        }
    }
}

} // namespace tolvaris
