#include "ArtFixture.h"
#include "core/Files.h"
#include "core/Guid.h"
#include "domain/Blueprints.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/art/icons/ModelIcon.h"
#include "game/art/lookups/CommonLookup.h"
#include "game/art/lookups/ItemIcons.h"
#include "game/art/lookups/ItemImageLookup.h"
#include "game/art/objects/WorldObjectViewManager.h"
#include "sandbox/StarterWorld.h"

#include <filesystem>
#include <regex>
#include <set>

namespace tolvaris {
namespace {

/// The outline of a picture, rim and all: what is solid, row by row with the bottom row first.
struct Outline {
    const Bitmap& picture;
    int left = 0;
    int right = -1;
    int bottom = 0;
    int top = -1;

    explicit Outline(const Bitmap& picture) : picture(picture), left(picture.width), bottom(picture.height) {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (Solid(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
    }

    bool Solid(int x, int y) const { return picture.At(x, y).a >= 128; }
    int Width() const { return right - left + 1; }
    int Height() const { return top - bottom + 1; }
    /// The highest solid row of a column, or -1.
    int TopOf(int x) const {
        for (int y = picture.height - 1; y >= 0; --y)
            if (Solid(x, y))
                return y;
        return -1;
    }
    /// From the leftmost to the rightmost solid pixel of a row.
    int WidthAt(int y) const {
        int from = picture.width;
        int to = -1;
        for (int x = 0; x < picture.width; ++x)
            if (Solid(x, y)) {
                from = std::min(from, x);
                to = std::max(to, x);
            }
        return std::max(0, to - from + 1);
    }
    int WidestRow() const {
        int widest = 0;
        for (int y = bottom; y <= top; ++y)
            widest = std::max(widest, WidthAt(y));
        return widest;
    }
};

class Icons : public ArtFixture {
protected:
    using ArtFixture::ArtFixture;

    /// Draws what waits, and reads every picture back; also lays them out in one sheet to look at when
    /// TOLVARIS_SHOTS names a folder.
    std::map<std::string, Bitmap> Develop(const std::map<std::string, Sprite>& sprites, std::string_view sheetName) {
        studio.DrawWaiting();
        std::map<std::string, Bitmap> pictures;
        for (const auto& [name, sprite] : sprites)
            pictures[name] = engine.Rendering().Device().ReadBack(*sprite.GetTexture());
        if (const char* const folder = std::getenv("TOLVARIS_SHOTS"))
            WriteFileSafely(fmt::format("{}/{}.png", folder, sheetName), Sheet(pictures).ToPng());
        return pictures;
    }

    static Bitmap Sheet(const std::map<std::string, Bitmap>& pictures) {
        const int side = pictures.begin()->second.width;
        constexpr int columns = 8;
        const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
        Bitmap sheet(columns * side, rows * side, {40, 44, 56, 255});
        int index = 0;
        for (const auto& [name, picture] : pictures) {
            const int left = index % columns * side;
            const int bottom = (rows - 1 - index / columns) * side;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const Color32 pixel = picture.At(x, y);
                    Color32& out = sheet.At(left + x, bottom + y);
                    const auto over = [&](std::uint8_t own, std::uint8_t under) {
                        return static_cast<std::uint8_t>(own + under * (255 - pixel.a) / 255);
                    };
                    out = {over(pixel.r, out.r), over(pixel.g, out.g), over(pixel.b, out.b), 255};
                }
            ++index;
        }
        return sheet;
    }

    /// Every item icon that the world shows: its items, stacks and quest objectives, and the faint pictures of empty
    /// slots.
    std::set<std::string> ItemIconNames(const BlueprintCollection& world) {
        std::set<std::string> names;
        for (const auto& item : world.items)
            names.insert(item->icon);
        for (const auto& stack : world.stackItems)
            names.insert(stack->icon);
        for (const auto& objective : world.questObjectives)
            if (objective->icon.starts_with("ItemIcons/"))
                names.insert(objective->icon.substr(std::string_view("ItemIcons/").size()));
        const auto slots = Load<ItemImageLookup>("data/ItemImages");
        for (int slot = 1; slot <= static_cast<int>(ItemSlot::Familiar); ++slot)
            names.insert(slots->GetSlotIconName(static_cast<ItemSlot>(slot)));
        return names;
    }

    /// A picture of a model: solid in its middle, clear at its rim, and filling a fair share of it.
    static void ExpectAModel(const Bitmap& picture, const std::string& name) {
        int solid = 0;
        int rim = 0;
        const int last = picture.width - 1;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const bool isSolid = picture.At(x, y).a > 128;
                solid += isSolid;
                rim += isSolid && (x == 0 || y == 0 || x == last || y == last);
            }
        const int area = picture.width * picture.height;
        // A staff or a bow is thin, but no icon is a speck.
        EXPECT_GT(solid, area / 40) << name;
        EXPECT_LT(solid, area * 3 / 4) << name;
        EXPECT_EQ(rim, 0) << name;
    }
};

TEST_F(Icons, EveryItemOfTheStarterWorldShowsAPictureOfItsOwnModel) {
    const BlueprintCollection world = sandbox::LoadStarterWorld();
    // The icon of an item shows the meshes that the hero wears of it, and only those. What the hero wears as no mesh
    // (a texture on the body, or nothing to be seen) has a model of its own.
    const std::set<std::string> wornAsNoMesh{"Leather Tunic", "Trousers", "Copper Ring", "Bead Necklace",
                                             "Lucky Clover"};
    const auto visuals = Load<ItemVisualsCollection>("data/ItemVisuals");
    for (const auto& item : world.items) {
        const ItemIconSubject subject = ItemIconSubjectOf(scenes, item->icon);
        const auto visual = item->visual.empty() ? nullptr : visuals->GetTyped(item->visual);
        std::vector<AnyTemplate> meshes;
        if (visual)
            for (const AnyTemplate& mesh : {AnyTemplate(visual->mainMesh), AnyTemplate(visual->secondaryMesh)})
                if (mesh && std::ranges::find(meshes, mesh) == meshes.end())
                    meshes.push_back(mesh);
        if (wornAsNoMesh.contains(item->name)) {
            EXPECT_TRUE(meshes.empty()) << item->name << " is worn as a mesh";
            EXPECT_TRUE(subject.own && subject.worn.empty()) << item->name << " has no model of its own";
            continue;
        }
        EXPECT_FALSE(meshes.empty()) << item->name << " is worn as no mesh";
        EXPECT_FALSE(subject.own) << item->name << " shows a stand-in for what the hero wears";
        for (const AnyTemplate& mesh : subject.worn)
            EXPECT_NE(std::ranges::find(meshes, mesh), meshes.end()) << item->name << " shows another item's mesh";
        EXPECT_FALSE(subject.worn.empty()) << item->name << " shows none of its meshes";
        // A form is one of those that every icon shares, never a piece of its own.
        if (subject.form)
            EXPECT_NE(subject.form.Root()->file->find("models/icons/forms/"), std::string::npos) << item->name;
    }

    std::map<std::string, Sprite> sprites;
    for (const std::string& name : ItemIconNames(world)) {
        const Sprite sprite = LoadItemIcon(scenes, name);
        ASSERT_TRUE(sprite.GetTexture()) << name << " has no picture";
        EXPECT_EQ(LoadItemIcon(scenes, name), sprite) << name << " is drawn once and shared";
        sprites[name] = sprite;
    }
    const auto pictures = Develop(sprites, "ItemIcons");
    std::set<std::string> distinct;
    for (const auto& [name, picture] : pictures) {
        ExpectAModel(picture, name);
        EXPECT_TRUE(distinct.insert(picture.ToPng()).second) << name << " looks like another icon";
    }
    EXPECT_FALSE(LoadItemIcon(scenes, "NoSuchThing"));
}

TEST_F(Icons, EveryItemIconStandsOutFromEveryRarityBackdrop) {
    // A cell lays its icon over the backdrop of the item's rarity, which runs from near black at its rim to a light
    // middle. An item as dark as the backdrop behind it is a blot: the player must see its outline, so nearly all of
    // the picture's edge has to differ in brightness from the backdrop there by what a glance tells apart.
    constexpr int visibleStep = 36;
    constexpr float leastShareSeen = 0.9f;
    const auto brightness = [](int r, int g, int b) { return (r * 299 + g * 587 + b * 114) / 1000; };
    const auto lookup = Load<ItemImageLookup>("data/ItemImages");
    std::map<std::string, Bitmap> backdrops;
    for (int rarity = static_cast<int>(Rarity::Trash); rarity <= static_cast<int>(Rarity::Legendary); ++rarity) {
        const Sprite& image = lookup->GetRarityImage(static_cast<Rarity>(rarity));
        ASSERT_TRUE(image.GetTexture()) << rarity;
        backdrops[fmt::format("rarity {}", rarity)] = engine.Rendering().Device().ReadBack(*image.GetTexture());
    }

    std::map<std::string, Sprite> sprites;
    for (const std::string& name : ItemIconNames(sandbox::LoadStarterWorld()))
        sprites[name] = LoadItemIcon(scenes, name);
    for (const auto& [name, picture] : Develop(sprites, "ItemIcons")) {
        const auto solid = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < picture.width && y < picture.height && picture.At(x, y).a >= 128;
        };
        for (const auto& [backdropName, backdrop] : backdrops) {
            int edge = 0;
            int seen = 0;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    if (!solid(x, y) || (solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1)))
                        continue;
                    const Color32 own = picture.At(x, y);
                    const Color32 under =
                        backdrop.At(x * backdrop.width / picture.width, y * backdrop.height / picture.height);
                    // The picture's colours are premultiplied by their coverage.
                    const auto over = [&](int mine, int theirs) { return mine + theirs * (255 - own.a) / 255; };
                    const int shown = brightness(over(own.r, under.r), over(own.g, under.g), over(own.b, under.b));
                    ++edge;
                    seen += std::abs(shown - brightness(under.r, under.g, under.b)) >= visibleStep;
                }
            ASSERT_GT(edge, 0) << name;
            EXPECT_GE(static_cast<float>(seen) / static_cast<float>(edge), leastShareSeen)
                << name << " on the backdrop of " << backdropName << ": " << seen << " of " << edge
                << " edge pixels stand out";
        }
    }
}

TEST_F(Icons, AHoodShowsTheFaceThroughItsOpeningAndHidesTheRestOfTheHead) {
    // The hood on the head that every hero has, seen from around it: the face looks out of the front, and no skin
    // shows past the cloth from the sides or the back, where a hood too small or too far forward would bare the head.
    const std::vector<AnyTemplate> models{scenes.GetAssets().LoadAnyTemplate("models/icons/forms/Head"),
                                          scenes.GetAssets().LoadAnyTemplate("models/items/Hood")};
    const auto isSkin = [](Color32 pixel) {
        if (pixel.a < 128 || pixel.r < 90)
            return false;
        const float green = pixel.g / static_cast<float>(pixel.r);
        const float blue = pixel.b / static_cast<float>(pixel.r);
        return green > 0.7f && green < 0.9f && blue > 0.48f && blue < 0.74f;
    };
    struct View {
        float turn;
        float leastSkin;
        float mostSkin;
    };
    for (const View view : {View{0, 0.15f, 0.6f}, View{-35, 0.08f, 0.6f}, View{90, 0, 0.01f}, View{-90, 0, 0.01f},
                            View{180, 0, 0.002f}}) {
        const std::string key = fmt::format("Hooded head {}", view.turn);
        const TexturePtr texture =
            studio.Picture(key, models, {.rotation = {0, view.turn, 0}, .pitch = 8, .on = {"Head"}, .showForm = true});
        studio.DrawWaiting();
        const Bitmap picture = engine.Rendering().Device().ReadBack(*texture);
        int solid = 0;
        int skin = 0;
        for (const Color32 pixel : picture.pixels) {
            solid += pixel.a >= 128;
            skin += isSkin(pixel);
        }
        ASSERT_GT(solid, 0) << key;
        const float share = static_cast<float>(skin) / static_cast<float>(solid);
        EXPECT_GE(share, view.leastSkin) << key << ": too little of the face is seen";
        EXPECT_LE(share, view.mostSkin) << key << ": the head shows past the hood";
    }
}

TEST_F(Icons, TheBreastplateIsSeenFromTheFrontWithRoomForTheNeckAndTheArms) {
    // A breastplate is told by its outline: about as tall as it is wide, dipping between the shoulders where the
    // neck goes, and narrower across the shoulders than across the chest below, where the arms go. A block seen from
    // above, which reads as a drum or a hat, has none of these.
    const auto pictures = Develop({{"Breastplate", LoadItemIcon(scenes, "Breastplate")}}, "Breastplate");
    const Outline outline(pictures.at("Breastplate"));
    ASSERT_GT(outline.Width(), 0);
    EXPECT_GE(outline.Height(), outline.Width() * 9 / 10) << "it is much wider than tall";

    int neck = 0;
    for (int x = outline.left + outline.Width() * 9 / 20; x <= outline.left + outline.Width() * 11 / 20; ++x)
        neck = std::max(neck, outline.TopOf(x));
    const int shoulders = std::min(outline.TopOf(outline.left + outline.Width() / 4),
                                   outline.TopOf(outline.left + outline.Width() * 3 / 4));
    EXPECT_GE(shoulders - neck, outline.Height() / 10) << "no opening for the neck between the shoulders";

    const int acrossShoulders = outline.WidthAt(outline.top - outline.Height() / 8);
    EXPECT_LT(acrossShoulders, outline.WidestRow() * 4 / 5) << "no openings for the arms";
}

TEST_F(Icons, TheHoodIsSeenFromAheadWithItsOpeningUnderAPeakAndItsDrapeBelow) {
    // A hood is told by the dark opening where the face goes, with cloth above it and on both sides, a top that
    // rises to a peak, and a drape that falls below the opening and spreads over the shoulders. Seen from the side, as
    // a tube with a hole at one end, it has none of these.
    const auto pictures = Develop({{"Hood", LoadItemIcon(scenes, "Hood")}}, "Hood");
    const Bitmap& picture = pictures.at("Hood");
    const Outline outline(picture);
    ASSERT_GT(outline.Width(), 0);
    const auto dark = [&](int x, int y) {
        const Color32 pixel = picture.At(x, y);
        return pixel.a >= 250 && (pixel.r * 299 + pixel.g * 587 + pixel.b * 114) / 1000 < 60;
    };
    int solid = 0;
    int opening = 0;
    Vec2 middle(0);
    int lowestOpening = picture.height;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            solid += outline.Solid(x, y);
            if (dark(x, y)) {
                ++opening;
                middle += Vec2(x, y);
                lowestOpening = std::min(lowestOpening, y);
            }
        }
    ASSERT_GT(opening, solid / 20) << "no opening for the face is seen";
    middle /= static_cast<float>(opening);
    const float across = (middle.x - static_cast<float>(outline.left)) / static_cast<float>(outline.Width());
    EXPECT_GT(across, 0.3f) << "the opening is seen from the side";
    EXPECT_LT(across, 0.7f) << "the opening is seen from the side";
    // Cloth, not the rim of the picture, beyond the opening on each side and above it.
    const auto clothFrom = [&](int x, int y, int dx, int dy) {
        for (; x >= 0 && y >= 0 && x < picture.width && y < picture.height && outline.Solid(x, y); x += dx, y += dy)
            if (!dark(x, y) && picture.At(x, y).g > picture.At(x, y).r + 30)
                return true;
        return false;
    };
    const int x = static_cast<int>(middle.x);
    const int y = static_cast<int>(middle.y);
    EXPECT_TRUE(clothFrom(x, y, -1, 0) && clothFrom(x, y, 1, 0) && clothFrom(x, y, 0, 1))
        << "the opening is not framed by cloth";

    EXPECT_LT(outline.WidthAt(outline.top - outline.Height() / 10), outline.WidestRow() * 2 / 5)
        << "the top does not rise to a peak";
    EXPECT_GE(lowestOpening - outline.bottom, outline.Height() / 8) << "no drape below the opening";
    EXPECT_GE(outline.WidthAt(outline.bottom + outline.Height() / 8), outline.WidthAt(y))
        << "the drape does not spread over the shoulders";
}

TEST_F(Icons, EachPieceSetOnAFormHasItsPlaceOnIt) {
    // A piece whose object the form lacks would be left out of its icon without a word.
    const BlueprintCollection world = sandbox::LoadStarterWorld();
    int onForms = 0;
    for (const auto& item : world.items) {
        const ItemIconSubject subject = ItemIconSubjectOf(scenes, item->icon);
        if (!subject.form)
            continue;
        ++onForms;
        const Ref<SceneObject> form = scenes.InstantiateObject(subject.form);
        for (const std::string& place : subject.on)
            EXPECT_TRUE(form->FindDescendant(place)) << item->name << ": the form has no " << place;
    }
    EXPECT_GT(onForms, 0);
}

TEST_F(Icons, AFormHoldsWhatItWearsButOnlyWhatItWearsIsDrawnAndFramedUnlessTheFormIsShown) {
    // A green body, wide and tall, with a small red piece on one hand: the picture is the piece alone, filling it; or,
    // where the pose shows the form, the body wearing the piece.
    engine.GetResources().Add("models/test/Form.xml", R"(<Box name="Torso" size="1.2 1.6 0.6" color="#20d020">
        <Box name="Hand" position="0.9 -0.4 0" size="0.3" color="#20d020"/>
    </Box>)");
    engine.GetResources().Add("models/test/Piece.xml", R"(<Box size="0.4 0.4 0.4" color="#d02020"/>)");
    const std::vector<AnyTemplate> models{scenes.GetAssets().LoadAnyTemplate("models/test/Form"),
                                          scenes.GetAssets().LoadAnyTemplate("models/test/Piece")};
    for (const bool showForm : {false, true}) {
        const std::string key = showForm ? "Worn on the form" : "Worn";
        const TexturePtr texture =
            studio.Picture(key, models, {.rotation = {}, .pitch = 0, .on = {"Hand"}, .showForm = showForm});
        studio.DrawWaiting();
        const Bitmap picture = engine.Rendering().Device().ReadBack(*texture);
        ExpectAModel(picture, key);
        int green = 0;
        int red = 0;
        int left = picture.width;
        int right = -1;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Color32 pixel = picture.At(x, y);
                if (pixel.a < 128)
                    continue;
                green += pixel.g > pixel.r + 40 && pixel.g > pixel.b + 40;
                if (pixel.r > pixel.g + 40 && pixel.r > pixel.b + 40) {
                    ++red;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        EXPECT_GT(red, 0) << key << ": the piece is not drawn";
        if (showForm) {
            // The body is framed with the piece: it is the larger of the two in the picture.
            EXPECT_GT(green, red * 2) << key << ": the form is not drawn";
            EXPECT_LT(right - left, picture.width / 2) << key;
        } else {
            EXPECT_EQ(green, 0) << key << ": the form is drawn";
            // Framed as any model alone, across the picture less its margins, not a speck beside an unseen body.
            EXPECT_GT(right - left, picture.width / 2) << key;
        }
    }
}

TEST_F(Icons, GatheringShowsTheGlovesOnBareHandsWhileTheGlovesAloneAreTheItem) {
    // The hands' skin and the gloves' leather, told apart by how much blue each holds beside its red. Only what the
    // models cover whole counts: at their edges the pale rim of every item icon blends into the leather.
    const auto count = [](const Bitmap& picture) {
        std::pair<int, int> skinAndLeather;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Color32 pixel = picture.At(x, y);
                if (pixel.a < 250 || pixel.r < 60 || pixel.r <= pixel.g || pixel.g <= pixel.b)
                    continue;
                const float blue = pixel.b / static_cast<float>(pixel.r);
                skinAndLeather.first += blue > 0.52f;
                skinAndLeather.second += blue < 0.42f;
            }
        return skinAndLeather;
    };
    const std::map<std::string, Sprite> sprites{{"Gathering", LoadItemIcon(scenes, "Gathering")},
                                                {"Gloves", LoadItemIcon(scenes, "Gloves")}};
    for (const auto& [name, sprite] : sprites)
        ASSERT_TRUE(sprite.GetTexture()) << name << " has no picture";
    const auto pictures = Develop(sprites, "GatheringAndGloves");
    const int area = pictures.at("Gathering").width * pictures.at("Gathering").height;
    const auto [gatheringSkin, gatheringLeather] = count(pictures.at("Gathering"));
    const auto [glovesSkin, glovesLeather] = count(pictures.at("Gloves"));
    EXPECT_GT(gatheringSkin, area / 50) << "no bare forearms in the gathering icon";
    EXPECT_GT(gatheringLeather, area / 50) << "no gloves in the gathering icon";
    EXPECT_LT(glovesSkin, area / 400) << "the gloves' icon shows more than the gloves";
    EXPECT_GT(glovesLeather, area / 10) << "the gloves' icon does not show the gloves";
}

TEST_F(Icons, EveryMobBossAndVillagerHasAPortraitOfItsModel) {
    WorldObjectViewManager views(scenes, Load<WorldObjectViewSettingsCollection>("data/WorldObjectViews"));
    const BlueprintCollection world = sandbox::LoadStarterWorld();
    std::map<std::string, Sprite> sprites;
    for (const auto& mob : world.mobs)
        sprites[mob->view] = views.GetIcon(mob->view);
    for (const char* person : {"Elder", "Herbalist", "Ranger", "Warden", "Merchant", "Smith"})
        sprites[person] = views.GetIcon(person);
    for (const auto& [view, sprite] : sprites)
        ASSERT_TRUE(sprite.GetTexture()) << view << " has no portrait";
    std::set<std::string> distinct;
    for (const auto& [view, picture] : Develop(sprites, "Portraits")) {
        ExpectAModel(picture, view);
        EXPECT_TRUE(distinct.insert(picture.ToPng()).second) << view << " looks like another";
    }
}

TEST_F(Icons, CurrenciesAndScreensShowTheirModelsToo) {
    const auto lookup = Load<CommonLookup>("data/CommonLookup");
    std::map<std::string, Sprite> sprites;
    for (const char* key : {"gold", "gems", "energy"})
        sprites[key] = LoadCurrencyIcon(scenes, *lookup, key);
    EXPECT_EQ(LoadCurrencyIcon(scenes, *lookup, "health"), lookup->GetCurrencyIcon("health"));

    for (const char* model : {"QuestLog", "Map", "World"}) {
        engine.GetResources().Add(fmt::format("templates/Test{}.xml", model),
                                  fmt::format(R"(<Icon><ModelIcon model="models/icons/{}"/></Icon>)", model));
        const Ref<SceneObject> icon =
            scenes.InstantiateObject(scenes.GetAssets().LoadTemplate(fmt::format("templates/Test{}", model)));
        sprites[model] = icon->GetComponent<Image>()->GetSprite();
    }
    for (const auto& [name, sprite] : sprites)
        ASSERT_TRUE(sprite.GetTexture()) << name;
    for (const auto& [name, picture] : Develop(sprites, "OtherIcons"))
        ExpectAModel(picture, name);
}

TEST_F(Icons, ManyAskedForAtOnceAreDrawnOverAFewFrames) {
    std::vector<Sprite> sprites;
    for (const char* name : {"Sword", "Bow", "Shield", "Helmet", "Boots", "Ring", "Herb", "Log", "Fish", "Ore"})
        sprites.push_back(LoadItemIcon(scenes, name));
    EXPECT_EQ(studio.Waiting(), sprites.size());
    engine.RunFrame();
    EXPECT_EQ(studio.Waiting(), sprites.size() - studio.PicturesPerFrame());
    while (studio.Waiting() > 0)
        engine.RunFrame();
    ExpectAModel(engine.Rendering().Device().ReadBack(*sprites.back().GetTexture()), "Ore");
}

TEST_F(Icons, EveryPictureThatTheScreensNameIsDrawnFromAModel) {
    // Names stand alone or in lists, as in icons="Icons/Talk Icons/Fight".
    const std::regex named(R"(\b(?:Item)?Icons/[A-Za-z]+)");
    std::map<std::string, Sprite> sprites;
    for (const char* folder : {"scenes", "templates", "data"})
        for (const std::string& file : engine.GetResources().List(folder)) {
            const std::string text = engine.GetResources().Read(file);
            for (auto match = std::sregex_iterator(text.begin(), text.end(), named); match != std::sregex_iterator();
                 ++match)
                sprites[match->str()] = LoadNamedIcon(scenes, match->str());
        }
    ASSERT_GT(sprites.size(), 20u);
    for (const auto& [name, sprite] : sprites) {
        ASSERT_TRUE(sprite.GetTexture()) << name << " has no picture";
        EXPECT_EQ(LoadNamedIcon(scenes, name), sprite) << name << " is drawn once and shared";
    }
    std::set<std::string> distinct;
    for (const auto& [name, picture] : Develop(sprites, "NamedIcons")) {
        ExpectAModel(picture, name);
        EXPECT_TRUE(distinct.insert(picture.ToPng()).second) << name << " looks like another icon";
    }

    // A scene file names them as it names a symbol, and a name of no model is an error in the file.
    engine.GetResources().Add("templates/TestNamed.xml", R"(<Icon sprite="Icons/Gold"/>)");
    const Ref<SceneObject> icon = scenes.InstantiateObject(scenes.GetAssets().LoadTemplate("TestNamed"));
    EXPECT_EQ(icon->GetComponent<Image>()->GetSprite(), sprites.at("Icons/Gold"));
    for (const char* wrong : {"Icons/NoSuchThing", "ItemIcons/NoSuchThing", "Elsewhere/Gold"}) {
        engine.GetResources().Add("templates/TestWrong.xml", fmt::format(R"(<Icon sprite="{}"/>)", wrong));
        EXPECT_THROW(scenes.InstantiateObject(scenes.GetAssets().LoadTemplate("TestWrong")), SceneError) << wrong;
        scenes.GetAssets().UnloadUnused();
    }
}

class IconsOnAPhone : public Icons {
protected:
    IconsOnAPhone() : Icons(540, 960) {}
};

TEST_F(IconsOnAPhone, AnIconShownLargerThanItWasDrawnIsDrawnAgainAtItsSize) {
    engine.GetResources().Add("scenes/TestTiles.xml", R"(<Scene><Canvas>
        <Image name="Tile" size="512" sprite="Icons/Gold"/>
        <Image name="Cell" size="100" sprite="Icons/Gems"/>
    </Canvas></Scene>)");
    scenes.Load("TestTiles");
    const auto shown = [&](std::string_view name) {
        const Rect rect = scenes.FindObject(name)->As<RectTransform>()->ScreenRect();
        return std::max(rect.Width(), rect.Height());
    };
    const auto picture = [&](std::string_view name) {
        return scenes.FindObject(name)->GetComponent<Image>()->GetSprite().GetTexture();
    };
    const TexturePtr tile = picture("Tile");
    const TexturePtr cell = picture("Cell");
    studio.DrawWaiting();
    ASSERT_EQ(tile->Width(), 96);
    ASSERT_GE(shown("Tile"), 250.0f);

    engine.Screenshot();
    engine.RunFrame();
    studio.DrawWaiting();
    EXPECT_GE(tile->Width(), shown("Tile"));
    EXPECT_EQ(tile->Width(), IconStudio::SizeClass(shown("Tile")));
    EXPECT_EQ(tile->Height(), tile->Width());
    EXPECT_EQ(picture("Tile"), tile) << "the same picture, sharper";
    ExpectAModel(engine.Rendering().Device().ReadBack(*tile), "Gold");
    EXPECT_LT(shown("Cell"), 96.0f);
    EXPECT_EQ(cell->Width(), 96) << "a small icon stays small";

    // A few sizes serve every screen.
    for (const auto& [pixels, side] : std::vector<std::pair<float, int>>{
             {0, 96}, {96.3f, 96}, {97, 128}, {160, 192}, {256, 256}, {260, 384}, {5000, 512}})
        EXPECT_EQ(IconStudio::SizeClass(pixels), side) << pixels;
}

/// A studio that keeps its pictures in a folder of its own, as the game does in its data folder.
class KeptIcons : public Icons {
protected:
    ~KeptIcons() override { std::filesystem::remove_all(folder); }

    AnyTemplate Model(std::string_view path) { return scenes.GetAssets().LoadAnyTemplate(path); }

    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tolvaris-icons-" + Guid::NewGuid().ToString())).string();
};

TEST_F(KeptIcons, ALaterStartReadsThePictureInPlaceOfDrawingIt) {
    const std::vector<AnyTemplate> ring{Model("models/icons/Ring")};
    IconStudio first(scenes, folder);
    const TexturePtr drawn = first.Picture("Ring", ring, {});
    first.DrawWaiting();
    const std::string file = first.CacheFile("Ring", ring, {}, first.PictureSize());
    ASSERT_TRUE(FileExists(file));

    IconStudio second(scenes, folder);
    const TexturePtr read = second.Picture("Ring", ring, {});
    EXPECT_EQ(second.Waiting(), 0u);
    GraphicsDevice& device = engine.Rendering().Device();
    const Bitmap original = device.ReadBack(*drawn);
    ExpectAModel(original, "Ring");
    EXPECT_EQ(device.ReadBack(*read).pixels, original.pixels);

    // A damaged file is drawn again, and mended.
    WriteFileSafely(file, "not a picture");
    IconStudio third(scenes, folder);
    const TexturePtr redrawn = third.Picture("Ring", ring, {});
    EXPECT_EQ(third.Waiting(), 1u);
    third.DrawWaiting();
    EXPECT_EQ(device.ReadBack(*redrawn).pixels, original.pixels);
    EXPECT_EQ(Bitmap::FromPng(ReadFile(file)).pixels, original.pixels);
}

TEST_F(KeptIcons, APictureDrawnLargerIsKeptAtThatSizeBesideTheSmallerOne) {
    const std::vector<AnyTemplate> ring{Model("models/icons/Ring")};
    IconStudio first(scenes, folder);
    const TexturePtr drawn = first.Picture("Ring", ring, {});
    first.DrawWaiting();
    drawn->NoteShown(250);
    first.Sharpen();
    EXPECT_EQ(first.Waiting(), 1u);
    first.DrawWaiting();
    ASSERT_EQ(drawn->Width(), 256);
    EXPECT_TRUE(FileExists(first.CacheFile("Ring", ring, {}, first.PictureSize())));
    EXPECT_TRUE(FileExists(first.CacheFile("Ring", ring, {}, 256)));

    IconStudio second(scenes, folder);
    const TexturePtr read = second.Picture("Ring", ring, {});
    read->NoteShown(250);
    second.Sharpen();
    EXPECT_EQ(second.Waiting(), 0u);
    ASSERT_EQ(read->Width(), 256);
    GraphicsDevice& device = engine.Rendering().Device();
    const Bitmap large = device.ReadBack(*drawn);
    ExpectAModel(large, "Ring");
    EXPECT_EQ(device.ReadBack(*read).pixels, large.pixels);
}

TEST_F(KeptIcons, PicturesThatNoStartHasReadForAMonthAreRemovedWhenTheStudioOpens) {
    const std::vector<AnyTemplate> ring{Model("models/icons/Ring")};
    const std::vector<AnyTemplate> gems{Model("models/icons/Gems")};
    {
        IconStudio first(scenes, folder);
        first.Picture("Ring", ring, {});
        first.Picture("Gems", gems, {});
        first.DrawWaiting();
    }
    const IconStudio names(scenes, folder);
    const std::string read = names.CacheFile("Ring", ring, {}, names.PictureSize());
    const std::string unread = names.CacheFile("Gems", gems, {}, names.PictureSize());
    const std::string other = folder + "/notes.txt";
    WriteFileSafely(other, "not a picture");
    const auto now = std::filesystem::file_time_type::clock::now();
    const auto age = [&](const std::string& file, int days) {
        std::filesystem::last_write_time(file, now - std::chrono::days(days));
    };
    age(read, 29);
    age(unread, 31);
    age(other, 31);

    IconStudio second(scenes, folder);
    EXPECT_FALSE(FileExists(unread));
    EXPECT_TRUE(FileExists(read));
    EXPECT_TRUE(FileExists(other)) << "only the studio's pictures";
    second.Picture("Ring", ring, {});
    EXPECT_EQ(second.Waiting(), 0u);
    EXPECT_GT(std::filesystem::last_write_time(read), now - std::chrono::days(1)) << "reading it counts as a use";
}

TEST_F(KeptIcons, AChangeToWhatIsShownKeepsItUnderAnotherName) {
    engine.GetResources().Add("models/test/Part.xml", R"(<Box size="1 1 1" color="#c03030"/>)");
    engine.GetResources().Add("models/test/Whole.xml", R"(<Object><Use template="models/test/Part"/></Object>)");
    const IconStudio studio(scenes, folder);
    const std::vector<AnyTemplate> whole{Model("models/test/Whole")};
    const std::string file = studio.CacheFile("Whole", whole, {}, 96);
    EXPECT_EQ(studio.CacheFile("Whole", {Model("models/test/Whole")}, {}, 96), file) << "the same again";

    const std::map<std::string, std::string> changes{
        {"key", studio.CacheFile("Other", whole, {}, 96)},
        {"model", studio.CacheFile("Whole", {Model("models/icons/Gems")}, {}, 96)},
        {"models beside it", studio.CacheFile("Whole", {whole[0], whole[0]}, {}, 96)},
        {"rotation", studio.CacheFile("Whole", whole, {.rotation = {0, 90, 0}}, 96)},
        {"pitch", studio.CacheFile("Whole", whole, {.pitch = 20}, 96)},
        {"zoom", studio.CacheFile("Whole", whole, {.zoom = 2}, 96)},
        {"size", studio.CacheFile("Whole", whole, {}, 256)},
    };
    for (const auto& [change, changed] : changes)
        EXPECT_NE(changed, file) << change;

    // A template that the model uses changes too.
    engine.GetResources().Add("models/test/Part.xml", R"(<Box size="1 1 1" color="#3030c0"/>)");
    scenes.GetAssets().UnloadUnused();
    EXPECT_NE(studio.CacheFile("Whole", {Model("models/test/Whole")}, {}, 96), file);
}

} // namespace
} // namespace tolvaris
