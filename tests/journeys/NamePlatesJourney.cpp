#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/nav/Physics.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/render/Scatter.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/app/OverlaySceneController.h"
#include "game/chat/ChatMessagesView.h"
#include "game/items/loot/LootListView.h"
#include "game/items/loot/LootedItemView.h"
#include "game/state/IAnnouncements.h"
#include "game/ui/popups/PopupBackgroundView.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/objects/WorldObjectView.h"
#include "tests/journeys/Journey.h"

#include <map>
#include <ranges>
#include <tuple>

namespace tolvaris {
namespace {

constexpr Id<AreaBlueprint> village{18}, pass{22};
constexpr Id<WorldObjectInstanceBlueprint> elder{101}, herbalist{102}, signpost{104}, shoreChest{147};
constexpr Id<QuestBlueprint> welcomeQuest{23}, slimeQuest{25}, banditQuest{28};

struct ShownPlate {
    std::string text;
    Rect box;
    /// The height of its smallest line of text, in pixels.
    float line = 0;
    /// What the player walks up to.
    bool focused = false;
    /// What it names, as far as the screen shows it, in pixels; none for a plate that floats over nothing in view.
    std::optional<Rect> owner;
    const WorldObjectInterfaceView* view = nullptr;
};

/// Every name plate that a player can see, measured from its labels and its quest mark, with its name.
std::vector<ShownPlate> ShownPlates(Journey& journey) {
    SceneObject* const canvas = journey.GetEngine().Scenes().FindObject("NamePlates");
    std::map<const SceneObject*, ShownPlate> plates;
    for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets()) {
        SceneObject& object = widget.rect.Object();
        auto* const label = object.GetComponent<Label>();
        const bool mark = object.Name() == "Objective";
        if (!object.IsWithin(*canvas) || !(mark || (label && !label->ShownText().empty())))
            continue;
        const SceneObject* plate = &object;
        while (plate->Parent() != canvas)
            plate = plate->Parent();
        Rect shown = widget.rect.ScreenRect();
        if (label) {
            const float units = widget.rect.Size().x;
            const float half = 0.5f * std::min(label->PreferredWidth(), units) * shown.Width() / units;
            shown = {{shown.Center().x - half, shown.min.y}, {shown.Center().x + half, shown.max.y}};
        }
        auto [entry, isNew] = plates.try_emplace(plate, ShownPlate{"", shown});
        if (!isNew)
            entry->second.box = {glm::min(entry->second.box.min, shown.min),
                                 glm::max(entry->second.box.max, shown.max)};
        if (label && entry->second.text.empty())
            entry->second.text = label->ShownText();
        if (label)
            entry->second.line = entry->second.line > 0 ? std::min(entry->second.line, shown.Height()) : shown.Height();
    }
    std::vector<ShownPlate> shown;
    for (auto& [plate, entry] : plates) {
        const auto* const view = plate->GetComponent<WorldObjectInterfaceView>();
        entry.focused = view && view->IsFocused();
        entry.owner = view ? view->BodyRect() : std::nullopt;
        entry.view = view;
        shown.push_back(std::move(entry));
    }
    return shown;
}

/// What each open popup draws, in pixels: its panel and what stands out of it, such as its close button. The dim
/// under it, and a root that only spans the screen, are left out.
std::vector<Rect> PopupFaces(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    SceneObject* const popups = scenes.FindObject("Popups");
    const Vec2 screen = journey.ScreenPoint({1, 1});
    std::vector<Rect> faces;
    for (const Ref<SceneObject>& popup : popups->Children()) {
        if (!popup->IsActiveInHierarchy() || popup->GetComponent<PopupBackgroundView>())
            continue;
        std::optional<Rect> face;
        for (const VisibleWidget& widget : scenes.System<UiSystem>().VisibleWidgets())
            if (widget.rect.Object().IsWithin(*popup) &&
                widget.screenRect.Width() * widget.screenRect.Height() < 0.9f * screen.x * screen.y)
                face =
                    face ? Rect{glm::min(face->min, widget.screenRect.min), glm::max(face->max, widget.screenRect.max)}
                         : widget.screenRect;
        if (face)
            faces.push_back(*face);
    }
    return faces;
}

/// How far apart two boxes lie, in pixels: the wider of the gaps across and up, or less than 0 where they overlap.
float Apart(const Rect& a, const Rect& b) {
    return std::max({a.min.x - b.max.x, b.min.x - a.max.x, a.min.y - b.max.y, b.min.y - a.max.y});
}

/// What must lie free between a plate and another to read as apart: half the smaller line.
float ClearGap(const ShownPlate& plate, const ShownPlate& other) {
    return 0.5f * (other.line > 0 && (plate.line <= 0 || other.line < plate.line) ? other.line : plate.line);
}

/// What must lie free between a plate and a quest's mark, which is round and stands out as a mark: a third of its
/// smallest line.
float ClearOfMark(const ShownPlate& plate) {
    return plate.line / 3;
}

/// No name but that of what the player walks up to floats with its middle right over the head of one who stands in
/// front of its owner and whose own name does not show, such as the hero, a hero of a crowd or a villager: the player
/// reads it as that one's, while its owner hides behind him.
void ExpectNoNameOverOneInFront(Journey& journey, std::string_view where) {
    const auto plates = ShownPlates(journey);
    // In front by more than a step, in metres from the camera.
    constexpr float step = 0.5f;
    struct Figure {
        std::string name;
        Rect body;
        std::optional<float> depth;
    };
    std::vector<Figure> figures;
    SceneManager& scenes = journey.GetEngine().Scenes();
    const auto heroes = scenes.FindAll<HeroView>();
    for (const Ref<WorldObjectInterfaceView>& view : scenes.FindAll<WorldObjectInterfaceView>())
        if (const std::optional<Rect> body = view->BodyRect();
            body && std::ranges::none_of(plates, [&](const ShownPlate& plate) { return plate.view == view.Get(); })) {
            const auto hero = std::ranges::find_if(heroes, [&](const Ref<HeroView>& one) {
                return glm::distance(one->Object().Position(), view->OwnerPoint(0)) < 0.3f;
            });
            figures.push_back(
                {hero != heroes.end() ? (*hero)->GetName() : view->Object().Path(), *body, view->Depth()});
        }
    if (const std::optional<Rect> hero = scenes.Find<CameraRig>()->FollowedOnScreen())
        figures.push_back({"the hero", *hero, std::nullopt});
    for (const ShownPlate& plate : plates) {
        if (plate.focused || !plate.view)
            continue;
        for (const Figure& figure : figures) {
            // The top third of a figure is its head; the place of its name lies right above, as tall as this name.
            const Rect head{{figure.body.min.x, figure.body.max.y - figure.body.Height() / 3}, figure.body.max};
            const bool inFront = !figure.depth || *figure.depth < plate.view->Depth() - step;
            const float middle = plate.box.Center().x;
            EXPECT_FALSE(inFront && middle >= head.min.x && middle <= head.max.x && plate.box.max.y > head.min.y &&
                         plate.box.min.y < head.max.y + plate.box.Height())
                << where << ": \"" << plate.text << "\" floats over the head of " << figure.name
                << ", who stands in front of its owner";
        }
    }
}

/// The hero as he is drawn, his hair and his sword too, in pixels; none while he is out of view.
std::optional<Rect> HeroAsDrawn(Journey& journey) {
    return journey.GetEngine().Scenes().Find<CameraRig>()->FollowedAsDrawn();
}

/// No name but the hero's own lies on the hero as he is drawn, or so near his head that it reads as his or crowds him:
/// it keeps at least its smallest line from all that is drawn of him.
void ExpectNoNameOnTheHeroAsDrawn(Journey& journey, std::string_view where) {
    const std::optional<Rect> hero = HeroAsDrawn(journey);
    if (!hero)
        return;
    const Vec3 feet = journey.GetEngine().Scenes().Find<CameraRig>()->FollowTransform()->Position();
    for (const ShownPlate& plate : ShownPlates(journey))
        EXPECT_TRUE((plate.view && glm::distance(plate.view->OwnerPoint(0), feet) < 0.3f) ||
                    Apart(plate.box, *hero) >= plate.line)
            << where << ": \"" << plate.text << "\" lies " << Apart(plate.box, *hero)
            << " pixels from the hero as he is drawn";
}

/// Every name that lies on another character, as only the one the player walks up to or that of a mob that has noticed
/// the hero may, stands on a dark backdrop that spans its text, on which its text reads clearly whatever lies behind.
/// Tells how many do.
int ExpectNamesOnOthersOnABackdrop(Journey& journey, std::string_view where) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    std::vector<std::pair<const WorldObjectInterfaceView*, Rect>> figures;
    for (const Ref<WorldObjectInterfaceView>& view : scenes.FindAll<WorldObjectInterfaceView>())
        if (const std::optional<Rect> body = view->BodyRect())
            figures.emplace_back(view.Get(), *body);
    if (const std::optional<Rect> hero = HeroAsDrawn(journey))
        figures.emplace_back(nullptr, *hero);
    // The contrast of two colours as the eye sees it, from 1 (alike) to 21 (black on white).
    const auto luminance = [](Vec3 rgb) {
        const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(rgb.r) + 0.7152f * linear(rgb.g) + 0.0722f * linear(rgb.b);
    };
    const auto contrast = [&](Vec3 a, Vec3 b) {
        const float la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    };
    int onOthers = 0;
    for (const ShownPlate& plate : ShownPlates(journey)) {
        if (!plate.view || std::ranges::none_of(figures, [&](const auto& figure) {
                return figure.first != plate.view && figure.second.Overlaps(plate.box);
            }))
            continue;
        ++onOthers;
        SceneObject* const backdrop = plate.view->Object().FindDescendant("Backdrop");
        const auto* const group = backdrop ? backdrop->GetComponent<CanvasGroup>() : nullptr;
        const auto* const image = backdrop ? backdrop->GetComponent<Image>() : nullptr;
        if (!group || !image || !backdrop->IsActiveInHierarchy() || group->Alpha() < 1) {
            ADD_FAILURE() << where << ": \"" << plate.text << "\" lies on another character without its backdrop";
            continue;
        }
        const Rect drawn = RectOf(*backdrop).ScreenRect();
        EXPECT_TRUE(drawn.Contains(plate.box.min) && drawn.Contains(plate.box.max))
            << where << ": the backdrop of \"" << plate.text << "\" does not span its text";
        // Over the lightest and the darkest that may lie behind it, its text stands out as body text must.
        const Color back = image->GetColor();
        const Vec3 tint(back.r, back.g, back.b);
        const auto* const name = plate.view->Object().FindDescendant("Name")->GetComponent<Label>();
        const Color ink = name->GetColor();
        for (const float behind : {0.0f, 1.0f})
            EXPECT_GE(contrast(Vec3(ink.r, ink.g, ink.b), back.a * tint + (1 - back.a) * Vec3(behind)), 4.5f)
                << where << ": \"" << plate.text << "\" does not stand out of its backdrop over "
                << (behind > 0 ? "white" : "black");
    }
    return onOthers;
}

/// What a plate names as it is drawn on the screen, in pixels, rather than the box its plate was laid out from; empty
/// where nothing that it names is drawn.
Rect DrawnOwnerOf(Journey& journey, const WorldObjectInterfaceView& plate) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = *Camera::Main(scenes);
    const auto at = [&](const SceneObject& object) {
        return object.IsActiveInHierarchy() && glm::distance(object.Position(), plate.OwnerPoint(0)) < 0.3f;
    };
    for (const Ref<WorldObjectView>& object : scenes.FindAll<WorldObjectView>())
        if (at(object->Object()))
            return DrawnOnScreen(camera, object->Object());
    for (const Ref<HeroView>& hero : scenes.FindAll<HeroView>())
        if (at(hero->Object()))
            return DrawnOnScreen(camera, hero->Object());
    return {};
}

/// No two plates overlap or touch, each stands whole on the screen as clear of its edge as the HUD's buttons, and over
/// what it names rather than slid away from an owner that the edge cuts, or tied to it by a stem whose foot rests on
/// it as drawn; none lies on a popup, nor on or against the mark of a quest over anyone.
void ExpectClearPlates(Journey& journey, std::string_view where) {
    const auto plates = ShownPlates(journey);
    const auto marks = journey.QuestMarkFaces();
    const Vec2 screen = journey.ScreenPoint({1, 1});
    // The HUD's bars and buttons keep this much from the screen's left edge.
    const float margin = RectOf(journey.WaitFor("Hud/Health")).ScreenRect().min.x - 1;
    const std::vector<Rect> faces = PopupFaces(journey);
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const Rect& box = plates[i].box;
        EXPECT_TRUE(box.min.x >= margin && box.min.y >= margin && box.max.x <= screen.x - margin &&
                    box.max.y <= screen.y - margin)
            << where << ": \"" << plates[i].text << "\" runs into the screen's edge at " << box.min.x << ".."
            << box.max.x << ", " << margin << " pixels being clear";
        if (const std::optional<Rect>& owner = plates[i].owner) {
            const bool ownerCut = owner->min.x < 0 || owner->max.x > screen.x;
            // One tied by a stem that ends on what it names may stand aside of it. The stem's foot is judged on the
            // owner as its meshes are drawn: the box that the plate was laid out from is the one the foot was put on.
            const std::optional<StemOnScreen> stem = plates[i].view ? StemOf(*plates[i].view) : std::nullopt;
            const Rect drawn = stem ? DrawnOwnerOf(journey, *plates[i].view) : Rect{};
            const bool tied = stem && !ownerCut && !drawn.IsEmpty() && Grown(drawn, 1).Contains(stem->foot);
            EXPECT_TRUE(tied || (box.min.x <= owner->max.x && box.max.x >= owner->min.x &&
                                 (!ownerCut || (box.Center().x >= owner->min.x && box.Center().x <= owner->max.x))))
                << where << ": \"" << plates[i].text << "\" at " << box.min.x << ".." << box.max.x
                << " is slid away from what it names, at " << owner->min.x << ".." << owner->max.x
                << (stem ? fmt::format(", its stem's foot at {}, {} off what is drawn of it at {}..{}, {}..{}",
                                       stem->foot.x, stem->foot.y, drawn.min.x, drawn.max.x, drawn.min.y, drawn.max.y)
                         : std::string());
        }
        for (std::size_t j = i + 1; j < plates.size(); ++j) {
            EXPECT_FALSE(box.Overlaps(plates[j].box))
                << where << ": \"" << plates[i].text << "\" overlaps \"" << plates[j].text << "\"";
            EXPECT_FALSE(!box.Overlaps(plates[j].box) && Apart(box, plates[j].box) < ClearGap(plates[i], plates[j]))
                << where << ": \"" << plates[i].text << "\" touches \"" << plates[j].text << "\", "
                << Apart(box, plates[j].box) << " pixels apart";
        }
        for (const auto& [owner, mark] : marks)
            EXPECT_GE(Apart(box, mark), ClearOfMark(plates[i]))
                << where << ": \"" << plates[i].text << "\" on or against the quest's mark over " << owner->Name();
        for (const Rect& face : faces)
            EXPECT_FALSE(box.Overlaps(face)) << where << ": \"" << plates[i].text << "\" is cut by a popup";
    }
    ExpectNoNameOverOneInFront(journey, where);
    ExpectNoNameOnTheHeroAsDrawn(journey, where);
    ExpectNamesOnOthersOnABackdrop(journey, where);
}

/// No name stands right over that of what the player walks up to, its middle over it and within its own height above
/// it, where the two would read as the lines of one plate.
void ExpectNoNameRightOverTheFocusedOne(Journey& journey, std::string_view where) {
    const auto plates = ShownPlates(journey);
    for (const ShownPlate& focused : plates) {
        if (!focused.focused)
            continue;
        for (const ShownPlate& plate : plates) {
            const float middle = plate.box.Center().x;
            EXPECT_FALSE(!plate.focused && middle >= focused.box.min.x && middle <= focused.box.max.x &&
                         plate.box.min.y >= focused.box.max.y &&
                         plate.box.min.y < focused.box.max.y + plate.box.Height())
                << where << ": \"" << plate.text << "\" stands right over \"" << focused.text << "\"";
        }
    }
}

/// No name lies on another hero's head, where it would read as that hero's, save that of what the player walks up to,
/// which keeps its place just over its own owner, and must show. Nor does that one, rising over those in front of its
/// owner or beside him, come to rest right over the head of such a hero whose own name does not show, in his name's
/// place; those behind its owner it leaves where they are.
void ExpectNoNameOnAnothersHead(Journey& journey, std::string_view where) {
    const Camera& camera = *Camera::Main(journey.GetEngine().Scenes());
    // From the chin to the hair; the heroes have large heads, nearly a metre across.
    const Vec3 side = camera.Object().Right() * 0.4f;
    const auto plates = ShownPlates(journey);
    for (const Ref<HeroView>& hero : journey.GetEngine().Scenes().FindAll<HeroView>()) {
        const auto box = [&](float from, float to) {
            Rect rect{Vec2(1e9f), Vec2(-1e9f)};
            for (const Vec3& point : {Vec3(0, from, 0) - side, Vec3(0, to, 0) + side}) {
                const Vec2 pixel =
                    Vec2(camera.WorldToViewportPoint(hero->Object().Position() + point)) * camera.PixelSize();
                rect = {glm::min(rect.min, pixel), glm::max(rect.max, pixel)};
            }
            return rect;
        };
        const Rect head = box(1.5f, 2.3f), nameplace = box(2.3f, 3.1f);
        const bool named =
            std::ranges::any_of(plates, [&](const ShownPlate& plate) { return plate.text == hero->GetName(); });
        // A step behind the focused name's owner, in metres from the camera.
        constexpr float step = 0.5f;
        const float depth = camera.WorldToViewportPoint(hero->Object().Position()).z;
        for (const ShownPlate& plate : plates) {
            EXPECT_FALSE(!plate.focused && plate.text != hero->GetName() && plate.box.Overlaps(head))
                << where << ": \"" << plate.text << "\" on the head of " << hero->GetName();
            const bool behind = plate.view && depth > camera.WorldToViewportPoint(plate.view->OwnerPoint(0)).z + step;
            EXPECT_FALSE(plate.focused && !named && !behind && plate.box.Overlaps(nameplace))
                << where << ": \"" << plate.text << "\" in the place of the name of " << hero->GetName();
        }
    }
}

/// No name floats over a hero whom a wall hides from the camera from his boots to his hair, such as one behind a house:
/// there it would read as the name of the roof.
void ExpectNoNameOfOneOutOfSight(Journey& journey, std::string_view where) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Vec3 eye = Camera::Main(scenes)->Object().Position();
    const auto plates = ShownPlates(journey);
    for (const Ref<HeroView>& hero : scenes.FindAll<HeroView>()) {
        const bool hidden = std::ranges::all_of(std::array{0.3f, 0.8f, 1.3f, 1.8f, 2.3f}, [&](float height) {
            const Vec3 point = hero->Object().Position() + Vec3(0, height, 0);
            return scenes.System<Physics>()
                .Raycast({eye, point - eye}, glm::length(point - eye), LayerMask::All(), Physics::Solids::Obstacles)
                .has_value();
        });
        for (const ShownPlate& plate : plates)
            EXPECT_FALSE(hidden && plate.text == hero->GetName())
                << where << ": \"" << plate.text << "\" floats over a wall that hides its owner";
    }
}

/// Whether the trees hide all of what a plate names from the camera, up to the height of its name: a tree drawn as
/// glass hides nothing.
bool HiddenByATree(Journey& journey, const WorldObjectInterfaceView& plate) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Vec3 eye = Camera::Main(scenes)->Object().Position();
    const auto solidTreeAt = [](const Scatter& trees, Vec3 point) {
        const auto& copies = trees.Copies();
        for (std::size_t i = 0; i < copies.size(); ++i)
            if (glm::distance(point, copies[i].bounds.center) <= copies[i].bounds.radius &&
                !std::ranges::binary_search(trees.SeeThrough(), i) && !std::ranges::binary_search(trees.Hidden(), i))
                return true;
        return false;
    };
    return std::ranges::all_of(std::array{0.1f, 0.3f, 0.5f, 0.75f, 0.9f}, [&](float share) {
        const Vec3 point = plate.OwnerPoint(share);
        const auto hit = scenes.System<Physics>().Raycast({eye, point - eye}, glm::length(point - eye) - 0.3f,
                                                          LayerMask::All(), Physics::Solids::Obstacles);
        const auto* const trees = hit ? hit->collider->Object().GetComponent<Scatter>() : nullptr;
        return trees && solidTreeAt(*trees, hit->point);
    });
}

/// Nor over anyone whom the trees hide from the camera up to the height of his name, a mob that has noticed the hero
/// among them, such as a slime behind a tree's crown: there it would read as the name of the tree. A tree drawn as
/// glass hides nothing; the one the hero would talk to shows all the same.
void ExpectNoNameOverATreeThatHidesItsOwner(Journey& journey, std::string_view where) {
    for (const ShownPlate& plate : ShownPlates(journey))
        EXPECT_FALSE(plate.view && !plate.focused && HiddenByATree(journey, *plate.view))
            << where << ": \"" << plate.text << "\" floats over a tree that hides its owner";
}

TEST_F(Journey, AlarmMarksGoWithAMobThatATreeHides) {
    // On a tablet at the shore, a boar that has noticed the hero stands behind a tree at the left, until it comes out.
    windowSize = {1536, 2048};
    CreateReturningHero();
    controls.Place(heroId, 20, {-29, 0, -7});
    EnterWorld();
    SceneManager& scenes = GetEngine().Scenes();
    const auto objects = scenes.FindAll<WorldObjectView>();
    // Drawn, grown and not faded.
    const auto drawn = [&](const SceneObject& owner, std::string_view name) {
        const SceneObject* const face = owner.FindDescendant(name, Inactive::Skip);
        if (!face)
            return false;
        if (const auto* const group = face->GetComponent<CanvasGroup>(); group && group->Alpha() <= 0)
            return false;
        float scale = 1;
        for (const SceneObject* at = face; at && at != &owner; at = at->Parent())
            scale *= at->LocalScale().y;
        return scale > 0.01f;
    };
    // A mark may take a fade to go once its mob has gone behind a tree.
    constexpr double fade = 0.3, frame = 0.05;
    std::map<const WorldObjectInterfaceView*, double> hiddenFor;
    int hidden = 0, shown = 0;
    for (int i = 0; i < 60; ++i) {
        Wait(frame);
        for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
            const auto owner = std::ranges::find_if(objects, [&](const Ref<WorldObjectView>& view) {
                return glm::distance(view->WorldPosition(), plate->OwnerPoint(0)) < 0.3f;
            });
            if (!plate->IsAlarmed() || !plate->BodyRect() || owner == objects.end())
                continue;
            const SceneObject& mob = (*owner)->Object();
            const bool markShows = drawn(mob, "AlertFace") || drawn(mob, "NoticedFace");
            double& behind = hiddenFor[plate.Get()];
            behind = HiddenByATree(*this, *plate) ? behind + frame : 0;
            hidden += behind > fade;
            shown += markShows && behind == 0;
            EXPECT_FALSE(behind > fade && markShows)
                << "the mark of " << mob.Path() << " floats over the tree that hides it";
        }
    }
    EXPECT_GE(hidden, 1) << "no boar that noticed the hero stands behind a tree";
    EXPECT_GE(shown, 1) << "no boar in sight shows that it noticed the hero";
}

/// A stem that ties a risen name to what it names runs clear of the heads of all others in view as they are drawn, and
/// neither ends nor runs between two of them, side by side near enough for the stem to be read as tied to either.
void ExpectStemsClearOfOthersHeads(Journey& journey, std::string_view where) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = *Camera::Main(scenes);
    const auto objects = scenes.FindAll<WorldObjectView>();
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
        const std::optional<StemOnScreen> stem = StemOf(*plate);
        if (!stem)
            continue;
        std::vector<std::pair<std::string, Rect>> heads;
        // From the chin to the hair; the heroes have large heads, nearly a metre across.
        const Vec3 side = camera.Object().Right() * 0.4f;
        for (const Ref<HeroView>& hero : scenes.FindAll<HeroView>()) {
            Rect head{Vec2(1e9f), Vec2(-1e9f)};
            for (const Vec3& point : {Vec3(0, 1.5f, 0) - side, Vec3(0, 2.3f, 0) + side}) {
                const Vec2 pixel(camera.WorldToScreenPoint(hero->Object().Position() + point));
                head = {glm::min(head.min, pixel), glm::max(head.max, pixel)};
            }
            heads.emplace_back(hero->GetName(), head);
        }
        for (const Ref<WorldObjectView>& object : objects) {
            if (glm::distance(object->Object().Position(), plate->OwnerPoint(0)) < 0.3f ||
                !object->Object().IsActiveInHierarchy())
                continue;
            // The top third of a figure is its head; one shrunk to a point is not seen.
            const Rect drawn = DrawnOnScreen(camera, object->Object());
            if (!drawn.IsEmpty() && drawn.Height() >= 1)
                heads.emplace_back(object->Object().Path(),
                                   Rect{{drawn.min.x, drawn.max.y - drawn.Height() / 3}, drawn.max});
        }
        // Between two heads at one height, no farther apart than the narrower is wide.
        std::vector<std::pair<std::string, Rect>> gaps;
        for (const auto& [name, a] : heads)
            for (const auto& [other, b] : heads)
                if (a.max.x <= b.min.x && b.min.x - a.max.x < std::min(a.Width(), b.Width()) && a.min.y < b.max.y &&
                    b.min.y < a.max.y)
                    gaps.emplace_back(name + " and " + other, Rect{{a.max.x, std::max(a.min.y, b.min.y)},
                                                                   {b.min.x, std::min(a.max.y, b.max.y)}});
        constexpr int steps = 64;
        for (int i = 0; i <= steps; ++i) {
            const Vec2 at = glm::mix(stem->top, stem->foot, static_cast<float>(i) / steps);
            const Rect point{at, at};
            for (const auto& [name, head] : heads)
                EXPECT_FALSE(head.Overlaps(point) || head.Contains(at))
                    << where << ": the stem of " << plate->Object().Path() << " runs over the head of " << name
                    << " at " << at.x << ", " << at.y;
            for (const auto& [names, gap] : gaps)
                EXPECT_FALSE(gap.Contains(at))
                    << where << ": the stem of " << plate->Object().Path() << " runs between the heads of " << names
                    << " at " << at.x << ", " << at.y;
            if (testing::Test::HasFailure())
                return;
        }
    }
}

TEST_F(Journey, NamePlatesKeepClearOfEachOtherAndOfTheEdge) {
    EnterWorld();
    // Three heroes gather at the signpost by the gate, and one more stands far to the side.
    const Vector3f spots[] = {{3.4f, 0, -22.6f}, {4.6f, 0, -22.4f}, {4, 0, -21.6f}, {9.5f, 0, -22.5f}};
    const char* names[] = {"Ysolde", "Redhand Fan", "Borin the Younger", "Signpost Sam"};
    for (int i = 0; i < 4; ++i)
        controls.Place(controls.AddScriptedHero(names[i], HeroClass::Mage, 3), village, spots[i]);
    Await("the heroes", [&] { return GetEngine().Scenes().FindAll<HeroView>().size() == 4; });

    WalkTo({4, 0, -27});
    Wait(3);
    Shot("name-plates");
    EXPECT_GE(ShownPlates(*this).size(), 2u);
    ExpectClearPlates(*this, "by the signpost");
    ExpectNoNameOnAnothersHead(*this, "by the signpost");
    ExpectNamesReadAsTheirOwners("by the signpost");
    ExpectTheFocusedOneNamed("by the signpost");
    ExpectNoNameOfOneOutOfSight(*this, "by the signpost, Sam behind the cottage");
    ExpectNamesJustOverTheirOwners("by the signpost, the heroes behind it", true);
    EXPECT_TRUE(std::ranges::any_of(ShownPlates(*this), [](const ShownPlate& plate) {
        return plate.focused && plate.text == "Signpost";
    })) << "the signpost's name shows among the heroes gathered at it";
    // Risen over the heads of those behind the sign, it hangs by its stem from the point over the sign.
    EXPECT_TRUE(std::ranges::any_of(ShownPlates(*this), [](const ShownPlate& plate) {
        const SceneObject* const stem = plate.view ? plate.view->Object().FindDescendant("Stem") : nullptr;
        return plate.text == "Signpost" && stem && stem->IsActiveInHierarchy();
    })) << "the signpost's name, over the heads behind it, hangs by no stem";
    ExpectStemsClearOfOthersHeads(*this, "by the signpost");

    // Walking on moves the plates across each other.
    WalkTo({1, 0, -27});
    Wait(2);
    ExpectClearPlates(*this, "beside the gate");
    ExpectNoNameOnAnothersHead(*this, "beside the gate");
    ExpectNoNameOfOneOutOfSight(*this, "beside the gate");
}

/// A hero stands behind the cottage by the signpost, and the hero walks up behind it too, not so near as to talk; a
/// slime that has noticed him comes up at his side.
void WalkBehindTheCottage(Journey& journey) {
    journey.EnterWorld();
    const Vec3 cottage = journey.GetEngine().Scenes().FindObject("Cottage2")->Position();
    journey.controls.Place(journey.controls.AddScriptedHero("Signpost Sam", HeroClass::Mage, 3), village,
                           {cottage.x + 1.6f, 0, cottage.z + 2.6f});
    journey.Await("the hero", [&] { return journey.GetEngine().Scenes().FindAll<HeroView>().size() == 1; });
    const Ref<SceneObject> roof = journey.GetEngine().Scenes().FindObject("Cottage2")->FindDescendant("Roof");
    journey.WalkTo(cottage + Vec3(-1.9f, 0, 6.6f));
    journey.Await("the roof to lift", [&] { return !roof->IsActiveSelf(); });
    journey.Wait(4);
}

TEST_F(Journey, NamesShowBehindACottageThatHidesThemNoLonger) {
    WalkBehindTheCottage(*this);
    Shot("behind-the-cottage");
    EXPECT_TRUE(std::ranges::any_of(ShownPlates(*this), [&](const ShownPlate& plate) {
        return plate.text == "Signpost Sam" && !plate.focused;
    })) << "he stands in sight, and his name shows";
    ExpectClearPlates(*this, "behind the cottage");
    ExpectNamesReadAsTheirOwners("behind the cottage");
    ExpectNamesJustOverTheirOwners("behind the cottage");
    ExpectNoNameOverATreeThatHidesItsOwner(*this, "behind the cottage, a slime behind a tree");
}

/// A name that minds no other head and keeps off the hero as he is drawn holds its place while he idles: frame to frame
/// it moves with its owner and the camera, not with his sway, and it does not blink out and in. Walked past slowly, it
/// changes sides at most once.
void ExpectSteadyNamesByTheHero(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    struct Seen {
        Vec2 offset;
        float slide = 0;
        float alpha = 0;
        bool shown = false;
        Rect text;
    };
    // Where each such plate stands from its owner's point, which takes out what the owner and the camera do.
    const auto look = [&] {
        std::map<const WorldObjectInterfaceView*, Seen> seen;
        for (const Ref<WorldObjectInterfaceView>& view : scenes.FindAll<WorldObjectInterfaceView>()) {
            if (!(view->IsAlarmed() || view->IsFocused()) || !view->Object().IsActiveInHierarchy())
                continue;
            const std::optional<Rect> body = view->BodyRect();
            const std::optional<Rect> text = view->TextRect();
            if (!body || !text)
                continue;
            const auto* const group = view->Object().GetComponent<CanvasGroup>();
            seen[view.Get()] = {text->Center() - Vec2(body->Center().x, body->max.y), view->Slide(),
                                group ? group->Alpha() : 1, true, *text};
        }
        return seen;
    };
    constexpr double frame = 1.0 / 30;
    auto last = look();
    ASSERT_FALSE(last.empty()) << "a name by the hero to watch";
    // Each may finish fading in or out, once.
    std::map<const WorldObjectInterfaceView*, int> blinks;
    for (int i = 0; i < 60; ++i) {
        journey.Wait(frame);
        auto now = look();
        for (const auto& [view, was] : last) {
            const auto is = now.find(view);
            if (is == now.end())
                continue;
            const float moved = glm::length(is->second.offset - was.offset);
            EXPECT_LE(moved, 1.0f) << "the name by the idle hero moves with his sway, frame " << i;
            if ((was.alpha < 1) != (is->second.alpha < 1))
                ++blinks[view];
        }
        last = std::move(now);
    }
    for (const auto& [view, times] : blinks)
        EXPECT_LE(times, 1) << view->Object().Name() << " by the idle hero fades out and in";

    // Slowly to the left and back past the slimes, so that his outline crosses their names' middles.
    journey.Press("Joystick");
    const Vec2 center = journey.Finger();
    const float slow = journey.GetEngine().GetPlatform().ScreenSize().x / 7 * 0.35f;
    // The sides on which each name is seen, in each pass.
    std::map<std::pair<const WorldObjectInterfaceView*, bool>, std::vector<int>> sides;
    last = look();
    for (int i = 0; i < 240; ++i) {
        const bool back = i >= 90;
        journey.MoveFinger(center + Vec2(back ? slow : -slow, 0));
        const auto now = look();
        for (const auto& [view, is] : now) {
            std::vector<int>& seen = sides[{view, back}];
            if (const int side = is.slide > 0   ? 1
                                 : is.slide < 0 ? -1
                                                : 0;
                side != 0 && is.alpha > 0 && (seen.empty() || seen.back() != side))
                seen.push_back(side);
            // A name that gives way fades out where it stood, not back over the hero it slid off.
            const std::optional<Rect> hero = HeroAsDrawn(journey);
            if (const auto was = last.find(view); was != last.end() && was->second.slide != 0 && is.slide == 0 &&
                                                  is.alpha > 0 && is.alpha < was->second.alpha && hero)
                EXPECT_FALSE(hero->Overlaps(is.text))
                    << view->Object().Name() << " leaps back onto the hero as it fades, by " << was->second.slide
                    << " pixels, frame " << i;
        }
        last = now;
    }
    journey.Lift();
    for (const auto& [plate, seen] : sides)
        EXPECT_LE(seen.size(), 2u) << plate.first->Object().Name() << " changes sides " << seen.size() - 1
                                   << " times as the hero walks past it " << (plate.second ? "back" : "");
}

TEST_F(Journey, NamePlatesKeepOffTheHeroOnATablet) {
    // On a tablet the slime's name would stand by the hero's hair, where it reads as his.
    windowSize = {1536, 2048};
    WalkBehindTheCottage(*this);
    ASSERT_TRUE(std::ranges::any_of(ShownPlates(*this), [](const ShownPlate& plate) {
        return plate.view && plate.view->IsAlarmed();
    })) << "the slime that noticed the hero shows its name";
    for (int frame = 0; frame < 10; ++frame) {
        Wait(0.1);
        ExpectClearPlates(*this, "behind the cottage, by the slime");
    }
    ExpectSteadyNamesByTheHero(*this);
}

TEST_F(Journey, QuestMarksStandOverTheirOwnersClearOfNames) {
    // The elder and the herbalist each have a quest to give; the herbalist stands near enough for her name to show, the
    // elder too far.
    CreateReturningHero();
    for (const Id<QuestBlueprint> quest : {welcomeQuest, slimeQuest, banditQuest})
        controls.CompleteQuest(heroId, quest);
    controls.PlaceAt(heroId, herbalist, {4, 0, -1});
    EnterWorld();
    WaitForBannersToPass();
    Wait(3);
    const auto marks = QuestMarkFaces();
    EXPECT_EQ(marks.size(), 2u);
    ExpectClearPlates(*this, "by the herbalist and the elder");
    const auto plates = GetEngine().Scenes().FindAll<WorldObjectInterfaceView>();
    for (const auto& [owner, mark] : marks) {
        const auto plate = std::ranges::find_if(plates, [&](const Ref<WorldObjectInterfaceView>& view) {
            return glm::distance(view->OwnerPoint(0), owner->Position()) < 0.3f;
        });
        ASSERT_NE(plate, plates.end()) << owner->Name();
        const std::optional<Rect> body = (*plate)->BodyRect();
        ASSERT_TRUE(body) << owner->Name();
        // Just over the head, where it reads as that one's, not high above on whatever stands behind.
        EXPECT_LE(mark.min.y - body->max.y, 0.5f * mark.Height())
            << "the quest's mark floats " << mark.min.y - body->max.y << " pixels over the head of " << owner->Name();
        EXPECT_GE(mark.max.y, body->max.y) << "the quest's mark sinks into " << owner->Name();
        EXPECT_TRUE(mark.Center().x >= body->min.x && mark.Center().x <= body->max.x)
            << "the quest's mark stands beside " << owner->Name();
    }
}

TEST_F(Journey, NamePlatesStayWholeOnATallPhone) {
    // The trader by the signpost and the herbalist by her garden stand near the sides of the screen.
    windowSize = {1080, 2400};
    CreateReturningHero();
    controls.PlaceAt(heroId, herbalist, {4, 0, -1});
    EnterWorld();
    Wait(3);
    const auto walk = [&](std::string_view where) {
        Wait(2);
        EXPECT_FALSE(ShownPlates(*this).empty()) << where;
        for (int frame = 0; frame < 20; ++frame) {
            Wait(0.1);
            ExpectClearPlates(*this, where);
        }
    };
    walk("by the herbalist");
    WalkTo({4, 0, -27});
    walk("by the signpost, the trader at the right");
}

/// Keeps looking while a popup holds, once it has come up: plates lie under its dim and none is cut by it.
void ExpectPlatesUnderThePopup(Journey& journey, std::string_view where) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    EXPECT_LT(scenes.FindObject("NamePlates")->GetComponentInParent<Canvas>()->SortOrder(),
              scenes.FindObject("Popups")->GetComponentInParent<Canvas>()->SortOrder())
        << "plates are drawn over the popups' dim";
    journey.Wait(0.6);
    ASSERT_FALSE(PopupFaces(journey).empty()) << where;
    for (int frame = 0; frame < 15; ++frame) {
        journey.Wait(0.1);
        ExpectClearPlates(journey, where);
    }
}

TEST_F(Journey, NamePlatesStayUnderPopups) {
    // On a small phone the elder's words fill the middle, by the signpost whose plate stands at the right edge.
    windowSize = {540, 960};
    EnterWorld();
    const Vector3f position = State().blueprintProvider->Get(elder)->position;
    WalkTo({position.x, position.y, position.z}, 1.8f);
    Tap("Interact");
    WaitFor("QuestInteraction/Ok");
    ExpectPlatesUnderThePopup(*this, "the elder's words");
}

TEST_F(Journey, NamePlatesStayUnderTheQuickIdlePopup) {
    // By the shore, boars roam at the right of the Quick Idle popup.
    windowSize = {540, 960};
    CreateReturningHero();
    controls.PlaceAt(heroId, shoreChest, {-2, 0, 0});
    EnterWorld();
    Wait(2);
    Tap("Idle_FTUE");
    WaitForText("Boars (Too High Level)");
    ExpectPlatesUnderThePopup(*this, "the Quick Idle popup");
}

TEST_F(Journey, NamePlatesMakeWayForABanner) {
    // A phone on which the heroes by the signpost stand where banners come up.
    windowSize = {540, 960};
    EnterWorld();
    for (const char* name : {"Ysolde", "Redhand Fan"})
        controls.Place(controls.AddScriptedHero(name, HeroClass::Mage, 3), village, {4, 0, -22.4f});
    Await("the heroes", [&] { return GetEngine().Scenes().FindAll<HeroView>().size() == 2; });
    WalkTo({4, 0, -27});
    Wait(3);

    // The banner moves off the names of the heroes near by, which would lie under it in its usual place; a plate that
    // it still lies on hides.
    const auto before = ShownPlates(*this);
    WaitFor<OverlaySceneController>()->Announcements().AddAnnouncement({"Hearthwick"});
    Wait(0.8);
    RectTransform& shown = RectOf(WaitFor("Banner"));
    const Rect banner = shown.ScreenRect();
    const Vec2 moved = shown.AnchoredPosition() * Canvas::ScaleFor(GetEngine().GetPlatform().ScreenSize());
    const Rect usual{banner.min - moved, banner.max - moved};
    EXPECT_TRUE(std::ranges::any_of(before, [&](const ShownPlate& plate) { return plate.box.Overlaps(usual); }))
        << "a plate lies where the banner comes";
    for (const ShownPlate& plate : before)
        EXPECT_FALSE(plate.box.Overlaps(banner)) << "the banner lies on \"" << plate.text << "\"";
    const auto during = ShownPlates(*this);
    for (const ShownPlate& plate : during)
        EXPECT_FALSE(plate.box.Overlaps(banner)) << "\"" << plate.text << "\" under the banner";
    EXPECT_FALSE(during.empty());
    Wait(4);
    // They come back when it has gone; a slime that wandered up meanwhile may show beside them.
    const auto after = ShownPlates(*this);
    for (const ShownPlate& plate : before)
        EXPECT_TRUE(std::ranges::any_of(after, [&](const ShownPlate& again) { return again.text == plate.text; }))
            << "\"" << plate.text << "\" does not come back when the banner has gone";
}

TEST_F(Journey, NamePlatesMakeWayForTheHero) {
    windowSize = {540, 960};
    EnterWorld();
    // Up the road, a slime gives chase and comes to stand in front of the hero, its plate on the hero's side.
    WalkTo({0, 0, -20});
    WalkTo({-0.3f, 0, -15});
    int covered = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Wait(0.05);
        // From the boots to the hair; the hero has a large head, a metre across.
        const Camera& camera = *Camera::Main(GetEngine().Scenes());
        const Vec3 side = camera.Object().Right() * 0.5f;
        Rect hero{Vec2(1e9f), Vec2(-1e9f)};
        for (const Vec3& point : {Vec3(0, 0.3f, 0) - side, Vec3(0, 2.3f, 0) + side}) {
            const Vec2 pixel = Vec2(camera.WorldToViewportPoint(HeroPosition() + point)) * camera.PixelSize();
            hero = {glm::min(hero.min, pixel), glm::max(hero.max, pixel)};
        }
        for (const ShownPlate& plate : ShownPlates(*this))
            if (plate.box.Overlaps(hero)) {
                ++covered;
                ADD_FAILURE() << "\"" << plate.text << "\" on the hero, frame " << frame;
            }
        if (covered > 0)
            break;
    }
}

TEST_F(Journey, NamePlatesMakeWayForTheJoystick) {
    windowSize = {540, 960};
    CreateReturningHero();
    // Before the portal, the camera puts Redhand Rolf at the bottom of the screen, where the joystick waits.
    controls.Place(heroId, pass, {0, 0, 37.5f});
    EnterWorld();
    Wait(4);
    const auto* const joystick = WaitFor("Joystick").GetComponent<Joystick>();
    ASSERT_TRUE(joystick);
    const Rect ring = joystick->RingScreenRect();
    for (const ShownPlate& plate : ShownPlates(*this))
        EXPECT_FALSE(plate.box.Overlaps(ring)) << "\"" << plate.text << "\" on the joystick";
    ExpectClearPlates(*this, "before the portal, by Redhand Rolf");
}

TEST_F(Journey, NamePlatesStayReadableOnASmallScreen) {
    // By the signpost stand named plates, a slime with a level line behind it, and a hero at the bottom right by the
    // Interact button.
    windowSize = {540, 960};
    EnterWorld();
    controls.Place(controls.AddScriptedHero("Ysolde", HeroClass::Mage, 3), village, {7.2f, 0, -34.6f});
    Await("the hero", [&] { return GetEngine().Scenes().FindAll<HeroView>().size() == 1; });
    WalkTo({4, 0, -27});
    Wait(3);
    Shot("plates-by-the-button", 0);
    SceneObject* const canvas = GetEngine().Scenes().FindObject("NamePlates");
    int lines = 0;
    for (const VisibleWidget& widget : GetEngine().Scenes().System<UiSystem>().VisibleWidgets()) {
        const auto* const label = widget.rect.Object().GetComponent<Label>();
        if (!label || label->ShownText().empty() || !widget.rect.Object().IsWithin(*canvas))
            continue;
        ++lines;
        EXPECT_GE(widget.rect.ScreenRect().Height(), 16) << "\"" << label->ShownText() << "\" is too small to read";
    }
    EXPECT_GE(lines, 2);
    const Rect interact = RectOf(WaitFor("Interact")).ScreenRect();
    for (const ShownPlate& plate : ShownPlates(*this))
        EXPECT_FALSE(plate.box.Overlaps(interact)) << "\"" << plate.text << "\" under the Interact button";
    ExpectClearPlates(*this, "on a small screen");
    // The signpost's name stands just over its sign, and the slime's name behind it, which would stand right over it
    // as its second line, gives way.
    ExpectNamesJustOverTheirOwners("on a small screen, a slime behind the signpost", true);
    ExpectNoNameRightOverTheFocusedOne(*this, "on a small screen, a slime behind the signpost");
}

TEST_F(Journey, NamePlatesComeIntoViewAtTheSizeThatMakesThemReadable) {
    // On a small screen the plates are enlarged to be read. Those out of view are left alone, and each must be
    // enlarged as it comes into view, before it is drawn.
    windowSize = {540, 960};
    EnterWorld();
    const float unit = Canvas::ScaleFor(GetEngine().GetPlatform().ScreenSize());
    std::map<const SceneObject*, bool> wasInView;
    int frames = 0, cameIntoView = 0;
    Steer("east, with plates coming into view", [&]() -> std::optional<Vec2> {
        for (const Ref<WorldObjectInterfaceView>& view : GetEngine().Scenes().FindAll<WorldObjectInterfaceView>()) {
            const SceneObject& content = *view->Object().FindChild("Content");
            const bool inView = content.IsActiveSelf();
            if (std::exchange(wasInView[&content], inView) || !inView)
                continue;
            cameIntoView += frames > 0;
            const Vec3 drawn = content.LocalScale();
            view->KeepReadable(16, unit);
            EXPECT_EQ(content.LocalScale(), drawn) << view->Object().Path() << ", frame " << frames;
        }
        return ++frames < 120 ? std::optional(Vec2(1, 0)) : std::nullopt;
    });
    EXPECT_GT(cameIntoView, 0);
}

TEST_F(Journey, NamePlatesFadeRatherThanShrinkToASpeck) {
    windowSize = {540, 960};
    EnterWorld();
    // On arrival the plates around the hero grow; none is seen at a small share of its full size.
    std::map<std::string, std::vector<float>> heights;
    const auto watch = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Wait(0.05);
            for (const ShownPlate& plate : ShownPlates(*this))
                if (plate.line > 0)
                    heights[plate.text].push_back(plate.line);
        }
    };
    watch(80);
    // Walking up to the Elder and away again, the plates around her come, go and gain focus; none is seen as a speck.
    const Vector3f position = State().blueprintProvider->Get(elder)->position;
    WalkTo({position.x, position.y, position.z}, 2);
    watch(40);
    WalkTo({4, 0, -27});
    watch(40);
    ASSERT_FALSE(heights.empty());
    EXPECT_TRUE(heights.contains("Elder Maren"));
    // A focused plate is drawn larger: half of its focused size is about the least readable share of the unfocused.
    for (const auto& [text, seen] : heights) {
        const float full = std::ranges::max(seen);
        EXPECT_GE(std::ranges::min(seen), 0.5f * full)
            << "\"" << text << "\" at " << std::ranges::min(seen) << " of " << full << " pixels";
    }
}

TEST_F(Journey, LootToastsKeepAPlaceOfTheirOwnOffTheNames) {
    // Spots north-east of the signpost from which its name stands low at the left, where the toasts come up on one
    // window or another.
    const Vector3f besideTheSign[] = {{2.5f, 0, 4}, {2.5f, 0, 5}, {3.5f, 0, 4.5f}, {4.5f, 0, 5}};
    CreateReturningHero();
    for (const auto [width, height] :
         std::initializer_list<std::pair<int, int>>{{540, 960}, {1080, 2400}, {1536, 2048}}) {
        const std::string size = fmt::format("{}x{}", width, height);
        windowSize = {width, height};
        EnterWorld();
        WaitForBannersToPass();
        const Vector3f sign = State().blueprintProvider->Get(signpost)->position;
        const auto signName = [&]() -> std::optional<Rect> {
            for (const ShownPlate& plate : ShownPlates(*this))
                if (plate.text == "Signpost")
                    return plate.box;
            return std::nullopt;
        };
        int inTheWay = 0;
        for (const Vector3f& offset : besideTheSign) {
            const std::string where = fmt::format("{} at {}, {} from the signpost", size, offset.x, offset.z);
            WalkTo({sign.x + offset.x, 0, sign.z + offset.z}, 0.3f);
            Wait(3);
            const std::optional<Rect> before = signName();
            LootListView& toasts = *GetEngine().Scenes().Find<LootListView>();
            for (const int gold : {5, 12, 30, 7})
                toasts.SpawnCurrency("gold", gold);
            Wait(0);
            const bool onTheName =
                before && std::ranges::any_of(toasts.ToastRects(), [&](const Rect& r) { return r.Overlaps(*before); });
            // While a toast stands at its full size, every name on it has given way whole: none shows through.
            const auto seenThrough = [&]() -> std::optional<std::string> {
                for (const Ref<SceneObject>& toast : AllVisible("LootList/LootToast")) {
                    if (toast->LocalScale().x < 0.999f)
                        continue;
                    const Rect drawn = RectOf(*toast).ScreenRect();
                    for (const Ref<WorldObjectInterfaceView>& plate :
                         GetEngine().Scenes().FindAll<WorldObjectInterfaceView>()) {
                        const std::optional<Rect> name = plate->IsInView() ? plate->TextRect() : std::nullopt;
                        const float alpha = plate->Object().RequireComponent<CanvasGroup>().Alpha();
                        const Rect shared = name ? name->Intersection(drawn) : Rect{};
                        if (alpha >= 0.02f && shared.Width() > 1 && shared.Height() > 1)
                            return fmt::format("\"{}\", drawn at {}", plate->Object().Path(), alpha);
                    }
                }
                return std::nullopt;
            };
            for (int frame = 0; frame < 70; ++frame) {
                Wait(0.05);
                if (const std::optional<std::string> plate = seenThrough()) {
                    ADD_FAILURE() << where << ": a toast lies on " << *plate;
                    break;
                }
                if (onTheName && inTheWay == 0 && frame == 30)
                    Shot(fmt::format("loot-toasts-by-the-signpost-{}", size), 0);
            }
            inTheWay += onTheName ? 1 : 0;
            // Once they have gone the name is back where it stood.
            Await("the toasts to go", [&] { return toasts.ToastRects().empty(); });
            Wait(1);
            EXPECT_EQ(signName().has_value(), before.has_value())
                << where << ": the signpost's name does not come back";
        }
        EXPECT_GE(inTheWay, 1) << size << ": the signpost's name never stood where the toasts come up";
        Quit();
    }
}

TEST_F(Journey, NamesGiveWayToTheOpenChatWindow) {
    // Spots just north of one who is named, whose name then stands below the hero, where the window opens.
    const std::pair<Id<WorldObjectInstanceBlueprint>, Vector3f> northOf[] = {
        {signpost, {0, 0, 6}}, {elder, {0, 0, 6}}, {herbalist, {0.5f, 0, 5}}};
    CreateReturningHero();
    for (const auto [width, height] :
         std::initializer_list<std::pair<int, int>>{{540, 960}, {1080, 2400}, {1536, 2048}}) {
        const std::string size = fmt::format("{}x{}", width, height);
        windowSize = {width, height};
        EnterWorld();
        WaitForBannersToPass();
        int under = 0;
        for (const auto& [who, offset] : northOf) {
            const Vector3f at = State().blueprintProvider->Get(who)->position;
            WalkTo({at.x + offset.x, 0, at.z + offset.z}, 0.3f);
            Wait(3);
            Tap("ChatButton");
            Wait(1);
            const std::optional<Rect> window = GetEngine().Scenes().Find<ChatMessagesView>()->OpenWindowRect();
            ASSERT_TRUE(window) << size << ": the chat window does not open";
            // A name laid out on the window, whole or half, has given way to it: none is drawn over or under it.
            for (const Ref<WorldObjectInterfaceView>& plate :
                 GetEngine().Scenes().FindAll<WorldObjectInterfaceView>()) {
                const std::optional<Rect> name =
                    plate->Object().IsActiveInHierarchy() && plate->IsInView() ? plate->TextRect() : std::nullopt;
                const Rect shared = name ? name->Intersection(*window) : Rect{};
                if (shared.Width() <= 1 || shared.Height() <= 1)
                    continue;
                ++under;
                EXPECT_LT(plate->Object().RequireComponent<CanvasGroup>().Alpha(), 0.02f)
                    << size << ": the name \"" << plate->Object().Path() << "\" shows on the open chat window";
            }
            Tap("ChatButton");
            Wait(1);
        }
        EXPECT_GE(under, 1) << size << ": no name ever stood where the chat window opens";
        Quit();
    }
}

TEST_F(Journey, LootToastsStandAboveTheOpenChatWindow) {
    // How much of a toast is drawn: what it and the columns and room around it fade by.
    const auto seen = [](const SceneObject& toast) {
        float alpha = 1;
        for (const SceneObject* at = &toast; at; at = at->Parent()) {
            if (const auto* const group = at->GetComponent<CanvasGroup>(); group && group->IsEnabled())
                alpha *= group->Alpha();
            if (const auto* const fade = at->GetComponent<FadesUnderCards>(); fade && fade->IsEnabled())
                alpha *= fade->Shown();
        }
        return toast.LocalScale().x >= 0.01f ? alpha : 0.0f;
    };
    // A toast is drawn where it shows at all, neither faded out nor shrunk to nothing.
    const auto drawn = [&](const SceneObject& toast) { return seen(toast) >= 0.02f; };
    const auto onEachOther = [](const Rect& a, const Rect& b) {
        const Rect shared = a.Intersection(b);
        return shared.Width() > 1 && shared.Height() > 1;
    };
    // The round buttons at the sides of the HUD that the window raised over the keyboard reaches, whole or half, give
    // way while the player types, rather than show a rim with the caption cut off, and take no taps meanwhile. Tells
    // how many it reaches.
    const auto expectButtonsGivingWay = [&](const std::string& when, const Rect& window) {
        int under = 0;
        for (const char* button : {"Globe_FTUE", "Idle_FTUE", "EmoteButton", "ChatButton"}) {
            SceneObject* const object = GetEngine().Scenes().FindObject(button);
            if (!object || !object->IsActiveInHierarchy() ||
                std::ranges::none_of(object->GetComponentsInChildren<RectTransform>(), [&](const auto& part) {
                    return part->Object().IsActiveInHierarchy() && onEachOther(part->ScreenRect(), window);
                }))
                continue;
            ++under;
            const auto* const fade = object->GetComponent<FadesUnderCards>();
            EXPECT_TRUE(fade && fade->Shown() < 0.05f) << when << ": " << button << " shows half under the window";
            const auto* const control = object->GetComponent<Button>();
            EXPECT_TRUE(control && !control->AcceptsInput()) << when << ": " << button << " takes taps under it";
        }
        return under;
    };
    int buttonsUnder = 0;
    CreateReturningHero();
    // Each screen with a keyboard as tall as one that a phone or tablet of its size shows.
    for (const auto [width, height, keyboard] :
         std::initializer_list<std::tuple<int, int, int>>{{540, 960, 400}, {1080, 2400, 1000}, {1536, 2048, 860}}) {
        const std::string size = fmt::format("{}x{}", width, height);
        windowSize = {width, height};
        EnterWorld();
        WaitForBannersToPass();
        SceneObject& room = *GetEngine().Scenes().FindObject("LootList");
        const Rect low = RectOf(room).ScreenRect();
        LootListView& toasts = *GetEngine().Scenes().Find<LootListView>();

        // Toasts that are up when the window opens glide above it a little in each frame, as the eye can follow,
        // rather than jump there.
        for (const int gold : {5, 12, 30, 7})
            toasts.SpawnCurrency("gold", gold);
        Wait(0.6);
        std::vector<float> feet{RectOf(room).ScreenRect().min.y};
        Tap("ChatButton");
        for (int frame = 0; frame < 45; ++frame) {
            feet.push_back(RectOf(room).ScreenRect().min.y);
            Frame();
        }
        const float risen = feet.back() - feet.front();
        ASSERT_GT(risen, low.Height() / 4) << size << ": the toasts do not rise above the open chat window";
        float longest = 0;
        for (std::size_t frame = 1; frame < feet.size(); ++frame)
            longest = std::max(longest, std::abs(feet[frame] - feet[frame - 1]));
        EXPECT_LE(longest, risen / 6) << size << ": the toasts jump " << longest << " of " << risen
                                      << " pixels in one frame as the chat window opens";
        Await("the toasts to go", [&] { return toasts.ToastRects().empty(); });

        for (const int gold : {5, 12, 30, 7})
            toasts.SpawnCurrency("gold", gold);
        Shot(fmt::format("loot-toasts-over-the-open-chat-{}", size), 1.2);
        ASSERT_EQ(AllVisible("LootList/LootToast").size(), 4u) << "the toasts do not show while the chat is open";

        // The keyboard lifts the window toward the top of the screen; no toast climbs onto the bars up there, nor
        // lies on the window that it could not stand above.
        Await("the toasts to go", [&] { return toasts.ToastRects().empty(); });
        DeviceBridge& device = GetEngine().GetPlatform().Bridge();
        device.SetKeyboardHeight(keyboard);
        Wait(0.3);
        for (const int gold : {5, 12, 30, 7})
            toasts.SpawnCurrency("gold", gold);
        Wait(1.2);
        std::vector<std::pair<std::string, Rect>> topHud;
        for (const char* part :
             {"Hud/Energy", "Hud/Gold", "Hud/Gems", "Hud/Health", "Hud/Experience", "Hud/QuestBar", "Hud/Area"}) {
            SceneObject& object = WaitFor(part);
            Rect box = RectOf(object).ScreenRect();
            for (const Ref<RectTransform>& inner : object.GetComponentsInChildren<RectTransform>())
                if (inner->Object().IsActiveInHierarchy() && !inner->ScreenRect().IsEmpty())
                    box = {glm::min(box.min, inner->ScreenRect().min), glm::max(box.max, inner->ScreenRect().max)};
            topHud.emplace_back(part, box);
        }
        const std::optional<Rect> window = GetEngine().Scenes().Find<ChatMessagesView>()->OpenWindowRect();
        ASSERT_TRUE(window) << size << ": the chat window has closed with the keyboard up";
        int shown = 0;
        for (const Ref<SceneObject>& toast : AllVisible("LootList/LootToast")) {
            if (!drawn(*toast))
                continue;
            ++shown;
            const Rect at = RectOf(*toast).ScreenRect();
            for (const auto& [part, box] : topHud)
                EXPECT_FALSE(onEachOther(at, box)) << size << ": a toast lies on " << part << " with the keyboard up";
            EXPECT_FALSE(onEachOther(at, *window)) << size << ": a toast lies on the chat window with the keyboard up";
        }
        // Where the window leaves room below the bars, the toasts still show there.
        const float roomAbove =
            std::ranges::min(topHud | std::views::transform([](const auto& part) { return part.second.min.y; })) -
            window->max.y;
        if (roomAbove >= low.Height())
            EXPECT_EQ(shown, 4) << size << ": the toasts hide though there is room for them above the window";
        // Below the bars and round buttons that lie over the toasts' column, faded under the window or not, as they
        // come back when it goes down; those at the screen's other side leave the column its room. A toast that has
        // found room between them and the window is in full sight there, and as many as the room, laid under them,
        // holds above the window stand there.
        const std::vector<Rect> slots = toasts.ToastRects();
        ASSERT_EQ(slots.size(), 4u) << size << ": the toasts have gone before the keyboard's picture";
        const float columnFrom =
            std::ranges::min(slots | std::views::transform([](const Rect& slot) { return slot.min.x; }));
        const float columnTo =
            std::ranges::max(slots | std::views::transform([](const Rect& slot) { return slot.max.x; }));
        const auto overTheColumn = [&](const Rect& bar) { return bar.max.x > columnFrom && bar.min.x < columnTo; };
        float ceiling = static_cast<float>(height);
        for (const auto& [part, box] : topHud)
            if (overTheColumn(box))
                ceiling = std::min(ceiling, box.min.y);
        for (const char* button : {"Globe_FTUE", "Idle_FTUE"})
            if (SceneObject* const object = GetEngine().Scenes().FindObject(button);
                object && object->IsActiveInHierarchy() && overTheColumn(RectOf(*object).ScreenRect()))
                ceiling = std::min(ceiling, RectOf(*object).ScreenRect().min.y);
        const float unit = low.Height() / std::max(RectOf(room).Size().y, 1.0f);
        const float pitch = slots[0].min.y - slots[1].min.y, gap = pitch - slots[0].Height();
        int inRoom = 0;
        for (const Ref<LootedItemView>& toast : GetEngine().Scenes().FindAll<LootedItemView>()) {
            const Rect at = RectOf(toast->Object()).ScreenRect();
            if (at.min.y < window->max.y || at.max.y > ceiling)
                continue;
            ++inRoom;
            EXPECT_GE(seen(toast->Object()), 0.95f)
                << size << ": a toast that has room between the window and the bars is faded with the keyboard up";
        }
        // The room rises until its top is the columns' gap below the ceiling; the toasts stand at its foot.
        const float emptyTop = low.Height() - (4 * pitch - gap);
        int fit = 0;
        while (fit < 4 && ceiling - 10 * unit - emptyTop - ((fit + 1) * pitch - gap) >= window->max.y + 1)
            ++fit;
        EXPECT_GE(inRoom, fit) << size << ": " << inRoom
                               << " toasts stand in the room between the window and the bars, "
                               << "which holds " << fit;
        Shot(fmt::format("loot-toasts-over-the-chat-and-keyboard-{}", size), 0);
        ExpectOverlayInPlacesOfItsOwn(size + " with the keyboard up");
        buttonsUnder += expectButtonsGivingWay(size + " with the keyboard up", *window);

        // Under a keyboard with a row of suggestions on top, which lifts the window nearly to the bars, the toasts
        // are kept behind it; as it goes down they have room again, and fade in there rather than blink on.
        Await("the toasts to go", [&] { return toasts.ToastRects().empty(); });
        device.SetKeyboardHeight(height * 3 / 5);
        Wait(0.3);
        for (const int gold : {5, 12, 30, 7})
            toasts.SpawnCurrency("gold", gold);
        Wait(1);
        std::vector<std::pair<Ref<SceneObject>, std::vector<float>>> returning;
        for (const Ref<LootedItemView>& toast : GetEngine().Scenes().FindAll<LootedItemView>())
            if (!drawn(toast->Object()))
                returning.emplace_back(&toast->Object(), std::vector<float>{});
        EXPECT_FALSE(returning.empty()) << size << ": no toast is kept behind the window lifted nearly to the bars";
        if (const std::optional<Rect> lifted = GetEngine().Scenes().Find<ChatMessagesView>()->OpenWindowRect())
            buttonsUnder += expectButtonsGivingWay(size + " with a tall keyboard", *lifted);
        device.SetKeyboardHeight(0);
        for (int frame = 0; frame < 21; ++frame) {
            Frame();
            for (auto& [toast, alphas] : returning)
                alphas.push_back(toast->IsDestroyed() ? 0 : toast->RequireComponent<CanvasGroup>().Alpha());
        }
        for (const auto& [toast, alphas] : returning) {
            EXPECT_TRUE(std::ranges::is_sorted(alphas)) << size << ": a toast flickers as it comes back";
            EXPECT_GE(std::ranges::count_if(alphas, [](float alpha) { return alpha > 0.05f && alpha < 0.95f; }), 2)
                << size << ": a toast kept behind the window blinks on as the keyboard goes down";
            EXPECT_GE(alphas.back(), 0.999f) << size << ": a toast kept behind the window does not come back";
        }

        // Closed again, the toasts that come next stand where they did before it opened.
        Tap("ChatButton");
        Await("the toasts to go", [&] { return toasts.ToastRects().empty(); });
        toasts.SpawnCurrency("gold", 5);
        Wait(1.2);
        ExpectOverlayInPlacesOfItsOwn("the chat closed again");
        EXPECT_EQ(RectOf(room).ScreenRect().min.y, low.min.y)
            << size << ": the toasts stay lifted once the chat window has closed";
        for (const char* button : {"Globe_FTUE", "Idle_FTUE"})
            EXPECT_GT(WaitFor(button).RequireComponent<FadesUnderCards>().Shown(), 0.99f)
                << size << ": " << button << " does not come back once the chat window has closed";
        Quit();
    }
    EXPECT_GE(buttonsUnder, 1) << "the raised window never reaches a button: the check on them shows nothing";
}

} // namespace
} // namespace tolvaris
