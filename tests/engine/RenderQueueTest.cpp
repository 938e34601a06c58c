/*
 * Checks the render queue by comparing it with a simpler way to the same result: a matrix
 * multiplied out beforehand, a queue that has never drawn, things drawn one by one, or a plain
 * sort. A queue's pass runs Begin, then the adds, then DrawOpaque and DrawTransparent. Queues
 * under test are reused across passes, so that whatever they wrongly keep shows as a difference in
 * draw calls, triangles, pixels or order. Keys are built from the addresses of mesh buffers,
 * materials and overrides, so those objects must stay where they are while a queue uses them.
 */
#include "engine/render/RenderQueue.h"

#include "engine/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <string>

namespace tolvaris {
namespace {

/// A crowd's submitter: it keeps its key, and with it a hint, until its look changes.
struct Submitter {
    DrawKey key;
    // Belongs to one queue, the one that set it. It must be reset when the key changes, or when
    // the overrides behind an unchanged key get new values.
    RenderQueue::KeyHint hint;
};

// A white face in the plane z = 0 with one corner at the origin, so that an instance's translation
// places its lower left corner rather than its middle.
MeshPtr Square(float side) {
    MeshData data;
    data.AddFace({{0, 0, 0}, {0, side, 0}, {side, side, 0}, {side, 0, 0}}, {255, 255, 255, 255});
    return std::make_shared<Mesh>(std::move(data));
}

// Multiplying inside MakeInstance must round exactly as multiplying first does, so the results are
// compared by their bytes.
TEST(RenderQueueTest, AnInstanceOfAProductHasTheProductsNumbers) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> number(-3, 3);
    const auto anyMatrix = [&] {
        return ComposeMatrix({number(random), number(random), number(random)},
                             glm::normalize(Quat(number(random), number(random), number(random), number(random))),
                             {number(random), number(random), -number(random)});
    };
    const auto expectSame = [](const Mat4& outer, const Mat4& inner, const std::string& what) {
        const DrawInstance product = MakeInstance(outer * inner, {1, 2, 3, 4});
        // glm keeps matrices by column, so column i of the transpose is row i of the inner matrix,
        // and the rows lie one after another in memory.
        const Mat4 innerRows = glm::transpose(inner);
        const DrawInstance inTurn = MakeInstance(outer, innerRows, {1, 2, 3, 4});
        // By bytes rather than by value: 0 and -0 compare equal as floats although their bits
        // differ, and a NaN from an overflow never equals itself.
        EXPECT_EQ(std::memcmp(&product, &inTurn, sizeof(DrawInstance)), 0) << what;
        // Given only the top rows, when the bottom one is 0 0 0 1 to the bit.
        if (const Vec4 plainBottom(0, 0, 0, 1); std::memcmp(&innerRows[3], &plainBottom, sizeof(Vec4)) != 0)
            return;
        float topRows[3][4];
        // Copies the first 12 of the 16 floats, which are the three top rows; the overload that
        // takes them has to assume the fourth.
        std::memcpy(topRows, &innerRows, sizeof(topRows));
        const DrawInstance fromTopRows = MakeInstance(outer, topRows, {1, 2, 3, 4});
        EXPECT_EQ(std::memcmp(&product, &fromTopRows, sizeof(DrawInstance)), 0) << what;
    };
    for (int i = 0; i < 200; ++i)
        expectSame(anyMatrix(), anyMatrix(), std::to_string(i));

    // Where the sum's order shows: negative zeros that a zero term turns positive, a part scaled to nothing, sums that
    // overflow, and rounding that depends on which terms meet first.
    const float huge = std::numeric_limits<float>::max();
    // In "cancelling", for example, 1e8 + 1 rounds back to 1e8 in a float, so 1e8 + 1 - 1e8 gives
    // 0, while 1e8 - 1e8 + 1 gives 1. A sum taken in another order therefore shows in the bits.
    const std::vector<std::pair<std::string, Mat4>> edges{
        {"negative zeros",
         Mat4(Vec4(-0.0F, 0, 0, 0), Vec4(0, -0.0F, 0, 0), Vec4(0, 0, 1, 0), Vec4(-0.0F, -0.0F, -0.0F, 1))},
        {"nothing", glm::scale(Mat4(1), Vec3(0))},
        {"unmoved", Mat4(1)},
        {"negative zeros, mirrored and moved back",
         Mat4(Vec4(-1, 0, 0, 0), Vec4(-0.0F, 1, 0, 0), Vec4(-0.0F, 0, 1, 0), Vec4(-2, -2, -2, 1))},
        {"mirrored", glm::scale(Mat4(1), Vec3(-1, 1, -0.5F))},
        {"huge", Mat4(Vec4(huge, huge, 0, 0), Vec4(huge, -huge, 0, 0), Vec4(0, 0, huge, 0), Vec4(huge, 1, -huge, 1))},
        {"cancelling",
         Mat4(Vec4(1e8F, 1, -1e8F, 0), Vec4(1, 1e-8F, 3, 0), Vec4(-1e8F, 7, 1e8F, 0), Vec4(1, -1e8F, 1e8F, 1))},
    };
    for (const auto& [outerName, outer] : edges) {
        // Pairs each edge with each, itself included: 7 * 7 = 49 products. The random matrix below
        // adds 14 more, as it stands once on either side of each edge.
        for (const auto& [innerName, inner] : edges)
            expectSame(outer, inner, outerName + " * " + innerName);
        const Mat4 other = anyMatrix();
        expectSame(outer, other, outerName + " * any");
        expectSame(other, outer, "any * " + outerName);
    }
}

// Three queues get the same things in the same order: one looks its keys up, one is given hints,
// and one is new in each pass. Their draw calls and pictures must agree.
TEST(RenderQueueTest, WhatIsSubmittedWithHintsDrawsAsWhatIsLookedUp) {
    Engine engine({.platform = {.graphics = GraphicsMode::Offscreen, .width = 100, .height = 100},
                   .virtualClock = DateTime(),
                   .drawEveryFrame = false});
    GraphicsDevice& device = engine.Rendering().Device();
    Texture target({.width = 100, .height = 100, .depth = true});

    // Squares that overlap at a few depths, so that the order of the draws shows wherever they are equally near.
    const std::vector<MeshPtr> meshes{Square(1), Square(2), Square(3)};
    const auto solid = [](BlendMode blend, bool last = false, bool ghost = false) {
        return std::make_shared<Material>(Material{.name = "Solid",
                                                   .shader = "Unlit",
                                                   .blend = blend,
                                                   .cull = CullMode::None,
                                                   .last = last,
                                                   .ghost = ghost,
                                                   .keywords = {"SOLID"}});
    };
    // Five separate objects, so five different parts of a key, though some differ by one flag
    // alone.
    const std::vector<MaterialPtr> materials{solid(BlendMode::Opaque), solid(BlendMode::Alpha),
                                             solid(BlendMode::Additive), solid(BlendMode::Opaque, true),
                                             solid(BlendMode::Alpha, false, true)};
    // Overrides that are equal by value alone, and some whose values change in every pass, so that the queue learns
    // new keys all the time and forgets old ones.
    const auto colour = [](int index) {
        // The remainders are whole numbers before they are halved. Index 4 gives 4 % 3 / 2 = 0.5
        // for red, 4 / 3 % 3 / 2 = 0.5 for green, and 0.5 + 4 * 0.06 = 0.74 for alpha.
        return Color(index % 3 / 2.0f, index / 3 % 3 / 2.0f, 0.5f, 0.5f + index * 0.06f);
    };
    // The first 20 overrides keep their values for the whole test; the 10 after them are
    // recoloured in each pass.
    constexpr std::size_t steady = 20;
    std::vector<ShaderValues> overrides(steady + 10);
    // Six colours over 20 entries: entries 0, 6, 12 and 18 are equal by value but have addresses
    // of their own.
    for (std::size_t i = 0; i < steady; ++i)
        overrides[i].SetColor("_Color", colour(static_cast<int>(i % 6)));

    std::mt19937 random(11);
    // Gives 0 to count - 1, so count must be at least 1: with 0 the unsigned subtraction would
    // wrap round to the largest number.
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto anyKey = [&](std::size_t values) {
        // An index equal to overrides.size() stands for a key without overrides.
        return DrawKey{&meshes[pick(meshes.size())]->Buffer(), materials[pick(materials.size())].get(),
                       values < overrides.size() ? &overrides[values] : nullptr};
    };
    // The regulars are there in every pass; the visitors are away for most of the time, with their hints.
    constexpr std::size_t regulars = 40;
    std::vector<Submitter> crowd(240);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        // Regulars draw from 0 to 30, where 30 means no overrides. Visitors draw from 0 to 20, and
        // their 20 is turned into 30 below, so that none of them starts with overrides that change
        // in each pass.
        const std::size_t values = pick(i < regulars ? overrides.size() + 1 : steady + 1);
        crowd[i].key = anyKey(i < regulars || values < steady ? values : overrides.size());
    }
    const auto isAway = [&](std::size_t submitter, int pass) {
        // Visitors miss passes 10 to 149. Those whose look has not changed come back in pass 150
        // with hints that are 140 passes old, and the queue must not take such a hint for another
        // key's.
        return submitter >= regulars && pass >= 10 && pass < 150;
    };

    const CameraView view{.viewProjection = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, -10.0f, 10.0f),
                          .position = {0, 0, 10},
                          .forward = {0, 0, -1}};
    device.Globals().SetMatrix("_ViewProjection", view.viewProjection);
    RenderQueue lookingUp;
    RenderQueue hinted;
    // EndFrame is called once for each queue, so that the draw calls of one are not counted with
    // those of the next. All three draw into the same target, which is why it is cleared first and
    // read back before the next queue draws.
    const auto draw = [&](RenderQueue& queue) {
        device.SetTarget(&target);
        device.Clear(Color::Black());
        queue.DrawOpaque(device);
        queue.DrawTransparent(device);
        device.SetTarget(nullptr);
        return std::pair(device.EndFrame().drawCalls, device.ReadBack(target).ToPng());
    };
    constexpr int passes = 160;
    for (int pass = 0; pass < passes; ++pass) {
        // Some change their look, or see their overrides change, and drop their hints.
        for (int change = 0; change < 6; ++change)
            if (const std::size_t changed = pick(crowd.size()); !isAway(changed, pass))
                crowd[changed] = {anyKey(pick(overrides.size() + 1))};
        // The values change in place, so the keys that point to them look the same as before. Only
        // the dropped hints below tell the hinted queue to look again.
        for (std::size_t i = steady; i < overrides.size(); ++i)
            overrides[i].SetColor("_Color",
                                  Color(std::uniform_real_distribution(0.0f, 1.0f)(random), 0.3f, 0.6f, 0.7f));
        // The overrides lie in one vector, so an address at or after that of entry 20 is one of
        // the ten just recoloured. Visitors who are away lose their hints here too.
        for (Submitter& submitter : crowd)
            if (submitter.key.overrides && submitter.key.overrides >= &overrides[steady])
                submitter.hint = {};

        // What the lasting queues keep from pass to pass must not show: a queue that never drew draws the same.
        RenderQueue fresh;
        lookingUp.Begin(view);
        hinted.Begin(view);
        fresh.Begin(view);
        // In another order in each pass, so that the keys come first in another order too.
        std::vector<std::size_t> arrivals(crowd.size());
        std::iota(arrivals.begin(), arrivals.end(), std::size_t{0});
        std::ranges::shuffle(arrivals, random);
        for (const std::size_t i : arrivals) {
            // Of those present about a quarter sit out, which leaves some 180 of 240 things when
            // the crowd is whole and some 30 of 40 while the visitors are away.
            if (isAway(i, pass) || pick(4) == 0)
                continue;
            // Whole steps, with x and y from -5 to 3 and z from 0 to 2, make many things overlap
            // at exactly the same distance of 10, 9 or 8 from the camera.
            const Vec3 place(static_cast<float>(pick(9)) - 5, static_cast<float>(pick(9)) - 5,
                             static_cast<float>(pick(3)));
            const DrawInstance instance = MakeInstance(glm::translate(Mat4(1), place), {255, 255, 255, 255});
            const DrawOrder order{static_cast<int>(pick(2)), place};
            // The order of the adds is part of the input, since things equally far are drawn as
            // they came; each queue must get this thing at the same point.
            lookingUp.Add(crowd[i].key, instance, order);
            fresh.Add(crowd[i].key, instance, order);
            // Half of them offer the hint alone first, and give the key only when it is asked for.
            if (i % 2 == 1 || !hinted.AddToHinted(crowd[i].hint, instance))
                hinted.Add(crowd[i].key, crowd[i].hint, instance, order);
        }
        // The calls show whether things were batched alike, the pictures whether they were drawn
        // in an equivalent order; neither check covers the other.
        const auto [lookedUpCalls, lookedUpPicture] = draw(lookingUp);
        const auto [hintedCalls, hintedPicture] = draw(hinted);
        const auto [freshCalls, freshPicture] = draw(fresh);
        EXPECT_EQ(hintedCalls, lookedUpCalls) << pass;
        // EXPECT_EQ would print both PNGs when they differ, so the comparison is made outside the
        // macro.
        EXPECT_TRUE(hintedPicture == lookedUpPicture) << pass;
        EXPECT_EQ(lookedUpCalls, freshCalls) << pass;
        EXPECT_TRUE(lookedUpPicture == freshPicture) << pass;
    }
}

// Calls Begin twice with no draw between, and expects only what came after the second to be drawn.
// Nothing is rasterised here; the counts alone are compared.
TEST(RenderQueueTest, APassLeftUndrawnLeavesNothingToTheNext) {
    Engine engine({.platform = {.graphics = GraphicsMode::None}, .virtualClock = DateTime(), .drawEveryFrame = false});
    GraphicsDevice& device = engine.Rendering().Device();
    const std::vector<MeshPtr> meshes{Square(1), Square(2)};
    const auto material = [](BlendMode blend) {
        return std::make_shared<Material>(Material{.name = "Solid", .shader = "Unlit", .blend = blend});
    };
    const std::vector<MaterialPtr> materials{material(BlendMode::Opaque), material(BlendMode::Opaque),
                                             material(BlendMode::Alpha)};
    // Keys by their number: a mesh and a material each.
    const auto keyOf = [&](int key) {
        // The remainder picks the mesh and the quotient the material: key 5 is mesh 1 with
        // material 2, the see-through one, and key 2 is mesh 0 with material 1.
        return DrawKey{&meshes[static_cast<std::size_t>(key % 2)]->Buffer(),
                       materials[static_cast<std::size_t>(key / 2)].get()};
    };
    struct Case {
        std::string name;
        /// The keys of what each pass adds, one instance to each.
        std::vector<int> undrawn, drawn;
    };
    const std::vector<Case> cases{
        {"the same keys again", {0, 1, 0}, {0, 1}}, {"other keys first", {0, 1, 2}, {3, 2, 0}},
        {"fewer keys", {0, 1, 2, 3, 4}, {1}},       {"nothing", {0, 2, 3}, {}},
        {"see-through things", {4, 5, 0}, {5, 0}},
    };
    const CameraView view{.position = {0, 0, 10}, .forward = {0, 0, -1}};
    const auto add = [&](RenderQueue& queue, std::vector<RenderQueue::KeyHint>& hints, const std::vector<int>& keys) {
        // Starting a new pass is all that discards one left undrawn.
        queue.Begin(view);
        for (const int key : keys)
            // Half of them come with their hints, which the queue set in an earlier pass.
            if (key % 2 == 0)
                queue.Add(keyOf(key), hints[static_cast<std::size_t>(key)], MakeInstance(Mat4(1)), {});
            else
                queue.Add(keyOf(key), MakeInstance(Mat4(1)), {});
    };
    const auto draw = [&](RenderQueue& queue) {
        queue.DrawOpaque(device);
        queue.DrawTransparent(device);
        const DrawStats stats = device.EndFrame();
        // Triangles are needed beside calls, because a leftover instance may join a batch that is
        // drawn anyway. In the first case, keys 0, 1, 0 left over from the undrawn pass would make
        // five squares instead of two, perhaps still in two calls.
        return std::pair(stats.drawCalls, stats.triangles);
    };
    // Kept through all the cases, together with its hints, so each case also starts from what the
    // one before it left behind.
    RenderQueue lasting;
    std::vector<RenderQueue::KeyHint> lastingHints(6);
    for (const Case& each : cases) {
        add(lasting, lastingHints, each.undrawn);
        add(lasting, lastingHints, each.drawn);
        RenderQueue fresh;
        std::vector<RenderQueue::KeyHint> freshHints(6);
        add(fresh, freshHints, each.drawn);
        EXPECT_EQ(draw(lasting), draw(fresh)) << each.name;
        // And a pass that was drawn leaves nothing either.
        add(lasting, lastingHints, each.drawn);
        add(fresh, freshHints, each.drawn);
        EXPECT_EQ(draw(lasting), draw(fresh)) << each.name << ", again";
    }
}

// Instances that share a material may go out in one call, but blending depends on their order. The
// picture must equal the one made by a separate call for each thing, from the farthest to the
// nearest.
TEST(RenderQueueTest, TransparentRunsDrawWhatEachThingDrawnAloneFromFarToNearDraws) {
    Engine engine({.platform = {.graphics = GraphicsMode::Offscreen, .width = 60, .height = 60},
                   .virtualClock = DateTime(),
                   .drawEveryFrame = false});
    GraphicsDevice& device = engine.Rendering().Device();
    Texture target({.width = 60, .height = 60, .depth = true});
    const MeshPtr square = Square(2);
    const auto glass = [] {
        return std::make_shared<Material>(
            Material{.name = "Glass", .shader = "Unlit", .blend = BlendMode::Alpha, .cull = CullMode::None});
    };
    // Equal in their values but separate objects, so their keys differ and their things cannot
    // count as one batch.
    const std::vector<MaterialPtr> materials{glass(), glass()};
    const CameraView view{.viewProjection = glm::ortho(-3.0f, 3.0f, -3.0f, 3.0f, -10.0f, 10.0f),
                          .position = {0, 0, 10},
                          .forward = {0, 0, -1}};
    device.Globals().SetMatrix("_ViewProjection", view.viewProjection);
    struct Thing {
        std::size_t material;
        /// Along the view, from near (0) to far.
        int depth;
        Color32 color;
    };
    struct Case {
        std::string name;
        std::vector<Thing> things;
    };
    // Partly see-through colours make the order visible: where red and green overlap, the one
    // drawn last is the stronger.
    const Color32 red{255, 0, 0, 120}, green{0, 255, 0, 120}, blue{0, 0, 255, 120};
    // In the last case the materials run 0, 1, 0, 0, 1, 1 from depth 6 down to depth 1. Neither
    // material can be drawn in one go without breaking the order.
    const std::vector<Case> cases{
        {"one batch, come far to near", {{0, 3, red}, {0, 2, green}, {0, 1, blue}}},
        {"one batch, come near to far", {{0, 1, red}, {0, 2, green}, {0, 3, blue}}},
        {"one batch, come in no order", {{0, 2, red}, {0, 4, green}, {0, 1, blue}, {0, 3, red}}},
        {"two batches between each other",
         {{0, 4, red}, {0, 3, green}, {1, 2, blue}, {1, 1, red}, {0, 6, blue}, {1, 5, green}}},
    };
    // Each square a little aside from the one before, so that each shows over what it overlaps.
    const auto instanceOf = [](std::size_t index, const Thing& thing) {
        const Vec3 place(static_cast<float>(index) * 0.3f - 1.5f, static_cast<float>(index) * 0.2f - 1.5f,
                         -static_cast<float>(thing.depth));
        // The place is returned as well, because the queue sorts by the place in the DrawOrder,
        // while the matrix decides where the square appears.
        return std::pair(MakeInstance(glm::translate(Mat4(1), place), thing.color), place);
    };
    const auto picture = [&](const auto& draw) {
        device.SetTarget(&target);
        device.Clear(Color::Black());
        draw();
        device.SetTarget(nullptr);
        device.EndFrame();
        return device.ReadBack(target).ToPng();
    };
    RenderQueue queue;
    for (const Case& each : cases) {
        const auto queued = picture([&] {
            queue.Begin(view);
            for (std::size_t i = 0; i < each.things.size(); ++i) {
                const auto [instance, place] = instanceOf(i, each.things[i]);
                queue.Add({&square->Buffer(), materials[each.things[i].material].get()}, instance, {0, place});
            }
            queue.DrawOpaque(device);
            queue.DrawTransparent(device);
        });
        std::vector<std::size_t> farToNear(each.things.size());
        std::iota(farToNear.begin(), farToNear.end(), 0);
        // This sort does not keep equal elements in order, so the depths within a case must all
        // differ, as they do in each case above.
        std::ranges::sort(farToNear, std::greater{}, [&](std::size_t i) { return each.things[i].depth; });
        const auto alone = picture([&] {
            for (const std::size_t i : farToNear) {
                const DrawInstance instance = instanceOf(i, each.things[i]).first;
                // The span points to a local instance, which lives until the end of this turn of
                // the loop.
                device.Draw(square->Buffer(), *materials[each.things[i].material], {.instances = {&instance, 1}});
            }
        });
        EXPECT_TRUE(queued == alone) << each.name;
    }
}

// Custom draws note their own number when they are called, which shows the queue's order directly
// and without pixels.
TEST(RenderQueueTest, TransparentThingsComeByOrderThenFromFarToNearThenAsTheyCame) {
    Engine engine({.platform = {.graphics = GraphicsMode::None}, .virtualClock = DateTime(), .drawEveryFrame = false});
    GraphicsDevice& device = engine.Rendering().Device();
    // Along x from the origin, so that a point's distance is its x; a point at no place is farthest.
    const CameraView view{.position = {0, 0, 0}, .forward = {1, 0, 0}};
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float most = std::numeric_limits<float>::max();
    struct Case {
        std::string name;
        std::vector<std::pair<int, Vec3>> things;
    };
    // Traced by arrival number: "far to near" must come as 1, 3, 0, 2; "equally far" as 0, 1, 3,
    // 2, since the third has a higher order; and "beyond every number" as 3, 1, 2, 4, 0.
    const std::vector<Case> cases{
        {"far to near", {{0, {1, 0, 0}}, {0, {5, 0, 0}}, {0, {-3, 0, 0}}, {0, {3, 0, 0}}}},
        {"orders first, the extreme ones too",
         {{2, {9, 0, 0}},
          {std::numeric_limits<int>::max(), {1, 0, 0}},
          {-2, {1, 0, 0}},
          {std::numeric_limits<int>::min(), {0, 0, 0}},
          {0, {4, 0, 0}},
          {-1, {8, 0, 0}}}},
        {"equally far, as they came", {{0, {2, 1, 0}}, {0, {2, 0, 5}}, {1, {2, 0, 0}}, {0, {2, -1, 0}}}},
        {"both zeros are equally far", {{0, {-0.0F, -0.0F, -0.0F}}, {0, {0, 0, 0}}, {0, {-0.0F, -0.0F, -0.0F}}}},
        {"beyond every number, and at no place",
         {{0, {-infinity, 0, 0}}, {0, {most, 0, 0}}, {0, {nan, 0, 0}}, {0, {infinity, 0, 0}}, {0, {-most, 0, 0}}}},
    };
    // The order the things must come in, by their own fields: the same one whatever the sort.
    const auto expected = [&](const std::vector<std::pair<int, Vec3>>& things) {
        std::vector<std::size_t> arrivals(things.size());
        std::iota(arrivals.begin(), arrivals.end(), 0);
        const auto distance = [&](std::size_t arrival) {
            const float along = glm::dot(things[arrival].second - view.position, view.forward);
            // A NaN would compare false with everything and leave the sort without a valid order.
            // Counted as the largest finite number, it ties with a point that is truly there and
            // comes after infinity.
            return std::isnan(along) ? most : along;
        };
        std::ranges::sort(arrivals, [&](std::size_t a, std::size_t b) {
            if (things[a].first != things[b].first)
                return things[a].first < things[b].first;
            // Both zeros compare equal here, so they fall through to the arrival number.
            if (distance(a) != distance(b))
                return distance(a) > distance(b);
            // The arrival number settles each tie, so exactly one order is right even though
            // std::ranges::sort is not stable.
            return a < b;
        });
        return arrivals;
    };
    std::mt19937 random(3);
    std::vector<std::pair<int, Vec3>> many;
    // Five orders and nine distances from -2 to 2 make 45 combinations for 600 things, so ties are
    // certain.
    for (int i = 0; i < 600; ++i)
        many.emplace_back(std::uniform_int_distribution(-2, 2)(random),
                          Vec3(static_cast<float>(std::uniform_int_distribution(-4, 4)(random)) / 2, 0, 0));

    RenderQueue queue;
    const auto check = [&](const std::string& name, const std::vector<std::pair<int, Vec3>>& things) {
        queue.Begin(view);
        std::vector<std::size_t> drawn;
        // Each callback copies i but refers to the local list, so the callbacks have to run before
        // check returns. Both draws below are made within it.
        for (std::size_t i = 0; i < things.size(); ++i)
            queue.AddCustom({things[i].first, things[i].second},
                            [&drawn, i](GraphicsDevice&, const CameraView&) { drawn.push_back(i); });
        queue.DrawOpaque(device);
        queue.DrawTransparent(device);
        EXPECT_EQ(drawn, expected(things)) << name;
    };
    for (const Case& each : cases)
        check(each.name, each.things);
    check("many, with many alike", many);
}

} // namespace
} // namespace tolvaris
