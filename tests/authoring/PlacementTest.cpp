/*
 * Checks the markers and guides with which world objects, portals and areas are placed. A marker
 * takes its position from its instance record and its preview from the view key of the record's
 * kind. A portal tag goes both ways: its JSON sets the object's pose on loading, and the edited
 * pose is written back on request. Guides are judged by the lines they add to the engine's debug
 * lines.
 */
#include "authoring/placement/PlacementMarkers.h"
#include "authoring/placement/PortalTag.h"
#include "authoring/placement/WorldGuides.h"
#include "authoring/records/BlueprintAssets.h"
#include "engine/scene/SceneBinding.h"
#include "game/art/objects/WorldObjectViewManager.h"
#include "game/state/areas/AreaData.h"
#include "tests/authoring/AuthoringFixture.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

using Placement = AuthoringFixture;
using testing::HasSubstr;

TEST_F(Placement, APreviewFollowsItsViewKey) {
    WorldObjectViewManager views(
        engine.Scenes(), engine.Scenes().GetAssets().Load<WorldObjectViewSettingsCollection>("data/WorldObjectViews"));
    Load(R"(<Object><ServerWorldObject/></Object>)");
    auto& marker = First<ServerWorldObject>();
    const auto kind = std::make_shared<WorldObjectBlueprintSO>();
    kind->view = "Wolf";
    marker.instance = std::make_shared<WorldObjectInstanceBlueprintSO>();
    marker.instance->position = {3, 0, 4};
    marker.instance->blueprintId = kind;

    marker.InitFromEditor();
    marker.UpdateView(&views);
    const Ref<WorldObjectVisualBase> first = marker.View();
    EXPECT_TRUE(IsNear(first->Object().Position(), {3, 0, 4}));
    // The key is the same as before, so the existing preview has to be kept and not built anew.
    marker.UpdateView(&views);
    EXPECT_FALSE(first->IsDestroyed());

    DrawVisualGuides(Lines(), *first);
    EXPECT_TRUE(IsNear(Lines().Lines().at(0).from, {3.5f, first->Height(), 4.5f}));

    kind->view = "";
    marker.UpdateView(&views);
    EXPECT_TRUE(first->IsDestroyed());
    kind->view = "Wolf";
    marker.UpdateView(&views);
    // Going back to the first key builds one new preview, and the destroyed one must not linger as
    // a second child.
    EXPECT_EQ(marker.Object().Children().size(), 1u);
}

TEST_F(Placement, PreviewsDoNotSurviveIntoPlay) {
    Load(R"(<Object><ServerWorldObjectManager/><Object name="Marker"><ServerWorldObject/></Object></Object>)");
    // The search includes inactive objects, so the marker must be gone and not merely hidden.
    EXPECT_FALSE(Find("Marker"));
}

TEST_F(Placement, AnEmptyPortalTagFacesUpAtTheOrigin) {
    Load(R"(<Object position="1 2 3"><PortalTag/></Object>)");
    auto& tag = First<PortalTag>();
    EXPECT_EQ(tag.Blueprint().bounds->x, 1);
    // The defaults fill the blueprint in memory only; loading does not write them back to the
    // JSON.
    EXPECT_EQ(tag.blueprintJson, "{}");
    EXPECT_TRUE(IsNear(tag.Object().Position(), Vec3(0)));
    EXPECT_TRUE(IsNear(tag.Object().Forward(), Axis::up));
}

TEST_F(Placement, APortalTagWritesItsPoseRoundedAndIndented) {
    Load(R"(<Object position="1.234567 0 2" rotation="0 90 0">
              <PortalTag blueprintJson='{"Id": {"Value": 5}, "Stray": 1, "Bounds": {"X": 4, "Y": 2, "Z": 1}}'/>
            </Object>)");
    auto& tag = First<PortalTag>();
    tag.ApplyEditorChangesToBlueprint();
    EXPECT_THAT(tag.blueprintJson, HasSubstr("\n  \"Position\": {\n    \"X\": 1.23457,\n"));
    // Writing goes through the blueprint's own fields, so a key it does not know is dropped.
    EXPECT_THAT(tag.blueprintJson, Not(HasSubstr("Stray")));

    tag.ReadFromJson();
    EXPECT_EQ(tag.Blueprint().id, 5);
    EXPECT_EQ(tag.Blueprint().normal->x, 1);
    tag.DrawGuides(Lines());
    ASSERT_EQ(Lines().Lines().size(), 12u + 5);
    // The turn by 90 degrees lays the depth of 1 along x and the width of 4 along z: 1.23 - 0.5 =
    // 0.73 and 2 + 2 = 4. The box stands on the tag's position, so it starts at y = 0.
    EXPECT_TRUE(IsNear(Lines().Lines()[0].from, {0.73f, 0, 4}));
    // After the twelve box edges comes the normal, one unit along x at half the height of 2.
    EXPECT_TRUE(IsNear(Lines().Lines()[12].to, {2.23f, 1, 2}));
}

TEST_F(Placement, AreaGuidesLeadToTheOutlineAndToTheGround) {
    DrawAreaGuides(Lines(), AreaData(1, 0, {{0, 5, 0}, {10, 5, 0}, {10, 5, 10}, {0, 5, 10}}), {15, 9, 4});
    // The second to last line ends at the outline's nearest point, on the edge x = 10; the last
    // one goes down from there to y = 0.
    EXPECT_TRUE(IsNear(Lines().Lines().rbegin()[1].to, {10, 5, 4}));
    EXPECT_TRUE(IsNear(Lines().Lines().back().to, {10, 0, 4}));
}

} // namespace
} // namespace tolvaris
