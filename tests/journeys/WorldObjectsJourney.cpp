/*
 * Plays out what the hero meets in the world, from signs and herbs to mobs, spawns and pickups, in
 * a running engine whose server the tests can steer, slow down or make refuse. The journeys walk
 * and tap as a player does, then read the result back from views looked up by blueprint id, from
 * animators, name plates and the client's state. Watchers such as NamesGiveWayToPickups run inside
 * the conditions of Await, so that waiting for an event also checks the frames before it. The
 * tests of sparing frames compare a mob or object exactly with a twin that runs in full, which
 * EnterWithTwins must add to the game data before the world is entered. The tests at the end enter
 * no world and check functions of seed, time and blueprints alone.
 */
#include "domain/Blueprints.h"
#include "domain/items/EvaluatedItem.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/art/MeshOnScreen.h"
#include "game/art/objects/WorldObjectVisualBase.h"
#include "game/overlay/AnnouncementView.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/quests/IQuestManager.h"
#include "game/ui/Readability.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/WorldObjectQuestInteractionPopupPresenter.h"
#include "game/world/WorldGuidesView.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/heroes/LocalHeroView.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/interaction/InteractionChecks.h"
#include "game/world/interaction/WorldInteractionView.h"
#include "game/world/loot/LootDrop.h"
#include "game/world/loot/LootDropManager.h"
#include "game/world/objects/Aggro.h"
#include "game/world/objects/WorldObjectMovement.h"
#include "game/world/objects/WorldObjectView.h"
#include "tests/journeys/Journey.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace tolvaris {
namespace {

using InstanceId = Id<WorldObjectInstanceBlueprint>;

// These name placed instances, not kinds of object. The bare numbers that DynamicSpawns fills its
// spawn with are ids of kinds, which have an Id type of their own.
constexpr InstanceId elder{101}, herbalist{102}, signpost{104}, warningSign{106}, goldenSlime{113}, barricade{132},
    meadowHerb{133}, shoreHerb{136}, fallenOak{137}, fishingSpot{139}, moonpetal{146};
constexpr Id<QuestBlueprint> welcomeQuest{23}, slimeQuest{25}, banditQuest{28}, salveQuest{40};
constexpr Id<AreaBlueprint> village{18};
// The name under which `faults` counts, delays and refuses the call. A fault that is added and a
// count that is read later must use the same text to speak of the same call.
constexpr const char* gatherCall = "Gather_ConsumeGather";
constexpr const char* moveCall = "Movement_MoveHeroByOffset";

/// What a world object's model draws standing up from the ground, on the screen, in pixels: the blob under it is left
/// out.
std::optional<Rect> DrawnFigureOf(Journey& journey, const WorldObjectView& view) {
    // Looked up anew on each call, so the rect holds for the moment of asking. One that is kept
    // over a frame goes stale as soon as the camera or the figure moves.
    const Camera& camera = *Camera::Main(journey.GetEngine().Scenes());
    std::optional<Rect> drawn;
    // Renderers that are switched off are left out, so a model with several looks counts by the
    // one that shows: a gathered herb gives its stump, not the plant. The parts are joined into
    // one rect. If nothing stands on show the result is empty, and callers must check for that
    // before they read it.
    for (const Ref<MeshRenderer>& renderer : view.Object()
                                                 .GetComponentInChildren<WorldObjectVisualBase>()
                                                 ->Object()
                                                 .GetComponentsInChildren<MeshRenderer>())
        if (renderer->Object().IsActiveInHierarchy())
            if (const std::optional<Rect> own = StandingMeshOnScreen(*renderer, camera))
                drawn = drawn ? Union(*drawn, *own) : *own;
    return drawn;
}

// Walks over all views and compares ids. `Fail` must not return, since there is no value to give
// back after it; callers therefore use the result without a check. A view that was looked up
// before a Restart has to be looked up again after it.
Ref<WorldObjectView> ViewOf(Journey& journey, InstanceId id) {
    for (const Ref<WorldObjectView>& view : journey.GetEngine().Scenes().FindAll<WorldObjectView>())
        if (view->WorldObject()->id == id)
            return view;
    journey.Fail(fmt::format("World object {} has no view", id));
}

// Dereferences without a check, so it is for views whose own object, not a child of it, carries
// the movement component.
const WorldObjectMovement& MovementOf(const WorldObjectView& view) {
    return *view.Object().GetComponent<WorldObjectMovement>();
}

/// An object, and its twin of the same place and seed that runs every frame in full, as though it never stood still.
struct Twins {
    // `lazy` is the instance from the game data, which may sit out frames. `everyFrame` is the
    // copy under the shifted id, on which SetStrollsEveryFrame(true) was called.
    Ref<WorldObjectView> lazy, everyFrame;
};

/// Gives each object of these kinds far from the hero, who would never notice him, a twin, and enters the world.
std::vector<Twins> EnterWithTwins(Journey& journey, bool (*twinned)(WorldObjectContentType)) {
    // Added to an instance's id to make its twin's: 113 gets the twin 50113. It has to lie above
    // the ids in the game data, because the loop over the views tells twins from the rest by `id <
    // twinIds` alone.
    constexpr std::int64_t twinIds = 50'000;
    journey.EditGameData([twinned](BlueprintCollection& gameData) {
        // A copy of the list, because Add puts the twins into the collection while the loop runs.
        // Walking the growing list itself could leave the loop with an iterator that is no longer
        // valid, or make twins of twins.
        const auto originals = gameData.worldObjectInstances;
        for (const auto& instance : originals) {
            // An instance holds just the id of its kind; the content type that `twinned` asks
            // about stands in the kind's own record.
            const auto kind = std::ranges::find(gameData.worldObjects, instance->blueprintId, [](const auto& object) {
                return Id<WorldObjectBlueprint>(object->id);
            });
            // The end check comes first, so that an instance of an unknown kind is passed over
            // before `*kind` is read. The point is where WalkAndGather finds a newly arrived hero;
            // whatever stands less than 20 units from it gets no twin.
            if (kind == gameData.worldObjects.end() || !twinned((*kind)->contentType) ||
                glm::distance(ToKorvexVector(instance->position), Vec3(0, 0, -32)) < 20)
                continue;
            // The id is all that differs. Place and the rest of the record are shared, without
            // which the exact comparisons in the tests would fail at the first stroll.
            WorldObjectInstanceBlueprint twin = *instance;
            twin.id = twinIds + instance->id;
            gameData.Add(twin);
        }
    });
    // Entered after the edit, so that the twins have views by the time the loop below looks for
    // them.
    journey.EnterWorld();

    std::vector<Twins> pairs;
    for (const Ref<WorldObjectView>& twin : journey.GetEngine().Scenes().FindAll<WorldObjectView>()) {
        if (twin->WorldObject()->id < twinIds)
            continue;
        // A twin that sat out frames too would make the comparisons say nothing, so the tests
        // assert again, frame by frame, that it does not.
        twin->SetStrollsEveryFrame(true);
        pairs.push_back({ViewOf(journey, InstanceId(twin->WorldObject()->id - twinIds)), twin});
    }
    return pairs;
}

// A part that is switched off and a part that the object lacks both count as not shown. A false
// result thus does not prove that the name exists at all.
bool Shows(const Component& view, std::string_view part) {
    return view.Object().FindDescendant(part, Inactive::Skip) != nullptr;
}

// Counts the drops that are in the scene. Loot that still waits in the LootDropManager's queue is
// not among them, which is how the tests see that a harvest or a reward is held back.
int PickupCount(Journey& journey) {
    return static_cast<int>(journey.GetEngine().Scenes().FindAll<LootDrop>().size());
}

/// The angle in degrees, on the ground, between the way the hero's model faces and the way from him to `target`.
float FacingAngleTo(Journey& journey, Vec3 target) {
    const SceneObject& model = journey.WaitFor<LocalHeroView>()->Object().GetComponentInChildren<Animator>()->Object();
    const Vec3 facing = model.Forward();
    const Vec3 toward = target - journey.HeroPosition();
    // The arctangent of cross and dot product gives a signed angle without either vector having to
    // be of unit length. Facing (0, 1) in x and z with the target toward (1, 0), the cross is -1
    // and the dot 0, which makes -90 degrees.
    const float angle =
        std::atan2(facing.x * toward.z - facing.z * toward.x, facing.x * toward.x + facing.z * toward.z);
    // Dropping the sign leaves 0 to 180, so a test can ask for less than 10 or more than 150
    // without caring to which side he turned.
    return std::abs(angle) * 180 / std::numbers::pi_v<float>;
}

/// Watches, frame by frame, that no name in the world but the focused one stays on a pickup on its way to the hero, nor
/// on its beams: it gives way within a fade and comes back once the pickup has passed. Nor does a name linger half
/// seen, neither shown nor gone, as a ghost over whatever lies under it.
class NamesGiveWayToPickups {
public:
    explicit NamesGiveWayToPickups(Journey& journey) : journey(journey), halfFaded(journey) {}

    /// Once a frame.
    void Look() {
        // Gathers the rects of all pickups first and then holds the plates against them. Looks
        // must not skip frames: a name that left a pickup and came back between two looks would
        // count as having stayed all the while.
        SceneManager& scenes = journey.GetEngine().Scenes();
        const Camera& camera = *Camera::Main(scenes);
        std::vector<Rect> pickups;
        for (const Ref<LootDrop>& drop : scenes.FindAll<LootDrop>())
            if (const std::optional<Rect> drawn = Drawn(camera, *drop))
                pickups.push_back(*drawn);
        halfFaded.Look("among the pickups");
        // Unscaled, so the 0.3 s allowed below are the same whatever time scale a test has set.
        const double now = journey.GetEngine().Clock().UnscaledTime();
        for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
            const std::optional<Rect> shown = plate->Object().IsActiveInHierarchy() ? plate->TextRect() : std::nullopt;
            const float alpha = plate->Object().RequireComponent<CanvasGroup>().Alpha();
            const bool on =
                shown && std::ranges::any_of(pickups, [&](const Rect& drawn) { return drawn.Overlaps(*shown); });
            // Counted before the alpha is looked at, so a name that has already given way still
            // counts. Two names on pickups in one frame add two. A test that expects more than
            // none proves that the watcher had something to watch.
            if (on)
                ++contacts;
            // Leaving the pickup, fading below half or taking the focus ends the stay, and the
            // next contact starts its time from nothing.
            if (!on || alpha < 0.5f || plate->IsFocused()) {
                since.erase(plate.Get());
                continue;
            }
            // try_emplace keeps a time that is already stored, so `first` is when the stay began
            // and not when it was last seen. A plate first found on a pickup at 10.0 s passes at
            // 10.25 s and fails at 10.35 s.
            const double first = since.try_emplace(plate.Get(), now).first->second;
            EXPECT_LT(now - first, 0.3) << "\"" << plate->Object().Path() << "\" stays on a pickup";
        }
    }
    /// How often a name was found on a pickup, faded or not.
    int Contacts() const { return contacts; }

private:
    /// Its shapes and its beams, by their points, in pixels.
    static std::optional<Rect> Drawn(const Camera& camera, const LootDrop& drop) {
        // Stays empty when no point lies before the camera; such a pickup is then left out of the
        // look.
        std::optional<Rect> drawn;
        // A point at or behind the camera has no true place on the screen and would stretch the
        // rect wrongly, so it is dropped. The first point that counts makes a rect of no size, and
        // the later ones widen it.
        const auto add = [&](Vec3 world) {
            if (const Vec3 at = camera.WorldToScreenPoint(world); at.z > 0)
                drawn = drawn ? Rect{glm::min(drawn->min, Vec2(at)), glm::max(drawn->max, Vec2(at))}
                              : Rect{Vec2(at), Vec2(at)};
        };
        // The search for mesh renderers finds sprites as well, whose class derives from theirs;
        // the cast leaves them out. The mesh is checked for null before its vertices are read.
        for (const Ref<MeshRenderer>& shape : drop.Object().GetComponentsInChildren<MeshRenderer>())
            if (!dynamic_cast<const SpriteRenderer*>(shape.Get()) && shape->GetMesh() &&
                shape->Object().IsActiveInHierarchy())
                for (const MeshVertex& vertex : shape->GetMesh()->Data().vertices)
                    add(Vec3(shape->MeshToWorld() * Vec4(vertex.position, 1)));
        // A beam that has narrowed to nearly nothing still has its positions, so its width decides
        // whether it counts. The positions are local to the beam and must be brought into the
        // world before they are projected.
        for (const Ref<LineRenderer>& beam : drop.Object().GetComponentsInChildren<LineRenderer>())
            if (beam->Width() > 0.01f)
                for (const Vec3& point : beam->Positions())
                    add(beam->Object().TransformPoint(point));
        return drawn;
    }

    Journey& journey;
    // Since when a name, half seen or more, has stayed on a pickup, in unscaled seconds. The
    // pointer serves as a key alone and is not followed, so an entry may outlive its plate.
    std::map<const WorldObjectInterfaceView*, double> since;
    HalfFadedNames halfFaded;
    int contacts = 0;
};

template <class Record, class Edit>
void EditRecord(BlueprintCollection& gameData, Id<Record> id, Edit edit) {
    // The record is copied, changed and put in the place of the old pointer, so whoever still
    // holds the old record does not see it change. An id that is not in the list changes nothing
    // and reports nothing.
    for (BlueprintPtr<Record>& record : gameData.ListOf<Record>()) {
        if (record->id == id) {
            auto changed = std::make_shared<Record>(*record);
            edit(*changed);
            record = changed;
        }
    }
}

// One long journey whose steps build on each other: the place of the hero, his energy, the state
// of the shore herb and the counts of calls carry over, so a step that is moved or added changes
// what the later ones find.
TEST_F(Journey, WalkAndGather) {
    EnterWorld();
    Shot("world", 4);
    ExpectNoNameOnOneBehind("on arrival");
    ExpectNamesOffTheirOwnObjects("on arrival");
    // On a small screen the slime behind the sign and the Idle button leave its name no room over it: it gives way.
    ExpectNameByItsOwnObject("Signpost", "on arrival", false);
    ExpectNamesOverTheirOwners("on arrival");
    EXPECT_FALSE(CanTap("Interact"));
    EXPECT_THAT(HeroPosition(), IsNear(Vec3(0, 0, -32), 0.1));
    const auto hero = WaitFor<LocalHeroView>();

    // Starts the counts afresh, so that calls made on entering do not add to the three moves
    // expected below. The gather calls further down are counted from here as well.
    faults.ForgetReceived();
    const double startTime = GetEngine().Clock().Time();
    // From z -32 to -24 are eight units, which take 1.33 s at six units a second; the check allows
    // 1.1 to 1.9 s.
    WalkTo({0, 0, -24});
    EXPECT_EQ(ClipOf(*hero), "Run");
    EXPECT_NEAR(GetEngine().Clock().Time() - startTime, 1.5, 0.4) << "six units a second";
    // Three seconds hold room for four more sendings at 0.7 s each, so a hero who went on
    // reporting while he stands would be caught by the count.
    Wait(3);
    EXPECT_EQ(ClipOf(*hero), "Idle");
    // The last target that the server recorded must be the place where the client shows him, or he
    // would jump at the next reconnection.
    EXPECT_THAT(ToKorvexVector(ServerHero().movement.back().to), IsNear(HeroPosition(), 0.001));
    EXPECT_EQ(faults.Count(moveCall), 3) << "one every 0.7 s, and none while standing";

    // The edge of the zone holds the hero, who slides along it.
    WalkTo({0, 0, -42});
    // Steer asks once a frame until it gets no direction, so the hero pushes for 119 frames. The
    // push is nearly straight at the edge, with a small part along x; a hero who stuck to the edge
    // instead of sliding would not get past x 1.
    int frames = 0;
    Steer("the slide", [&] { return ++frames < 120 ? std::optional(Vec2(0.15f, -1)) : std::nullopt; });
    EXPECT_GT(HeroPosition().z, -50);
    EXPECT_GT(HeroPosition().x, 1);

    // A reconnection puts the hero back where the server has it.
    Wait(2);
    // Moves the hero on the server alone. The client still shows him at the old place until the
    // next move call, which the short walk sets off, is cut and it connects again.
    controls.Place(heroId, village, {2, 0, -30});
    faults.Cut(moveCall);
    WalkTo(HeroPosition() + Vec3(0, 0, 1));
    Await("the hero to be put back", [&] { return glm::distance(HeroPosition(), Vec3(2, 0, -30)) < 0.5f; });

    WalkTo({4, 0, -26.5f});
    Shot("signpost", 2.5);
    EXPECT_EQ(TextOf("Interact"), "Signpost");
    Tap("Interact");
    WaitForText("Please do not feed the slimes.");
    Shot("message");
    Tap("MessagePopup/Ok");
    WaitUntilGone("MessagePopup");
    EXPECT_EQ(State().lastInteracted, signpost);

    const auto herb = ViewOf(*this, shoreHerb);
    WalkTo(herb->WorldPosition(), 3);
    Shot("gather", 2.5);
    // Acting on the herb costs energy, and the button puts the amount before the bar; the wallet
    // is one lower after the gather. The signpost costs nothing and showed its bare name.
    EXPECT_EQ(TextOf("Interact"), "1 | Sunleaf");

    // The tags are part of the text that is waited for: the server's message is to show as it is
    // written, not to be read as markup.
    faults.Add(gatherCall, {.message = "<b>Not now</b>"});
    Tap("Interact");
    WaitForText("<b>Not now</b>");
    // This popup is closed by a tap near the left edge of the screen, where the signpost's message
    // was closed by its button.
    TapAt(ScreenPoint({0.04f, 0.5f}));
    WaitUntilGone("MessagePopup");
    // A refusal must leave the herb as it was, and the rest of the journey needs it to be there
    // for the gather.
    EXPECT_TRUE(Shows(*herb, "Available"));

    // A step back leaves the herb behind him, still within reach.
    int steps = 0;
    const Vec3 away = HeroPosition() - herb->WorldPosition();
    // Three frames of steering straight away from the herb: enough to turn his back to it, and
    // short enough to keep it within reach.
    Steer("the step back", [&] { return ++steps < 4 ? std::optional(Vec2(away.x, away.z)) : std::nullopt; });
    Wait(1.5);
    // Asserted because the checks after the tap would prove nothing about turning if he already
    // faced the herb.
    ASSERT_GT(FacingAngleTo(*this, herb->WorldPosition()), 150);
    ASSERT_THAT(TextOf("Interact"), testing::EndsWith("Sunleaf"));

    const int energy = State().walletState->GetCurrentAmount(CurrencyBlueprint::Energy);
    // The answer takes three seconds and the second tap comes 1.5 s after the first, so it falls
    // while the first gather is still open.
    faults.Delay(gatherCall, 3);
    Tap("Interact");
    Wait(1.5);
    EXPECT_LT(FacingAngleTo(*this, herb->WorldPosition()), 10) << "the hero turns to the herb that he picks";
    Tap("Interact");
    WaitFor<LootDrop>();
    // One call is the gather refused earlier, the other the delayed one; a call from the second
    // tap would make it three.
    EXPECT_EQ(faults.Count(gatherCall), 2) << "a second tap during the first gather asks for no second one";
    Shot("loot", 0.7);
    EXPECT_LT(FacingAngleTo(*this, herb->WorldPosition()), 10) << "the harvest flies up before the hero's eyes";
    NamesGiveWayToPickups pickups(*this);
    EXPECT_TRUE(Shows(*herb, "Used"));
    EXPECT_FALSE(CanTap("Interact"));
    EXPECT_EQ(State().walletState->GetCurrentAmount(CurrencyBlueprint::Energy), energy - 1);
    EXPECT_EQ(State().inventoryState->ResourceItemCount().Value(), 1);
    Await("a toast", [&] {
        pickups.Look();
        return TextOf("LootList").find("Sunleaf") != std::string::npos;
    });
    Shot("loot-toast");
    Await("the pickups to go", [&] {
        pickups.Look();
        return PickupCount(*this) == 0;
    });

    // Emptied before the restart, so that the hero comes back with nothing to spend.
    controls.SetCurrency(heroId, CurrencyBlueprint::Energy, 0);
    Restart();
    // The view is a new one after the restart, so its state must come from what the server keeps
    // and not from what the old view remembered.
    EXPECT_TRUE(Shows(*ViewOf(*this, shoreHerb), "Used"));
    StayAway(60);
    // Emptied again after the time away, so that the check of the greyed button does not hang on
    // energy gained in the meantime.
    controls.SetCurrency(heroId, CurrencyBlueprint::Energy, 0);
    Restart();
    Wait(1);
    EXPECT_TRUE(Shows(*ViewOf(*this, shoreHerb), "Available"));
    Tap("Interact");
    Wait(0.5);
    // Still the two calls from before: the herb has grown again and is in reach, yet the tap sends
    // nothing.
    EXPECT_EQ(faults.Count(gatherCall), 2) << "the button is greyed out without energy";
}

/// Whether the name over a world object is drawn whole, its text shown and not faded.
bool NameShowsOver(Journey& journey, const WorldObjectView& owner) {
    // Plates are matched to their owner by place: the first whose owner point lies within 0.3
    // units decides. No such plate gives false, the same as one that is hidden. A name in the
    // middle of a fade has an alpha under 1 and does not count as shown.
    for (const Ref<WorldObjectInterfaceView>& plate : journey.GetEngine().Scenes().FindAll<WorldObjectInterfaceView>())
        if (glm::distance(plate->OwnerPoint(0), owner.WorldPosition()) < 0.3f)
            return plate->Object().IsActiveInHierarchy() && plate->TextRect() &&
                   plate->Object().RequireComponent<CanvasGroup>().Alpha() >= 1;
    return false;
}

TEST_F(Journey, AGatheredNodeLosesItsNameUntilItGrowsAgain) {
    EnterWorld();
    const auto herb = ViewOf(*this, shoreHerb);
    WalkTo(herb->WorldPosition(), 3);
    // The name has to be seen first, or its absence after the gather would prove nothing.
    Await("the herb's name", [&] { return NameShowsOver(*this, *herb); });
    Tap("Interact");
    Await("the herb to be gathered", [&] { return Shows(*herb, "Used"); });
    // Nothing is left to gather there.
    Await("the name to go", [&] { return !NameShowsOver(*this, *herb); }, 3);
    // Twenty looks over two seconds catch a name that goes and then flickers back, which a single
    // look would miss.
    for (int frame = 0; frame < 20; ++frame) {
        Wait(0.1);
        ASSERT_FALSE(NameShowsOver(*this, *herb)) << "the name of a gathered herb comes back before it grows again";
    }
    // Its plate is put away, and what names keep off there is no taller than the stump that is drawn: the figure of
    // one whose plate is put away, or the body of one whose plate is laid out, is what the names keep off.
    {
        const Camera& camera = *Camera::Main(GetEngine().Scenes());
        const std::optional<Rect> stump = DrawnFigureOf(*this, *herb);
        ASSERT_TRUE(stump) << "nothing is drawn of the gathered herb";
        // The search below has to include inactive plates, since one that is put away is inactive.
        // The count makes sure that a plate was checked at all and that no second one stands for
        // the same herb.
        int plates = 0;
        for (const Ref<WorldObjectInterfaceView>& plate :
             GetEngine().Scenes().FindAll<WorldObjectInterfaceView>(Inactive::Include)) {
            if (glm::distance(plate->OwnerPoint(0), herb->WorldPosition()) >= 0.3f)
                continue;
            ++plates;
            const bool laidOut = plate->Object().IsActiveInHierarchy();
            EXPECT_FALSE(laidOut) << "the gathered herb's plate is not put away";
            const auto putAway = plate->PutAwayOwner(camera);
            // What other names keep off depends on the plate: its body rect while it is laid out,
            // the rect of its put-away owner otherwise. Neither may be there, in which case
            // nothing is kept clear and the height check passes.
            const std::optional<Rect> kept = laidOut   ? plate->BodyRect()
                                             : putAway ? std::optional(putAway->first)
                                                       : std::nullopt;
            // Screen y grows upward, so the top edges are compared, with two pixels to spare for
            // rounding.
            EXPECT_TRUE(!kept || kept->max.y <= stump->max.y + 2)
                << "names keep off a figure up to " << kept->max.y << " over the gathered herb, drawn up to "
                << stump->max.y;
        }
        EXPECT_EQ(plates, 1) << "plates of the gathered herb";
    }
    Await("the herb to grow again", [&] { return Shows(*herb, "Available"); }, 120);
    Await("the name to come back", [&] { return NameShowsOver(*this, *herb); }, 3);
}

/// Mobs would give chase and take over the interact button.
void LeaveOutMobs(Journey& journey) {
    // To be called before EnterWorld. Dynamic spawns go as well as encounters, because a spawn can
    // turn into a mob, as the one in DynamicSpawns does.
    journey.EditGameData([](BlueprintCollection& gameData) {
        std::erase_if(gameData.worldObjectInstances, [&](const auto& instance) {
            const auto kind = std::ranges::find(gameData.worldObjects, instance->blueprintId, [](const auto& object) {
                return Id<WorldObjectBlueprint>(object->id);
            });
            // An instance whose kind is not found is kept; the end check must come first, since
            // `*kind` could not be read for it.
            return kind != gameData.worldObjects.end() &&
                   ((*kind)->contentType == WorldObjectContentType::EnemyEncounter ||
                    (*kind)->contentType == WorldObjectContentType::Dynamic);
        });
    });
}

TEST_F(Journey, TheHeroWorksAtWhatItGathers) {
    // The clip that the hero must play differs from node to node, and the fishing spot alone
    // brings out the rod.
    const std::pair<InstanceId, std::string_view> nodes[] = {
        {meadowHerb, "Gather"}, {fallenOak, "Hew"}, {fishingSpot, "Fish"}};
    LeaveOutMobs(*this);
    EnterWorld();
    const Animator& animator = *WaitFor<LocalHeroView>()->Object().GetComponentInChildren<Animator>();
    NamesGiveWayToPickups pickups(*this);
    for (const auto& [node, clip] : nodes) {
        const auto view = ViewOf(*this, node);
        WalkTo(view->WorldPosition(), 3);
        // He must have come to rest first, so that the clip seen next is the answer to the tap and
        // not left over from the walk.
        Await("the hero to stand", [&] { return animator.CurrentClip() == "Idle"; }, 2);
        ASSERT_THAT(TextOf("Interact"), testing::EndsWith(view->GetName()));
        Tap("Interact");
        Await(std::string(clip), [&] { return animator.CurrentClip() == clip; }, 1);
        Wait(0.9);
        // A banner that came up on the way is pictured as it stands, not in the middle of its growth.
        const SceneObject& banners = *GetEngine().Scenes().FindObject("Announcements");
        // Done when the height is either close to 0, no banner, or close to 1, a whole one. What
        // lies between is the growing or shrinking.
        Await(
            "the banner to stand", [&] { return !(banners.LocalScale().y > 0.01f && banners.LocalScale().y < 0.99f); },
            1);
        Shot(fmt::format("gathering-{}", node.value), 0);
        // A banner with news of the area lies on no one's head in view, where his name would fade under it.
        if (const std::optional<Rect> banner = GetEngine().Scenes().Find<AnnouncementView>()->ShownRect())
            for (const Ref<WorldObjectInterfaceView>& plate : GetEngine().Scenes().FindAll<WorldObjectInterfaceView>())
                if (const std::optional<Rect> body = plate->BodyRect();
                    body && plate->Object().IsActiveInHierarchy() && plate->IsInView()) {
                    // The top third of the body stands for the head: a body from y 100 to 160 has
                    // its head from 140 to 160.
                    const Rect head{{body->min.x, body->max.y - body->Height() / 3}, body->max};
                    const Rect shared = banner->Intersection(head);
                    // A shared strip of one pixel or less in either direction is let pass.
                    EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
                        << "the banner at " << banner->min.x << ".." << banner->max.x << ", " << banner->min.y << ".."
                        << banner->max.y << " lies on the head of " << plate->Object().Path() << " at " << head.min.x
                        << ".." << head.max.x << ", " << head.min.y << ".." << head.max.y;
                }
        // Checks both ways: the rod shows while he fishes and must not show at the other nodes.
        EXPECT_EQ(Shows(animator, "FishingRod"), clip == "Fish");
        Await(
            "the end of the work",
            [&] {
                // The checks run in the condition, and so again and again while the work goes on
                // and the pickups fly, not once at its end.
                ExpectItemCardsOffTheJoystick();
                pickups.Look();
                return animator.CurrentClip() == "Idle";
            },
            3);
        Await("the rod to be put away", [&] { return !Shows(animator, "FishingRod"); }, 1);
        const Vec3 facing = animator.Object().Forward();
        const Vec3 toward = Normalized(view->WorldPosition() - HeroPosition());
        // For directions of unit length a dot product over 0.9 means that they are less than about
        // 26 degrees apart.
        EXPECT_GT(facing.x * toward.x + facing.z * toward.z, 0.9f) << "the hero turns to its work";
    }
    // Without a single contact the watcher would have passed on nothing.
    EXPECT_GT(pickups.Contacts(), 0) << "the pickups pass over the names of what the hero works at";
}

/// A slow server leaves the hero at work until its answer comes: a harvest lets the round under way end, a refusal
/// or a step away ends the work at once.
TEST_F(Journey, TheHeroWorksUntilTheServerAnswers) {
    // Two of these are refused by the server; they differ in what the hero does meanwhile. With
    // Refusal he stays and waits, with StepAway he walks off before the answer.
    enum class Answer { Harvest, Refusal, StepAway };
    struct Case {
        InstanceId node;
        std::string_view clip;
        Answer answer;
    };
    // The node that a refusal leaves is still there for the harvest after it.
    const Case cases[] = {
        {meadowHerb, "Gather", Answer::Refusal},
        {meadowHerb, "Gather", Answer::Harvest},
        {fishingSpot, "Fish", Answer::StepAway},
        {fishingSpot, "Fish", Answer::Harvest},
    };
    constexpr double answerSeconds = 4;
    LeaveOutMobs(*this);
    EnterWorld();
    const Animator& animator = *WaitFor<LocalHeroView>()->Object().GetComponentInChildren<Animator>();
    const Scheduler& clock = GetEngine().Clock();
    for (const auto& [node, clip, answer] : cases) {
        SCOPED_TRACE(fmt::format("{} at node {}", clip, node.value));
        const auto view = ViewOf(*this, node);
        WalkTo(view->WorldPosition(), 3);
        // The case before may have left the hero at work, so he has to be idle, and the button
        // must name this node, before the tap.
        Await("the hero to stand", [&] { return animator.CurrentClip() == "Idle"; }, 2);
        Await("the node", [&] { return CanTap("Interact") && TextOf("Interact").ends_with(view->GetName()); }, 2);
        const bool refused = answer != Answer::Harvest;
        // The refusal is as slow as the harvest. The step away is refused too, which leaves the
        // fishing spot available for the case after it.
        faults.Add(gatherCall, {.kind = refused ? sandbox::Fault::Kind::Refuse : sandbox::Fault::Kind::Delay,
                                .seconds = answerSeconds,
                                .message = "Not now"});
        Tap("Interact");
        Await(std::string(clip), [&] { return animator.CurrentClip() == clip; }, 1);
        // Taken once the work shows, so the times below count from the start of the clip.
        const double started = clock.Time();
        const bool fishes = clip == "Fish";

        if (answer == Answer::StepAway) {
            Wait(1);
            const Vec3 away = HeroPosition() - view->WorldPosition();
            int steps = 0;
            // Five frames of steering away from the node; the work must end with the step, long
            // before the server answers.
            Steer("the step away", [&] { return ++steps < 6 ? std::optional(Vec2(away.x, away.z)) : std::nullopt; });
            EXPECT_NE(animator.CurrentClip(), clip) << "the hero works on as he walks away";
            EXPECT_FALSE(Shows(animator, "FishingRod")) << "the rod goes with the hero";
            WaitForText("Not now");
            // Looked at again once the answer is in: the message still reaches a hero who has
            // left, but must not put him back to work.
            EXPECT_NE(animator.CurrentClip(), clip) << "an answer after the hero left sets him to work again";
            TapAt(ScreenPoint({0.04f, 0.5f}));
            WaitUntilGone("MessagePopup");
            // The rest is about a hero who stays until the answer.
            continue;
        }

        // Until the answer, the hero is at work in every frame, the rod in hand while fishing.
        std::optional<double> stopped;
        // Notes the first moment at which the clip or the rod is not as it should be. The frame
        // that brings the answer is exempt, as the work may end there.
        Await(
            "the answer",
            [&] {
                // A refusal is seen by its popup, a harvest by its first pickup.
                const bool answered = refused ? Visible("MessagePopup") != nullptr : PickupCount(*this) > 0;
                if (!answered && !stopped &&
                    (animator.CurrentClip() != clip || Shows(animator, "FishingRod") != fishes))
                    stopped = clock.Time() - started;
                return answered;
            },
            answerSeconds + 2);
        // An answer that came too early would leave next to nothing for the following check to
        // prove.
        EXPECT_GT(clock.Time() - started, answerSeconds) << "the answer was slow to come";
        // If he never stopped, the fallback of 4 s equals the limit and passes; a stop noted at
        // 2.5 s falls short of it and fails.
        EXPECT_GE(stopped.value_or(answerSeconds), answerSeconds)
            << "the hero stops working " << stopped.value_or(0) << " s after the tap, before the answer";
        if (refused) {
            EXPECT_NE(animator.CurrentClip(), clip) << "the hero works on behind the refusal";
            EXPECT_FALSE(Shows(animator, "FishingRod"));
            TapAt(ScreenPoint({0.04f, 0.5f}));
            WaitUntilGone("MessagePopup");
            EXPECT_TRUE(Shows(*view, "Available"));
        } else {
            // The round under way ends as it would have, with the harvest in the air.
            EXPECT_EQ(animator.CurrentClip(), clip);
            Shot(fmt::format("late-harvest-{}", node.value), 0);
            // The search result is used without an end check. The clip has been seen playing under
            // this very name, so the controller has it.
            const AnimationClip& work = *std::ranges::find(animator.Controller()->clips, clip, &AnimationClip::name);
            // At most one whole round can be left when the answer comes, so the clip's length and
            // a little over is the longest he may go on.
            Await("the end of the round", [&] { return animator.CurrentClip() == "Idle"; }, work.duration + 0.2);
            Await("the rod to be put away", [&] { return !Shows(animator, "FishingRod"); }, 0.2);
            EXPECT_TRUE(Shows(*view, "Used"));
        }
    }
}

/// A gather that the server has answered, whose harvest still waits for its turn to fly, leaves the hero free to work
/// at another node at once; and when the first harvest takes off, the work on the second goes on until the server
/// answers that one too.
TEST_F(Journey, ASecondGatherStartsOnceTheFirstIsAnswered) {
    constexpr double answerSeconds = 3;
    LeaveOutMobs(*this);
    EnterWorld();
    const Animator& animator = *WaitFor<LocalHeroView>()->Object().GetComponentInChildren<Animator>();
    LootDropManager& loot = *WaitFor<LootDropManager>();
    // Waits until the button names the node that he walked to; after the first gather it could
    // still be showing something else.
    const auto tapNode = [&](const Ref<WorldObjectView>& view) {
        WalkTo(view->WorldPosition(), 3);
        Await("the node", [&] { return CanTap("Interact") && TextOf("Interact").ends_with(view->GetName()); }, 2);
        Tap("Interact");
    };

    // The first harvest is held back, as it is behind a popup.
    loot.SetLootPaused(true);
    tapNode(ViewOf(*this, meadowHerb));
    // The node turning to Used tells that the answer is in, while the count of pickups shows that
    // the harvest has not taken off.
    Await("the first answer", [&] { return Shows(*ViewOf(*this, meadowHerb), "Used"); }, 2);
    ASSERT_EQ(PickupCount(*this), 0) << "the first harvest flies while the loot is paused";

    // Added after the first gather is answered, so that the delay falls on the second one.
    faults.Add(gatherCall, {.kind = sandbox::Fault::Kind::Delay, .seconds = answerSeconds});
    tapNode(ViewOf(*this, shoreHerb));
    Await("the second gather", [&] { return animator.CurrentClip() == "Gather"; }, 1);

    const Scheduler& clock = GetEngine().Clock();
    const double started = clock.Time();
    // Let go once the second work has begun, so that the first harvest takes off in the middle of
    // it.
    loot.SetLootPaused(false);
    // Stays empty as long as he works on. The time of the first stop is kept, to be told in the
    // failure message.
    std::optional<double> stopped;
    Await(
        "the second answer",
        [&] {
            if (!stopped && animator.CurrentClip() != "Gather")
                stopped = clock.Time() - started;
            return Shows(*ViewOf(*this, shoreHerb), "Used");
        },
        answerSeconds + 2);
    EXPECT_FALSE(stopped) << "the first harvest ended the work on the second " << stopped.value_or(0)
                          << " s after it took off";
    // Both gathers reached the server: the second tap was not swallowed while the first harvest
    // waited.
    EXPECT_EQ(faults.Count(gatherCall), 2);
    Await("the end of the work", [&] { return animator.CurrentClip() == "Idle"; }, 3);
}

TEST_F(Journey, ATapActsOnWhatTheButtonShowedAsTheFingerWentDown) {
    CreateReturningHero();
    // Placed on the server before the world is entered, so the signpost is in reach at once and no
    // walk is needed.
    controls.PlaceAt(heroId, signpost, {0, 0, -2});
    EnterWorld();
    Await("the signpost", [&] { return CanTap("Interact") && TextOf("Interact") == "Signpost"; });
    faults.ForgetReceived();

    // The finger stays down until Lift, and what the button shows is changed between the two.
    Press("Interact");
    Wait(0.1);
    // A mob comes up under the finger.
    WaitFor<WorldInteractionView>()->UpdateAggroedMobs({ViewOf(*this, firstSlime)}, 2);
    // The button must really have changed by now. A tap that looked up its target on release would
    // start the fight, and the checks below would see the call.
    EXPECT_EQ(TextOf("Interact"), "2 | Fight!");
    Lift();
    WaitForText("Please do not feed the slimes.");
    EXPECT_EQ(faults.Count("Combat_FightEncounter"), 0);
    EXPECT_EQ(State().lastInteracted, signpost);
}

TEST_F(Journey, QuestsMarkTheirObjects) {
    CreateReturningHero();
    controls.PlaceAt(heroId, elder, {1, 0, -3});
    EnterWorld();
    // The first of two looks at the barricade: it shows Broken once the slime and bandit quests
    // are completed further down.
    EXPECT_TRUE(Shows(*ViewOf(*this, barricade), "Standing"));
    EXPECT_FALSE(ViewOf(*this, moonpetal)->IsInteractable()) << "no quest asks for it";
    EXPECT_FALSE(ViewOf(*this, herbalist)->IsInteractable()) << "she has nothing to offer yet";

    Tap("Interact");
    WaitForText("A hero at last!");
    Shot("quest-interaction");
    // Taking up the offer completes the welcome quest and starts the slime quest; both are read
    // from the client's own quest state.
    TapText("I will");
    Await("the next quest", [&] { return State().questManager->FindActiveQuest(slimeQuest) != nullptr; });
    EXPECT_TRUE(State().questManager->CompletedQuests().Contains(welcomeQuest));

    // These change the server's side; the Restart after them makes the client load the hero in his
    // new state and place.
    controls.CompleteQuest(heroId, slimeQuest);
    controls.CompleteQuest(heroId, banditQuest);
    controls.PlaceAt(heroId, herbalist, {4, 0, -1});
    Restart();
    EXPECT_TRUE(Shows(*ViewOf(*this, barricade), "Broken"));
    EXPECT_TRUE(Shows(*ViewOf(*this, herbalist), "QuestAvailable"));
    WaitForBannersToPass();
    Shot("quest-markers", 3);
    // Every name is as large as the size rules make it, the focused one too: its smallest line that shows is enlarged
    // as far as it must be to be read, and no further, and the focused plate grows by its share over that.
    const float unit = Canvas::ScaleFor(GetEngine().GetPlatform().ScreenSize());
    for (const Ref<WorldObjectInterfaceView>& plate : GetEngine().Scenes().FindAll<WorldObjectInterfaceView>()) {
        if (!plate->TextRect())
            continue;
        // Infinity stands for no line found. A plate without a shown line keeps it and is passed
        // over below.
        float authored = std::numeric_limits<float>::infinity(), drawn = authored;
        for (const Ref<Label>& line : plate->Object().GetComponentsInChildren<Label>())
            if (line->Object().IsActiveInHierarchy() && !line->ShownText().empty()) {
                // `authored` is the smallest size in the canvas's units, `drawn` the smallest
                // after all scales above the line, in pixels. Hidden and empty lines must stay out
                // of both, or a line that nobody sees would set the measure.
                authored = std::min(authored, line->FontSize());
                drawn = std::min(drawn, line->FontSize() * line->Object().WorldScale().y);
            }
        if (std::isinf(drawn))
            continue;
        // A line authored at 20 with a unit of 0.5 would come to 10 pixels. The larger of that and
        // leastReadablePixels is expected, times the plate's own scale, which carries the growth
        // of the focused one.
        EXPECT_NEAR(drawn, std::max(leastReadablePixels, authored * unit) * plate->Object().LocalScale().y, 0.05f)
            << "the smallest line of \"" << plate->Object().Path() << "\"";
    }
    ExpectNamesReadAsTheirOwners("the quest givers marked");

    // The returned task is dropped on purpose; the wait after it gives the server time to answer.
    Ignore(State().questManager->AcceptQuest(State().blueprintProvider->Get(salveQuest)));
    Wait(1);
    // The moonpetal can be picked just while the quest asks for it: not before it is accepted, nor
    // after its objectives are finished, as checked below.
    EXPECT_TRUE(ViewOf(*this, moonpetal)->IsInteractable());

    controls.FinishObjectives(heroId, salveQuest);
    controls.PlaceAt(heroId, warningSign, {0, 0, -2});
    Restart();
    EXPECT_TRUE(Shows(*ViewOf(*this, herbalist), "QuestReturn"));
    // The mark for handing in takes the place of the one for an offer; the two must not show
    // together.
    EXPECT_FALSE(Shows(*ViewOf(*this, herbalist), "QuestAvailable"));
    EXPECT_FALSE(ViewOf(*this, moonpetal)->IsInteractable());
    Tap("Interact");
    WaitFor("ShortMessage");
    Shot("short-message");
}

TEST_F(Journey, ObjectiveWithTooFewTextsOpensNoPopup) {
    EnterWorld();
    auto objective = std::make_shared<QuestObjectiveBlueprint>();
    // Two texts are fewer than the popup needs.
    objective->strings = {"A header", "A message"};
    // The task is asked at once, without waiting, so the failure has to be there when the call
    // returns.
    EXPECT_TRUE(ShowQuestInteractionPopup(Popups(), State().blueprintProvider->Get(welcomeQuest), objective,
                                          *State().questManager)
                    .IsFaulted());
    // Leaves time for a popup that would open late in spite of the failure.
    Wait(0.5);
    EXPECT_EQ(Popups().Count(), 0);
    EXPECT_FALSE(Sees("A header"));
}

TEST_F(Journey, HandInLeadsToTheNextQuest) {
    CreateReturningHero();
    controls.CompleteQuest(heroId, slimeQuest);
    controls.StartQuest(heroId, salveQuest);
    controls.FinishObjectives(heroId, salveQuest);
    controls.PlaceAt(heroId, herbalist, {3, 0, 0});
    EnterWorld();

    Tap("Interact");
    Tap("QuestInfo/Claim");
    WaitForText("All That Glitters");
    Wait(2);
    // The hand-in is already answered, as the next quest shows, yet its reward is held back while
    // a popup is open.
    EXPECT_EQ(PickupCount(*this), 0) << "the reward waits for the last popup";
    // Closing the popups is what lets the loot go, so the pickups appear right after it.
    Ignore(Popups().Clear());
    WaitFor<LootDrop>();
    EXPECT_TRUE(Shows(*ViewOf(*this, herbalist), "QuestAvailable"));
}

/// The signpost's name, which the player walks up to, keeps off the slime behind it as the slime is drawn: a slime is
/// wider than it is tall.
void ExpectTheFocusedNameOffTheSlime(Journey& journey, const WorldObjectView& slime) {
    const std::optional<Rect> drawn = DrawnFigureOf(journey, slime);
    ASSERT_TRUE(drawn);
    // Without a count, a name that does not show at all would pass as one that touches nothing.
    int shown = 0;
    // `++shown` stands last in the condition, so it counts just those plates that have a name,
    // hold the focus and are not faded out. Its value is above zero and does not change the
    // outcome. The slime's rect is grown by two pixels, so that a name may not even graze it.
    for (const Ref<WorldObjectInterfaceView>& plate : journey.GetEngine().Scenes().FindAll<WorldObjectInterfaceView>())
        if (const std::optional<Rect> name = plate->TextRect();
            name && plate->IsFocused() && plate->Object().RequireComponent<CanvasGroup>().Alpha() > 0 && ++shown)
            EXPECT_FALSE(Grown(*drawn, 2).Overlaps(*name))
                << "the focused name at " << name->min.x << ".." << name->max.x << ", " << name->min.y << ".."
                << name->max.y << " touches the slime as drawn at " << drawn->min.x << ".." << drawn->max.x << ", "
                << drawn->min.y << ".." << drawn->max.y;
    EXPECT_EQ(shown, 1) << "the signpost's name, which the player walks up to, does not show";
}

TEST_F(Journey, MobGivesChaseAndGivesUp) {
    EnterWorld();
    const auto slime = ViewOf(*this, firstSlime);
    // The ground round which the slime strolls. The end of the journey checks that it has come
    // back to within 3.5 units of it.
    const Vec3 home(4, 0, -17);
    const Aggro& aggro = *slime->Object().GetComponentInChildren<Aggro>();

    WalkTo({2, 0, -25});
    Wait(3);
    // From here the slime has noticed the hero but does not chase him yet. Both values are
    // checked, since the two states have different marks and ranges.
    EXPECT_TRUE(aggro.HasAttention().Value());
    EXPECT_FALSE(aggro.IsAggroed().Value());
    Shot("mob-attention");
    ExpectTheFocusedNameOffTheSlime(*this, *slime);
    // The marks stand over the mob's head, where they cannot be taken for a pair of eyes beside it.
    const Vec3 marks = slime->Object().FindDescendant("Attention")->Position();
    // Compared on the ground alone, in x and z; the height is checked on its own right after.
    EXPECT_LT(glm::distance(Vec2(marks.x, marks.z), Vec2(slime->WorldPosition().x, slime->WorldPosition().z)), 0.2f);
    EXPECT_GT(marks.y - slime->WorldPosition().y,
              slime->Object().GetComponentInChildren<WorldObjectVisualBase>()->Height());

    // A new player only has to follow the road.
    WalkTo({0, 0, -20});
    WalkTo({-0.3f, 0, -15});
    EXPECT_TRUE(aggro.IsAggroed().Value());
    Wait(3);
    EXPECT_EQ(TextOf("Interact"), "2 | Fight!");
    EXPECT_LT(glm::distance(slime->WorldPosition(), HeroPosition()), 3.5);
    // A mob that gives chase is fought through the button's fight entry and is not itself
    // something to interact with.
    EXPECT_FALSE(slime->IsInteractable());
    WaitForTheHudToSettle();
    Shot("mob-chase");

    // Looked for among inactive objects, since the guides are switched off until this picture and
    // are switched off again after it.
    const auto guides = GetEngine().Scenes().Find<WorldGuidesView>(Inactive::Include);
    guides->SetActive(true);
    Shot("world-guides", 0.1);
    guides->SetActive(false);

    WalkTo({0, 0, -36});
    // Gives the slime time to lose interest and walk home.
    Wait(6);
    EXPECT_FALSE(aggro.HasAttention().Value());
    EXPECT_FALSE(CanTap("Interact"));
    EXPECT_FALSE(Visible("Chasers/Mob1"));
    EXPECT_LT(glm::distance(slime->WorldPosition(), home), 3.5);
}

TEST_F(Journey, AMobMadeWhileItAwaitsItsRespawnIsKeptOffAsWideAsItIsDrawn) {
    // On the small phone, where the slime once back stands beside the signpost's name.
    windowSize = std::pair(540, 960);
    EnterWorld();
    // The fight is won so that the slime is waiting to come back when the world is made again.
    WinFight();
    // The World is made again while the slime that the hero beat waits to come back, and the hero waits by the
    // signpost, where the slime notices him once it is back.
    Restart();
    const auto slime = ViewOf(*this, firstSlime);
    // A scale of zero marks a mob that waits for its respawn. If it were back already, its view
    // would have been made at full size, and the case would not be tested.
    ASSERT_EQ(slime->Object().LocalScale(), Vec3(0)) << "the slime does not wait for its respawn";
    WalkTo({2, 0, -25});
    // Compared exactly, so the wait ends when the slime has its full size and not while it still
    // grows.
    Await("the slime's respawn", [&] { return slime->Object().LocalScale() == Vec3(1); });
    Wait(3);
    const Aggro& aggro = *slime->Object().GetComponentInChildren<Aggro>();
    // Noticed but not chasing: a slime on the move would no longer stand beside the signpost's
    // name.
    ASSERT_TRUE(aggro.HasAttention().Value());
    ASSERT_FALSE(aggro.IsAggroed().Value());
    ExpectTheFocusedNameOffTheSlime(*this, *slime);
}

TEST_F(Journey, AMobThatStandsStillIsSparedItsFramesAndStandsWhereOneThatStrollsEveryFrameWould) {
    // Each mob far from the hero, who would never notice him, gets a twin of the same home and seed.
    const std::vector<Twins> pairs = EnterWithTwins(
        *this, [](WorldObjectContentType type) { return type == WorldObjectContentType::EnemyEncounter; });
    ASSERT_GE(pairs.size(), 3u);

    // Two wander periods at least, in which the mobs walk to new places and stand there, drawn, so that the models
    // out of sight rest.
    int stillFrames = 0, frames = 0, walkingFrames = 0, restingFrames = 0;
    // The tests count 30 frames to a second, so these are 25 seconds, or 750 frames.
    for (int frame = 0; frame < 25 * 30; ++frame) {
        GetEngine().Rendering().Render();
        Frame();
        for (const auto& [lazy, everyFrame] : pairs) {
            SCOPED_TRACE(lazy->GetName());
            const auto* const lazyAnimator = lazy->Object().GetComponentInChildren<Animator>();
            const auto* const twinAnimator = everyFrame->Object().GetComponentInChildren<Animator>();
            // Exact equality on purpose. A mob that sat out frames must come to the very same
            // values as one that ran them all, not to values close by.
            ASSERT_EQ(lazy->WorldPosition(), everyFrame->WorldPosition()) << "frame " << frame;
            ASSERT_EQ(MovementOf(*lazy).Turn(), MovementOf(*everyFrame).Turn()) << "frame " << frame;
            // While a mob holds, its model is left as it was and may lag behind its twin's, so the
            // model's rotation is compared at other times only.
            if (!MovementOf(*lazy).IsHolding())
                ASSERT_EQ(lazy->Object().FindChild("Visual")->LocalRotation(),
                          everyFrame->Object().FindChild("Visual")->LocalRotation())
                    << "frame " << frame;
            ASSERT_EQ(lazyAnimator->GetBool("Walk"), twinAnimator->GetBool("Walk")) << "frame " << frame;
            ASSERT_EQ(lazyAnimator->Speed(), twinAnimator->Speed()) << "frame " << frame;
            ASSERT_EQ(lazyAnimator->CurrentClip(), twinAnimator->CurrentClip()) << "frame " << frame;
            ASSERT_FALSE(everyFrame->IsStill());
            // The counters add up over all pairs, so `frames` is the number of frames times the
            // number of pairs, and the shares below are taken from that.
            stillFrames += lazy->IsStill() ? 1 : 0;
            walkingFrames += lazyAnimator->GetBool("Walk") ? 1 : 0;
            restingFrames += lazyAnimator->IsResting() ? 1 : 0;
            ++frames;
        }
    }
    // Were no frames spared, the equalities above would hold without testing anything. The three
    // counts prove that standing, walking and resting all came up.
    EXPECT_GT(stillFrames, frames / 2) << "mostly, mobs stand";
    EXPECT_GT(walkingFrames, 0);
    EXPECT_GT(restingFrames, 0);
}

TEST_F(Journey, AMobThatWalksOutOfSightIsDrawnWhereOneThatIsPutThereStepByStepWouldBe) {
    const std::vector<Twins> pairs = EnterWithTwins(
        *this, [](WorldObjectContentType type) { return type == WorldObjectContentType::EnemyEncounter; });
    ASSERT_GE(pairs.size(), 3u);
    SceneManager& scenes = GetEngine().Scenes();
    const auto plateOf = [&](const WorldObjectView& view) {
        // The space at the end matters: without it, the name for id 10 would also match the plate
        // of 101.
        const std::string name = fmt::format("WorldObjectInterface {} ", view.WorldObject()->id);
        for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>(Inactive::Include))
            if (plate->Object().Name().starts_with(name))
                return plate;
        Fail(fmt::format("{} has no plate", view.GetName()));
    };

    // Nothing drawn counts as off the screen. The camera is asked each time, because the zoom
    // changes between the cases.
    const auto isOnScreen = [&](const std::optional<Rect>& drawn) {
        return drawn && drawn->Overlaps({Vec2(0), Camera::Main(scenes)->PixelSize()});
    };
    int heldFrames = 0, strolledBySight = 0, lettingGo = 0;
    // Whether each pair's mob was held in the frame before, by which the moment of letting go is
    // found.
    std::vector<bool> wasHeld(pairs.size(), false);
    const auto expectDrawnAlike = [&](int frame) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& [lazy, everyFrame] = pairs[i];
            SCOPED_TRACE(lazy->GetName());
            ASSERT_FALSE(MovementOf(*everyFrame).IsHolding());
            // WorldPosition is where the mob is by its stroll, Object().Position() where its
            // object was last put. The first must agree even while the mob is held; the second is
            // compared when it is not.
            ASSERT_EQ(lazy->WorldPosition(), everyFrame->WorldPosition()) << "frame " << frame;
            ASSERT_EQ(MovementOf(*lazy).Turn(), MovementOf(*everyFrame).Turn()) << "frame " << frame;
            const bool held = MovementOf(*lazy).IsHolding();
            if (held) {
                // Left behind only where neither it, where it was left, nor its twin, where both are, is drawn, nor
                // either name, and far from the hero.
                ASSERT_FALSE(isOnScreen(DrawnFigureOf(*this, *lazy))) << "frame " << frame;
                ASSERT_FALSE(isOnScreen(DrawnFigureOf(*this, *everyFrame))) << "frame " << frame;
                ASSERT_FALSE(plateOf(*lazy)->IsInView()) << "frame " << frame;
                ASSERT_FALSE(plateOf(*everyFrame)->IsInView()) << "frame " << frame;
                const Vec3 apart = lazy->WorldPosition() - HeroPosition();
                // Measured on the ground, so that a difference in height does not make a near mob
                // seem far.
                ASSERT_GT(glm::length(Vec2(apart.x, apart.z)), 10) << "frame " << frame;
                ++heldFrames;
                if (MovementOf(*lazy).StrollsOutOfSight()) {
                    // A mob that strolls out of sight without being moved must have given up its
                    // own frames as well, or nothing would be saved.
                    ASSERT_TRUE(lazy->SitsOut()) << "frame " << frame;
                    ++strolledBySight;
                }
            } else {
                ASSERT_EQ(lazy->Object().Position(), everyFrame->Object().Position()) << "frame " << frame;
                ASSERT_EQ(lazy->Object().FindChild("Visual")->LocalRotation(),
                          everyFrame->Object().FindChild("Visual")->LocalRotation())
                    << "frame " << frame;
                ASSERT_EQ(plateOf(*lazy)->IsInView(), plateOf(*everyFrame)->IsInView()) << "frame " << frame;
                // Held a frame ago and not now: the mob was just put in its true place, which the
                // equalities above have checked in this same frame.
                lettingGo += wasHeld[i] ? 1 : 0;
            }
            wasHeld[i] = held;
        }
    };
    CameraRig& rig = *scenes.Find<CameraRig>();
    const struct {
        const char* what;
        std::function<void()> act;
        double seconds;
    } cases[] = {
        {"they walk about out of sight", [] {}, 20},
        {"the camera draws back over them", [&] { rig.SetZoomOverride(1); }, 4},
        {"and in again", [&] { rig.ResetZoomOverride(); }, 4},
    };
    int frame = 0;
    for (const auto& [what, act, seconds] : cases) {
        SCOPED_TRACE(what);
        act();
        // Looked at before a frame has run, since the change of zoom alone must not bring a mob
        // out of step with its twin.
        expectDrawnAlike(frame);
        // `frame` runs on through the cases, so a number in a failure is counted from the start: 0
        // to 599 for the first case, 600 to 719 for the second, 720 to 839 for the third.
        for (const int end = frame + static_cast<int>(seconds * 30); frame < end; ++frame) {
            GetEngine().Rendering().Render();
            Frame();
            expectDrawnAlike(frame);
            // A fatal failure inside a lambda leaves just the lambda, so the test has to ask for
            // it and stop here.
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_GT(heldFrames, 0) << "mobs walk out of sight";
    EXPECT_GT(strolledBySight, heldFrames / 2) << "mostly without frames of their own";
    EXPECT_GT(lettingGo, 0) << "and come into it";
}

TEST_F(Journey, WhatSitsOutFramesIsWokenToWhereItWouldBeHadItRunThemAll) {
    // Of every kind that may sit out.
    const std::vector<Twins> pairs = EnterWithTwins(*this, [](WorldObjectContentType type) {
        using enum WorldObjectContentType;
        // Quest givers, blockers and dynamic spawns get no twin; all other kinds do if they stand
        // far enough away.
        return type != QuestGiver && type != Blocker && type != Dynamic;
    });
    const auto ofKind = [&](WorldObjectContentType type) {
        return std::ranges::count(pairs, type, [](const Twins& pair) { return pair.lazy->ContentType(); });
    };
    ASSERT_GE(ofKind(WorldObjectContentType::EnemyEncounter), 3);
    ASSERT_GE(ofKind(WorldObjectContentType::Gather), 1);
    // At least one pair has to be neither mob nor gather node. ssize keeps the subtraction signed,
    // like the counts.
    ASSERT_GE(
        std::ssize(pairs) - ofKind(WorldObjectContentType::EnemyEncounter) - ofKind(WorldObjectContentType::Gather), 1)
        << "a sign or a trader";

    const auto expectSame = [&](int frame) {
        for (const auto& [lazy, everyFrame] : pairs) {
            SCOPED_TRACE(lazy->GetName());
            ASSERT_FALSE(everyFrame->SitsOut());
            ASSERT_EQ(lazy->WorldPosition(), everyFrame->WorldPosition()) << "frame " << frame;
            ASSERT_EQ(lazy->Object().LocalScale(), everyFrame->Object().LocalScale()) << "frame " << frame;
            ASSERT_EQ(MovementOf(*lazy).Turn(), MovementOf(*everyFrame).Turn()) << "frame " << frame;
            if (!MovementOf(*lazy).IsHolding())
                ASSERT_EQ(lazy->Object().FindChild("Visual")->LocalRotation(),
                          everyFrame->Object().FindChild("Visual")->LocalRotation())
                    << "frame " << frame;
            ASSERT_EQ(lazy->IsInteractable(), everyFrame->IsInteractable()) << "frame " << frame;
            const auto* const lazyAnimator = lazy->Object().GetComponentInChildren<Animator>();
            const auto* const twinAnimator = everyFrame->Object().GetComponentInChildren<Animator>();
            // Both have an animator or neither has. Without one there is no clip or speed to
            // compare, and the rest is skipped for this pair.
            ASSERT_EQ(lazyAnimator != nullptr, twinAnimator != nullptr);
            if (!lazyAnimator)
                continue;
            ASSERT_EQ(lazyAnimator->GetBool("Walk"), twinAnimator->GetBool("Walk")) << "frame " << frame;
            ASSERT_EQ(lazyAnimator->Speed(), twinAnimator->Speed()) << "frame " << frame;
            ASSERT_EQ(lazyAnimator->CurrentClip(), twinAnimator->CurrentClip()) << "frame " << frame;
        }
    };
    // What wakes them, done to both twins alike, and for how long to watch after it.
    const auto both = [&](const std::function<void(WorldObjectView&)>& act) {
        // `act` is captured by value, because the returned function outlives the call that made
        // it. `pairs` may be captured by reference, as it lives as long as the test.
        return [&pairs, act] {
            for (const auto& [lazy, everyFrame] : pairs) {
                act(*lazy);
                act(*everyFrame);
            }
        };
    };
    // Without the world object's id, which differs between a mob's twins and is filled in for each
    // view below.
    const ConsumedGatherLogEntry gathered{.heroId = heroId, .timestamp = DateTime::FromCivil(2024, 1, 1)};
    // The order matters: what is hidden is shown again before it is acted on, and the quest's
    // count climbs from 0 over 1 to 3. The quest states go straight into the client's quest
    // manager, without asking the server.
    const struct {
        const char* what;
        std::function<void()> act;
        double seconds;
    } cases[] = {
        {"the wander steps change", [] {}, 25},
        {"the frame time changes", [&] { GetEngine().Clock().SetTimeScale(0.5f); }, 3},
        {"and changes back", [&] { GetEngine().Clock().SetTimeScale(1); }, 3},
        {"they hide and show", both([](WorldObjectView& view) { view.SetVisible(false, VisibilitySource::Default); }),
         2},
        {"and show again", both([](WorldObjectView& view) { view.SetVisible(true, VisibilitySource::Default); }), 3},
        {"the player acts on them", both([](WorldObjectView& view) { view.PlayInteractionEffect(); }), 2},
        {"a quest asks for what some give",
         [&] { State().questManager->AddOrUpdateQuestState({heroId, salveQuest, {0}}); }, 2},
        {"and gets some of it", [&] { State().questManager->AddOrUpdateQuestState({heroId, salveQuest, {1}}); }, 2},
        {"and all it asked for", [&] { State().questManager->AddOrUpdateQuestState({heroId, salveQuest, {3}}); }, 2},
        {"what they give is gathered", both([gathered](WorldObjectView& view) {
             if (view.ContentType() == WorldObjectContentType::Gather) {
                 // Copied for each view, so that a node and its twin each get an entry under their
                 // own id.
                 ConsumedGatherLogEntry entry = gathered;
                 entry.worldObjectId = view.WorldObject()->id;
                 view.UpdateGatherStatus(entry);
             }
         }),
         2},
    };
    int frame = 0;
    std::map<WorldObjectContentType, int> sittingOut;
    int mobFrames = 0, mobsSittingOut = 0, walkingFrames = 0, askedForSittingOut = 0;
    // The kind of object, not the single instance, so any pair of the kind that the quest asks for
    // is counted.
    const auto askedFor = ViewOf(*this, moonpetal)->SourceBlueprint()->id;
    for (const auto& [what, act, seconds] : cases) {
        SCOPED_TRACE(what);
        act();
        for (const int end = frame + static_cast<int>(seconds * 30); frame < end; ++frame) {
            GetEngine().Rendering().Render();
            Frame();
            expectSame(frame);
            if (HasFatalFailure())
                return;
            // Counted after the comparison, so the totals tell how much of what was found equal
            // had in fact sat out its frames.
            for (const auto& [lazy, everyFrame] : pairs) {
                sittingOut[lazy->ContentType()] += lazy->SitsOut() ? 1 : 0;
                askedForSittingOut +=
                    lazy->SitsOut() && lazy->IsInteractable() && lazy->SourceBlueprint()->id == askedFor ? 1 : 0;
                if (lazy->ContentType() != WorldObjectContentType::EnemyEncounter)
                    continue;
                ++mobFrames;
                mobsSittingOut += lazy->SitsOut() ? 1 : 0;
                walkingFrames += lazy->Object().GetComponentInChildren<Animator>()->GetBool("Walk") ? 1 : 0;
            }
        }
    }
    EXPECT_GT(mobsSittingOut, mobFrames / 3) << "mostly, mobs stand";
    EXPECT_GT(walkingFrames, 0);
    EXPECT_GT(sittingOut[WorldObjectContentType::Gather], 0);
    EXPECT_GT(askedForSittingOut, 0) << "what a quest asks for too";
    // The map gains an entry for a kind even when it adds 0, so the entries above zero are
    // counted, not the size. More than two means a third kind besides mobs and gather nodes.
    EXPECT_GT(std::ranges::count_if(sittingOut, [](const auto& kindAndFrames) { return kindAndFrames.second > 0; }), 2)
        << "signs and traders too";
}

TEST_F(Journey, AnAggroThatSitsOutItsFramesChecksInTheFramesOneThatCountsEveryFrameWould) {
    std::vector<Twins> pairs = EnterWithTwins(
        *this, [](WorldObjectContentType type) { return type == WorldObjectContentType::EnemyEncounter; });
    const auto aggroOf = [](const WorldObjectView& view) -> Aggro* {
        // Finds the component even when its object is switched off and then gives null for it.
        // After the erase below the pairs that remain have one on their lazy side, and the later
        // calls dereference the result unchecked.
        Aggro* const aggro = view.Object().GetComponentInChildren<Aggro>(Inactive::Include);
        return aggro && aggro->Object().IsActiveInHierarchy() ? aggro : nullptr;
    };
    // Lone mobs only, and each twin starts its countdown where the other stands, as though they started alike.
    std::erase_if(pairs, [&](const Twins& pair) { return !aggroOf(*pair.lazy); });
    ASSERT_GE(pairs.size(), 2u);
    for (const auto& [lazy, everyFrame] : pairs)
        aggroOf(*everyFrame)->SetTimeToCheck(aggroOf(*lazy)->TimeToCheck());
    const Vec3 start = HeroPosition();
    const auto nearest = std::ranges::min(
        pairs, {}, [&](const Twins& pair) { return glm::distance(pair.lazy->WorldPosition(), start); });

    int frame = 0, satOut = 0, attentive = 0;
    // Once false, a pair stays out for the rest of the test, even if the chase ends.
    std::vector<bool> compared(pairs.size(), true);
    const auto expectSame = [&] {
        ++frame;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const Aggro& lazy = *aggroOf(*pairs[i].lazy);
            const Aggro& everyFrame = *aggroOf(*pairs[i].everyFrame);
            // Two that give chase may come apart on the way, which changes their threat.
            if (!compared[i])
                continue;
            SCOPED_TRACE(pairs[i].lazy->GetName());
            ASSERT_FALSE(everyFrame.SitsOut());
            // The countdown is compared exactly. A check that came one frame late would let the
            // hero be noticed later than by the twin.
            ASSERT_EQ(lazy.TimeToCheck(), everyFrame.TimeToCheck()) << "frame " << frame;
            ASSERT_EQ(lazy.HasAttention().Value(), everyFrame.HasAttention().Value()) << "frame " << frame;
            ASSERT_EQ(lazy.IsAggroed().Value(), everyFrame.IsAggroed().Value()) << "frame " << frame;
            satOut += lazy.SitsOut() ? 1 : 0;
            attentive += lazy.HasAttention().Value() ? 1 : 0;
            // Set last, so the frame in which the chase begins is still compared in full.
            compared[i] = !lazy.IsAggroed().Value();
        }
    };
    const auto watch = [&](double seconds) {
        // The loop has no step of its own, because expectSame counts `frame` up. A fatal failure
        // ends it early.
        for (const int end = frame + static_cast<int>(seconds * 30); frame < end && !HasFatalFailure();) {
            Frame();
            expectSame();
        }
    };
    // Far off, at another frame time, up to the nearest and back.
    watch(2);
    GetEngine().Clock().SetTimeScale(0.7f);
    watch(2);
    GetEngine().Clock().SetTimeScale(1);
    const auto walkTo = [&](Vec3 place, float within) {
        // The comparison runs inside the steering, so the frames of the walk are checked like
        // those of standing. A fatal failure stops the steering as arrival does, instead of
        // walking on.
        Steer("the hero to walk", [&]() -> std::optional<Vec2> {
            expectSame();
            const Vec3 way = place - HeroPosition();
            return HasFatalFailure() || glm::length(Vec2(way.x, way.z)) <= within ? std::nullopt
                                                                                  : std::optional(Vec2(way.x, way.z));
        });
    };
    // Near enough to be noticed. The way there and back takes the aggro out of sitting out and
    // into it again.
    walkTo(nearest.lazy->WorldPosition(), 5);
    ASSERT_FALSE(HasFatalFailure());
    watch(1);
    walkTo(start, 1);
    watch(2);
    EXPECT_GT(satOut, 0);
    EXPECT_GT(attentive, 0) << "the hero came near enough to be noticed";
}

TEST_F(Journey, RespawnOvertakesDeath) {
    EnterWorld();
    const auto slime = ViewOf(*this, firstSlime);
    const Animator& animator = *slime->Object().GetComponentInChildren<Animator>();
    const Shape& body = *slime->Object().GetComponentInChildren<Shape>();
    // Kept to tell the flash, which swaps the material, from the usual look.
    const MaterialPtr usualLook = body.GetMaterial();

    // Before the death begins, during its flash, and while the body shrinks.
    for (const double seconds : {0.2, 0.62, 3.0}) {
        SCOPED_TRACE(seconds);
        // Hiding with the source Killed plays a death; showing again with another source has to
        // break it off wherever it is.
        slime->SetVisible(false, VisibilitySource::Killed);
        Wait(seconds);
        // After 0.2 s nothing has changed yet, after 0.62 s the body flashes and the death clip
        // plays, after 3 s the flash is over and the clip still shows.
        EXPECT_EQ(body.GetMaterial() != usualLook, seconds == 0.62);
        EXPECT_EQ(animator.CurrentClip() == "Death", seconds == 3.0 || seconds == 0.62);
        slime->SetVisible(true, VisibilitySource::Default);
        // Asked without a frame in between, so the call itself must put the usual material back.
        EXPECT_EQ(body.GetMaterial(), usualLook);
        // Long enough for leftovers of the broken-off death to run out. A shrinking that went on
        // unseen would leave the scale below 1.
        Wait(4);
        EXPECT_EQ(slime->Object().LocalScale(), Vec3(1));
        EXPECT_NE(animator.CurrentClip(), "Death");
    }
}

TEST_F(Journey, ModelsRestOutOfSight) {
    CreateReturningHero();
    controls.PlaceAt(heroId, warningSign, {-4, 0, 0});
    EnterWorld();
    const SceneObject& joint = *ViewOf(*this, firstSlime)->Object().FindDescendant("Rig");
    // Renders before each frame, since a model rests by being out of the drawn view. The scale of
    // a joint at the first and the last of six frames tells whether the animation moved it.
    const auto movesWhileDrawn = [&] {
        std::vector<Vec3> scales;
        for (int frame = 0; frame < 6; ++frame) {
            GetEngine().Rendering().Render();
            Frame();
            scales.push_back(joint.LocalScale());
        }
        return scales.front() != scales.back();
    };
    EXPECT_FALSE(movesWhileDrawn());
    WalkTo({0, 0, -20});
    EXPECT_TRUE(movesWhileDrawn());
}

TEST_F(Journey, DynamicSpawns) {
    CreateReturningHero();
    const auto setContent = [&](std::vector<Id<WorldObjectBlueprint>> content) {
        EditGameData([&](BlueprintCollection& gameData) {
            EditRecord<DynamicSpawnBlueprint>(gameData, 1, [&](DynamicSpawnBlueprint& spawn) {
                spawn.duration = 6;
                // With no quiet phase between them, one content follows the other every six
                // seconds.
                spawn.inactiveMinDuration = spawn.inactiveMaxDuration = 0;
                // As many weights as kinds: game data with fewer kinds than weights is refused whole.
                spawn.contentWeights.assign(content.size(), 1);
                spawn.content = content;
            });
        });
    };
    setContent({7, 54});
    controls.PlaceAt(heroId, goldenSlime, {3, 0, 1});
    EnterWorld();

    const auto spawn = ViewOf(*this, goldenSlime);
    // Two rounds, to see the spawn turn back into the chest and not just change once.
    for (int round = 0; round < 2; ++round) {
        Await("the chest", [&] { return CanTap("Interact") && TextOf("Interact") == "Treasure Chest"; });
        EXPECT_TRUE(Shows(*spawn, "Chest"));
        Await("the slime", [&] { return CanTap("Interact") && TextOf("Interact") == "2 | Fight!"; });
        EXPECT_FALSE(Shows(*spawn, "Chest"));
    }

    // A refresh keeps the views, also of a spawn that it breaks.
    const auto viewCount = GetEngine().Scenes().FindAll<WorldObjectView>().size();
    // A spawn with nothing to hold is broken data. It must be logged, and the view must stay in
    // the scene.
    setContent({});
    WaitForLog("dynamic spawn");
    Wait(2);
    // Still a single entry two seconds later: the fault is reported once and not again frame by
    // frame.
    EXPECT_EQ(Logged("dynamic spawn"), 1);
    // The same view object as before, not a new one for the same id.
    EXPECT_EQ(ViewOf(*this, goldenSlime).Get(), spawn.Get());
    // With nothing to show, the spawn is hidden by its scale and offers nothing to interact with.
    EXPECT_EQ(spawn->Object().LocalScale(), Vec3(0));
    EXPECT_EQ(GetEngine().Scenes().FindAll<WorldObjectView>().size(), viewCount);
    EXPECT_FALSE(CanTap("Interact"));
}

TEST_F(Journey, LootPickups) {
    EnterWorld();
    const auto loot = WaitFor<LootDropManager>();
    const auto stack = [](Rarity rarity, int count) {
        auto item = std::make_shared<EvaluatedItem>();
        item->modifiedName = "Oddity";
        item->item = std::make_shared<InventoryItem>(InventoryItem{.rarity = rarity, .count = count});
        return item;
    };

    // Two popups that overlap each pause the pickups; they wait until both are closed.
    loot->SetLootPaused(true);
    // Pauses are counted, so two of them need two releases; a plain switch would let the loot go
    // at the first.
    loot->SetLootPaused(true);
    loot->AddCurrencyToQueue({CurrencyBlueprint::Gold, 50}, std::nullopt);
    loot->AddCurrencyToQueue({CurrencyBlueprint::Gems, 3}, std::nullopt);
    loot->AddProgressionToQueue({ProgressionType::Hero, 70}, std::nullopt);
    // The stack is dropped at a spot four units from the hero, while the currencies and the
    // progress are given no place of their own.
    loot->AddItemToQueue(stack(Rarity::None, 9999), HeroPosition() + Vec3(0, 0, 4), false);
    Wait(2);
    EXPECT_EQ(PickupCount(*this), 0);
    loot->SetLootPaused(false);
    Wait(1);
    EXPECT_EQ(PickupCount(*this), 0) << "one pause is still on";
    loot->SetLootPaused(false);
    Wait(1.9);
    // The terms follow the calls above: one for the gold, three for the gems, one for the
    // progress, and for the stack of 9999 no more than maxCopies.
    EXPECT_EQ(PickupCount(*this), 1 + 3 + 1 + LootDropManager::maxCopies);
    // A stack dropped at once lies spread out on the ground, each sack clear of the others, not heaped on one spot.
    std::vector<Vec3> spots;
    for (const Ref<LootDrop>& drop : GetEngine().Scenes().FindAll<LootDrop>())
        if (const auto spot = drop->LandingSpot())
            spots.push_back(*spot);
    // All pickups must have a landing spot; one without would slip past the check of distances.
    EXPECT_EQ(spots.size(), 1 + 3 + 1 + LootDropManager::maxCopies);
    // The smallest distance on the ground over all pairs of spots. With fewer than two spots it
    // would stay at its huge start value and pass, which the count before it rules out.
    float closest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < spots.size(); ++i)
        for (std::size_t j = i + 1; j < spots.size(); ++j)
            closest = std::min(closest, glm::length(Vec2(spots[i].x - spots[j].x, spots[i].z - spots[j].z)));
    EXPECT_GE(closest, 0.5f) << "two pickups lie on the same spot";
    Shot("loot-shower", 0.1);
    NamesGiveWayToPickups pickups(*this);
    Await("the stack's toast", [&] {
        pickups.Look();
        return TextOf("LootList").find("9999") != std::string::npos;
    });
    Wait(4);

    // The last argument marks the item as wasted. The call returns the seconds until it arrives,
    // from which the next wait is reckoned.
    const float arrival = loot->AddItemToQueue(stack(Rarity{99}, 1), HeroPosition() + Vec3(0, 0, 4), true);
    Wait(arrival + 0.3);
    EXPECT_TRUE(GetEngine().Scenes().FindObject("LootWasted"));
    Shot("loot-wasted", 0.1);
    ExpectNameByItsOwnObject("Signpost", "as loot is wasted", false);
    ExpectNamesOverTheirOwners("as loot is wasted");
    // A wasted item gets its own sign and no toast, so its name must not be read anywhere.
    EXPECT_FALSE(Sees("Oddity"));
    Wait(2);
    EXPECT_FALSE(GetEngine().Scenes().FindObject("LootWasted"));
}

TEST(WorldObjects, WanderDirectionIsTheSameOnEveryClient) {
    const DateTime epoch = DateTime::FromCivil(2024, 1, 1);
    // Rounded to hundredths, so that tiny differences in floating point between machines do not
    // matter while a change of the formula does.
    const auto hundredths = [&](std::int64_t seed, double seconds) {
        return glm::ivec3(glm::round(StableWanderDirection(seed, epoch.AddSeconds(seconds)) * 100.0f));
    };
    EXPECT_EQ(hundredths(1234, 7.03), glm::ivec3(-46, 0, -47));
    // Just two hundredths of a second after the check before it, yet the direction is another: for
    // this seed a new wander step begins in between.
    EXPECT_EQ(hundredths(1234, 7.05), glm::ivec3(-12, 0, -35));
    EXPECT_EQ(hundredths(1234, 22), glm::ivec3(-44, 0, -11));
    // The largest seed there is: the sums made with it must wrap round instead of failing.
    EXPECT_EQ(hundredths(std::numeric_limits<std::int64_t>::max(), 1'000'000), glm::ivec3(-36, 0, -60)) << "it wraps";
}

TEST(WorldObjects, AWanderStepStartsWhereItsCountTurns) {
    const DateTime epoch = DateTime::FromCivil(2024, 1, 1);
    const struct {
        std::int64_t seed;
        double seconds;
    } cases[] = {{1234, 7.04}, {0, 5}, {99, 1e8}, {-57, 300}, {std::numeric_limits<std::int64_t>::max(), 1e6}};
    for (const auto& [seed, seconds] : cases) {
        SCOPED_TRACE(seed);
        // WanderStep and WanderStepStart have to be inverse to each other, whatever the seed: the
        // cases take in zero, a negative one and the largest.
        const std::int64_t step = WanderStep(seed, epoch.AddSeconds(seconds));
        const DateTime start = WanderStepStart(seed, step);
        EXPECT_LE(start, epoch.AddSeconds(seconds));
        // A millisecond to either side of the start, so that the check does not hang on which step
        // the exact moment belongs to.
        EXPECT_EQ(WanderStep(seed, start.AddMilliseconds(1)), step);
        EXPECT_EQ(WanderStep(seed, start.AddMilliseconds(-1)), step - 1);
        EXPECT_EQ(WanderStep(seed, WanderStepStart(seed, step + 1).AddMilliseconds(1)), step + 1);
    }
}

TEST(WorldObjects, LootTablesMayReferToEachOther) {
    BlueprintCollection gameData;
    const auto addEntry = [&](std::int64_t table, std::int64_t reference, std::int64_t item) {
        LootTableEntryBlueprint entry{.lootTableId = table, .item = item, .lootTableReference = reference};
        // Add makes the list longer, so its size plus one gives the entries 1, 2, 3 and so on
        // without a clash.
        entry.id = std::ssize(gameData.lootTableEntrys) + 1;
        gameData.Add(entry);
    };
    // Table 1 refers to 2, and 2 back to 1 as well as on to 3; a 0 stands for no reference or no
    // item. A search that did not remember where it had been would go round between 1 and 2
    // without end.
    addEntry(1, 2, 0);
    addEntry(2, 1, 0);
    addEntry(2, 3, 0);
    const GatherBlueprint gather{.lootTables = {1}};
    // Table 3 has no entries yet, so nothing that can be reached from table 1 holds an item.
    EXPECT_FALSE(HasAnyItemEntry(gather, BlueprintProvider(gameData)));
    // Now the way from 1 over 2 to 3 ends at an item, so the search must leave the circle and go
    // on to the second reference. A new provider is made from the changed data for it.
    addEntry(3, 0, 500);
    EXPECT_TRUE(HasAnyItemEntry(gather, BlueprintProvider(gameData)));
}

} // namespace
} // namespace tolvaris
