#include "WidgetFixture.h"
#include "engine/render/RenderSystem.h"

namespace tolvaris {
namespace {

class WidgetPixels : public WidgetFixture {
protected:
    WidgetPixels() : WidgetFixture(GraphicsMode::Offscreen) {}

    void Draw(const std::string& widgets) {
        Show(R"(<Panel anchor="fill" color="#000"/>)" + widgets);
        picture = engine.Screenshot();
    }

    /// "RGB", a digit each, at an offset in units from the middle of the screen.
    std::string At(int x, int y) {
        const Color32 pixel = picture.At(270 + x / 2, 480 + y / 2);
        return fmt::format("{:x}{:x}{:x}", (pixel.r + 2) / 17, (pixel.g + 2) / 17, (pixel.b + 2) / 17);
    }

    /// The box around the pixels that pass a test, and how many there are.
    std::pair<Rect, int> Where(bool (*matches)(Color32)) {
        Rect box{Vec2(1e6f), Vec2(0)};
        int count = 0;
        for (int index = 0; const Color32 pixel : picture.pixels) {
            if (matches(pixel)) {
                const Vec2 place(index % picture.width, index / picture.width);
                box = {glm::min(box.min, place), glm::max(box.max, place + 1.0f)};
                ++count;
            }
            ++index;
        }
        return {box, count};
    }

    static bool IsRed(Color32 pixel) { return pixel.r > 128 && pixel.g < 100 && pixel.b < 100; }
    static bool IsGreen(Color32 pixel) { return pixel.g > 128 && pixel.r < 100 && pixel.b < 100; }

    Bitmap picture;
};

TEST_F(WidgetPixels, BoxesHaveTheirShape) {
    struct Probe {
        int x, y;
        const char* color;
    };
    const std::pair<const char*, std::vector<Probe>> cases[] = {
        {R"(<Image size="400" color="#f00"/>)",
         {{-200, -200, "f00"}, {198, 198, "f00"}, {200, 0, "000"}, {0, -202, "000"}}},
        {R"(<Image size="400" color="#f00" radius="100" border="20" borderColor="#0f0"/>)",
         {{0, 0, "f00"}, {178, 0, "f00"}, {180, 0, "0f0"}, {198, 0, "0f0"}, {180, 180, "000"}}},
        {R"(<Image size="400" color="#f00" bottomColor="#00f"/>)", {{0, 198, "f00"}, {0, 0, "707"}, {0, -200, "00f"}}},
        {R"(<Image size="400" color="#f00" fill="horizontal" fillAmount="0.25"/>)",
         {{-102, 0, "f00"}, {-100, 0, "000"}}},
        {R"(<Image size="400" color="#f00" radius="999" ring="100" fill="radial" fillAmount="0.75"/>)",
         {{100, 100, "f00"},
          {0, -150, "f00"},
          {-100, -100, "f00"},
          {-100, 100, "000"},
          {20, 20, "000"},
          {190, 190, "000"}}},
        {R"(<Panel><CanvasGroup alpha="0.4"/><Image size="400" color="#fff"/></Panel>)", {{0, 0, "666"}}},
        {R"(<Panel size="400"><Mask padding="0 0 100 0" softness="0 100"/><Image size="800" color="#f00"/></Panel>)",
         {{98, 0, "f00"}, {100, 0, "000"}, {-202, 0, "000"}, {0, 158, "600"}, {0, 200, "000"}}},
        {R"(<Icon size="200" sprite="🟥"/><Image size="40" color="#0f0" radius="4"/><Icon size="20" sprite="●" color="#00f"/>
            <Image size="8" color="#fff" radius="1"/>)",
         {{0, 0, "fff"}, {4, 0, "00f"}, {14, 14, "0f0"}}},
    };
    for (const auto& [widgets, probes] : cases) {
        Draw(widgets);
        for (const auto& [x, y, color] : probes)
            EXPECT_EQ(At(x, y), color) << widgets << " at " << x << ", " << y;
    }
}

TEST_F(WidgetPixels, AnImageShowsATextureOrItsOwnShader) {
    engine.GetResources().Add("shaders/Own.glsl", R"(
        #define SHAPE
        #define SECTOR
        #include "Widget.glsl"
        #ifdef FRAGMENT
        uniform float _Green;
        void main() { fragment = Paint(vec4(0.0, _Green, 0.0, 1.0)); }
        #endif)");
    Draw(
        R"(<Image name="Picture" size="400"/><Image name="Own" size="100" shader="Own" fill="radial" fillAmount="0.5"/>)");
    Bitmap rows(1, 2, {255, 0, 0, 255});
    rows.At(0, 1) = {0, 0, 255, 102};
    Find<Image>("Picture").SetSprite(Sprite(Texture::FromBitmap(rows, {.filter = TextureFilter::Nearest})));
    Find<Image>("Own").GetMaterial()->values.SetFloat("_Green", 1);
    picture = engine.Screenshot();
    EXPECT_EQ(At(0, 150), "006");
    EXPECT_EQ(At(-20, -20), "f00");
    EXPECT_EQ(At(20, -20), "0f0");
}

TEST_F(WidgetPixels, TextIsCentredSharpAndOutlined) {
    Draw(R"(<Label text="H" fontSize="600" weight="bold" color="#f00" outline="20" outlineColor="#0f0"/>)");
    const auto [letter, inked] = Where(IsRed);
    EXPECT_NEAR(letter.Height(), 300 * 0.727, 3);
    EXPECT_LT(glm::distance(letter.Center(), Vec2(270, 480)), 2);
    EXPECT_NEAR(Where(IsGreen).first.Height(), letter.Height() + 20, 3);
    EXPECT_LT(Where([](Color32 pixel) { return pixel.r > 30 && pixel.r < 225; }).second, inked / 15);
}

TEST_F(WidgetPixels, FadedTextAndItsOutlineFadeAsOneLayer) {
    // Red letters with a blue outline on white: faded to a half, the ring of outline should be half blue, and the
    // letters half red with no blue under them.
    const std::string letter = R"(<Label text="H" fontSize="600" weight="bold" outline="20" outlineColor="#00f" )";
    const std::string white = R"(<Panel anchor="fill" color="#fff"/>)";
    Draw(white + letter + R"(color="#f00"/>)");
    const Rect box = Where(IsRed).first;
    const Vec2 ring(box.min.x - 5, box.Center().y);
    const Vec2 stem(box.min.x + 15, box.Center().y);
    const auto near = [&](Vec2 place, Vec3 expected) {
        const Color32 pixel = picture.At(static_cast<int>(place.x), static_cast<int>(place.y));
        const Vec3 shown = Vec3(pixel.r, pixel.g, pixel.b) / 255.0f;
        return glm::all(glm::lessThanEqual(glm::abs(shown - expected), Vec3(0.06f)))
                   ? testing::AssertionSuccess()
                   : testing::AssertionFailure() << fmt::format("{} {} {}", pixel.r, pixel.g, pixel.b);
    };
    ASSERT_TRUE(near(ring, {0, 0, 1}));
    ASSERT_TRUE(near(stem, {1, 0, 0}));

    for (const std::string& faded : {R"(<Panel><CanvasGroup alpha="0.5"/>)" + letter + R"(color="#f00"/></Panel>)",
                                     letter + R"(color="#ff000080"/>)"}) {
        Draw(white + faded);
        EXPECT_TRUE(near(ring, {0.5f, 0.5f, 1})) << "the outline beside the letters: " << faded;
        EXPECT_TRUE(near(stem, {1, 0.5f, 0.5f})) << "within the letters: " << faded;
    }
}

TEST_F(WidgetPixels, ARowThatAListsEdgeCutsFadesWithAllThatItDraws) {
    // Red rows of 300 units with a green badge low on them, in a view of 1150 scrolled to its end: the view's start
    // cuts the third row, its last 190 units showing, and that row fades out toward the edge, its badge alike.
    std::string rows;
    for (int row = 0; row < 6; ++row)
        rows += fmt::format(R"(<Panel name="Row{}" height="300" color="#f00">
                                 <Image name="Badge{}" anchor="bottom-left" offset="20 100" size="60" color="#0f0"/>
                               </Panel>)",
                            row, row);
    Show(R"(<Panel anchor="fill" color="#000"/><ScrollView name="List" gap="20" width="1080" height="1150">)" + rows +
         "</ScrollView>");
    Find<ScrollView>("List").ScrollToEnd();
    engine.RunFor(0.1);
    picture = engine.Screenshot();
    const Rect shown = Find("Row2").ScreenRect().Intersection(Find("List").ScreenRect());
    ASSERT_NEAR(shown.Height(), 95, 1);
    const Rect badge = Find("Badge2").ScreenRect();
    const auto at = [&](float x, float y) { return picture.At(static_cast<int>(x), static_cast<int>(y)); };
    const float row = shown.Center().x, dot = badge.Center().x;
    ASSERT_EQ(at(dot, Find("Badge3").ScreenRect().Center().y).g, 255) << "a whole row's badge";
    // Level by level across the badge, it is as faint as its row beside it; near its top, well into the fade.
    for (const float share : {0.2f, 0.5f, 0.8f}) {
        const float y = badge.min.y + share * badge.Height();
        EXPECT_NEAR(at(dot, y).g / 255.0f, at(row, y).r / 255.0f, 0.05f) << share;
    }
    EXPECT_LT(at(dot, badge.min.y + 0.8f * badge.Height()).g, 230);
}

TEST_F(WidgetPixels, AListAtRestFadesItsLastWholeRowDownToWhatItIsSetTo) {
    // Red rows of 300 units and gaps of 20 in a view of 1150: at rest the view ends on the third row's lower side,
    // which fades over the last 120 units to 0.4 right at that side; nothing of the fourth row shows.
    std::string rows;
    for (int row = 0; row < 6; ++row)
        rows += fmt::format(R"(<Panel name="Row{}" height="300" color="#f00"/>)", row);
    Draw(R"(<ScrollView name="List" gap="20" width="1080" height="1150" edgeFade="120" fadesTo="0.4">)" + rows +
         "</ScrollView>");
    const Rect row = Find("Row2").ScreenRect();
    const auto red = [&](float y) {
        return picture.At(static_cast<int>(row.Center().x), static_cast<int>(y)).r / 255.0f;
    };
    EXPECT_NEAR(red(row.min.y + 0.5f), 0.4f, 0.04f);
    EXPECT_NEAR(red(row.min.y + 30.5f), 0.7f, 0.04f);
    EXPECT_EQ(red(row.min.y + 60.5f), 1);
    EXPECT_EQ(red(row.min.y - 1.5f), 0) << "the gap below it";
    EXPECT_EQ(red(Find("Row3").ScreenRect().max.y - 2), 0) << "the row that the edge would cut";
}

TEST_F(WidgetPixels, AListAtItsEndShowsTheRowThatItsStartCuts) {
    // Red rows of 300 units and gaps of 20 in a view of 1150, scrolled to the end: the view's start cuts the third
    // row, its last 190 units showing. That row shows, bright where it is furthest from the edge, fading out to
    // nothing toward the edge, with no band left blank above the rows below it.
    std::string rows;
    for (int row = 0; row < 6; ++row)
        rows += fmt::format(R"(<Panel name="Row{}" height="300" color="#f00"/>)", row);
    Show(R"(<Panel anchor="fill" color="#000"/><ScrollView name="List" gap="20" width="1080" height="1150">)" + rows +
         "</ScrollView>");
    Find<ScrollView>("List").ScrollToEnd();
    engine.RunFor(0.1);
    picture = engine.Screenshot();
    const Rect shown = Find("Row2").ScreenRect().Intersection(Find("List").ScreenRect());
    ASSERT_NEAR(shown.Height(), 95, 1);
    const auto red = [&](float y) {
        return picture.At(static_cast<int>(shown.Center().x), static_cast<int>(y)).r / 255.0f;
    };
    EXPECT_EQ(red(shown.min.y + 10), 1);
    EXPECT_GT(red(shown.min.y + 0.5f * shown.Height()), 0.5f);
    EXPECT_LT(red(shown.max.y - 2), 0.1f);
    EXPECT_EQ(red(Find("Row3").ScreenRect().min.y + 2), 1) << "the last whole row but one";
}

TEST_F(WidgetPixels, StayCrispWhileTheWorldIsDrawnCoarser) {
    const auto shot = [&](int divisor) {
        engine.GetPlatform().SetResolutionDivisor(divisor);
        LoadScene(R"(<Object position="0 0 -10"><Camera clear="Color" background="#000"/></Object>
                     <Canvas><Image size="401" color="#f00" radius="40"/><Label text="Crisp" fontSize="90"/></Canvas>)");
        return engine.Screenshot().pixels;
    };
    const auto full = shot(1);
    EXPECT_EQ(shot(3), full);
    EXPECT_EQ(shot(8), full);
}

TEST_F(WidgetPixels, EmojiKeepTheirColourUnlessGreyed) {
    Draw(R"(<Label text="🟥" fontSize="100" color="#0f0"/>)");
    EXPECT_GT(Where(IsRed).second, 1500);
    Draw(R"(<Button interactable="false"><Label text="🟥" fontSize="100"/><Icon sprite="🟥"/></Button>)");
    EXPECT_EQ(Where(IsRed).second, 0);
    EXPECT_GT(Where([](Color32 pixel) { return pixel.g > 40; }).second, 2000);
}

TEST_F(WidgetPixels, AGridIsDrawnInFewCallsAndOnlyAsFarAsItShows) {
    std::string cells;
    for (int i = 0; i < 500; ++i)
        cells += R"(<Panel color="#333" radius="20"><Icon sprite="🔥"/><Label text="12" anchor="bottom"/></Panel>)";
    Draw(R"(<ScrollView anchor="fill" layout="grid" columns="5" gap="8" cellAspect="1">)" + cells + "</ScrollView>");
    EXPECT_LE(engine.Rendering().Stats().drawCalls, 8);
    EXPECT_LT(engine.Rendering().Stats().triangles, 1000u);
}

TEST_F(WidgetPixels, SceneryHidesTextInTheWorld) {
    LoadScene(R"(<Object position="0 0 -10"><Camera clear="Color" background="#000"/></Object>
                 <Text3D text="HHHH" fontSize="100" color="#f00" rotation="0 90 0"/>
                 <Box size="5 5 0.1" position="-2.5 0 -1" color="#00f" glow="1"/>)");
    picture = engine.Screenshot();
    const auto [shown, count] = Where(IsRed);
    EXPECT_GT(count, 2000);
    EXPECT_GE(shown.min.x, 270);
    EXPECT_NEAR(shown.Center().y, 480, 2);
}

} // namespace
} // namespace tolvaris
