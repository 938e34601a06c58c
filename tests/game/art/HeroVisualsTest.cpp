/*
 * Dresses a hero in shipped items and checks the result in the scene tree, in the body's material
 * and on the screen. Wear resolves item keys to visuals and applies them as one complete outfit
 * that replaces the last. Every visual in a call shares the fixture's item and heroClass, so tests
 * change the modifier, rarity or class first and then call Wear again; Worn, Body and Texel read
 * back what came of it.
 */
#include "game/art/heroes/HeroVisuals.h"

#include "ArtFixture.h"
#include "domain/items/InventoryItem.h"
#include "domain/random/SeededRandom.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "game/art/MeshOnScreen.h"
#include "game/art/heroes/HeroViewSpawnHelper.h"
#include "game/art/heroes/ItemVisualsCollection.h"

namespace tolvaris {
namespace {

using testing::ElementsAre;

class Dressing : public ArtFixture {
protected:
    void Wear(const std::vector<std::string>& keys, bool holstered = false, std::int64_t seed = 1) {
        std::vector<ItemVisualInstance> visuals;
        for (const std::string& key : keys)
            visuals.push_back({Load<ItemVisualsCollection>("data/ItemVisuals")->GetTyped(key), item, heroClass});
        hero.ApplyVisuals(visuals, seed, holstered);
    }

    /// "item on joint", for every attached model.
    std::vector<std::string> Worn() const {
        // The order is that in which the search meets the models, not that of the keys given to
        // Wear, and the ElementsAre checks depend on it.
        std::vector<std::string> worn;
        for (const auto& attached : model->GetComponentsInChildren<EquippedItemVisualConfig>())
            worn.push_back(attached->Name() + " on " + attached->Object().Parent()->Name());
        return worn;
    }

    Material& Body() const { return hero.Object().RequireComponent<BodyMeshRenderer>().OwnMaterial(); }

    Color32 Texel(const char* map, int x, int y) {
        return engine.Rendering().Device().ReadBack(*Body().values.GetTexture(map)).At(x, y);
    }

    // Declared before hero, whose initialiser searches this model.
    Ref<SceneObject> model =
        Load<HeroViewSpawnHelper>("data/HeroViewSpawner")->InstantiateCombatHeroView(HeroClass::Hunter, scenes);
    HeroVisuals& hero = *model->GetComponentInChildren<HeroVisuals>();
    InventoryItemPtr item = std::make_shared<InventoryItem>();
    HeroClass heroClass = HeroClass::Hunter;
};

TEST_F(Dressing, WeaponsGoToTheHandsOrShareTheHolsters) {
    Wear({"Sword", "Shield", "Helmet"});
    EXPECT_THAT(Worn(), ElementsAre("Shield on GripL", "Sword on GripR", "Helmet on Head"));

    // Four weapons are given and three are worn: of Axe and Sword, only the Sword, listed later,
    // is shown.
    Wear({"Axe", "Shield", "Sword", "Dagger"}, true);
    EXPECT_THAT(Worn(), ElementsAre("Dagger on BeltL", "Sword on BackInner", "Shield on BackOuter"));
    const VisualsSlotConfiguration& back = hero.HolsterSlot(HeroHolsterSlot::Back);
    // A holstered model hangs by its holsterRoot, so that point has to meet the slot's root in
    // position and in up direction.
    const SceneObject& seat = *back.primaryInstance->holsterRoot;
    EXPECT_LT(glm::distance(seat.Position(), back.primaryRoot->Position()), 1e-4f);
    EXPECT_LT(glm::distance(seat.Up(), back.primaryRoot->Up()), 1e-4f);
}

TEST_F(Dressing, ASkinnedItemFollowsTheSkeletonAndMayDifferForMages) {
    Wear({"Robe"});
    // The dance moves the hips out of their rest pose; at rest the two skeletons could agree
    // without one following the other.
    hero.GetComponent<Animator>()->SetBool("Dance2", true);
    engine.RunFor(0.5);
    const SceneObject& skirt = *hero.VisualsSlot(ItemSlot::Body).primaryInstance->Object().FindChild("Hips");
    EXPECT_LT(glm::distance(skirt.Forward(), model->FindDescendant("Hips")->Forward()), 1e-4f);

    // The same key now leaves no attached model, so the result depends on the class passed with
    // the visual.
    heroClass = HeroClass::Mage;
    Wear({"Robe"});
    EXPECT_THAT(Worn(), testing::IsEmpty());
}

TEST_F(Dressing, LayersPaintOnlyWhatTheyCoverInTheModifiersColours) {
    constexpr int face = 16, chest = 70, height = 128;
    Wear({});
    // Bare skin is the baseline: the coat must leave this texel exactly as it is.
    const Color32 skin = Texel("_BaseMap", face, height);
    EXPECT_EQ(Texel("_EffectsMap", 0, 0), (Color32{0, 0, 0, 255}));

    item->modifierId = 10;
    Wear({"Coat"});
    const Color32 green = Texel("_BaseMap", chest, height);
    // Compares channels by ratio rather than by exact colour, which leaves room for the shading in
    // the texture.
    EXPECT_GT(green.g, 2 * green.r);
    EXPECT_EQ(Texel("_BaseMap", face, height), skin);

    item->modifierId = 4;
    Wear({"Coat"});
    const Color32 crimson = Texel("_BaseMap", chest, height);
    EXPECT_GT(crimson.r, 2 * crimson.g);
}

TEST_F(Dressing, MeshesShowRarityAndModifierAndArmourHidesRegions) {
    item->rarity = Rarity::Epic;
    item->modifierId = 11;
    Wear({"Sword", "PlateArmor", "Gloves"});
    std::vector<std::string> keywords;
    for (const auto& part : hero.VisualsSlot(ItemSlot::Weapon).primaryRoot->GetComponentsInChildren<Renderer>()) {
        if (part->GetMaterial()) {
            EXPECT_EQ(part->Overrides().GetInt("_GradientIndex"), 23);
            std::ranges::copy(part->GetMaterial()->keywords, std::back_inserter(keywords));
        }
    }
    // The list gathers the keywords of each weapon renderer that has a material, so this also
    // requires that there is exactly one in all.
    EXPECT_THAT(keywords, ElementsAre("_TIER_EPIC"));
    // The library's material is shared, so the epic tier must not have been written into it.
    EXPECT_THAT(engine.Rendering().Library().FindMaterial("M_WeaponsEffects")->keywords, ElementsAre("_TIER_TRASH"));
    EXPECT_EQ(Body().values.GetInt("_HideRegions"), 3 * 11);
    EXPECT_TRUE(Body().HasKeyword("_USEREGIONMASKING"));

    // Taking the armour off must clear the masking again, or the regions it covered would stay
    // hidden.
    Wear({"Sword"});
    EXPECT_FALSE(Body().HasKeyword("_USEREGIONMASKING"));
}

TEST_F(Dressing, TheSeedPicksHairAndAHelmetHidesIt) {
    // Inactive styles are included, since the seed's draw is an index into the full list and not
    // just into what is shown.
    const auto styles = model->GetComponentsInChildren<HeroHairStyle>(Inactive::Include);
    // Besides an ordinary seed, one is the lowest 32-bit value and one lies far outside the 32-bit
    // range.
    for (const std::int64_t seed : {std::int64_t{7}, std::int64_t{INT32_MIN}, INT64_MAX}) {
        Wear({}, false, seed);
        // Repeats the draws of the dressing from the same seed: first one of 3 styles, then one of
        // 6 gradients. The order matters, as swapping the two draws would give other results.
        SeededRandom random(seed);
        const auto shown = model->GetComponentsInChildren<HeroHairStyle>();
        // Also requires that only one style is active at a time.
        ASSERT_THAT(shown, ElementsAre(At(styles, random.Next(3))));
        EXPECT_EQ(shown[0]->Object().GetComponentInChildren<Renderer>()->Overrides().GetInt("_GradientIndex"),
                  random.Next(6));
    }
    Wear({"Helmet"});
    EXPECT_FALSE(model->GetComponentInChildren<HeroHairStyle>());
}

TEST_F(Dressing, TheHeadAsDrawnIsMeasuredAfterEachDressingAsASearchOfItsMeshesWould) {
    // Measured before and after each dressing, so that what was found for one look could linger into the next: a
    // helmet put on and taken off, hair hidden under it and shown again, another seed's hair.
    Camera& camera = scenes.CreateObject("Eye")->AddComponent<Camera>();
    camera.Object().SetPosition({0.6f, 3, 3.5f});
    camera.Object().LookAt({0, 1.7f, 0});
    // A function rather than a stored value, so that each call asks the hero again after a
    // dressing.
    const auto measured = [&] { return hero.HeadOnScreen(camera.Projection()); };
    const auto searched = [&] { return StandingMeshesOnScreen(*hero.Head(), camera.Projection()); };
    const struct {
        std::vector<std::string> worn;
        std::int64_t seed;
    } looks[] = {{{}, 1}, {{"Helmet"}, 1}, {{}, 1}, {{}, 7}, {{"Helmet", "Sword"}, 7}};
    std::vector<Rect> drawn;
    ASSERT_TRUE(measured());
    for (const auto& look : looks) {
        SCOPED_TRACE(testing::PrintToString(look.worn) + ", seed " + std::to_string(look.seed));
        Wear(look.worn, false, look.seed);
        ASSERT_TRUE(searched());
        // Within what a search of every mesh finds, and short of it by less than half a pixel.
        const Rect exact = *searched(), found = *measured();
        // The rectangles are aligned to the axes, so testing two opposite corners is enough to
        // show that one contains the other.
        EXPECT_TRUE(Grown(exact, 1e-3f).Contains(found.min) && Grown(exact, 1e-3f).Contains(found.max));
        EXPECT_TRUE(Grown(found, 0.5f).Contains(exact.min) && Grown(found, 0.5f).Contains(exact.max));
        drawn.push_back(*measured());
    }
    // The looks are told apart on the screen, by more than is spared above, else none of it would show a look that
    // lingers.
    const auto apart = [](const Rect& one, const Rect& other) {
        // True when either rectangle reaches more than a pixel beyond the other: a right edge that
        // moves from 10 to 11.5 counts, one that moves to 10.8 does not.
        return !Grown(one, 1).Contains(other.min) || !Grown(one, 1).Contains(other.max) ||
               !Grown(other, 1).Contains(one.min) || !Grown(other, 1).Contains(one.max);
    };
    EXPECT_TRUE(apart(drawn[0], drawn[1]));
    // Looks 0 and 2 are the same outfit with the helmet worn in between, so the measurement must
    // return to exactly the same rectangle.
    EXPECT_EQ(drawn[0], drawn[2]);
    EXPECT_TRUE(apart(drawn[2], drawn[3]));
    // With the model inactive nothing of the head is drawn, so the last measurement must not be
    // handed out again.
    model->SetActive(false);
    EXPECT_FALSE(measured());
}

} // namespace
} // namespace tolvaris
