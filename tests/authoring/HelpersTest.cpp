/*
 * Checks the helpers that surround authoring: matching portals to a connection, recording the pose
 * of an edited object, and finding assets by type and name. The portal test works on plain data,
 * while the others run on an engine without graphics. Item icons are compared with what the game's
 * own loader returns for the same name.
 */
#include "authoring/helpers/AssetProvider.h"
#include "authoring/helpers/DirectoryColorData.h"
#include "authoring/helpers/EditingWorldObjectInstance.h"
#include "authoring/helpers/EditorResourceLoader.h"
#include "authoring/helpers/ObjectGUID.h"
#include "authoring/helpers/PortalConnectionName.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/art/icons/ModelIcon.h"
#include "game/art/lookups/ItemIcons.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

TEST(PortalConnectionName, MatchesInOrderAndOnePairAlsoBackwards) {
    const PortalBlueprintDto a{.id = 1}, b{.id = 2}, c{.id = 3};
    PortalConnectionName name{.inputIds = {1}, .outputId = 2};
    // The connection leads from 1 to 2 but is asked about 2 to 1, which matches only while twoWay
    // keeps its default.
    EXPECT_TRUE(name.MatchesPortals(std::array{b}, a));
    name.twoWay = false;
    EXPECT_FALSE(name.MatchesPortals(std::array{b}, a));
    EXPECT_TRUE(name.MatchesPortals(std::array{a}, b));
    name.inputIds = {1, 3};
    EXPECT_TRUE(name.MatchesPortals(std::array{a, c}, b));
    // With several inputs the order counts, and a missing input is no match either.
    EXPECT_FALSE(name.MatchesPortals(std::array{c, a}, b));
    EXPECT_FALSE(name.MatchesPortals(std::array{a}, b));
}

class AuthoringHelpers : public testing::Test {
protected:
    Engine engine{{.platform = {.graphics = GraphicsMode::None}, .virtualClock = DateTime::UnixEpoch()}};
};

TEST_F(AuthoringHelpers, AnEditedObjectWritesItsRecordOnlyWhenItMoves) {
    const Ref<SceneObject> object = engine.Scenes().CreateObject("Chest");
    auto& editing = object->AddComponent<EditingWorldObjectInstance>();
    engine.RunFor(1);
    // Time passes but the object has not moved, so the record stays unset and only the timer
    // grows.
    EXPECT_FALSE(editing.instanceBlueprint.position);
    EXPECT_NEAR(editing.timeSinceTransformChanged, 1, 0.01f);

    object->SetPosition({3, 0, 4});
    object->SetEulerAngles({0, -90, 0});
    engine.RunFrame();
    EXPECT_EQ(editing.instanceBlueprint.position->z, 4);
    // The angle is written in the range from 0 to 360, so -90 becomes 270.
    EXPECT_NEAR(editing.instanceBlueprint.rotation->y, 270, 0.01f);
    EXPECT_EQ(editing.timeSinceTransformChanged, 0);
}

TEST_F(AuthoringHelpers, AssetsAreFoundByTypeAndName) {
    // Makes a separate collection from the loaded one, so an entry added to the provider's
    // collection would not appear in the loaded one.
    const auto visuals = std::make_shared<ItemVisualsCollection>(
        *EditorResourceLoader::Load<ItemVisualsCollection>(engine.Scenes().GetAssets(), "data/ItemVisuals"));
    AssetProvider provider(engine.Scenes(), {visuals});
    EXPECT_EQ(provider.Get<ItemVisual>("Shield")->slot, ItemSlot::Offhand);
    // The name exists, but as another type, so the result is null.
    EXPECT_FALSE(provider.Get<DirectoryColorData>("Shield"));

    const auto created = provider.Create(AssetProvider::GetTypeFromAssetType(AssetType::ItemVisual).value(), "Lute");
    EXPECT_EQ(provider.Get<ItemVisual>("Lute"), created);
    // Passing the same collection twice makes each of its names occur twice, which the constructor
    // refuses.
    EXPECT_THROW(AssetProvider(engine.Scenes(), {visuals, visuals}), ArgumentError);
}

TEST_F(AuthoringHelpers, AnItemsIconIsThePictureThatTheGameDrawsOfIt) {
    AddIconStudio(engine.Scenes());
    AssetProvider provider(engine.Scenes(), {});
    for (const char* name : {"Boots", "Sword", "Ring"}) {
        const auto icon = provider.Get<Texture>(name);
        ASSERT_TRUE(icon) << name;
        // Both sides have to be the same texture object; two equal pictures would not do.
        EXPECT_EQ(icon, LoadItemIcon(engine.Scenes(), name).GetTexture()) << name;
    }
    EXPECT_FALSE(provider.Get<Texture>("NoSuchThing"));
}

} // namespace
} // namespace tolvaris
