/*
 * Checks spline geometry, path components, area fillers and the static baker against shapes whose
 * answers can be worked out by hand. The geometry tests build splines in code; the fixture tests
 * load scene text, fetch components from it and read what they compute. The last test joins the
 * parts: grids set the bounds, paths are baked over them, and the result is read back at world
 * positions.
 */
#include "authoring/splines/CustomSplineUtilities.h"
#include "authoring/splines/PathSpline.h"
#include "authoring/splines/SplineAreaFiller.h"
#include "authoring/splines/SplineSampler.h"
#include "authoring/splines/StaticSplineBaker.h"
#include "tests/authoring/AuthoringFixture.h"

namespace tolvaris {
namespace {

using namespace CustomSplineUtilities;
using Splines = AuthoringFixture;
using SplineBaking = AuthoringPictureFixture;

/// Four curves that keep within 0.003 of a circle of radius 10, from +z toward +x.
Spline Circle() {
    // The tangents are local to each knot, so one pair serves all four once the knot is turned. A
    // handle of 0.55228 times the radius makes a cubic curve follow a quarter circle.
    Spline circle{.closed = true};
    for (const float degrees : {0, 90, 180, 270}) {
        const Quat turn = AngleAxis(degrees, Axis::up);
        circle.knots.push_back({turn * Vec3(0, 0, 10), {-5.5228f, 0, 0}, {5.5228f, 0, 0}, turn});
    }
    return circle;
}

TEST(SplineGeometry, IsMeasuredAndSearchedByLength) {
    const SplineSampler circle(Circle());
    EXPECT_NEAR(circle.Length(), 20 * pi, 0.02f);
    EXPECT_TRUE(IsNear(circle.PositionAt(1 / 12.0f), {5, 0, 8.66f}));
    EXPECT_TRUE(IsNear(circle.UpAt(0.3f), Axis::up));

    float t = 0;
    // The point lies 20 from the centre, so 10 from the circle. Its bearing from +z toward +x is
    // 180 + 36.87 degrees, and 216.87 / 360 = 0.6024.
    EXPECT_NEAR(GetDistanceToSpline(Circle(), {-12, 0, -16}, t), 10, 0.01f);
    EXPECT_NEAR(t, 0.6024f, 0.001f);
    // The break comes a quarter turn after the start, 0.1 + 0.25. From 0.9 that would be 1.15, and
    // the search stops at 1 instead of going round the closed curve.
    EXPECT_NEAR(GetTOfAngleBreak(Circle(), 0.1f, 0), 0.35f, 0.002f);
    EXPECT_EQ(GetTOfAngleBreak(Circle(), 0.9f, 0), 1);

    // Segments of 1 and 9 show that t measures length: 0.3 of 10 is x = 3, although the middle
    // knot lies at x = 1.
    const SplineSampler uneven(Spline::Through(std::array{Vec3(0), Vec3(1, 0, 0), Vec3(10, 0, 0)}, false));
    EXPECT_TRUE(IsNear(uneven.PositionAt(0.3f), {3, 0, 0}));
    EXPECT_EQ(SplineSampler(Spline()).GetNearestPoint({3, 0, 4}).distance, 5);
}

TEST(SplineGeometry, TellsInsideFromOutside) {
    std::vector<Vec3> crossings;
    EXPECT_TRUE(IsPointWithinSpline(Circle(), {0, 0, 1}, crossings, 50));
    EXPECT_FALSE(IsPointWithinSpline(Circle(), {1, 0, -11}, crossings, 50));
    EXPECT_EQ(crossings.size(), 2u);
    EXPECT_FALSE(IsPointWithinSpline(Circle(), {0, 0, 1}, crossings, 0));

    // The repeated corner makes an edge of no length, which must not upset the distance. Inside is
    // negative.
    const std::array<Vec2, 5> square{{{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}};
    EXPECT_EQ(PolygonSD(square, {1, 1}), -1);
    EXPECT_EQ(PolygonSD(square, {3, 1}), 1);
    EXPECT_THROW(PolygonSD({}, {0, 0}), ArgumentError);
    EXPECT_EQ(GetSideOfPoint(Axis::up, Vec3(0), Axis::right), -1);
}

TEST_F(Splines, SectionsCarryWorldPositionsAndALoopingWidth) {
    Load(R"(<Object position="100 0 0"><SplineContainer>
              <splines closed="true">
                <knot position="0 1 0"/><knot position="4 1 0"/><knot position="4 1 4"/><knot position="0 1 4"/>
                <track name="Width"><point index="0.5" value="3"/><point index="0" value="1"/></track>
              </splines>
            </SplineContainer></Object>)");
    auto& container = First<SplineContainer>();
    // A section point holds world x, world z, width and the third argument; height is dropped. The
    // width points are listed out of order and loop: 1 at 0 and 3 at 0.5 give 2 at both 0.25 and
    // 0.75.
    const SplineSection section = CalculateFlatSplineSections(container, 4, 7, 0).at(0);
    const std::array<Vec3, 4> expected{{{100, 0, 1}, {104, 0, 2}, {104, 4, 3}, {100, 4, 2}}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(IsNear(Vec3(section.at(i)), expected[i])) << i;
    EXPECT_EQ(section[0].w, 7);
    EXPECT_FLOAT_EQ(CalculateSplineDirection(container, 8).at(0).at(3), 0.75f);

    container.splines[0].tracks.clear();
    // The last argument stands in for a missing width track; 0 gives no such fallback, and the
    // lookup throws.
    EXPECT_EQ(CalculateFlatSplineSections(container, 4, 7, 2)[0][3].z, 2);
    EXPECT_THROW(CalculateFlatSplineSections(container, 4, 7, 0), KeyNotFoundError);
}

TEST_F(Splines, AnEditFlattensThePathAndGivesItAWidth) {
    Load(R"(<Object position="0 2 0"><PathSpline/><SplineContainer>
              <splines><knot position="0 5 0"/><knot position="0 5 1.5"/></splines>
            </SplineContainer></Object>)");
    auto& path = First<PathSpline>();
    path.OnSplineEdited(Circle());
    EXPECT_TRUE(path.flatSplines.empty());

    const Spline& spline = First<SplineContainer>().splines[0];
    path.OnSplineEdited(spline);
    EXPECT_EQ(path.flatSplines.at(0).knots[1].position, Vec3(0, 0, 1.5f));
    EXPECT_EQ(path.FlatWorldSplines().at(0).knots[1].position, Vec3(0, 2, 1.5f));
    EXPECT_EQ(spline.FindTrack("Width")->Evaluate(0), 1);

    // So short a path has a single rung.
    path.DrawGuides(Lines());
    // Height 7 is 2 + 5, so the guides follow the spline as edited and not its flattened copy.
    EXPECT_TRUE(IsNear(Lines().Lines().back().to, {1, 7, 0}));
}

TEST_F(Splines, AFillerChoosesOnlyWhatIsLeftOpen) {
    Load(R"(<Object><SplineAreaFiller/></Object>
            <Object name="Set"><SplineAreaFiller randomSeed="50000">
              <scaleOffset min="1 2 3" max="9 9 4" random="false false true"/>
            </SplineAreaFiller></Object>)");
    EXPECT_LE(std::abs(First<SplineAreaFiller>().randomSeed), 10'000);
    const auto& set = Find("Set")->RequireComponent<SplineAreaFiller>();
    EXPECT_EQ(set.randomSeed, 50'000);
    // x and y are not random and keep their minimum; z falls between 3 and 4, hence 3.5 with a
    // tolerance of 0.5.
    EXPECT_TRUE(IsNear(set.scaleOffset.GetValues(), {1, 2, 3.5f}, 0.5f));
}

TEST_F(SplineBaking, PathsBecomeAFieldOverTheGrids) {
    Vec4 distMinMax(0);
    EXPECT_THROW(StaticSplineBaker::Bake(engine.Scenes()), InvalidOperationError);
    Load(R"(<Object><Add component="Grid" cellSize="2"><gridData width="4" height="3"/></Add></Object>
            <Object position="10 0 5" active="false">
              <Add component="Grid" cellSize="2"><gridData width="4" height="3"/></Add>
            </Object>)");
    // The inactive grid counts too. Its last cell begins at x = 10 + 3 * 2 = 16 and z = 5 + 2 * 2
    // = 9, where the bounds end.
    EXPECT_EQ(StaticSplineBaker::EvaluateBoundsFromGrid(engine.Scenes(), distMinMax), Vec4(0, 0, 16, 9));
    EXPECT_EQ(distMinMax, Vec4(2, 2, 0, 0));

    std::vector<Vec4> field;
    const auto bake = [&] {
        field = engine.Rendering().Device().ReadBackFloats(*StaticSplineBaker::Bake(engine.Scenes()));
    };
    // Finds the texel of a world position in the 256 by 256 field, row by z and column by x. Needs
    // x below 16, z below 9 and a bake beforehand.
    const auto at = [&](float x, float z) { return Vec3(field.at(int(z / 9 * 256) * 256 + int(x / 16 * 256))); };
    bake();
    EXPECT_EQ(at(8, 4), Vec3(0));

    Load(R"(<Object><PathSpline pathType="1"/><SplineContainer>
              <splines><knot position="2 0 0"/><knot position="2 0 9"/><track name="Width"><point value="1"/></track></splines>
            </SplineContainer></Object>
            <Object position="10 0 1"><PathSpline pathType="2" fillClosedArea="true" closedAreaShrink="0.5"/>
              <SplineContainer><splines closed="true">
                <knot position="0 0 0"/><knot position="6 0 0"/><knot position="6 0 6"/><knot position="0 0 6"/>
              </splines></SplineContainer>
            </Object>)");
    bake();
    // Cover and path type: the road's middle and edge, open ground, the area's shrunk edge and its middle.
    const std::array<Vec3, 5> cases{{{2, 0.75f, 1}, {3, 0.5f, 1}, {6, 0, 1}, {10.5f, 0.5f, 2}, {13, 1, 2}}};
    // The covers fit a slope of a quarter per unit around 0.5 at the edge, clamped to 0 and 1: one
    // unit inside the road gives 0.75. A texel is 16 / 256 = 0.0625 wide, so the cover changes by
    // about 0.016 across it, within the tolerance.
    for (const Vec3& expected : cases)
        EXPECT_TRUE(IsNear(at(expected.x, 4), {expected.y, expected.z, 0}, 0.02f)) << expected.x;
}

} // namespace
} // namespace tolvaris
