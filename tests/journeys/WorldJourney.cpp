#include "domain/provider/BlueprintProvider.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Scatter.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/art/heroes/ItemVisual.h"
#include "game/map/markers/WorldObjectsWorldMapView.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/camera/GlassCover.h"
#include "game/world/camera/HeroSightline.h"
#include "game/world/camera/SightLines.h"
#include "game/world/camera/SightlineCandidates.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/heroes/LocalHeroView.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/objects/WorldObjectView.h"
#include "game/world/portals/PortalView.h"
#include "game/world/zones/ZoneController.h"
#include "protocol/records/MovementDtos.h"
#include "sandbox/rules/Fights.h"
#include "sandbox/rules/Movement.h"
#include "tests/journeys/Journey.h"

#include <functional>
#include <map>
#include <set>

namespace tolvaris {
namespace {

constexpr const char* moveCall = "Movement_MoveHeroByOffset";
constexpr Id<AreaBlueprint> village{18}, meadow{19}, pass{22}, camp{30};
constexpr Id<ItemBlueprint> helmet{120};
constexpr Vector3f beforeThePortal{0, 0, 37.5f};

std::vector<std::int64_t> LoadedZones(Journey& journey) {
    std::vector<std::int64_t> zones;
    for (const ZoneController* zone : journey.GetEngine().Scenes().FindAll<ZoneController>(Inactive::Include))
        zones.push_back(zone->ZoneId());
    return zones;
}

/// How many of the local hero's shapes are drawn faded, and how many of its meshes are drawn again over the glass in
/// front of it.
std::pair<int, int> LocalHeroLook(Journey& journey) {
    const SceneObject& hero = *journey.GetEngine().Scenes().Find<CameraRig>()->FollowTransform();
    int faded = 0, shownThrough = 0;
    for (const Ref<Shape>& shape : hero.GetComponentsInChildren<Shape>())
        faded += shape->GetColor().a < 1;
    for (const Ref<MeshRenderer>& renderer : hero.GetComponentsInChildren<MeshRenderer>())
        shownThrough += std::ranges::any_of(renderer->ExtraMaterials(), [](const auto& extra) { return extra->last; });
    return {faded, shownThrough};
}

/// How many of the followed hero's meshes are drawn with a rim over what stands before him.
int RimmedParts(Journey& journey) {
    const SceneObject& hero = *journey.GetEngine().Scenes().Find<CameraRig>()->FollowTransform();
    int rimmed = 0;
    for (const Ref<MeshRenderer>& renderer : hero.GetComponentsInChildren<MeshRenderer>())
        rimmed += std::ranges::any_of(renderer->ExtraMaterials(),
                                      [](const auto& extra) { return extra->last && extra->shader == "Outline"; });
    return rimmed;
}

/// Whether the segment from `start` along `along` meets the box from `min` to `max`: cut to the box's slabs.
bool SegmentMeetsBox(Vec3 min, Vec3 max, Vec3 start, Vec3 along) {
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(along[axis]) < 1e-6f) {
            if (start[axis] < min[axis] || start[axis] > max[axis])
                return false;
            continue;
        }
        const float a = (min[axis] - start[axis]) / along[axis], b = (max[axis] - start[axis]) / along[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave;
}

/// Whether the segment meets the box around the shape's mesh.
bool MeetsShape(const Shape& shape, Vec3 from, Vec3 to) {
    if (!shape.GetMesh() || !shape.Object().IsActiveInHierarchy())
        return false;
    Vec3 min(std::numeric_limits<float>::infinity()), max = -min;
    for (const MeshVertex& vertex : shape.GetMesh()->Data().vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    // The segment in the mesh's own space.
    const Mat4 toMesh = glm::inverse(shape.MeshToWorld());
    const Vec3 start(toMesh * Vec4(from, 1));
    return SegmentMeetsBox(min, max, start, Vec3(toMesh * Vec4(to, 1)) - start);
}

/// The box in the world around every drawn corner of a model's shapes.
std::pair<Vec3, Vec3> WorldBoxOf(const SceneObject& model) {
    Vec3 min(std::numeric_limits<float>::infinity()), max = -min;
    for (const Ref<Shape>& shape : model.GetComponentsInChildren<Shape>())
        if (shape->GetMesh() && shape->Object().IsActiveInHierarchy())
            for (const MeshVertex& vertex : shape->GetMesh()->Data().vertices) {
                const Vec3 corner(shape->MeshToWorld() * Vec4(vertex.position, 1));
                min = glm::min(min, corner);
                max = glm::max(max, corner);
            }
    return {min, max};
}

/// The opacity of each of a model's parts whose box the segment meets. A faded model is glass that shows only its
/// nearest surface, so what a player sees through it at a point is the opacity of one part, never a sum of them.
std::vector<float> OpacitiesMet(const SceneObject& model, Vec3 from, Vec3 to) {
    std::vector<float> opacities;
    for (const Ref<Shape>& shape : model.GetComponentsInChildren<Shape>())
        if (MeetsShape(*shape, from, to))
            opacities.push_back(shape->GetColor().a);
    return opacities;
}

/// The least opacity of a model's shapes.
float LeastOpacity(const SceneObject& model) {
    float least = 1;
    for (const Ref<Shape>& shape : model.GetComponentsInChildren<Shape>())
        least = std::min(least, shape->GetColor().a);
    return least;
}

/// How high the shape's mesh reaches, in metres.
float TopOf(const Shape& shape) {
    float top = -std::numeric_limits<float>::infinity();
    if (shape.GetMesh())
        for (const MeshVertex& vertex : shape.GetMesh()->Data().vertices)
            top = std::max(top, Vec3(shape.MeshToWorld() * Vec4(vertex.position, 1)).y);
    return top;
}

/// Watches the name plates in view for `seconds` while nothing moves, and `each` frame too, with the frame's number.
/// Tells how many were drawn at full strength meanwhile.
int ExpectNoNameLingersHalfFaded(Journey& journey, double seconds, std::string_view where,
                                 const std::function<void(int)>& each = {}) {
    HalfFadedNames names(journey);
    const double until = journey.GetEngine().Clock().UnscaledTime() + seconds;
    for (int frame = 0; journey.GetEngine().Clock().UnscaledTime() < until; ++frame) {
        journey.Frame();
        names.Look(where);
        if (each)
            each(frame);
    }
    return names.Whole();
}

/// How the frame over a part of the screen, from `from` to `to` in shares of it from the bottom left, changes when
/// `model` is not drawn at all: the mean over its pixels of the largest change of a colour channel, and the share of
/// them that change by more than a glance tells apart.
struct DrawnChange {
    float mean = 0;
    float seen = 0;
};
DrawnChange DrawnChangeWithout(Journey& journey, const SceneObject& model, Vec2 from, Vec2 to) {
    RenderSystem& rendering = journey.GetEngine().Scenes().System<RenderSystem>();
    rendering.Render();
    const Bitmap with = rendering.Device().ReadScreen();
    std::vector<Ref<Renderer>> switchedOff;
    for (const Ref<Renderer>& renderer : model.GetComponentsInChildren<Renderer>())
        if (renderer->IsEnabled()) {
            renderer->SetEnabled(false);
            switchedOff.push_back(renderer);
        }
    rendering.Render();
    const Bitmap without = rendering.Device().ReadScreen();
    for (const Ref<Renderer>& renderer : switchedOff)
        renderer->SetEnabled(true);
    constexpr int glance = 24;
    DrawnChange change;
    int count = 0;
    for (int y = static_cast<int>(from.y * with.height); y < static_cast<int>(to.y * with.height); ++y)
        for (int x = static_cast<int>(from.x * with.width); x < static_cast<int>(to.x * with.width); ++x) {
            const Color32 a = with.At(x, y), b = without.At(x, y);
            const int largest = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            change.mean += static_cast<float>(largest);
            change.seen += largest > glance ? 1.0f : 0.0f;
            ++count;
        }
    if (count > 0) {
        change.mean /= static_cast<float>(count);
        change.seen /= static_cast<float>(count);
    }
    return change;
}

/// How the frame reads where `front` and `behind` are both drawn, one over the other: how many such pixels there are,
/// the share of them that look more like `front` drawn alone than like `behind` drawn alone, and the share that
/// `behind` still changes by more than a glance from how `front` alone looks.
struct Overlap {
    int pixels = 0;
    float frontShare = 0;
    float behindSeen = 0;
};
Overlap OverlapOf(Journey& journey, const SceneObject& front, const SceneObject& behind) {
    RenderSystem& rendering = journey.GetEngine().Scenes().System<RenderSystem>();
    const auto frameWithout = [&](std::initializer_list<const SceneObject*> models) {
        std::vector<Ref<Renderer>> switchedOff;
        for (const SceneObject* const model : models)
            for (const Ref<Renderer>& renderer : model->GetComponentsInChildren<Renderer>())
                if (renderer->IsEnabled()) {
                    renderer->SetEnabled(false);
                    switchedOff.push_back(renderer);
                }
        rendering.Render();
        Bitmap frame = rendering.Device().ReadScreen();
        for (const Ref<Renderer>& renderer : switchedOff)
            renderer->SetEnabled(true);
        return frame;
    };
    const Bitmap both = frameWithout({}), frontAlone = frameWithout({&behind}), behindAlone = frameWithout({&front}),
                 neither = frameWithout({&front, &behind});
    constexpr int glance = 24;
    const auto apart = [](Color32 a, Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    Overlap overlap;
    for (int y = 0; y < both.height; ++y)
        for (int x = 0; x < both.width; ++x) {
            const Color32 ground = neither.At(x, y), frontOnly = frontAlone.At(x, y);
            if (apart(frontOnly, ground) <= glance || apart(behindAlone.At(x, y), ground) <= glance)
                continue;
            ++overlap.pixels;
            const int toFront = apart(both.At(x, y), frontOnly), toBehind = apart(both.At(x, y), behindAlone.At(x, y));
            overlap.frontShare += toFront < toBehind ? 1.0f : 0.0f;
            overlap.behindSeen += toFront > glance ? 1.0f : 0.0f;
        }
    if (overlap.pixels > 0) {
        overlap.frontShare /= static_cast<float>(overlap.pixels);
        overlap.behindSeen /= static_cast<float>(overlap.pixels);
    }
    return overlap;
}

void SteerIntoPortal(Journey& journey, Vec2 direction) {
    journey.Steer("the zone's cover",
                  [&] { return journey.Visible("ZoneCover") ? std::nullopt : std::optional(direction); });
}

TEST_F(Journey, WorldHud) {
    CreateReturningHero();
    controls.SetLevel(heroId, 2, 10);
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 742);
    EnterWorld();
    WaitForText("LVL 2 - 10 / ");
    EXPECT_THAT(TextOf("Hud/Gold"), testing::HasSubstr("742"));
    Await("the area's name", [&] { return TextOf("Hud/Area") == "Hearthwick | 1"; });

    // A gain glides.
    const auto fill = [&] { return WaitFor("ExperienceFill").LocalScale().x; };
    const float tenPoints = fill();
    State().progressionState->UpdateProgression({.type = ProgressionType::Hero, .level = 2, .value = 20});
    Wait(0.4);
    EXPECT_THAT(fill(), testing::AllOf(testing::Gt(tenPoints), testing::Lt(1.9f * tenPoints)));
    Wait(1);
    EXPECT_FLOAT_EQ(fill(), 2 * tenPoints);

    const auto hero = WaitFor<LocalHeroView>();
    Tap("EmoteButton");
    Wait(0.5);
    EXPECT_EQ(ClipOf(*hero), "Dance");
    WalkTo({-1, 0, -20});
    Await("the next area's name", [&] { return TextOf("Hud/AreaName") == "Clover Meadow"; });
    EXPECT_NE(ClipOf(*hero), "Dance");

    // What the hero puts on shows in the world.
    const auto itemModels = [&] { return hero->Object().GetComponentsInChildren<EquippedItemVisualConfig>().size(); };
    const auto worn = itemModels();
    controls.Equip(heroId, controls.GiveItem(heroId, helmet));
    Await("the helmet", [&] { return itemModels() == worn + 1; });
}

TEST_F(Journey, ACottageLiftsItsRoofWhileTheHeroIsBehindIt) {
    EnterWorld();
    const Ref<SceneObject> cottage = GetEngine().Scenes().FindObject("Cottage7");
    ASSERT_TRUE(cottage);
    const Ref<SceneObject> roof = cottage->FindDescendant("Roof");
    ASSERT_TRUE(roof);
    EXPECT_TRUE(roof->IsActiveSelf());

    WalkTo(cottage->Position() + Vec3(0, 0, 4.2f));
    Await("the roof to lift", [&] { return !roof->IsActiveSelf(); });
    WaitForBannersToPass();
    Wait(1.5); // Until the sightline has looked at what stays standing.
    // The player looks into the cottage over walls cut low: nothing of it stands before the hero, and nothing of it
    // turns to glass, so that it never reads as a ghost box with the hero inside.
    const Vec3 eye = Camera::Main(GetEngine().Scenes())->Object().Position();
    for (const float height : {0.4f, 1.1f, 1.9f})
        EXPECT_TRUE(OpacitiesMet(*cottage, eye, HeroPosition() + Axis::up * height).empty())
            << "the cottage stands before the hero at " << height << " m";
    EXPECT_EQ(LeastOpacity(*cottage), 1) << "the cottage turned to glass";
    // What stays rises no higher than a hero's waist: no loft hangs over him as a slab.
    for (const Ref<Shape>& shape : cottage->GetComponentsInChildren<Shape>())
        if (shape->Object().IsActiveInHierarchy())
            EXPECT_LE(TopOf(*shape) - cottage->Position().y, 1.4f) << shape->Object().Name() << " stands high";
    // The room inside shows: from the eye, the middle of the floor lies behind nothing but the room's own things.
    const Ref<SceneObject> inside = cottage->FindDescendant("Inside");
    ASSERT_TRUE(inside && inside->IsActiveInHierarchy()) << "the lifted roof shows the room inside";
    const Vec3 floor = cottage->Position() + Axis::up * 0.52f;
    const auto withinInside = [&](const SceneObject* object) {
        while (object && object != inside.Get())
            object = object->Parent();
        return object != nullptr;
    };
    int met = 0;
    for (const Ref<Shape>& shape : cottage->GetComponentsInChildren<Shape>())
        if (MeetsShape(*shape, eye, floor)) {
            ++met;
            EXPECT_TRUE(withinInside(&shape->Object())) << shape->Object().Name() << " hides the floor";
        }
    EXPECT_GT(met, 0) << "the room has a floor";
    Shot("roof-lifted");
    WalkTo(cottage->Position() + Vec3(0, 0, 10));
    Await("the roof to come back", [&] { return roof->IsActiveSelf() && !inside->IsActiveSelf(); });
}

TEST_F(Journey, TheHeroBehindAnotherShowsThroughHimAsASilhouetteAndHeStaysWhole) {
    needsPixels = true;
    EnterWorld();
    WaitUntilGone("ZoneCover");
    const Vec3 hero = HeroPosition();
    // Right in front of the hero, as the camera looks, another hero would hide the legs and the body.
    const auto other = controls.AddScriptedHero("Bram", HeroClass::Warrior, 2);
    controls.Place(other, village, {hero.x, 0, hero.z - 1.2f});
    const auto view = WaitFor<HeroView>();
    const SceneObject& local = *GetEngine().Scenes().Find<CameraRig>()->FollowTransform();
    const auto drawnBehind = [&] {
        int parts = 0;
        for (const Ref<MeshRenderer>& renderer : local.GetComponentsInChildren<MeshRenderer>())
            parts +=
                std::ranges::any_of(renderer->ExtraMaterials(), [](const auto& extra) { return extra->behind > 0; });
        return parts;
    };
    Wait(2); // Until the shapes around the hero have been gathered.
    // The other looks just like him, on much the same spot: the one in front is drawn whole, so that he reads as a
    // person before the hero, and the hero shows through him as his silhouette, rimmed where he is seen.
    const Overlap overlap = OverlapOf(*this, view->Object(), local);
    ASSERT_GT(overlap.pixels, 300) << "the other stands before the hero";
    EXPECT_GT(overlap.frontShare, 0.75f) << "where the two overlap, the hero is drawn over the one before him";
    // Most of him reads through the other, white hair and pale skin too, so that the player finds him at once.
    EXPECT_GT(overlap.behindSeen, 0.6f) << "where the two overlap, the hero cannot be seen behind the other";
    EXPECT_EQ(LeastOpacity(view->Object()), 1) << "the one in front is glass";
    const auto [faded, shownThrough] = LocalHeroLook(*this);
    EXPECT_EQ(faded, 0);
    EXPECT_GT(shownThrough, 40) << "body, hair and all";
    EXPECT_EQ(RimmedParts(*this), shownThrough) << "every part of the hero is rimmed";
    EXPECT_EQ(drawnBehind(), shownThrough) << "every part of the hero shows through the other";
    // The one that the hero would talk to keeps his name, though it stands over the hero: above the hero's head, and
    // as solid as any name, for it is what the player deals with and the Interact button says whose it is.
    const auto plate = [&]() -> WorldObjectInterfaceView* {
        for (const auto& label : GetEngine().Scenes().FindAll<Label>())
            if (auto* const view = label->Object().GetComponentInParent<WorldObjectInterfaceView>();
                view && label->ShownText() == "Bram")
                return view;
        return nullptr;
    };
    const auto plateAlpha = [&] { return plate() ? plate()->Object().RequireComponent<CanvasGroup>().Alpha() : 0.0f; };
    EXPECT_EQ(TextOf("Interact"), "Bram");
    Wait(6); // The area's banner goes first: no plate covers it.
    Await("his plate", [&] { return plateAlpha() > 0.4f; });
    Wait(1);
    Shot("hero-behind-another", 2);
    // Risen over the hero's hair, his name still reads as his, not as the hero's, who stands behind him.
    ExpectNamesReadAsTheirOwners("with the hero behind another");
    // On a small screen the slime behind the sign and the Idle button leave its name no room over it: it gives way.
    ExpectNameByItsOwnObject("Signpost", "with the hero behind another", false);
    // While no one moves, his name keeps its place, though the heads about it stir with their idle: over two of its
    // beats it hops neither to the other side of his head nor to another foot on him.
    std::optional<std::pair<bool, std::optional<Vec2>>> hung;
    ExpectNoNameLingersHalfFaded(*this, 3, "with the hero behind another", [&](int frame) {
        EXPECT_EQ(plateAlpha(), 1) << "his name is drawn half faded, frame " << frame;
        const std::optional<StemOnScreen> stem = StemOf(*plate());
        const std::pair now(plate()->Slide() > 0, stem ? std::optional(stem->foot) : std::nullopt);
        EXPECT_FALSE(hung && (now.first != hung->first || now.second.has_value() != hung->second.has_value() ||
                              (now.second && glm::distance(*now.second, *hung->second) > 1)))
            << "his name hops, now on the " << (now.first ? "right" : "left") << (now.second ? "" : " with no stem")
            << ", frame " << frame;
        hung = now;
    });
    EXPECT_FALSE(plate()->ShownRect()->Overlaps(*GetEngine().Scenes().Find<CameraRig>()->FollowedOnScreen()))
        << "above the hero's head";
    // What the hero puts on meanwhile shows behind the other too.
    const auto itemModels = [&] { return local.GetComponentsInChildren<EquippedItemVisualConfig>().size(); };
    const auto worn = itemModels();
    controls.Equip(heroId, controls.GiveItem(heroId, helmet));
    Await("the helmet", [&] { return itemModels() == worn + 1; });
    Await("the helmet behind the other", [&] {
        return std::ranges::all_of(local.GetComponentsInChildren<MeshRenderer>(), [](const auto& renderer) {
            const MaterialPtr& own = renderer->GetMaterial();
            return renderer->GetColor().a < 1 || (own && own->blend != BlendMode::Opaque) ||
                   std::ranges::any_of(renderer->ExtraMaterials(), [](const auto& extra) { return extra->behind > 0; });
        });
    });
    controls.Place(other, village, {hero.x + 6, 0, hero.z});
    Await("the hero to be drawn as he is again", [&] { return drawnBehind() == 0; });
    EXPECT_EQ(LocalHeroLook(*this).second, 0);
    EXPECT_EQ(LeastOpacity(view->Object()), 1);
}

TEST_F(Journey, TheHeroShowsBehindAFenceRailBeforeHisBoots) {
    needsPixels = true;
    CreateReturningHero();
    // Just beyond the meadow's fence between two posts, where, as the camera looks, its upper rail crosses his boots.
    controls.Place(heroId, meadow, {-4, 0, -3.35f});
    EnterWorld();
    WaitUntilGone("ZoneCover");
    Wait(2); // Until the shapes around the hero have been gathered.
    // The blades of grass before his boots stay as they are.
    const HeroInSight seen = SeenOfTheHero(*this);
    ASSERT_GT(seen.pixels, 500) << "the hero is drawn";
    EXPECT_LT(seen.hidden, 0.02f);
    EXPECT_EQ(RimmedParts(*this), 0) << "no one stands before him, only wood";
    // A rail, lower than the posts, lies between the camera and his boots.
    const Vec3 eye = Camera::Main(GetEngine().Scenes())->Object().Position();
    int linesThroughARail = 0;
    for (const Ref<Model>& fence : GetEngine().Scenes().FindAll<Model>())
        if (fence->Object().Name() == "Fence")
            for (const Ref<Shape>& rail : fence->Object().GetComponentsInChildren<Shape>())
                if (TopOf(*rail) - fence->Object().Position().y < 0.95f)
                    for (const float up : {0.05f, 0.15f, 0.25f})
                        linesThroughARail += MeetsShape(*rail, eye, HeroPosition() + Axis::up * up);
    EXPECT_GT(linesThroughARail, 0) << "no rail lies over his boots";
}

TEST_F(Journey, WhoFadesAsSomeoneIsToldByTheKindOfWorldObject) {
    EnterWorld();
    WaitUntilGone("ZoneCover");
    controls.Place(controls.AddScriptedHero("Bram", HeroClass::Warrior, 2), village, {0, 0, -26});
    const Ref<HeroView> other = WaitFor<HeroView>();
    const auto modelOf = [](const SceneObject& owner) -> const SceneObject* {
        const auto* const model = owner.GetComponentInChildren<Model>(Inactive::Include);
        return model ? &model->Object() : nullptr;
    };
    ASSERT_TRUE(modelOf(other->Object()));
    EXPECT_TRUE(GlassCover::FadesAsCharacter(*modelOf(other->Object()))) << "another hero";
    // A herb and a fishing spot stir as creatures do, but fade as scenery.
    struct Kind {
        const char* name;
        bool isSomeone, stirs;
    };
    const Kind objects[] = {
        {"Sunleaf", false, true},   {"Fishing Spot", false, true}, {"Fallen Oak", false, false},
        {"Signpost", false, false}, {"Elder Maren", true, true},   {"Pim the Trader", true, true},
        {"Slime", true, true},
    };
    for (const auto& [name, isSomeone, stirs] : objects) {
        SCOPED_TRACE(name);
        const SceneObject* model = nullptr;
        Await(name, [&] {
            for (const WorldObjectView* view : GetEngine().Scenes().FindAll<WorldObjectView>(Inactive::Include))
                if (view->GetName() == name && (model = modelOf(view->Object())))
                    return true;
            return false;
        });
        EXPECT_EQ(GlassCover::FadesAsCharacter(*model), isSomeone);
        EXPECT_EQ(model->GetComponentInChildren<Animator>(Inactive::Include) != nullptr, stirs);
    }
}

TEST_F(Journey, AThinPoleAcrossTheHerosSideTurnsToGlass) {
    // The lantern at the village's gate, whose pole or lamp crosses the hero beside his middle, as the camera looks:
    // just north of it and a little to its left, and where the tutorial offers its Quick Idle.
    const Vec3 lantern(-2.4f, 0, -22.5f);
    const Vec3 spots[] = {lantern + Vec3(-0.26f, 0, 1.5f), {-2.93f, 0, -20.57f}};
    CreateReturningHero();
    for (const Vec3& spot : spots) {
        SCOPED_TRACE(spot.z);
        controls.Place(heroId, village, {spot.x, 0, spot.z});
        Restart();
        WaitUntilGone("ZoneCover");
        const auto found = GetEngine().Scenes().FindObjects([&](const SceneObject& object) {
            return object.Name() == "Lantern" && glm::distance(object.Position(), lantern) < 0.1f;
        });
        ASSERT_EQ(found.size(), 1u);
        const SceneObject& post = *found.front();
        const Camera& camera = *Camera::Main(GetEngine().Scenes());
        const Vec3 eye = camera.Object().Position();
        const auto onScreen = GetEngine().Scenes().Find<CameraRig>()->FollowedOnScreen();
        ASSERT_TRUE(onScreen);
        // Where the box around one of its shapes lies over the hero's figure on the screen.
        const auto crosses = [&] {
            for (const Ref<Shape>& shape : post.GetComponentsInChildren<Shape>()) {
                Vec3 min(std::numeric_limits<float>::infinity()), max = -min;
                for (const MeshVertex& vertex : shape->GetMesh()->Data().vertices) {
                    min = glm::min(min, vertex.position);
                    max = glm::max(max, vertex.position);
                }
                std::optional<Rect> box;
                for (int corner = 0; corner < 8; ++corner) {
                    const Vec3 local(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                                     corner & 4 ? max.z : min.z);
                    const Vec2 pixel = Vec2(camera.WorldToViewportPoint(Vec3(shape->MeshToWorld() * Vec4(local, 1)))) *
                                       camera.PixelSize();
                    box = box ? Rect{glm::min(box->min, pixel), glm::max(box->max, pixel)} : Rect{pixel, pixel};
                }
                if (box->Overlaps(*onScreen))
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(crosses()) << "the lantern crosses the hero on the screen";
        for (const float height : {0.4f, 1.1f, 1.9f})
            ASSERT_TRUE(OpacitiesMet(post, eye, HeroPosition() + Axis::up * height).empty())
                << "beside the hero's middle";
        Await("the lantern to turn to glass", [&] { return LeastOpacity(post) < 1; });
        EXPECT_EQ(LocalHeroLook(*this).first, 0) << "the hero is never faded";
    }
}

TEST_F(Journey, AHouseBesideTheLineOfSightStaysSolid) {
    EnterWorld();
    WaitUntilGone("ZoneCover");
    // On the village square the cottages stand at both sides of the screen, well clear of the hero and of the thumb.
    const auto cottages = GetEngine().Scenes().FindObjects(
        [](const SceneObject& object) { return object.Name().starts_with("Cottage"); });
    ASSERT_FALSE(cottages.empty());
    for (int frame = 0; frame < 20; ++frame) {
        Wait(0.1);
        for (const Ref<SceneObject>& cottage : cottages)
            ASSERT_EQ(LeastOpacity(*cottage), 1) << cottage->Name() << " turned to glass, frame " << frame;
    }
}

TEST_F(Journey, WhatLoomsBeforeTheCameraOverTheThumbIsNotDrawn) {
    struct Spot {
        const char* name;
        /// The part of the HUD that the model would hide: a button, or the joystick's ring; or none, for the lower
        /// screen beside them around `beside`, a share of the screen from its lower left.
        const char* under;
        Id<AreaBlueprint> area;
        Vec3 start, walkTo;
        /// How much nearer to the camera than the hero the model stands: a house looms from farther than a person.
        float nearShare;
        /// Whether it stands in the way of the hero too, yet reaches so near the lens that glass would be a block.
        bool standsInTheWay;
        std::function<bool(const SceneObject&)> model;
        Vec2 beside{0};
    };
    const Spot spots[] = {
        {"the cottage beside the herb at the shore",
         "Interact",
         village,
         {4, 0, -26.5f},
         {-21, 0, -30},
         0.85f,
         false,
         [](const SceneObject& object) { return object.Name() == "Cottage5"; }},
        {"the cottage whose roof reaches over the meadow's herb",
         nullptr,
         meadow,
         {-10.15f, 0, -18.44f},
         {-10.15f, 0, -18.44f},
         0.85f,
         true,
         [](const SceneObject& object) { return object.Name() == "Cottage1"; },
         {0.75f, 0.25f}},
        {"the bandit chief below the portal",
         "Joystick",
         pass,
         {0, 0, 37.5f},
         {0, 0, 37.5f},
         0.62f,
         false,
         [](const SceneObject& object) { return object.Name().ends_with("Redhand Rolf"); }},
    };
    CreateReturningHero();
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        controls.Place(heroId, spot.area, {spot.start.x, spot.start.y, spot.start.z});
        Restart();
        WalkTo(spot.walkTo, 3);
        WaitUntilGone("ZoneCover");
        Wait(1.5);
        // The model stands well before the hero, as the camera looks, and over the HUD's control on the screen.
        const Camera& camera = *Camera::Main(GetEngine().Scenes());
        const float heroAhead = camera.WorldToViewportPoint(HeroPosition() + Axis::up).z;
        const Rect under = [&] {
            if (!spot.under) {
                const Vec2 middle = ScreenPoint(spot.beside), half = ScreenPoint({0.05f, 0.05f});
                return Rect{middle - half, middle + half};
            }
            SceneObject& control = WaitFor(spot.under);
            const Joystick* const joystick = control.GetComponent<Joystick>();
            return joystick ? joystick->RingScreenRect() : RectOf(control).ScreenRect();
        }();
        // Over the control: a part's middle lies on it, or the line from the eye through its middle meets a part.
        const Vec3 eye = camera.Object().Position();
        const Vec3 throughControl = camera.ScreenToWorldPoint(under.Center(), spot.nearShare * heroAhead);
        const auto shapeLooms = [&](const Ref<Shape>& shape) {
            const auto bounds = shape->WorldBounds();
            const Vec3 point = bounds ? camera.WorldToViewportPoint(bounds->center) : Vec3(0);
            return (point.z > 0 && point.z < spot.nearShare * heroAhead &&
                    under.Contains(Vec2(point) * camera.PixelSize())) ||
                   MeetsShape(*shape, eye, throughControl);
        };
        const auto looms = [&](const Ref<SceneObject>& candidate) {
            return std::ranges::any_of(candidate->GetComponentsInChildren<Shape>(), shapeLooms);
        };
        // A mob wanders into the place.
        Ref<SceneObject> model;
        Await("the model over " + std::string(spot.under ? spot.under : "the lower screen"), [&] {
            const auto found = GetEngine().Scenes().FindObjects(spot.model);
            const auto looming = std::ranges::find_if(found, looms);
            model = looming == found.end() ? nullptr : *looming;
            return model != nullptr;
        });
        Wait(0.1);
        if (spot.standsInTheWay)
            ASSERT_FALSE(OpacitiesMet(*model, eye, HeroPosition() + Axis::up * 0.4f).empty()) << "before his feet";
        // So near the lens even glass would lie over the lower screen as a tinted block or a ghost: none of it shows.
        std::set<const Model*> looming;
        for (const Ref<Shape>& shape : model->GetComponentsInChildren<Shape>())
            if (shapeLooms(shape))
                looming.insert(SightlineCandidates::ModelAbove(shape->Object()));
        for (const Ref<Shape>& shape : model->GetComponentsInChildren<Shape>())
            if (looming.contains(SightlineCandidates::ModelAbove(shape->Object())))
                EXPECT_EQ(shape->GetColor().a, 0) << shape->Object().Name() << " is drawn";
        // Nor its shadow, which would lie on the lower screen as the dark ghost of what is not drawn.
        for (const Model* const group : looming)
            for (const Ref<BlobShadow>& shadow : group->Object().GetComponentsInChildren<BlobShadow>())
                EXPECT_FALSE(shadow->IsEnabled()) << group->Object().Name() << " leaves its shadow";
        EXPECT_EQ(LocalHeroLook(*this).first, 0) << "the hero is never faded";
    }
}

TEST_F(Journey, WhatWalksIntoTheThumbsCornerBeforeAStillCameraTurnsToGlassAtOnce) {
    EnterWorld();
    WaitUntilGone("ZoneCover");
    Wait(2);
    const Camera& camera = *Camera::Main(GetEngine().Scenes());
    const Vec3 eye = camera.Object().Position();
    const float heroAhead = camera.WorldToViewportPoint(HeroPosition() + Axis::up).z;
    // Over the joystick, well before the hero and clear of the lines to him: the line from the eye over the bottom of
    // the joystick, as far as what counts as near, ends at the other's head.
    const Vec3 corner(0.4f, 0.12f, 0);
    const Vec3 end = camera.ViewportToWorldPoint(corner + Vec3(0, 0, 0.65f * heroAhead));
    const Vector3f spot{end.x, 0, end.z + 0.1f}, aside{end.x + 8, 0, end.z};
    const auto other = controls.AddScriptedHero("Bram", HeroClass::Warrior, 2);
    controls.Place(other, village, aside);
    const Ref<HeroView> view = WaitFor<HeroView>();
    Wait(1.5); // Until the shapes around the hero, his too, have been gathered.
    const auto looms = [&] { return !OpacitiesMet(view->Object(), eye, end).empty(); };
    // He steps in and out a few times, each at another moment of the sightline's rounds.
    for (int step = 0; step < 3; ++step) {
        controls.Place(other, village, spot);
        Await("the other over the joystick", looms);
        Wait(0.15);
        EXPECT_LT(LeastOpacity(view->Object()), 1) << "step " << step;
        ASSERT_EQ(camera.Object().Position(), eye) << "the camera stands still";
        controls.Place(other, village, aside);
        Await("the other gone from the corner", [&] { return LeastOpacity(view->Object()) == 1; });
        Wait(0.3 * (step + 1));
    }
}

TEST_F(Journey, StrewnTreesInFrontOfTheHeroTurnToGlassAndThoseBeforeTheLensAreNotDrawn) {
    EnterWorld();
    const auto seeThrough = [&] {
        std::size_t copies = 0;
        for (const Ref<Scatter>& scatter : GetEngine().Scenes().FindAll<Scatter>())
            copies += scatter->SeeThrough().size();
        return copies;
    };
    EXPECT_EQ(seeThrough(), 0u);
    // Just north of the wood's tree nearest to where the hero comes out of the village, so behind it for the camera.
    WalkTo({22, 0, -2});
    Ref<Scatter> wood;
    std::size_t tree = 0;
    for (const Ref<Scatter>& scatter : GetEngine().Scenes().FindAll<Scatter>())
        for (std::size_t i = 0; i < scatter->Copies().size(); ++i) {
            const Vec3 centre = scatter->Copies()[i].bounds.center;
            if (scatter->Copies()[i].bounds.radius > 1.5f &&
                (!wood || glm::distance(centre, HeroPosition()) <
                              glm::distance(wood->Copies()[tree].bounds.center, HeroPosition()))) {
                wood = scatter;
                tree = i;
            }
        }
    ASSERT_TRUE(wood);
    const Vec3 trunk = wood->Copies()[tree].bounds.center;
    WalkTo({trunk.x, 0, trunk.z + 2.2f}, 1);
    Await("a tree in front of the hero to turn to glass", [&] { return seeThrough() > 0; });
    // The names around him grow and fade in as he comes near, a wolf's among them where the screen is wide enough,
    // and then stay whole.
    EXPECT_GT(ExpectNoNameLingersHalfFaded(*this, 3, "in the wood"), 0);
    // The wood's banner is pictured at rest, or once it has gone, not half faded over the tree tops.
    WaitForTheHudToSettle();
    Shot("hero-in-the-wood", 0);

    // Farther north the tree stands before the lens, over the joystick, where even glass would be a ghost of a tree.
    WalkTo({trunk.x, 0, trunk.z + 8}, 1);
    Await("the tree before the lens to be left out", [&] { return std::ranges::binary_search(wood->Hidden(), tree); });
    EXPECT_FALSE(std::ranges::binary_search(wood->SeeThrough(), tree)) << "drawn as glass";
}

TEST_F(Journey, WorldCamera) {
    EnterWorld();
    const auto eye = [&] { return Camera::Main(GetEngine().Scenes())->Object().Position() - HeroPosition(); };
    const auto lookDirection = [&] { return Camera::Main(GetEngine().Scenes())->Object().Forward(); };
    WaitUntilGone("ZoneCover");
    const Vec3 restingEye = eye();

    Input& input = GetEngine().GetPlatform().GetInput();
    input.Inject(WheelEvent{-100});
    Wait(2);
    EXPECT_GT(eye().y, restingEye.y + 5);
    WaitForBannersToPass();
    Shot("world-far");

    // A second finger takes the joystick away; spreading the two zooms in.
    Press("Joystick");
    MoveFinger(Finger() + ScreenPoint({0, 0.08f}));
    const auto touch = [&](PointerAction action, int pointer, Vec2 fraction) {
        input.Inject(PointerEvent{action, pointer, ScreenPoint(fraction)});
    };
    touch(PointerAction::Down, 1, {0.5f, 0.52f});
    Wait(0.2);
    const Vec3 stoppedAt = HeroPosition();
    touch(PointerAction::Move, 1, {1, 0.99f});
    Wait(2);
    EXPECT_LT(eye().y, restingEye.y);
    EXPECT_EQ(HeroPosition(), stoppedAt);
    touch(PointerAction::Up, 1, {1, 0.99f});
    Lift();
    Shot("world-near");

    // The ground follows a drag above the joystick, until the hero walks.
    const float aboveTheJoystick = RectOf(WaitFor("Joystick")).ScreenRect().max.y + ScreenPoint({0, 0.03f}).y;
    PressAt({ScreenPoint({0.56f, 0}).x, aboveTheJoystick});
    MoveFinger({ScreenPoint({0.52f, 0}).x, aboveTheJoystick});
    MoveFinger({ScreenPoint({0.28f, 0}).x, aboveTheJoystick});
    Lift();
    Wait(1);
    EXPECT_GT(lookDirection().x, 0.1);
    WalkTo(HeroPosition() + Vec3(0, 0, 2));
    Wait(1);
    EXPECT_NEAR(lookDirection().x, 0, 0.01);

    // Fingers beyond the tenth do not count.
    for (int finger = 1; finger <= 11; ++finger)
        touch(PointerAction::Down, finger, {0.37f + 0.002f * finger, 0.52f});
    Wait(0.2);
    const float height = eye().y;
    touch(PointerAction::Move, 11, {0.39f, 0.54f});
    touch(PointerAction::Move, 11, {0.39f, 0.73f});
    Wait(1);
    EXPECT_NEAR(eye().y, height, 0.01);
    for (int finger = 1; finger <= 11; ++finger)
        touch(PointerAction::Up, finger, {0.39f, 0.73f});

    // Two popups that focus in turn give back the zoom from before the first.
    input.Inject(WheelEvent{-100});
    Wait(2);
    const float farHeight = eye().y;
    CameraRig& rig = *WaitFor<CameraRig>();
    rig.SetZoomOverride(0);
    Wait(0.5);
    rig.SetZoomOverride(0);
    Wait(2);
    EXPECT_LT(eye().y, farHeight - 5);
    rig.ResetZoomOverride();
    rig.ResetZoomOverride();
    Wait(2);
    EXPECT_NEAR(eye().y, farHeight, 0.1);
}

TEST_F(Journey, TheCameraHoldsItsAngleBesideCharacters) {
    EnterWorld();
    controls.Place(controls.AddScriptedHero("Ysolde", HeroClass::Mage, 3), village, {4, 0, -22.4f});
    Await("the hero", [&] { return GetEngine().Scenes().FindAll<HeroView>().size() == 1; });
    WaitUntilGone("ZoneCover");
    const auto lookDirection = [&] { return Camera::Main(GetEngine().Scenes())->Object().Forward(); };
    const Vec3 resting = lookDirection();
    // Up to another hero, to the Elder and to the trader's stall: the camera neither turns nor tilts.
    const Vec3 elder = ToKorvexVector(State().blueprintProvider->Get(Id<WorldObjectInstanceBlueprint>{101})->position);
    for (const Vec3& spot : {Vec3(4, 0, -23.4f), elder, Vec3(6.5f, 0, -32)}) {
        WalkTo(spot, 1.2f);
        for (int frame = 0; frame < 30; ++frame) {
            Wait(0.05);
            ASSERT_LT(glm::distance(lookDirection(), resting), 0.01f) << "beside " << spot.x << ", " << spot.z;
        }
    }
}

TEST_F(Journey, AMovementPushWithoutSegmentsStillReachesTheMap) {
    EnterWorld();
    const auto rook = controls.AddScriptedHero("Rook");
    server.realm.pushed.Raise({HeroMovementDto{.heroId = rook}});
    const auto markers = [&] { return GetEngine().Scenes().Find<WorldObjectsWorldMapView>(Inactive::Include); };
    Await("the marker", [&] { return markers()->TryGetTransform(rook) != nullptr; });
    EXPECT_GT(Logged("no segments"), 0);
}

TEST_F(Journey, Portal) {
    needsPixels = true;
    CreateReturningHero();
    controls.Place(heroId, pass, beforeThePortal);
    EnterWorld();
    Shot("portal", 4);
    // The barricade before him, lower on the screen, crosses the box around his boots' lines, but none of its stakes
    // crosses a line: it hides nothing of him and stays solid.
    const SceneObject* barricade = nullptr;
    for (const WorldObjectView* view : GetEngine().Scenes().FindAll<WorldObjectView>())
        if (view->GetName().find("Barricade") != std::string::npos)
            barricade = &view->Object();
    ASSERT_TRUE(barricade);
    // Its stakes and the gaps between them stand across a line from the eye to his boots, so staying solid is
    // something it could have failed at.
    const Vec3 eye = Camera::Main(GetEngine().Scenes())->Object().Position();
    const auto [low, high] = WorldBoxOf(*barricade);
    Vec3 across = glm::cross(Axis::up, HeroPosition() - eye);
    across.y = 0;
    across = Normalized(across);
    int bootLinesAcross = 0;
    for (const float side : {-0.15f, 0.0f, 0.15f})
        bootLinesAcross +=
            SegmentMeetsBox(low, high, eye, HeroPosition() + across * side + Axis::up * SightLines::bootsHeight - eye);
    EXPECT_GT(bootLinesAcross, 0) << fmt::format(
        "the barricade, from {} {} {} to {} {} {}, stands by no line to his boots", low.x, low.y, low.z, high.x, high.y,
        high.z);
    for (const Ref<Shape>& shape : barricade->GetComponentsInChildren<Shape>())
        ASSERT_EQ(shape->GetColor().a, 1) << "the barricade is glass";
    EXPECT_LT(SeenOfTheHero(*this).hidden, 0.02f);

    SteerIntoPortal(*this, {0, 1});
    WaitForText("Emberfall Highlands");
    WaitForLog("zone load 2");
    Wait(5);
    EXPECT_THAT(LoadedZones(*this), testing::ElementsAre(2));
    EXPECT_THAT(HeroPosition(), IsNear(Vec3(0, 0, -39), 0.01));
    EXPECT_EQ(ServerHero().movement.back().zoneId, 2);
    EXPECT_EQ(Logged("zone load"), 2) << "the portal that the hero leaves must not take it back";
    Shot("portal-arrival", 3);
    // The hero stands in the portal, whose near pillars and veil are faded; he is drawn whole over them.
    EXPECT_EQ(LocalHeroLook(*this).first, 0);
    EXPECT_GT(LocalHeroLook(*this).second, 40);
    EXPECT_EQ(RimmedParts(*this), 0) << "no one stands before him, only stone";
    // So wide and so near the lens, the arch is all but gone: the lower middle of the screen, the hero and the ground
    // ahead of him, looks nearly as it would without the portal, with no pale slab, glow or shadow of it.
    const auto portals = GetEngine().Scenes().FindAll<PortalView>();
    ASSERT_EQ(portals.size(), 1u);
    const DrawnChange change = DrawnChangeWithout(*this, portals.front()->Object(), {0.25f, 0.1f}, {0.75f, 0.5f});
    EXPECT_LT(change.mean, 6) << "the portal lies over the lower middle as a pane";
    EXPECT_LT(change.seen, 0.05f) << "the portal lies over the lower middle as a pane";
    // Once nothing is faded, it gets its glow, its sparks and its shadows back.
    const SceneObject& portal = portals.front()->Object();
    std::vector<std::pair<Ref<Renderer>, float>> glows;
    for (const Ref<Renderer>& renderer : portal.GetComponentsInChildren<Renderer>())
        if (!dynamic_cast<const Shape*>(renderer.Get()) && !dynamic_cast<const BlobShadow*>(renderer.Get()))
            glows.emplace_back(renderer, renderer->GetColor().a);
    ASSERT_FALSE(glows.empty());
    HeroSightline& sightline = *GetEngine().Scenes().Find<HeroSightline>();
    sightline.SetEnabled(false);
    for (const auto& [glow, fadedAlpha] : glows)
        EXPECT_GT(glow->GetColor().a, 10 * fadedAlpha) << glow->Object().Name() << " stays faded";
    for (const Ref<BlobShadow>& shadow : portal.GetComponentsInChildren<BlobShadow>())
        EXPECT_TRUE(shadow->IsEnabled()) << "a shadow of the portal stays off";
    sightline.SetEnabled(true);

    WalkTo({0, 0, -35});
    Wait(1);
    EXPECT_EQ(ServerHero().movement.back().areaId, camp);
    SteerIntoPortal(*this, {0, -1});
    Wait(8);
    EXPECT_THAT(LoadedZones(*this), testing::ElementsAre(1));
    EXPECT_THAT(HeroPosition(), IsNear(Vec3(0, 0, 39), 0.01));
    Await("both transitions to be tracked", [&] { return Tracked("portal_transition") == 2; });
    EXPECT_EQ(Tracked("entered_portal"), 1);
}

TEST_F(Journey, PortalRefused) {
    CreateReturningHero();
    controls.Place(heroId, pass, beforeThePortal);
    EnterWorld();
    Wait(2);

    faults.Refuse(moveCall, {.times = sandbox::When::always});
    Steer("the portal", [&] { return HeroPosition().z > 39.5f ? std::nullopt : std::optional(Vec2(0, 1)); });
    Wait(10);
    EXPECT_THAT(LoadedZones(*this), testing::ElementsAre(1));
    EXPECT_THAT(HeroPosition(), IsNear(ToKorvexVector(beforeThePortal), 1));

    faults.Clear();
    SteerIntoPortal(*this, {0, 1});
    Wait(8);
    EXPECT_THAT(LoadedZones(*this), testing::ElementsAre(2));
}

/// The finger stays down through a portal that the server refuses before the camp's scene has come: the camp's scene
/// comes on the look-ahead all the same and goes again, and meanwhile his steps take him on past the village's edge,
/// with no mesh of his zone under him. The server refuses every move until the portal's refusal has come, or on to the
/// end; when it takes them meanwhile, it hears of the steps off the mesh. Once the village's scene is back he stands on
/// its mesh, walks on it as he turns back, and the server has him where the game shows him.
void WalkOnPastARefusedPortal(Journey& journey, bool isEveryMoveRefused) {
    journey.CreateReturningHero();
    journey.controls.Place(journey.heroId, pass, beforeThePortal);
    journey.EnterWorld();
    journey.Wait(2);

    const auto villageLoads = [&] { return journey.Logged("zone load 1:"); };
    const int loads = villageLoads();
    journey.faults.Add(moveCall, {sandbox::Fault::Kind::Refuse, 0.6}, {.times = sandbox::When::always});
    NavAgent& agent = journey.WaitFor<LocalHeroView>()->Agent();
    std::optional<double> backSince;
    bool isEntered = false;
    bool isRefused = false;
    float farthest = 0;
    int offMesh = 0;
    int held = 0;
    journey.Steer(
        "into the portal, on and back",
        [&]() -> std::optional<Vec2> {
            isEntered = isEntered || journey.HeroPosition().z > 39.5f;
            // The refusal puts him back before the portal; he walks on past it, to its right.
            if (!isRefused && isEntered && journey.HeroPosition().z < 38) {
                isRefused = true;
                if (!isEveryMoveRefused)
                    journey.faults.Clear();
            }
            if (isRefused)
                farthest = std::max(farthest, journey.HeroPosition().z);
            if (!backSince && villageLoads() > loads)
                backSince = journey.GetEngine().Clock().Time();
            if (backSince && journey.GetEngine().Clock().Time() - *backSince > 0.5) {
                ++held;
                if (!agent.IsOnNavMesh() || agent.NavMeshOwner()->GetScene()->Name() != "Zone_1")
                    ++offMesh;
            }
            if (backSince && journey.GetEngine().Clock().Time() - *backSince > 2.5)
                return std::nullopt;
            if (backSince)
                return Vec2(0, -1);
            return isRefused ? Vec2(0.6f, 0.8f) : Vec2(0, 1);
        },
        20);
    ASSERT_TRUE(backSince) << "the village's scene never came back";
    EXPECT_GT(journey.Logged("zone load 2:"), 0) << "the camp's scene never came";
    EXPECT_GT(farthest, 45) << "he never went past the village's edge";
    EXPECT_GT(held, 0);
    EXPECT_EQ(offMesh, 0) << "of " << held << " frames held on the scene that came back, he walked off its mesh";
    EXPECT_EQ(LoadedZones(journey), std::vector<std::int64_t>{1});
    // A step from where he stands tells the server, which may have heard nothing while it refused.
    journey.faults.Clear();
    const double stepStart = journey.GetEngine().Clock().Time();
    journey.Steer("a step", [&] {
        return journey.GetEngine().Clock().Time() - stepStart < 0.5 ? std::optional(Vec2(-1, 0)) : std::nullopt;
    });
    journey.Wait(2);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_THAT(ToKorvexVector(sandbox::PositionOf(journey.server.realm, journey.ServerHero())),
                IsNear(journey.HeroPosition(), 0.01f));
}

TEST_F(Journey, AHeroHeldThroughARefusedPortalWalksOnTheMeshOfTheSceneThatComesBack) {
    WalkOnPastARefusedPortal(*this, false);
}

TEST_F(Journey, AHeroHeldThroughAPortalWhileEveryMoveIsRefusedWalksOnTheMeshOfTheSceneThatComesBack) {
    WalkOnPastARefusedPortal(*this, true);
}

TEST_F(Journey, PortalOverASlowConnection) {
    CreateReturningHero();
    controls.Place(heroId, pass, beforeThePortal);
    EnterWorld();
    Wait(2);

    faults.Delay(moveCall, 3, {.times = sandbox::When::always});
    SteerIntoPortal(*this, {0, 1});
    Wait(14);
    EXPECT_EQ(Logged("zone load"), 2) << "the old zone does not come back while the server lags behind";
    EXPECT_THAT(HeroPosition(), IsNear(Vec3(0, 0, -39), 0.01));
}

TEST_F(Journey, TheServerMovesTheHero) {
    EnterWorld();
    ILocalHeroMovementManager& movement = *State().localHeroMovementManager;
    const auto schedule = [&](Id<AreaBlueprint> area, std::int64_t zone, Vector3f to) {
        controls.Edit(heroId, [&](sandbox::HeroRecord& hero) {
            MovementSegment jump = hero.movement.back();
            jump.start = Now().AddSeconds(2);
            jump.end = Now().AddSeconds(2.5);
            jump.from = jump.to = to;
            jump.zoneId = zone;
            jump.areaId = area;
            jump.type = MovementSegmentType::Teleport;
            hero.movement.push_back(jump);
        });
        Ignore(movement.RefreshFromServer());
    };

    // An empty sequence is skipped.
    movement.localHeroPositionReset.Raise({});
    schedule(village, 1, {2, 0, -34});
    Wait(1.3);
    EXPECT_THAT(HeroPosition(), IsNear(Vec3(2, 0, -34), 0.01)) << "it is played early";

    Wait(2);
    schedule(camp, 2, {0, 0, -36});
    WaitForLog("zone load 2");
    EXPECT_THAT(HeroPosition(), IsNear(Vec3(0, 0, -36), 0.01));
    EXPECT_EQ(faults.Count(moveCall), 1) << "only the first frame's report";
    WalkTo({0, 0, -34});
}

TEST_F(Journey, ZoneChangesDuringTheFirstLoad) {
    CreateReturningHero();
    Launch();
    WaitForLog("Portals in zone 1");
    State().localHeroMovementManager->SetUpcomingZone(2);
    EnterWorld();
    EXPECT_THAT(LoadedZones(*this), testing::ElementsAre(2));
}

TEST_F(Journey, ZoneWithoutASceneIsSurvived) {
    EnterWorld();
    ExpectError("Zone_77");
    State().localHeroMovementManager->SetUpcomingZone(77);
    WaitForLog("Zone_77");
    EXPECT_FALSE(Visible("ZoneCover"));

    State().localHeroMovementManager->SetUpcomingZone(ILocalHeroMovementManager::noUpcomingZone);
    Await("the old zone", [&] { return LoadedZones(*this) == std::vector<std::int64_t>{1}; });
}

TEST_F(Journey, PathThatEndsHiddenLeavesTheHeroFree) {
    CreateReturningHero();
    controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.movement.back().type = MovementSegmentType::Hidden; });
    EnterWorld();
    WalkTo({0, 0, -28});
}

TEST_F(Journey, WhatWasEarnedAwayIsHandedOutOnce) {
    constexpr const char* claimCall = "Combat_ConsumeCombatOutcome";
    CreateReturningHero();
    controls.SetLevel(heroId, 9);
    controls.Place(heroId, meadow, {-14, 0, -4});
    for (const Id<WorldObjectInstanceBlueprint> slime : {107, 108, 109})
        controls.Edit(heroId, [&](sandbox::HeroRecord& hero) { FightEncounter(server.realm, hero, {slime}, {}); });
    const std::int64_t secondFight = ServerHero().unclaimedFights.at(1).id;
    faults.Refuse(claimCall, {.nth = 2});
    StayAway(3600);

    EnterWorld();
    WaitFor("IdleReport");
    Navigation().GoToScene(SceneName::World);
    Wait(2);
    EXPECT_EQ(faults.Count(claimCall), 0) << "the fights wait for the report";
    Tap("IdleReport/Ok");
    WaitForCall(claimCall, 3);
    Navigation().GoToScene(SceneName::World);
    Wait(3);

    EXPECT_FALSE(Visible("IdleReport"));
    EXPECT_EQ(faults.Count(claimCall), 3);
    EXPECT_THAT(ServerHero().unclaimedFights,
                testing::ElementsAre(testing::Field(&sandbox::UnclaimedFight::id, secondFight)));
    EXPECT_EQ(State().progressionState->Get(ProgressionType::Hero).value.Value(),
              ServerHero().Track(ProgressionType::Hero).value);
    Await("the report to be tracked", [&] { return Tracked("\"Startup\"") == 1; });
}

TEST_F(Journey, OtherHeroes) {
    EnterWorld();
    SceneManager& scenes = GetEngine().Scenes();

    // Several paths arrive while the profile is still on its way.
    faults.Delay(sandbox::Faults::anyCall, 1);
    const auto other = controls.AddScriptedHero("Ysolde", HeroClass::Mage, 4);
    controls.Place(other, village, {-2, 0, -22});
    controls.Walk(other, {-2, 0, -28}, 3);
    const auto view = WaitFor<HeroView>();
    Wait(0.7);
    EXPECT_EQ(ClipOf(*view), "Walk");
    WaitForText("Ysolde");
    WaitForText("Level 4");
    Wait(3);
    EXPECT_THAT(view->WorldPosition(), IsNear(Vec3(-2, 0, -28), 0.1));
    EXPECT_EQ(scenes.FindAll<HeroView>().size(), 1u);
    EXPECT_FALSE(scenes.FindObject("LevelUpEffect"));

    controls.SetActivity(other, HeroActivityType::Fighting);
    controls.SetLevel(other, 5);
    WaitForText("Level 5");
    EXPECT_TRUE(scenes.FindObject("LevelUpEffect"));
    EXPECT_EQ(view->GetCurrentActivity(), HeroActivityType::Fighting);
    Shot("other-hero");

    State().localHeroMovementManager->SetUpcomingZone(2);
    // A banner may hide the plate first, so the model is waited for; the plate then fades out as plates do.
    Await("the hero to stay behind in its zone", [&] { return !view->Object().GetComponentInChildren<Animator>(); });
    Await("the name plate to hide", [&] { return !Sees("Ysolde"); }, 0.5);
}

TEST_F(Journey, AHeroOutOfSightGivesItsModelAndAnimatorWhatTheyWouldHaveHadInEveryFrame) {
    EnterWorld();
    // Twins on one path, from out of sight past the local hero at a walk, and out of sight again at a run: one moves
    // its objects and tells its animator the gait in every frame, the other leaves its model and plate where they
    // were and a resting animator alone until it may be seen.
    const std::int64_t lazyId = controls.AddScriptedHero("Bram", HeroClass::Warrior, 4);
    const std::int64_t eagerId = controls.AddScriptedHero("Rook", HeroClass::Warrior, 4);
    for (const std::int64_t id : {lazyId, eagerId})
        controls.Place(id, village, {24, 0, -4});
    Await("the heroes", [&] { return GetEngine().Scenes().FindAll<HeroView>().size() == 2; });
    Ref<HeroView> lazy, eager;
    for (const Ref<HeroView>& view : GetEngine().Scenes().FindAll<HeroView>())
        (view->HeroId() == lazyId ? lazy : eager) = view;
    eager->SetTellsGaitEveryFrame(true);
    eager->SetMovesEveryFrame(true);
    Wait(1);

    const auto joints = [](const HeroView& view) {
        std::vector<std::tuple<Vec3, Quat, Vec3>> poses;
        const auto collect = [&](const auto& self, const SceneObject& object) -> void {
            poses.emplace_back(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
            for (const Ref<SceneObject>& child : object.Children())
                self(self, *child);
        };
        collect(collect, view.Model());
        return poses;
    };
    const struct {
        Vector3f to;
        double seconds;
    } legs[] = {{{-2, 0, -26}, 9}, {{-26, 0, -6}, 2.5}, {{24, 0, -4}, 4}};
    int restingFrames = 0, seenAfterRest = 0, heldFrames = 0, letGo = 0;
    bool rested = false, wasHeld = false;
    const auto plate = [](const HeroView& view) {
        const auto* const shown = dynamic_cast<const WorldObjectInterfaceView*>(view.NamePlate());
        return shown ? shown->OwnerPoint(0) : Vec3(std::numeric_limits<float>::quiet_NaN());
    };
    for (const auto& [to, seconds] : legs) {
        for (const std::int64_t id : {lazyId, eagerId})
            controls.Walk(id, to, seconds);
        for (int frame = 0; frame < static_cast<int>((seconds + 1) * 30); ++frame) {
            const bool heldWhileDrawn = lazy->IsHolding();
            GetEngine().Rendering().Render();
            Frame();
            // A model left where it was is never drawn there.
            ASSERT_TRUE(!heldWhileDrawn || lazy->Model().GetComponent<Model>()->IsOutOfSight()) << "frame " << frame;
            ASSERT_FALSE(eager->GaitRests());
            ASSERT_FALSE(eager->IsHolding());
            // Where it stands, as the search for what the local hero may reach and its plate read it, is the other's
            // in every frame, also while its model stays behind.
            ASSERT_EQ(lazy->WorldPosition(), eager->WorldPosition()) << "frame " << frame;
            ASSERT_EQ(plate(*lazy), plate(*eager)) << "frame " << frame;
            heldFrames += lazy->IsHolding();
            letGo += std::exchange(wasHeld, lazy->IsHolding()) && !lazy->IsHolding();
            // Once it may be seen, its objects stand and turn where the other's do, and its plate follows.
            if (!lazy->IsHolding()) {
                ASSERT_EQ(lazy->Object().Position(), eager->Object().Position()) << "frame " << frame;
                ASSERT_EQ(lazy->Model().Rotation(), eager->Model().Rotation()) << "frame " << frame;
                ASSERT_EQ(lazy->Model().WorldMatrix(), eager->Model().WorldMatrix()) << "frame " << frame;
            }
            const auto* const lazyAnimator = lazy->Object().GetComponentInChildren<Animator>();
            const auto* const eagerAnimator = eager->Object().GetComponentInChildren<Animator>();
            ASSERT_TRUE(lazyAnimator && eagerAnimator);
            ASSERT_EQ(lazyAnimator->IsResting(), eagerAnimator->IsResting()) << "frame " << frame;
            // A resting animator may have been told anything; once it poses again it must have what the other has.
            if (lazyAnimator->IsResting()) {
                restingFrames += lazy->GaitRests();
                rested = true;
                continue;
            }
            seenAfterRest += rested;
            ASSERT_EQ(lazyAnimator->Speed(), eagerAnimator->Speed()) << "frame " << frame;
            ASSERT_EQ(lazyAnimator->GetBool("Walk"), eagerAnimator->GetBool("Walk")) << "frame " << frame;
            ASSERT_EQ(lazyAnimator->GetBool("Run"), eagerAnimator->GetBool("Run")) << "frame " << frame;
            ASSERT_EQ(lazyAnimator->CurrentClip(), eagerAnimator->CurrentClip()) << "frame " << frame;
            ASSERT_EQ(joints(*lazy), joints(*eager)) << "frame " << frame;
        }
    }
    EXPECT_GT(restingFrames, 30);
    EXPECT_GT(seenAfterRest, 30);
    EXPECT_GT(heldFrames, 30);
    EXPECT_GE(letGo, 1);
}

TEST_F(Journey, HeroWhoseProfileComesLate) {
    const auto other = controls.AddScriptedHero("Bram", HeroClass::Warrior, 4);
    faults.Refuse("Hero_GetPublicProfile", {.times = sandbox::When::always});
    EnterWorld();
    controls.Place(other, village, {1, 0, -34});
    const auto view = WaitFor<HeroView>();
    EXPECT_EQ(view->GetName(), "");

    controls.SetLevel(other, 5);
    WaitForText("Level 5");
    EXPECT_FALSE(GetEngine().Scenes().FindObject("LevelUpEffect"));
}

} // namespace
} // namespace tolvaris
