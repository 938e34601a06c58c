#include "game/world/camera/SightlineCandidates.h"

#include "engine/Engine.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/StaticBatch.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>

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

} // namespace
} // namespace tolvaris
