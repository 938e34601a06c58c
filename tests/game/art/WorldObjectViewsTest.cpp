/*
 * Builds world views, combat views and icons from the game's data and checks the objects that come
 * back. The fixture loads one settings collection and puts a manager over it, which the tests then
 * ask for views by key. An unknown key yields a default instead of an error, so the tests detect a
 * failed lookup by comparing names or icons with that default.
 */
#include "ArtFixture.h"
#include "domain/Blueprints.h"
#include "domain/items/InventoryItem.h"
#include "domain/player/PlayerRecords.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/art/lookups/ItemIcons.h"
#include "game/art/objects/WorldObjectViewManager.h"
#include "sandbox/StarterWorld.h"

namespace tolvaris {
namespace {

class WorldObjectViews : public ArtFixture {
protected:
    // A view without a shadow is expected to carry a disabled BlobShadow, not to lack one: the
    // result of the search is dereferenced unchecked.
    static bool HasShadow(const Component& visual) {
        return visual.Object().GetComponentInChildren<BlobShadow>()->IsEnabled();
    }

    std::shared_ptr<const WorldObjectViewSettingsCollection> collection =
        Load<WorldObjectViewSettingsCollection>("data/WorldObjectViews");
    // Must stay below collection: members are initialized in the order of declaration, and the
    // manager's constructor takes the loaded collection.
    WorldObjectViewManager views{scenes, collection};
};

TEST_F(WorldObjectViews, EverythingInTheStarterWorldHasItsLookAndEveryMobCanFight) {
    const BlueprintCollection world = sandbox::LoadStarterWorld();
    for (const auto& object : world.worldObjects)
        EXPECT_TRUE(object->view.empty() || views.GetIcon(object->view) != collection->defaultIcon) << object->view;
    for (const auto& item : world.items) {
        const auto visual = Load<ItemVisualsCollection>("data/ItemVisuals")->GetTyped(item->visual);
        // An item without a visual passes. For the others finding the key is not enough: a visual
        // made for another slot fails too.
        EXPECT_TRUE(item->visual.empty() || (visual && visual->slot == item->slot)) << item->visual;
        EXPECT_TRUE(LoadItemIcon(scenes, item->icon)) << item->icon;
    }
    for (const auto& stack : world.stackItems)
        EXPECT_TRUE(LoadItemIcon(scenes, stack->icon)) << stack->icon;
    for (const auto& mob : world.mobs) {
        const Ref<WorldObjectVisualBase> visual = views.CreateCombatView(mob->view);
        // The fallback view is named "Unknown", so an equal name shows that the mob's own key was
        // found.
        EXPECT_EQ(visual->Name(), mob->view);
        Animator& animator = *visual->Object().GetComponentInChildren<Animator>();
        for (const char* parameter : {"Walk", "InCombat", "Take Damage", "Die"})
            EXPECT_TRUE(animator.HasParameter(parameter)) << mob->view << " " << parameter;
        for (const char* clip : {"Run", "Attack", "Smash", "Shoot", "Cast", "Dodge", "JumpBack"}) {
            animator.Play(clip);
            EXPECT_EQ(animator.CurrentClip(), clip) << mob->view;
        }
    }
}

TEST_F(WorldObjectViews, UnknownKeysGetTheDefaultsAndRepeatedOnesAreRefused) {
    EXPECT_EQ(views.CreateWorldView("Kraken")->Name(), "Unknown");
    EXPECT_EQ(views.CreateCombatView("Signpost")->Name(), "Unknown");

    // A copy, because the fixture's collection is const and its default icon is still compared
    // with below.
    const auto changed = std::make_shared<WorldObjectViewSettingsCollection>(*collection);
    changed->settings.push_back(
        {.key = "Plain", .worldTemplate = scenes.GetAssets().LoadTemplate("models/parts/Wing")});
    WorldObjectViewManager others(scenes, changed);
    // The entry for "Plain" gives only a key and a template, so this height and the icon's texture
    // must come from the manager's handling of unset fields.
    EXPECT_EQ(others.CreateWorldView("Plain")->Height(), 2);
    EXPECT_TRUE(others.GetIcon("Plain").GetTexture());
    EXPECT_EQ(others.GetIcon("Kraken"), collection->defaultIcon);
    // "Wolf" is already a key in the loaded data, so this makes it a duplicate, which the
    // constructor must refuse.
    changed->settings.push_back({.key = "Wolf"});
    EXPECT_THROW(WorldObjectViewManager(scenes, changed), ArgumentError);
}

TEST_F(WorldObjectViews, ModelsKeepTheirShadowsOnlyInFightsWhereHeroesHoldTheirWeapons) {
    EXPECT_FALSE(HasShadow(*views.CreateWorldView("Wolf")));
    EXPECT_TRUE(HasShadow(*views.CreateCombatView("Wolf")));

    const BlueprintProvider provider(sandbox::LoadStarterWorld());
    const auto visuals = Load<ItemVisualsCollection>("data/ItemVisuals");
    visuals->Initialize(provider);
    HeroPublicProfile mage{.heroClass = HeroClass::Mage};
    for (const std::int64_t id : {404404, 10001})
        mage.equippedItems.push_back(std::make_shared<InventoryItem>(InventoryItem{.blueprintId = id}));
    const Ref<WorldObjectVisualBase> hero = views.CreateHeroCombatView(mage, *visuals);
    EXPECT_TRUE(HasShadow(*hero));
    // Checking the parent as well catches a staff that is created but attached to the wrong part
    // of the model.
    EXPECT_EQ(hero->Object().FindDescendant("Staff")->Parent()->Name(), "GripR");
    EXPECT_TRUE(hero->Object().FindDescendant("Buns"));
}

TEST_F(WorldObjectViews, UsingSomethingUpPlaysItsEffectOnce) {
    const Ref<WorldObjectVisualBase> chest = views.CreateWorldView("Chest");
    // Counted before the first SetAvailable, so that an added effect shows up as one child more.
    const std::size_t parts = chest->Object().Children().size();
    // The chest turns unavailable, recovers, turns unavailable again and is then told so once
    // more; all of that may add just one child.
    for (const bool available : {false, true, false, false})
        chest->SetAvailable(available);
    EXPECT_TRUE(chest->Object().FindChild("Used")->IsActiveSelf());
    EXPECT_EQ(chest->Object().Children().size(), parts + 1);
    // By then the effect must have removed itself, which brings the count back to where it began.
    engine.RunFor(4.1);
    EXPECT_EQ(chest->Object().Children().size(), parts);
}

} // namespace
} // namespace tolvaris
