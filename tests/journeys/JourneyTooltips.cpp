#include "engine/platform/Rects.h"
#include "engine/platform/Segments.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/StaysWholeOnScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/chat/ChatMessagesView.h"
#include "game/hero/StageFraming.h"
#include "game/items/popups/ItemPreviewPopupView.h"
#include "game/map/MapLabelClearance.h"
#include "game/overlay/AnnouncementView.h"
#include "game/skills/wheel/CombatWheelSkillIconView.h"
#include "game/skills/wheel/SliceView.h"
#include "game/ui/popups/PopupViewBase.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/ui/tooltips/TooltipViewBase.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/hud/NamePlateHeads.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/objects/QuestAvailableMarkerView.h"
#include "game/world/objects/WorldObjectView.h"
#include "tests/journeys/Journey.h"

#include <map>
#include <span>

namespace tolvaris {
namespace {

/// How far a point lies from a box, in pixels; 0 inside it.
float DistanceTo(const Rect& box, Vec2 point) {
    return glm::length(glm::max(glm::max(box.min - point, point - box.max), Vec2(0)));
}

/// Whether a plate's name is seen: its text is laid out and the plate is not faded out.
bool NameSeen(WorldObjectInterfaceView& plate) {
    return plate.Object().IsActiveInHierarchy() && plate.TextRect() &&
           plate.Object().RequireComponent<CanvasGroup>().Alpha() >= 0.5f;
}

/// How much of an object is drawn, with what fades it and everything above it; without `underCards`, as it would be
/// drawn if no card lay over it.
float DrawnAlpha(const SceneObject& object, float own = 1, bool underCards = true) {
    float alpha = own;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (const auto* const group = at->GetComponent<CanvasGroup>(); group && group->IsEnabled())
            alpha *= group->Alpha();
        if (const auto* const fade = at->GetComponent<FadesUnderCards>(); fade && fade->IsEnabled() && underCards)
            alpha *= fade->Shown();
    }
    return alpha;
}

float DrawnAlpha(const Label& label, bool underCards = true) {
    return DrawnAlpha(label.Object(), label.Alpha(), underCards);
}

/// The labels of the world's HUD and of the currency bar over it that show.
std::vector<Ref<Label>> HudLabels(SceneManager& scenes) {
    std::vector<Ref<Label>> labels;
    for (const char* root : {"Hud", "TopCurrency"})
        if (SceneObject* const part = scenes.FindObject(root); part && part->IsActiveInHierarchy())
            std::ranges::copy(part->GetComponentsInChildren<Label>(), std::back_inserter(labels));
    return labels;
}

/// Adds each face that a card draws, from its outermost solid panel down, with all that it holds, such as a caption
/// over its edge; two cards side by side count apart, without the gap between them.
void FacesOf(const SceneObject& object, std::vector<std::pair<std::string, Rect>>& faces) {
    if (!object.IsActiveInHierarchy())
        return;
    if (const Image* const face = object.GetComponent<Image>(); face && face->IsEnabled() && face->IsSolid()) {
        Rect box = RectOf(object).ScreenRect();
        for (const Ref<RectTransform>& part : object.GetComponentsInChildren<RectTransform>())
            if (part->Object().IsActiveInHierarchy())
                box = {glm::min(box.min, part->ScreenRect().min), glm::max(box.max, part->ScreenRect().max)};
        faces.emplace_back(object.Name(), box);
        return;
    }
    for (const Ref<SceneObject>& child : object.Children())
        FacesOf(*child, faces);
}

/// Whether `cover` lies on more than a sliver of what is drawn at `drawn`, but not on all of it.
bool IsCut(const Rect& drawn, const Rect& cover) {
    const Rect shared = drawn.Intersection(cover);
    const bool touched = shared.Width() > 1 && shared.Height() > 1;
    const bool hidden = shared.Width() >= drawn.Width() - 1 && shared.Height() >= drawn.Height() - 1;
    return touched && !hidden;
}

/// Whether `outer` reaches, within a pixel, over the whole of `inner`.
bool Holds(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x + 1 && outer.min.y <= inner.min.y + 1 && outer.max.x >= inner.max.x - 1 &&
           outer.max.y >= inner.max.y - 1;
}

/// Whether a convex outline, its corners in turn, reaches more than a pixel into a circle.
bool ReachesInto(const std::array<Vec2, 4>& corners, Vec2 center, float radius) {
    float nearest = std::numeric_limits<float>::max();
    int turns = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 from = corners[i], to = corners[(i + 1) % corners.size()];
        nearest = std::min(nearest, DistanceToSegment(center, from, to));
        const Vec2 along = to - from, toCenter = center - from;
        turns += along.x * toCenter.y - along.y * toCenter.x > 0 ? 1 : -1;
    }
    const bool inside = turns == 4 || turns == -4;
    return inside || nearest < radius - 1;
}

/// Whether a toast or a card shows at all, neither faded out nor shrunk to nothing.
bool IsDrawn(const SceneObject& object) {
    return DrawnAlpha(object) >= 0.02f && object.LocalScale().x >= 0.01f && object.LocalScale().y >= 0.01f;
}

std::string ToastName(const SceneObject& toast) {
    return toast.FindDescendant("Name")->RequireComponent<Label>().ShownText();
}

std::array<Vec2, 4> CornersOf(const Rect& rect) {
    return {rect.min, Vec2(rect.min.x, rect.max.y), rect.max, Vec2(rect.max.x, rect.min.y)};
}

/// The joystick's ring where it is drawn, as its middle and radius in pixels.
std::optional<std::pair<Vec2, float>> RingOf(SceneManager& scenes) {
    const Ref<Joystick> joystick = scenes.Find<Joystick>();
    if (!joystick || DrawnAlpha(joystick->Object(), joystick->Alpha()) < 0.02f)
        return std::nullopt;
    const Rect ring = joystick->RingScreenRect();
    return std::pair(ring.Center(), ring.Width() / 2);
}

/// The world object that a plate names, where it names one.
const WorldObjectView* OwnerOf(std::span<const Ref<WorldObjectView>> objects, const WorldObjectInterfaceView& plate) {
    const auto owner = std::ranges::find_if(objects, [&](const Ref<WorldObjectView>& object) {
        return glm::distance(object->Object().Position(), plate.OwnerPoint(0)) < 0.3f;
    });
    return owner == objects.end() ? nullptr : owner->Get();
}

/// How far apart two boxes stand on the screen, in pixels; 0 where they touch or overlap.
float Apart(const Rect& a, const Rect& b) {
    const Vec2 between = glm::max(Vec2(0), glm::max(a.min - b.max, b.min - a.max));
    return glm::length(between);
}

} // namespace

std::optional<StemOnScreen> StemOf(const WorldObjectInterfaceView& plate) {
    const SceneObject* const stem = plate.Object().FindDescendant("Stem");
    if (!stem || !stem->IsActiveInHierarchy())
        return std::nullopt;
    // Its corners from the lower left, round by its top: it may hang aslant.
    const std::array<Vec3, 4> corners = RectOf(*stem).WorldCorners();
    return StemOnScreen{0.5f * Vec2(corners[1] + corners[2]), 0.5f * Vec2(corners[0] + corners[3])};
}

Rect DrawnOnScreen(const Camera& camera, const SceneObject& object) {
    // Thinner than this, in metres, a mesh lies on the ground.
    constexpr float flat = 0.05f;
    Rect drawn{Vec2(std::numeric_limits<float>::infinity()), Vec2(-std::numeric_limits<float>::infinity())};
    for (const Ref<MeshRenderer>& renderer : object.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->GetMesh() || !renderer->Object().IsActiveInHierarchy())
            continue;
        const Mat4 toWorld = renderer->MeshToWorld();
        Rect own{Vec2(std::numeric_limits<float>::infinity()), Vec2(-std::numeric_limits<float>::infinity())};
        float low = std::numeric_limits<float>::infinity(), high = -low;
        for (const MeshVertex& vertex : renderer->GetMesh()->Data().vertices) {
            const Vec3 world(toWorld * Vec4(vertex.position, 1));
            low = std::min(low, world.y);
            high = std::max(high, world.y);
            const Vec2 pixel(camera.WorldToScreenPoint(world));
            own = {glm::min(own.min, pixel), glm::max(own.max, pixel)};
        }
        if (high - low >= flat)
            drawn = {glm::min(drawn.min, own.min), glm::max(drawn.max, own.max)};
    }
    return drawn;
}

Rect DrawnHeadOnScreen(const Camera& camera, const SceneObject& character) {
    const SceneObject* const head = character.FindDescendant("Head");
    return head && head->IsActiveInHierarchy() ? DrawnOnScreen(camera, *head) : Rect{};
}

std::vector<std::pair<std::string, Rect>> Journey::CardFaces() {
    // Measured here from what the cards draw, apart from how the game finds them.
    SceneManager& scenes = GetEngine().Scenes();
    std::vector<const SceneObject*> views;
    for (const Ref<TooltipViewBase>& card : scenes.FindAll<TooltipViewBase>())
        views.push_back(&card->Object());
    for (const Ref<ItemPreviewPopupView>& popup : scenes.FindAll<ItemPreviewPopupView>())
        views.push_back(&popup->Object());
    std::vector<std::pair<std::string, Rect>> faces;
    for (const SceneObject* view : views)
        if (view->LocalScale().y > 0)
            FacesOf(*view, faces);
    return faces;
}

void Journey::ExpectNoHudTextCutUnderCards() {
    const std::vector<std::pair<std::string, Rect>> cards = CardFaces();
    EXPECT_FALSE(cards.empty()) << "a card is open";
    ExpectNoHudTextCutBy(cards);
}

void Journey::ExpectNoHudTextCutBy(const std::vector<std::pair<std::string, Rect>>& covers) {
    SceneManager& scenes = GetEngine().Scenes();
    // The world's HUD and what idling lays over it, or the hero's screen, which cards open over too.
    std::vector<Ref<Label>> labels;
    for (const char* root : {"Hud", "IdleOverlay", "HeroScreen"})
        if (SceneObject* const screen = scenes.FindObject(root); screen && screen->IsActiveInHierarchy())
            std::ranges::copy(screen->GetComponentsInChildren<Label>(), std::back_inserter(labels));
    if (labels.empty())
        return;
    if (SceneObject* const counters = scenes.FindObject("TopCurrency"))
        std::ranges::copy(counters->GetComponentsInChildren<Label>(), std::back_inserter(labels));
    for (const Ref<Label>& label : labels) {
        if (!label->Object().IsActiveInHierarchy() || label->ShownText().empty() || DrawnAlpha(*label) < 0.02f)
            continue;
        const Rect text = RectOf(*label).ScreenRect();
        for (const auto& [name, box] : covers)
            EXPECT_FALSE(IsCut(text, box)) << name << " cuts \"" << label->ShownText() << "\"";
    }
}

void Journey::ExpectHudClearOfCards() {
    const std::vector<std::pair<std::string, Rect>> cards = CardFaces();
    EXPECT_FALSE(cards.empty()) << "a card is open";
    int shown = 0;
    for (const Ref<Label>& label : HudLabels(GetEngine().Scenes())) {
        // What fades out under a card counts as shown: it is what the card should have kept off.
        if (!label->Object().IsActiveInHierarchy() || label->ShownText().empty() || DrawnAlpha(*label, false) < 0.02f)
            continue;
        ++shown;
        const Rect text = RectOf(*label).ScreenRect();
        for (const auto& [name, box] : cards) {
            const Rect shared = text.Intersection(box);
            EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
                << name << " covers \"" << label->ShownText() << "\" of the HUD";
        }
    }
    EXPECT_GT(shown, 0) << "the HUD shows";
}

void Journey::ExpectTextClearOfCards(std::initializer_list<std::string_view> paths) {
    const std::vector<std::pair<std::string, Rect>> cards = CardFaces();
    EXPECT_FALSE(cards.empty()) << "a card is open";
    for (const std::string_view path : paths) {
        const Label& label = WaitFor(path).RequireComponent<Label>();
        const Rect text = RectOf(label).ScreenRect();
        for (const auto& [name, box] : cards) {
            const Rect shared = text.Intersection(box);
            EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
                << name << " covers \"" << label.ShownText() << "\"";
        }
    }
}

void Journey::ExpectFigureClearOfCards() {
    const Ref<StageFraming> stage = GetEngine().Scenes().Find<StageFraming>();
    ASSERT_TRUE(stage);
    const std::optional<Rect> figure = stage->Shown();
    ASSERT_TRUE(figure) << "the hero shows";
    // Screen pixels run upward: the head and the chest are the upper half.
    const Rect upper{{figure->min.x, figure->Center().y}, figure->max};
    for (const auto& [name, box] : CardFaces()) {
        const Rect shared = upper.Intersection(box);
        EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1) << name << " covers the hero";
    }
}

void Journey::ExpectCardsSolidWithinPopups() {
    const std::vector<std::pair<std::string, Rect>> popups = PopupFaces();
    int cards = 0;
    for (const Ref<TooltipViewBase>& card : GetEngine().Scenes().FindAll<TooltipViewBase>()) {
        if (!card->IsEnabled() || !card->Object().IsActiveInHierarchy() || !IsDrawn(card->Object()))
            continue;
        ++cards;
        // The outermost solid panel is the card's face; whatever lies on it is drawn over it.
        const Image* face = nullptr;
        for (const Ref<Image>& image : card->Object().GetComponentsInChildren<Image>())
            if (image->IsEnabled() && image->IsSolid()) {
                face = image.Get();
                break;
            }
        ASSERT_TRUE(face) << card->Object().Name() << " draws a face";
        EXPECT_GE(DrawnAlpha(face->Object(), face->GetColor().a), 0.999f)
            << card->Object().Name() << " lets what lies under it show through";
        const Rect box = RectOf(card->Object()).ScreenRect();
        for (const auto& [name, popup] : popups)
            if (popup.Contains(box.Center())) {
                EXPECT_GE(box.min.x, popup.min.x - 0.5f) << card->Object().Name() << " sticks out left of " << name;
                EXPECT_LE(box.max.x, popup.max.x + 0.5f) << card->Object().Name() << " sticks out right of " << name;
            }
    }
    EXPECT_GT(cards, 0) << "a card is open";
}

void Journey::ExpectPopupsNotCutByCards() {
    const std::vector<std::pair<std::string, Rect>> cards = CardFaces();
    ASSERT_FALSE(cards.empty()) << "a card is open";
    int seen = 0;
    for (const Ref<PopupViewBase>& popup : GetEngine().Scenes().FindAll<PopupViewBase>()) {
        if (!popup->Object().IsActiveInHierarchy() || popup->Object().LocalScale().y <= 0)
            continue;
        for (const Ref<Label>& label : popup->Object().GetComponentsInChildren<Label>()) {
            if (!label->Object().IsActiveInHierarchy() || label->ShownText().empty() || DrawnAlpha(*label) < 0.02f)
                continue;
            ++seen;
            const Rect letters = LettersOnScreen(*label);
            for (const auto& [name, box] : cards)
                EXPECT_FALSE(IsCut(letters, box)) << name << " cuts \"" << label->ShownText() << "\"";
        }
        // A panel that holds the whole card, such as the popup's own face, is what the card lies on; a glow has no edge
        // to cut.
        for (const Ref<Image>& image : popup->Object().GetComponentsInChildren<Image>()) {
            if (!image->Object().IsActiveInHierarchy() || !image->IsEnabled() || !image->IsSolid() ||
                image->Blur() > 0 || DrawnAlpha(image->Object(), image->GetColor().a) < 0.02f)
                continue;
            const Rect panel = RectOf(*image).ScreenRect();
            for (const auto& [name, box] : cards)
                EXPECT_FALSE(IsCut(panel, box) && !Holds(panel, box))
                    << name << " cuts " << image->Object().Parent()->Name() << "/" << image->Object().Name();
        }
    }
    EXPECT_GT(seen, 0) << "a popup shows text";
}

void Journey::ExpectBannerCutsNothingOf(std::string_view path) {
    const std::optional<Rect> banner = GetEngine().Scenes().Find<AnnouncementView>()->ShownRect();
    ASSERT_TRUE(banner) << "a banner is up";
    SceneObject& screen = WaitFor(path);
    for (const Ref<Label>& label : screen.GetComponentsInChildren<Label>())
        if (label->Object().IsActiveInHierarchy() && !label->ShownText().empty() && DrawnAlpha(*label) >= 0.02f)
            EXPECT_FALSE(LettersOnScreen(*label).Overlaps(*banner))
                << "the banner lies on \"" << label->ShownText() << "\"";
    // What it lies on wholly, such as the screen's backdrop, it does not cut. A round face is cut where the banner
    // reaches into its circle, not into the corners of its square.
    const std::array<Vec2, 4> corners{banner->min, Vec2(banner->max.x, banner->min.y), banner->max,
                                      Vec2(banner->min.x, banner->max.y)};
    for (const Ref<Image>& image : screen.GetComponentsInChildren<Image>()) {
        if (!image->Object().IsActiveInHierarchy() || !image->IsEnabled() || !image->IsSolid() || image->Blur() > 0 ||
            DrawnAlpha(image->Object(), image->GetColor().a) < 0.02f)
            continue;
        RectTransform& rect = RectOf(*image);
        const Rect drawn = rect.ScreenRect();
        const std::array<Vec3, 4> square = rect.WorldCorners();
        const float side = glm::distance(Vec2(square[0]), Vec2(square[1]));
        const bool round = rect.Size().x == rect.Size().y && image->Radius() >= rect.Size().x / 2;
        const bool cut = round ? ReachesInto(corners, drawn.Center(), side / 2) && !Holds(*banner, drawn)
                               : IsCut(drawn, *banner) && !Holds(drawn, *banner);
        EXPECT_FALSE(cut) << "the banner cuts " << image->Object().Parent()->Name() << "/" << image->Object().Name()
                          << " at " << drawn.min.x << "," << drawn.min.y << "-" << drawn.max.x << "," << drawn.max.y
                          << ", itself at " << banner->min.x << "," << banner->min.y << "-" << banner->max.x << ","
                          << banner->max.y;
    }
}

void Journey::ExpectNoNewsOverTheMap(std::string_view where) {
    if (Navigation().CurrentScene() != SceneName::WorldMap)
        return;
    const AnnouncementView& banners = *GetEngine().Scenes().Find<AnnouncementView>();
    if (banners.ShownRect())
        EXPECT_TRUE(banners.ShownKind() == AnnouncementMessageType::Warning ||
                    banners.ShownKind() == AnnouncementMessageType::QuickWarning)
            << where << ": news over the map, \"" << TextOf("Announcements/Message") << "\"";
}

void Journey::ExpectNoControlHalfUnder(const Rect& card, std::string_view what) {
    for (const VisibleWidget& widget : GetEngine().Scenes().System<UiSystem>().VisibleWidgets())
        if (Label* const label = widget.rect.Object().GetComponent<Label>();
            label && !label->ShownText().empty() && widget.rect.Object().GetComponentInParent<Control>() &&
            DrawnAlpha(*label) >= 0.02f) {
            const Rect letters = LettersOnScreen(*label);
            EXPECT_FALSE(IsCut(letters, card))
                << what << ": the card leaves part of \"" << label->ShownText() << "\" in sight, at " << letters.min.x
                << "," << letters.min.y << "-" << letters.max.x << "," << letters.max.y;
        } else if (const Button* const button = widget.rect.Object().GetComponent<Button>();
                   button && DrawnAlpha(button->Object(), button->Alpha()) >= 0.02f && !Holds(widget.screenRect, card))
            EXPECT_FALSE(IsCut(widget.screenRect, card))
                << what << ": the card leaves part of " << button->Object().Name() << " in sight";
}

void Journey::ExpectNothingReadsBeside(const std::vector<std::pair<std::string, Rect>>& faces, std::string_view what) {
    ASSERT_FALSE(faces.empty()) << what << " show";
    RenderSystem& rendering = GetEngine().Scenes().System<RenderSystem>();
    rendering.Render();
    const Bitmap frame = rendering.Device().ReadScreen();
    // As wide as a slot's frame or a line of small text, at every size of screen.
    const float shorter = static_cast<float>(std::min(frame.width, frame.height));
    const float band = 0.03f * shorter;
    // A face's own edge, such as a button's lower lip or the shadow of a card, blends into its surroundings.
    const float edge = 0.01f * shorter;
    // Bright enough to read: the dim alone leaves a button or a slot's frame brighter than this.
    constexpr int readable = 48;
    const auto onAFace = [&](Vec2 at) {
        return std::ranges::any_of(
            faces, [&](const auto& face) { return Rect{face.second.min - edge, face.second.max + edge}.Contains(at); });
    };
    int brightest = 0;
    Vec2 where{0};
    std::string beside;
    for (const auto& [name, face] : faces) {
        const int left = std::max(0, static_cast<int>(face.min.x - band));
        const int right = std::min(frame.width, static_cast<int>(face.max.x + band) + 1);
        const int bottom = std::max(0, static_cast<int>(face.min.y - band));
        const int top = std::min(frame.height, static_cast<int>(face.max.y + band) + 1);
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x) {
                const Vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const Color32 pixel = frame.At(x, y);
                if (const int value = std::max({pixel.r, pixel.g, pixel.b}); value > brightest && !onAFace(at)) {
                    brightest = value;
                    where = at;
                    beside = name;
                }
            }
    }
    EXPECT_LE(brightest, readable) << what << ": something half covered reads beside " << beside << ", at " << where.x
                                   << "," << where.y << " (" << brightest << ")";
}

void Journey::ExpectNoneCutUnderCards(std::string_view path) {
    const std::vector<std::pair<std::string, Rect>> faces = CardFaces();
    ASSERT_FALSE(faces.empty()) << "no card shows";
    for (const Ref<SceneObject>& part : AllVisible(path)) {
        if (!IsDrawn(*part))
            continue;
        const Rect drawn = RectOf(*part).ScreenRect();
        for (const auto& [name, face] : faces)
            EXPECT_FALSE(IsCut(drawn, face))
                << name << " half covers " << path << " at " << drawn.min.x << "," << drawn.min.y;
    }
}

std::vector<std::pair<std::string, Rect>> Journey::PopupFaces() {
    std::vector<std::pair<std::string, Rect>> faces;
    for (const Ref<PopupViewBase>& popup : GetEngine().Scenes().FindAll<PopupViewBase>())
        if (popup->Object().LocalScale().y > 0)
            FacesOf(popup->Object(), faces);
    return faces;
}

void Journey::ExpectToastsNotCutBy(const std::vector<std::pair<std::string, Rect>>& covers) {
    for (const Ref<SceneObject>& toast : AllVisible("LootList/LootToast")) {
        if (!IsDrawn(*toast))
            continue;
        const Rect drawn = RectOf(*toast).ScreenRect();
        for (const auto& [name, box] : covers)
            EXPECT_FALSE(IsCut(drawn, box)) << name << " cuts the toast of " << ToastName(*toast);
    }
}

void Journey::ExpectNoNameOnOneBehind(std::string_view where) {
    // Behind by more than a step, in metres from the camera.
    constexpr float step = 0.5f;
    const auto views = GetEngine().Scenes().FindAll<WorldObjectInterfaceView>();
    const auto seen = [](WorldObjectInterfaceView& view) -> std::optional<Rect> {
        if (!view.Object().IsActiveInHierarchy() || view.Object().RequireComponent<CanvasGroup>().Alpha() == 0)
            return std::nullopt;
        return view.TextRect();
    };
    for (const Ref<WorldObjectInterfaceView>& plate : views) {
        const std::optional<Rect> shown = seen(*plate);
        if (!shown || plate->IsFocused() || plate->IsAlarmed())
            continue;
        for (const Ref<WorldObjectInterfaceView>& other : views) {
            const std::optional<Rect> body = other->BodyRect();
            if (!body || other.Get() == plate.Get() || other->Depth() <= plate->Depth() + step || seen(*other))
                continue;
            const float middle = shown->Center().x;
            const bool overHead = middle >= body->min.x && middle <= body->max.x && shown->min.y >= body->max.y &&
                                  shown->min.y < body->max.y + shown->Height();
            // Right beside it at its height, within a fifth of the name's own height, the two read as one too.
            const float near = shown->Height() / 5;
            const bool beside =
                shown->Overlaps({{body->min.x - near, body->min.y + near}, {body->max.x + near, body->max.y - near}});
            EXPECT_FALSE(shown->Overlaps(*body) || overHead || beside)
                << where << ": the name over " << plate->Object().Path() << " at " << shown->min.x << ".."
                << shown->max.x << ", " << shown->min.y << ".." << shown->max.y << " lies on, beside or right over "
                << other->Object().Path() << " at " << body->min.x << ".." << body->max.x << ", " << body->min.y << ".."
                << body->max.y << ", who stands " << other->Depth() - plate->Depth() << " m behind it";
        }
    }
}

void Journey::ExpectNamesOffTheirOwnObjects(std::string_view where) {
    SceneManager& scenes = GetEngine().Scenes();
    const Camera& camera = *Camera::Main(scenes);
    const auto objects = scenes.FindAll<WorldObjectView>();
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
        const std::optional<Rect> shown = plate->TextRect();
        if (!shown || plate->Object().RequireComponent<CanvasGroup>().Alpha() == 0)
            continue;
        const WorldObjectView* const owner = OwnerOf(objects, *plate);
        if (!owner)
            continue;
        const Rect drawn = DrawnOnScreen(camera, owner->Object());
        if (drawn.IsEmpty())
            continue;
        // Its top tenth, such as the tip of a post, may lie under the name's lower edge.
        const Rect face{{drawn.min.x, drawn.max.y - 0.5f * drawn.Height()},
                        {drawn.max.x, drawn.max.y - 0.1f * drawn.Height()}};
        EXPECT_FALSE(shown->Overlaps(face))
            << where << ": \"" << plate->Object().Path() << "\" at " << shown->min.x << ".." << shown->max.x << ", "
            << shown->min.y << ".." << shown->max.y << " lies on the upper half of its own object at " << face.min.x
            << ".." << face.max.x << ", " << face.min.y << ".." << face.max.y;
    }
}

void Journey::ExpectNamesOverTheirOwners(std::string_view where) {
    SceneManager& scenes = GetEngine().Scenes();
    const Camera* const camera = Camera::Main(scenes);
    if (!camera)
        return;
    const auto objects = scenes.FindAll<WorldObjectView>();
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
        const std::optional<Rect> shown = plate->IsInView() ? plate->TextRect() : std::nullopt;
        if (!shown || plate->Object().RequireComponent<CanvasGroup>().Alpha() == 0)
            continue;
        const WorldObjectView* const owner = OwnerOf(objects, *plate);
        const Rect drawn = owner ? DrawnOnScreen(*camera, owner->Object()) : Rect{};
        if (drawn.IsEmpty())
            continue;
        // Its top tenth, such as the tip of a post, may reach past the name's lower edge.
        EXPECT_GE(shown->min.y, drawn.max.y - 0.1f * drawn.Height())
            << where << ": \"" << plate->Object().Path() << "\" at " << shown->min.y << ".." << shown->max.y
            << " stands below the top of what it names, at " << drawn.min.y << ".." << drawn.max.y;
    }
}

void Journey::ExpectNameByItsOwnObject(std::string_view name, std::string_view where, bool mustShow) {
    SceneManager& scenes = GetEngine().Scenes();
    const Camera& camera = *Camera::Main(scenes);
    WorldObjectInterfaceView* plate = nullptr;
    for (const Ref<Label>& label : scenes.FindAll<Label>())
        if (auto* const view = label->Object().GetComponentInParent<WorldObjectInterfaceView>();
            view && label->ShownText() == name)
            plate = view;
    ASSERT_NE(plate, nullptr) << where << ": no plate says \"" << name << "\"";
    const float alpha = plate->Object().RequireComponent<CanvasGroup>().Alpha();
    const std::optional<Rect> shown = plate->TextRect();
    if (mustShow)
        EXPECT_TRUE(shown && alpha >= 0.5f) << where << ": \"" << name << "\" does not show (alpha " << alpha << ")";
    if (!shown || alpha == 0)
        return;
    const auto objects = scenes.FindAll<WorldObjectView>();
    const WorldObjectView* const owner = OwnerOf(objects, *plate);
    ASSERT_NE(owner, nullptr) << where << ": \"" << name << "\" names no world object";
    const Rect own = DrawnOnScreen(camera, owner->Object());
    ASSERT_FALSE(own.IsEmpty()) << where << ": \"" << name << "\" names nothing drawn";
    const float fromOwn = Apart(*shown, own);
    for (const Ref<WorldObjectView>& other : objects) {
        if (other.Get() == owner || !other->Object().IsActiveInHierarchy())
            continue;
        // One shrunk to a point, as a spawn in its quiet phase, is not seen.
        const Rect drawn = DrawnOnScreen(camera, other->Object());
        if (drawn.IsEmpty() || (drawn.Width() < 1 && drawn.Height() < 1))
            continue;
        // Level with another, a name reads as his unless it stands nearer its own by more than its height.
        const bool level = shown->min.y < drawn.max.y && shown->max.y > drawn.min.y;
        const float apart = Apart(*shown, drawn);
        EXPECT_TRUE(level ? apart >= fromOwn + shown->Height() : apart > fromOwn)
            << where << ": \"" << name << "\" at " << shown->min.x << ".." << shown->max.x << ", " << shown->min.y
            << ".." << shown->max.y << " stands " << fromOwn << " px from its own object at " << own.min.x << ".."
            << own.max.x << ", " << own.min.y << ".." << own.max.y << " but " << apart << " px from "
            << other->Object().Path() << (level ? ", level with it," : "") << " at " << drawn.min.x << ".."
            << drawn.max.x << ", " << drawn.min.y << ".." << drawn.max.y;
    }
}

std::vector<const WorldObjectInterfaceView*> Journey::ExpectNamesJustOverTheirOwners(std::string_view where,
                                                                                     bool focusedToo) {
    std::vector<const WorldObjectInterfaceView*> measured;
    SceneManager& scenes = GetEngine().Scenes();
    const Camera& camera = *Camera::Main(scenes);
    const auto objects = scenes.FindAll<WorldObjectView>();
    const auto questMarks = QuestMarkFaces();
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
        const std::optional<Rect> shown = plate->TextRect();
        if (!shown || (plate->IsFocused() && !focusedToo) ||
            plate->Object().RequireComponent<CanvasGroup>().Alpha() == 0)
            continue;
        const WorldObjectView* const owner = OwnerOf(objects, *plate);
        const Rect drawn = owner ? DrawnOnScreen(camera, owner->Object()) : Rect{};
        if (drawn.IsEmpty())
            continue;
        measured.push_back(plate.Get());
        // The marks over its head: a quest's, and that of a mob that has noticed the hero.
        std::optional<float> markTop;
        float marksTall = 0;
        const auto addMark = [&](const Rect& face) {
            markTop = std::max(markTop.value_or(face.max.y), face.max.y);
            marksTall += face.Height();
        };
        for (const auto& [who, face] : questMarks)
            if (who == &owner->Object())
                addMark(face);
        for (const char* name : {"Attention", "Aggroed"})
            if (const SceneObject* const mark = owner->Object().FindDescendant(name);
                mark && mark->IsActiveInHierarchy() && mark->WorldScale().y >= 0.5f)
                for (const Ref<Image>& icon : mark->GetComponentsInChildren<Image>())
                    if (const Rect face = StaysWholeOnScreen::OnScreen(RectOf(*icon), camera); !face.IsEmpty())
                        addMark(face);
        float line = std::numeric_limits<float>::infinity();
        for (const Ref<Label>& label : plate->Object().GetComponentsInChildren<Label>())
            if (label->Object().IsActiveInHierarchy() && !label->ShownText().empty())
                line = std::min(line, RectOf(*label).ScreenRect().Height());
        // What lies between its name and the top of what it names, but for the marks that stand there.
        // A name that hangs by a stem from the point over what it names is measured from the stem's foot.
        const std::optional<StemOnScreen> stem = StemOf(*plate);
        const float slack = (stem ? stem->foot.y : shown->min.y) - drawn.max.y - marksTall;
        EXPECT_LE(slack, 1.75f * line) << where << ": \"" << plate->Object().Path() << "\" at " << shown->min.y << ".."
                                       << shown->max.y << " stands " << slack
                                       << " px over the top of what it names, at " << drawn.max.y << ", and the "
                                       << marksTall << " px of the marks over it, its line being " << line
                                       << " px tall";
        if (markTop)
            EXPECT_GE(shown->min.y, *markTop) << where << ": \"" << plate->Object().Path() << "\" lies on its mark";
    }
    return measured;
}

void Journey::ExpectNamesWholeOrGone(std::string_view where, double seconds) {
    // A name that gives way fades within this, in seconds, the fade and a frame or two.
    constexpr double fade = 0.3;
    struct Seen {
        bool whole;
        int turns = 0;
        std::optional<double> fadingSince;
        bool reported = false;
    };
    std::map<const WorldObjectInterfaceView*, Seen> seen;
    const double start = GetEngine().Clock().UnscaledTime();
    for (bool first = true;; first = false) {
        const double now = GetEngine().Clock().UnscaledTime();
        for (const Ref<WorldObjectInterfaceView>& plate : GetEngine().Scenes().FindAll<WorldObjectInterfaceView>()) {
            const bool drawn = plate->Object().IsActiveInHierarchy() && plate->TextRect();
            const float alpha = drawn ? plate->Object().RequireComponent<CanvasGroup>().Alpha() : 0;
            const auto [entry, isNew] = seen.try_emplace(plate.Get(), Seen{alpha >= 1});
            Seen& it = entry->second;
            if (alpha > 0 && alpha < 1) {
                // The frame it is first looked at must show it settled; after that it may fade once, briefly.
                EXPECT_FALSE(first) << where << ": " << plate->Object().Name() << " hangs half faded, at " << alpha;
                it.fadingSince = it.fadingSince.value_or(now);
                if (now - *it.fadingSince > fade && !std::exchange(it.reported, true))
                    ADD_FAILURE() << where << ": " << plate->Object().Name() << " hangs half faded, at " << alpha
                                  << ", for " << now - *it.fadingSince << " s";
                continue;
            }
            it.fadingSince.reset();
            if (!isNew && it.whole != (alpha == 1)) {
                it.whole = alpha == 1;
                if (++it.turns == 2 && !std::exchange(it.reported, true))
                    ADD_FAILURE() << where << ": " << plate->Object().Name() << " comes and gives way by turns, "
                                  << now - start << " s on";
            }
        }
        if (now - start >= seconds)
            break;
        Frame();
    }
}

void Journey::ExpectNamesReadAsTheirOwners(std::string_view where) {
    SceneManager& scenes = GetEngine().Scenes();
    struct Figure {
        const WorldObjectInterfaceView* plate;
        std::string name;
        Rect head;
        bool named;
        /// How far in front of the camera it stands, in metres; none for the hero, who is seen wherever he stands.
        std::optional<float> depth;
    };
    // The top third of a figure is its head.
    const auto headOf = [](const Rect& body) { return Rect{{body.min.x, body.max.y - body.Height() / 3}, body.max}; };
    const auto nameOf = [](const WorldObjectInterfaceView& plate) {
        const SceneObject* const name = plate.Object().FindDescendant("Name");
        const auto* const label = name ? name->GetComponent<Label>() : nullptr;
        return label && !label->Text().empty() ? label->Text() : plate.Object().Path();
    };
    std::vector<Figure> figures;
    const auto plates = scenes.FindAll<WorldObjectInterfaceView>();
    for (const Ref<WorldObjectInterfaceView>& plate : plates)
        if (plate->Object().IsActiveInHierarchy() && plate->IsInView())
            if (const std::optional<Rect> body = plate->BodyRect())
                figures.push_back({plate.Get(), nameOf(*plate), headOf(*body), NameSeen(*plate), plate->Depth()});
    if (const std::optional<Rect> hero = scenes.Find<CameraRig>()->FollowedOnScreen())
        figures.push_back({nullptr, "the hero", headOf(*hero), false, std::nullopt});
    // One who stands this much farther from the camera than a name's owner is seen apart from him, in metres.
    constexpr float apart = 3;
    for (const Ref<WorldObjectInterfaceView>& plate : plates) {
        if (!NameSeen(*plate))
            continue;
        const auto own = std::ranges::find(figures, plate.Get(), &Figure::plate);
        if (own == figures.end())
            continue;
        const Rect box = *plate->TextRect();
        // A name tied to its owner by a stem is read from the stem's foot.
        const std::optional<StemOnScreen> stem = StemOf(*plate);
        const Vec2 under = stem ? stem->foot : Vec2(box.Center().x, box.min.y);
        const float ownDistance = DistanceTo(own->head, under);
        for (const Figure& other : figures) {
            if (other.plate == plate.Get() || other.named || (other.depth && *other.depth > plate->Depth() + apart))
                continue;
            EXPECT_FALSE(box.Overlaps(other.head))
                << where << ": \"" << nameOf(*plate) << "\" at " << box.min.x << ".." << box.max.x << ", " << box.min.y
                << ".." << box.max.y << " lies on the head of " << other.name << " at " << other.head.min.x << ".."
                << other.head.max.x << ", " << other.head.min.y << ".." << other.head.max.y
                << ", whose own name does not show";
            const float distance = DistanceTo(other.head, under);
            EXPECT_FALSE(distance < ownDistance && distance < 2 * box.Height())
                << where << ": \"" << nameOf(*plate) << "\" stands " << distance << " px from the head of "
                << other.name << ", whose own name does not show, and " << ownDistance << " px from its owner's";
        }
    }
}

void Journey::ExpectNamesAndStemsOffOthersHeads(std::string_view where) {
    SceneManager& scenes = GetEngine().Scenes();
    const Camera* const camera = Camera::Main(scenes);
    if (!camera)
        return;
    struct Head {
        std::string name;
        Vec3 feet;
        Rect drawn;
        /// How far in front of the camera its feet stand, in metres.
        float depth;
    };
    std::vector<Head> heads;
    const auto addHead = [&](std::string name, const SceneObject& character, const SceneObject& model) {
        const Vec3 feet = character.Position();
        heads.push_back(
            {std::move(name), feet, DrawnHeadOnScreen(*camera, model), camera->WorldToViewportPoint(feet).z});
    };
    for (const Ref<HeroView>& hero : scenes.FindAll<HeroView>())
        if (hero->Object().IsActiveInHierarchy())
            addHead(hero->GetName(), hero->Object(), hero->Model());
    if (const CameraRig* const rig = scenes.Find<CameraRig>(); rig && rig->FollowTransform())
        addHead("the hero", *rig->FollowTransform(), *rig->FollowTransform());
    std::erase_if(heads, [](const Head& head) { return head.drawn.IsEmpty(); });
    // Where a stem from `top` comes onto its owner's head drawn at `own`, on which it ends at `foot`: below that, the
    // owner's head hides those who stand behind him.
    const auto ontoItsOwner = [](Vec2 top, Vec2 foot, const Rect& own) {
        float share = 0;
        for (int axis = 0; axis < 2; ++axis) {
            const float along = foot[axis] - top[axis];
            if (top[axis] < own.min[axis] && along > 0)
                share = std::max(share, (own.min[axis] - top[axis]) / along);
            if (top[axis] > own.max[axis] && along < 0)
                share = std::max(share, (own.max[axis] - top[axis]) / along);
        }
        return top + std::min(share, 1.0f) * (foot - top);
    };
    // What shows of `head` round `front`, drawn over it: all of it where they do not overlap. A strip of it round
    // `front` thinner than a tenth of its width is the edge of a head just wider than the one in front, which no player
    // reads as a head that a stem crosses.
    const auto shownRound = [](const Rect& head, const Rect& front) {
        if (!head.Overlaps(front))
            return std::vector{head};
        const float low = std::max(head.min.y, front.min.y), high = std::min(head.max.y, front.max.y);
        const float least = 0.1f * head.Width();
        std::vector<Rect> shown;
        for (const Rect& part :
             {Rect{head.min, {head.max.x, front.min.y}}, Rect{{head.min.x, front.max.y}, head.max},
              Rect{{head.min.x, low}, {front.min.x, high}}, Rect{{front.max.x, low}, {head.max.x, high}}})
            if (part.Width() >= least && part.Height() >= least)
                shown.push_back(part);
        return shown;
    };
    // Behind by more than a step, in metres from the camera.
    constexpr float step = 0.5f;
    const auto show = [](const Rect& rect) {
        return fmt::format("{:.0f}..{:.0f}, {:.0f}..{:.0f}", rect.min.x, rect.max.x, rect.min.y, rect.max.y);
    };
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
        // The layout looks for a head as drawn only where a name or a stem comes within a share of its owner's height
        // of the head that it guesses from his height: a head drawn further off would be missed.
        if (const std::optional<Rect> body = plate->BodyRect(), drawn = plate->DrawnHeadRect(camera->Projection());
            body && drawn) {
            const NamePlateHeads::Measures measures{.headShare = 0.35f};
            const Rect guess{{body->min.x, body->max.y - measures.headShare * body->Height()}, body->max},
                reach = Grown(guess, measures.drawnReach * body->Height());
            EXPECT_TRUE(reach.Contains(drawn->min) && reach.Contains(drawn->max))
                << where << ": the head of " << plate->Object().Path() << " is drawn at " << show(*drawn) << ", beyond "
                << show(reach) << " where names look for it";
        }
        if (!plate->Object().IsActiveInHierarchy() || !plate->IsInView() ||
            plate->Object().RequireComponent<CanvasGroup>().Alpha() == 0)
            continue;
        const std::optional<Rect> text = plate->TextRect();
        const std::optional<StemOnScreen> stem = StemOf(*plate);
        // Only the name of what the player walks up to, and that of a mob that has noticed the hero, may lie on
        // another, on its backdrop; no stem crosses a head, for it would tie the name to that one.
        const bool mayLieOnOthers = plate->IsFocused() || plate->IsAlarmed();
        const std::string name = plate->Object().Path();
        const auto owner = std::ranges::find_if(
            heads, [&](const Head& head) { return glm::distance(head.feet, plate->OwnerPoint(0)) < 0.3f; });
        for (const Head& head : heads) {
            if (owner != heads.end() && &head == &*owner)
                continue;
            // Over one behind its owner, a stem that ends on its owner's head shows only down to that head.
            const bool hidden =
                stem && owner != heads.end() && head.depth > owner->depth + step && owner->drawn.Contains(stem->foot);
            const Vec2 shownTo = hidden ? ontoItsOwner(stem->top, stem->foot, owner->drawn) : Vec2{};
            if (text && !mayLieOnOthers)
                EXPECT_FALSE(text->Overlaps(head.drawn))
                    << where << ": the name of " << name << " at " << show(*text) << " lies on the head of "
                    << head.name << " as drawn, at " << show(head.drawn);
            if (stem && text)
                EXPECT_FALSE(
                    std::ranges::any_of(hidden ? shownRound(head.drawn, owner->drawn) : std::vector{head.drawn},
                                        [&](const Rect& shown) {
                                            return SegmentMeetsRect(stem->top, hidden ? shownTo : stem->foot, shown);
                                        }))
                    << where << ": the stem of " << name << " from " << stem->top.x << ", " << stem->top.y << " to "
                    << stem->foot.x << ", " << stem->foot.y << " crosses the head of " << head.name << " as drawn, at "
                    << show(head.drawn);
        }
    }
}

void Journey::ExpectTheFocusedOneNamed(std::string_view where) {
    int focused = 0;
    for (const Ref<WorldObjectInterfaceView>& plate : GetEngine().Scenes().FindAll<WorldObjectInterfaceView>())
        if (plate->IsFocused() && plate->Object().IsActiveInHierarchy() && plate->IsInView()) {
            ++focused;
            EXPECT_TRUE(NameSeen(*plate))
                << where << ": \"" << plate->Object().Path() << "\", what the player walks up to, shows no name";
        }
    EXPECT_EQ(focused, 1) << where << ": the player walks up to no one in view";
}

void HalfFadedNames::Look(std::string_view where) {
    const double now = journey.GetEngine().Clock().UnscaledTime();
    for (const Ref<WorldObjectInterfaceView>& plate :
         journey.GetEngine().Scenes().FindAll<WorldObjectInterfaceView>()) {
        const bool shown = plate->Object().IsActiveInHierarchy() && plate->IsInView() && plate->TextRect();
        const float alpha = plate->Object().RequireComponent<CanvasGroup>().Alpha();
        if (shown && alpha == 1)
            whole.insert(plate.Get());
        if (!shown || alpha <= leastSeen || alpha >= mostSeen || plate->IsAlarmed()) {
            since.erase(plate.Get());
            continue;
        }
        const double first = since.try_emplace(plate.Get(), now).first->second;
        if (now - first > longest && reported.insert(plate.Get()).second)
            ADD_FAILURE() << where << ": \"" << plate->Object().Path() << "\" stays drawn at " << alpha
                          << " of its strength for " << now - first << " s";
    }
}

void Journey::ExpectBannerOffHeadsAndChests(Vec3 other) {
    SceneManager& scenes = GetEngine().Scenes();
    const std::optional<Rect> banner = scenes.Find<AnnouncementView>()->ShownRect();
    ASSERT_TRUE(banner) << "a banner is up";
    const Camera& camera = *Camera::Main(scenes);
    const Vec3 side = camera.Object().Right() * 0.3f;
    for (const auto& [who, feet] : {std::pair("the hero", HeroPosition()), std::pair("the other", other)}) {
        const Vec2 waist(camera.WorldToScreenPoint(feet + Vec3(0, 1, 0) - side));
        const Vec2 head(camera.WorldToScreenPoint(feet + Vec3(0, 2, 0) + side));
        EXPECT_FALSE(banner->Overlaps({glm::min(waist, head), glm::max(waist, head)})) << "the banner covers " << who;
    }
}

void Journey::ExpectBannerOffToastsAndJoystick() {
    SceneManager& scenes = GetEngine().Scenes();
    const std::optional<Rect> banner = scenes.Find<AnnouncementView>()->ShownRect();
    if (!banner)
        return;
    for (const Ref<SceneObject>& toast : AllVisible("LootList/LootToast"))
        if (IsDrawn(*toast)) {
            const Rect shared = banner->Intersection(RectOf(*toast).ScreenRect());
            EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
                << "the banner lies on the toast of " << ToastName(*toast);
        }
    if (const auto ring = RingOf(scenes))
        EXPECT_FALSE(ReachesInto(CornersOf(*banner), ring->first, ring->second)) << "the banner lies on the joystick";
}

void Journey::ExpectOverlayInPlacesOfItsOwn(std::string_view where) {
    SceneManager& scenes = GetEngine().Scenes();
    // Sharing more than a pixel each way: neighbours that touch lie on nothing.
    const auto onEachOther = [](const Rect& a, const Rect& b) {
        const Rect shared = a.Intersection(b);
        return shared.Width() > 1 && shared.Height() > 1;
    };
    const auto at = [](const Rect& rect) {
        return fmt::format("{:.1f}..{:.1f}, {:.1f}..{:.1f}", rect.min.x, rect.max.x, rect.min.y, rect.max.y);
    };
    std::vector<std::pair<std::string, Rect>> overlay;
    for (const Ref<SceneObject>& toast : AllVisible("LootList/LootToast"))
        if (IsDrawn(*toast))
            overlay.emplace_back("the toast of " + ToastName(*toast), RectOf(*toast).ScreenRect());
    // The open window is solid, its lines or none: what lies under it is cut.
    if (const Ref<ChatMessagesView> chat = scenes.Find<ChatMessagesView>()) {
        if (const std::optional<Rect> window = chat->OpenWindowRect())
            overlay.emplace_back("the open chat window", *window);
        else if (const std::optional<Rect> lines = chat->ShownRect())
            overlay.emplace_back("the chat's lines", *lines);
    }
    SceneObject* const offline = scenes.FindObject("Disconnected");
    if (offline && offline->IsActiveInHierarchy() && IsDrawn(*offline))
        overlay.emplace_back("the Offline chip", RectOf(*offline).ScreenRect());
    for (std::size_t i = 0; i < overlay.size(); ++i)
        for (std::size_t j = i + 1; j < overlay.size(); ++j)
            EXPECT_FALSE(onEachOther(overlay[i].second, overlay[j].second))
                << where << ": " << overlay[i].first << " at " << at(overlay[i].second) << " lies on "
                << overlay[j].first << " at " << at(overlay[j].second);
    // A name half faded under one of them shows through it as a ghost: it has either given way whole or stands apart.
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
        const std::optional<Rect> name =
            plate->Object().IsActiveInHierarchy() && plate->IsInView() ? plate->TextRect() : std::nullopt;
        if (!name || DrawnAlpha(plate->Object()) < 0.02f)
            continue;
        for (const auto& [what, rect] : overlay)
            EXPECT_FALSE(onEachOther(*name, rect))
                << where << ": " << what << " at " << at(rect) << " lies on the name \"" << plate->Object().Path()
                << "\" at " << at(*name) << ", drawn at " << DrawnAlpha(plate->Object());
    }
    if (overlay.empty() || overlay.back().first != "the Offline chip")
        return;
    const Rect chip = overlay.back().second;
    for (const VisibleWidget& widget : scenes.System<UiSystem>().VisibleWidgets()) {
        auto* const label = widget.rect.Object().GetComponent<Label>();
        if (!label || label->ShownText().empty() || widget.rect.Object().IsWithin(*offline) ||
            widget.rect.Object().GetComponentInParent<WorldObjectInterfaceView>() || DrawnAlpha(*label) < 0.02f)
            continue;
        const Rect letters = LettersOnScreen(*label, Camera::Main(scenes));
        EXPECT_FALSE(onEachOther(chip, letters))
            << where << ": the Offline chip at " << at(chip) << " lies on \"" << label->ShownText() << "\" ("
            << widget.rect.Object().Path() << ") at " << at(letters);
    }
}

std::vector<std::pair<const SceneObject*, Rect>> Journey::QuestMarkFaces() {
    SceneManager& scenes = GetEngine().Scenes();
    const Camera* const camera = Camera::Main(scenes);
    std::vector<std::pair<const SceneObject*, Rect>> faces;
    if (!camera)
        return faces;
    const Vec2 screen = GetEngine().GetPlatform().ScreenSize();
    for (const Ref<QuestAvailableMarkerView>& marker : scenes.FindAll<QuestAvailableMarkerView>()) {
        const auto* const whole = marker->Object().GetComponent<StaysWholeOnScreen>();
        SceneObject* const face = marker->Object().FindDescendant("Face");
        if (!face || !marker->Object().IsActiveInHierarchy() || (whole && !whole->IsShown()) ||
            marker->Object().WorldScale().y < 0.5f)
            continue;
        const Rect mark = StaysWholeOnScreen::OnScreen(RectOf(*face), *camera);
        if (!mark.IsEmpty() && mark.Overlaps({{0, 0}, screen}))
            faces.emplace_back(marker->Object().Parent()->Parent(), mark);
    }
    return faces;
}

void Journey::ExpectBannerOffQuestMarksAndTheHud() {
    SceneManager& scenes = GetEngine().Scenes();
    const std::optional<Rect> banner = scenes.Find<AnnouncementView>()->ShownRect();
    if (!banner || !Camera::Main(scenes))
        return;
    const Vec2 screen = GetEngine().GetPlatform().ScreenSize();
    for (const auto& [owner, mark] : QuestMarkFaces()) {
        const Rect shared = banner->Intersection(mark);
        EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
            << "the banner lies on a quest's mark over " << owner->Name();
    }
    // Nor, while no popup is open, on the ring on the ground round the one the hero would talk to, which tells who
    // that is.
    SceneObject* const interaction = scenes.FindObject("Interaction");
    SceneObject* const marker = interaction ? interaction->FindDescendant("Marker") : nullptr;
    if (SceneObject* const ring = marker ? marker->FindDescendant("Ring") : nullptr;
        ring && ring->IsActiveInHierarchy() && PopupFaces().empty()) {
        const Mat4 placed = ring->RequireComponent<SpriteRenderer>().MeshToWorld();
        const Rect inside{banner->min + 1.0f, banner->max - 1.0f};
        for (int i = 0; i < 96; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / 96;
            const Vec3 at = Camera::Main(scenes)->WorldToScreenPoint(
                Vec3(placed * Vec4(0.5f * std::cos(angle), 0, 0.5f * std::sin(angle), 1)));
            EXPECT_FALSE(inside.Contains(Vec2(at)))
                << "the banner lies on the ring round the one the hero would talk to";
        }
    }
    // It stands apart from the bars along the top and the bottom and the cards of the quests, not flush on them.
    const float apart = 12 * Canvas::ScaleFor(screen);
    for (const char* part : {"Hud/TopBar", "Hud/Energy", "Hud/Gold", "Hud/Gems", "Hud/QuestBar", "BottomBar"})
        for (const Ref<SceneObject>& shown : AllVisible(part)) {
            const Rect rect = RectOf(*shown).ScreenRect();
            const float gap = std::max({rect.min.x - banner->max.x, banner->min.x - rect.max.x,
                                        rect.min.y - banner->max.y, banner->min.y - rect.max.y});
            EXPECT_GE(gap, apart) << "the banner stands flush on " << part;
        }
}

void Journey::ExpectBannerInItsPlace(std::string_view where) {
    SceneManager& scenes = GetEngine().Scenes();
    const auto text = [](const Rect& rect) {
        return fmt::format("{:.0f}..{:.0f}, {:.0f}..{:.0f}", rect.min.x, rect.max.x, rect.min.y, rect.max.y);
    };
    const CameraRig* const rig = scenes.Find<CameraRig>();
    const std::optional<Rect> hero =
        rig && rig->Object().IsActiveInHierarchy() ? rig->FollowedOnScreen() : std::optional<Rect>();
    // The toasts of what the hero picks up have their own place too.
    if (hero)
        for (const Ref<SceneObject>& toast : AllVisible("LootList/LootToast"))
            if (IsDrawn(*toast))
                EXPECT_FALSE(RectOf(*toast).ScreenRect().Overlaps(*hero))
                    << where << ": the toast of " << ToastName(*toast) << " lies on the hero at " << text(*hero);
    const std::optional<Rect> banner = scenes.Find<AnnouncementView>()->ShownRect();
    if (!banner)
        return;
    const Vec2 screen = GetEngine().GetPlatform().ScreenSize();
    // The shade round it as drawn, soft edge and all.
    std::optional<Rect> halo;
    if (SceneObject* const layer = scenes.FindObject("Announcements"))
        if (SceneObject* const shade = layer->FindDescendant("Shade"); shade && shade->IsActiveInHierarchy()) {
            const Image& image = shade->RequireComponent<Image>();
            if (image.GetColor().a > 0.01f)
                if (const Rect drawn = RectOf(*shade).ScreenRect(); !drawn.IsEmpty()) {
                    const float soft = image.Blur() / 2 * Canvas::ScaleFor(screen);
                    halo = Rect{drawn.min - soft, drawn.max + soft};
                }
        }
    // The HUD's bars, cards and buttons, the map's too.
    std::vector<std::pair<std::string, Rect>> hud;
    for (const char* part :
         {"Energy", "Gold", "Gems", "Hud/TopBar", "Health", "Experience", "QuestBar", "QuestEntry/Locate", "Area",
          "Bags", "Globe_FTUE", "BackToWorld", "Idle_FTUE", "EmoteButton", "ChatButton", "Interact"})
        for (const Ref<SceneObject>& shown : AllVisible(part))
            if (IsDrawn(*shown))
                hud.emplace_back(part, RectOf(*shown).ScreenRect());
    for (const auto& [part, rect] : hud) {
        EXPECT_FALSE(banner->Overlaps(rect)) << where << ": the banner at " << text(*banner) << " lies on " << part;
        EXPECT_FALSE(halo && halo->Overlaps(rect))
            << where << ": the banner's shade at " << text(*halo) << " dims " << part << " at " << text(rect);
    }
    if (hero)
        EXPECT_FALSE(banner->Overlaps(*hero))
            << where << ": the banner at " << text(*banner) << " lies on the hero at " << text(*hero);
    if (!PopupFaces().empty())
        return;
    const float unit = Canvas::ScaleFor(screen);
    // It stands apart from the round buttons, their names under them too, so that it does not read as one of them.
    for (const char* part : {"Globe_FTUE", "BackToWorld", "Idle_FTUE", "EmoteButton", "ChatButton"})
        for (const Ref<SceneObject>& shown : AllVisible(part)) {
            if (!IsDrawn(*shown))
                continue;
            Rect drawn = RectOf(*shown).ScreenRect();
            for (const Ref<RectTransform>& rect : shown->GetComponentsInChildren<RectTransform>())
                if (!rect->ScreenRect().IsEmpty())
                    drawn = {glm::min(drawn.min, rect->ScreenRect().min), glm::max(drawn.max, rect->ScreenRect().max)};
            const float gap = std::max({drawn.min.x - banner->max.x, banner->min.x - drawn.max.x,
                                        drawn.min.y - banner->max.y, banner->min.y - drawn.max.y});
            EXPECT_GE(gap, 20 * unit) << where << ": the banner at " << text(*banner) << " stands flush on " << part
                                      << " at " << text(drawn);
        }
    // News of the world stands in the upper third, below the HUD's rows along the top: not between its bars and its
    // buttons, where it would read as one of them.
    // Centred below the quest cards it may stand lower, in the upper half.
    const bool centred = std::abs(banner->Center().x - screen.x / 2) <= 2;
    EXPECT_GE(banner->max.y, centred ? screen.y / 2 : screen.y * 2 / 3)
        << where << ": the banner at " << text(*banner) << " stands low";
    bool left = false, right = false;
    for (const auto& [part, rect] : hud)
        if (rect.min.y < banner->max.y && rect.max.y > banner->min.y) {
            left = left || rect.max.x <= banner->min.x;
            right = right || rect.min.x >= banner->max.x;
        }
    EXPECT_FALSE(left && right) << where << ": the banner at " << text(*banner) << " stands among the HUD's rows";
    // In its row it stands across the screen's middle wherever the HUD, the hero, the one he would talk to and the
    // names and marks that show leave the middle free, with the room that it keeps from each: well apart from names,
    // as from the HUD from marks. What has faded out of sight takes nothing from it. On the map its names are shared,
    // and kept by rules of their own.
    if (scenes.Find<MapLabelClearance>())
        return;
    // What the middle of the screen leaves free, as a box of the banner's size whose bottom stands this high.
    std::vector<std::pair<Rect, float>> taken;
    if (hero)
        taken.emplace_back(*hero, 24);
    for (const auto& [part, rect] : hud)
        taken.emplace_back(rect, 24);
    for (const auto& [owner, mark] : QuestMarkFaces())
        taken.emplace_back(mark, 24);
    const Camera* const camera = Camera::Main(scenes);
    for (const Ref<WorldObjectView>& owner : scenes.FindAll<WorldObjectView>())
        for (const char* name : {"Attention", "Aggroed"})
            if (const SceneObject* const mark = owner->Object().FindDescendant(name);
                camera && mark && mark->IsActiveInHierarchy())
                for (const Ref<Image>& icon : mark->GetComponentsInChildren<Image>())
                    if (const Rect face = StaysWholeOnScreen::OnScreen(RectOf(*icon), *camera); !face.IsEmpty())
                        taken.emplace_back(face, 24);
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
        if (plate->IsFocused())
            if (const std::optional<Rect> body = plate->BodyRect())
                taken.emplace_back(*body, 64);
        // The head of anyone in view, the top two fifths of him with his hat, a little apart.
        if (const std::optional<Rect> body = plate->BodyRect(); body && plate->IsInView())
            taken.emplace_back(Rect{{body->min.x, body->max.y - 0.4f * body->Height()}, body->max}, 8 / unit);
        if (const std::optional<Rect> name = plate->ShownRect();
            name && plate->Object().RequireComponent<CanvasGroup>().Alpha() > 0)
            taken.emplace_back(*name, 64);
    }
    // Where the middle of a row is free but for names near it, in pixels: news stands there, nearer them, rather
    // than aside.
    std::vector<std::pair<Rect, float>> nearNames;
    for (const auto& [rect, by] : taken)
        nearNames.emplace_back(rect, by == 64 ? 8 / unit : by);
    if (hero && camera)
        nearNames.emplace_back(DrawnOnScreen(*camera, *rig->FollowTransform()), 24);
    const auto isFreeOf = [&](float bottom, const std::vector<std::pair<Rect, float>>& of) {
        const Rect middle{{(screen.x - banner->Width()) / 2, bottom},
                          {(screen.x + banner->Width()) / 2, bottom + banner->Height()}};
        return std::ranges::none_of(of, [&](const auto& rect) {
            const float by = rect.second * unit + 1;
            return Rect{rect.first.min - by, rect.first.max + by}.Overlaps(middle);
        });
    };
    const auto isFree = [&](float bottom) { return isFreeOf(bottom, taken); };
    const std::optional<AnnouncementMessageType> kind = scenes.Find<AnnouncementView>()->ShownKind();
    const bool news = kind != AnnouncementMessageType::Warning && kind != AnnouncementMessageType::QuickWarning;
    // News stands aside only where no row of the upper half, below the HUD's top rows, leaves the middle free: where
    // the quest cards take it in the highest rows, it stands lower, below them.
    if (news && std::abs(banner->Center().x - screen.x / 2) > 2) {
        const float highest = screen.y - 154 * unit - banner->Height(), steps = 4;
        for (float bottom = highest; bottom + banner->Height() >= screen.y / 2 + steps; bottom -= unit) {
            if (isFreeOf(bottom, nearNames) && isFreeOf(bottom - steps, nearNames)) {
                ADD_FAILURE() << where << ": the banner at " << text(*banner)
                              << " stands aside, while the middle is free with its bottom at " << bottom;
                break;
            }
        }
    }
    if (isFree(banner->min.y))
        EXPECT_NEAR(banner->Center().x, screen.x / 2, 2)
            << where << ": the banner at " << text(*banner) << " stands aside of the free middle of its row";
    // Nor does news stand aside where the middle is free a row lower, such as below the quest card, still in the upper
    // third: centred it reads as news of the world rather than as a part of the HUD beside it. Free for as far as the
    // steps in which it looks for a place, in pixels, so that one of them lands there. A warning's toast, soon gone,
    // keeps to its row.
    else if (news && std::abs(banner->Center().x - screen.x / 2) > 2)
        for (float lower = unit, steps = 4;
             lower + steps <= banner->Height() && banner->max.y - lower - steps >= screen.y * 2 / 3; lower += unit)
            if (isFree(banner->min.y - lower) && isFree(banner->min.y - lower - steps)) {
                ADD_FAILURE() << where << ": the banner at " << text(*banner)
                              << " stands aside, while the middle is free " << lower << " px lower";
                break;
            }
}

void Journey::ExpectBannerApartFromNames() {
    SceneManager& scenes = GetEngine().Scenes();
    const std::optional<Rect> banner = scenes.Find<AnnouncementView>()->ShownRect();
    if (!banner)
        return;
    // A little less than the banner keeps where it finds room, in case of the steps in which it looks: well over a
    // line's height, so that the two do not read as one block.
    const float apart = 56 * Canvas::ScaleFor(GetEngine().GetPlatform().ScreenSize());
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
        const std::optional<Rect> name = plate->ShownRect();
        if (!name || plate->Object().RequireComponent<CanvasGroup>().Alpha() < 0.5f)
            continue;
        const float gap = std::max({name->min.x - banner->max.x, banner->min.x - name->max.x,
                                    name->min.y - banner->max.y, banner->min.y - name->max.y});
        EXPECT_GE(gap, apart) << "the banner stands right by the name over " << plate->Object().Name();
    }
    // And on the map, from the names of its areas.
    if (const MapLabelClearance* const map = scenes.Find<MapLabelClearance>())
        for (const Rect& name : map->ShownNames()) {
            const float gap = std::max({name.min.x - banner->max.x, banner->min.x - name.max.x,
                                        name.min.y - banner->max.y, banner->min.y - name.max.y});
            EXPECT_GE(gap, apart) << "the banner stands right by a name on the map at " << name.min.x << ","
                                  << name.min.y << "-" << name.max.x << "," << name.max.y;
        }
}

void Journey::ExpectBannerOffTheSides() {
    const std::optional<Rect> banner = GetEngine().Scenes().Find<AnnouncementView>()->ShownRect();
    if (!banner)
        return;
    const Vec2 screen = GetEngine().GetPlatform().ScreenSize();
    // A little less than the HUD keeps, in case of rounding.
    const float margin = 24 * Canvas::ScaleFor(screen);
    EXPECT_GE(banner->min.x, margin) << "the banner lies against the left edge";
    EXPECT_LE(banner->max.x, screen.x - margin) << "the banner lies against the right edge";
}

void Journey::ExpectItemCardsOffTheJoystick() {
    SceneManager& scenes = GetEngine().Scenes();
    const auto ring = RingOf(scenes);
    if (!ring)
        return;
    for (const Ref<SceneObject>& card : AllVisible("ItemVisual/Card")) {
        if (!IsDrawn(*card))
            continue;
        std::array<Vec2, 4> corners;
        std::ranges::transform(RectOf(*card).WorldCorners(), corners.begin(), [](const Vec3& at) { return Vec2(at); });
        EXPECT_FALSE(ReachesInto(corners, ring->first, ring->second)) << "a new item's card lies on the joystick";
    }
}

void Journey::ExpectWheelNamesWithinTheirWedges(SceneObject& wheel) {
    SceneObject* const hub = wheel.FindDescendant("Hub");
    SceneObject* const ring = wheel.FindDescendant("Ring");
    ASSERT_TRUE(hub && ring);
    const Rect disc = RectOf(*hub).ScreenRect();
    // The ring's inner edge, where the wedges end.
    const Rect edge = RectOf(*ring).ScreenRect();
    const float inner =
        edge.Width() / 2 * (1 - 2 * ring->RequireComponent<Image>().RingWidth() / RectOf(*ring).GetRect().Width());
    const std::vector<Ref<SliceView>> wedges = wheel.GetComponentsInChildren<SliceView>();
    int names = 0;
    for (const Ref<CombatWheelSkillIconView>& icon : wheel.GetComponentsInChildren<CombatWheelSkillIconView>()) {
        Label& name = icon->Object().FindDescendant("Name")->RequireComponent<Label>();
        if (!name.Object().IsActiveInHierarchy() || name.ShownText().empty())
            continue;
        ++names;
        const std::array<Vec2, 4> letters = CornersOf(LettersOnScreen(name));
        EXPECT_FALSE(ReachesInto(letters, disc.Center(), disc.Width() / 2))
            << "the hub covers \"" << name.ShownText() << "\"";
        for (const Vec2& corner : letters)
            EXPECT_LE(glm::distance(corner, edge.Center()), inner)
                << "\"" << name.ShownText() << "\" reaches onto the ring";
        // Nor across the line where its skill's wedges end and the next skill's begin, which would read as the name
        // of that one.
        const auto own = std::ranges::count_if(
            wedges, [&](const Ref<SliceView>& wedge) { return wedge->Blueprint() == icon->Blueprint(); });
        const Vec2 toIcon = RectOf(*icon->Object().FindDescendant("Upright")).ScreenRect().Center() - edge.Center();
        if (own == std::ssize(wedges) || !(glm::length(toIcon) > 1))
            continue;
        const float half = glm::radians(180 * static_cast<float>(own) / static_cast<float>(wedges.size()));
        const Rect shown = LettersOnScreen(name);
        for (int i = 0; i <= 8; ++i)
            for (int k = 0; k <= 8; ++k) {
                // Along the letters' outline.
                if (i % 8 != 0 && k % 8 != 0)
                    continue;
                const Vec2 point = shown.min + shown.Size() * Vec2(i, k) / 8.0f - edge.Center();
                const float off =
                    std::acos(std::clamp(glm::dot(glm::normalize(point), glm::normalize(toIcon)), -1.0f, 1.0f)) - half;
                EXPECT_LE(glm::length(point) * std::sin(std::clamp(off, 0.0f, glm::half_pi<float>())), 1.0f)
                    << "\"" << name.ShownText() << "\" reaches across its wedges' edge";
            }
    }
    EXPECT_GT(names, 0) << "the wheel shows names";
}

void Journey::ExpectNoHudButtonCutBySheets() {
    SceneManager& scenes = GetEngine().Scenes();
    SceneObject* const hud = scenes.FindObject("Hud");
    SceneObject* const interaction = scenes.FindObject("Interaction");
    ASSERT_TRUE(hud && interaction);
    const std::vector<std::pair<std::string, Rect>> sheets = PopupFaces();
    EXPECT_FALSE(sheets.empty()) << "a popup is open";
    std::vector<Ref<Button>> buttons = hud->GetComponentsInChildren<Button>();
    std::ranges::copy(interaction->GetComponentsInChildren<Button>(), std::back_inserter(buttons));
    for (const Ref<Button>& button : buttons) {
        if (!button->Object().IsActiveInHierarchy() || DrawnAlpha(button->Object()) < 0.02f)
            continue;
        // With its caption, which hangs below it.
        Rect drawn = RectOf(*button).ScreenRect();
        for (const Ref<RectTransform>& part : button->Object().GetComponentsInChildren<RectTransform>())
            if (part->Object().IsActiveInHierarchy())
                drawn = {glm::min(drawn.min, part->ScreenRect().min), glm::max(drawn.max, part->ScreenRect().max)};
        for (const auto& [name, box] : sheets)
            EXPECT_FALSE(IsCut(drawn, box)) << name << " cuts " << button->Object().Name() << " of the HUD";
    }
}

void Journey::ExpectTooltipsKeepClear(bool allKeptOut, bool worldPeopleToo) {
    SceneManager& scenes = GetEngine().Scenes();
    std::vector<std::pair<std::string, Rect>> cards;
    for (const Ref<TooltipViewBase>& card : scenes.FindAll<TooltipViewBase>())
        cards.emplace_back(card->Object().Name(), RectOf(card->Object()).ScreenRect());
    EXPECT_FALSE(cards.empty()) << "a tooltip is open";
    const Vec2 screen = ScreenPoint({1, 1});
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& [name, box] = cards[i];
        EXPECT_TRUE(box.min.x >= -1 && box.min.y >= -1 && box.max.x <= screen.x + 1 && box.max.y <= screen.y + 1)
            << name << " leaves the screen";
        for (std::size_t k = 0; k < i; ++k)
            EXPECT_FALSE(box.Intersection(cards[k].second).Width() > 1 &&
                         box.Intersection(cards[k].second).Height() > 1)
                << name << " covers " << cards[k].first;
        for (const Ref<TooltipKeepOut>& mark : scenes.FindAll<TooltipKeepOut>()) {
            const std::optional<Rect> other = mark->ScreenRect();
            const bool ofTheWorld = mark->Object().GetComponent<WorldObjectView>() ||
                                    mark->Object().GetComponent<WorldObjectInterfaceView>();
            if (!other || (ofTheWorld && !worldPeopleToo))
                continue;
            const Rect shared = box.Intersection(*other);
            if (mark->IsRequired() || (allKeptOut && !mark->Yields()))
                EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
                    << name << " covers " << mark->Object().Parent()->Name() << "/" << mark->Object().Name();
        }
    }
    ExpectNoHudTextCutUnderCards();
}

void ExpectBagFadesOnlyUnderCards(Journey& journey) {
    // Measured from what the cards and a tapped item's popup draw: its card and its buttons, not the rows that hold
    // them, which span the screen.
    std::vector<Rect> covers;
    for (const auto& [name, face] : journey.CardFaces())
        covers.push_back(face);
    for (const auto& [name, face] : journey.PopupFaces())
        covers.push_back(face);
    ASSERT_FALSE(covers.empty()) << "a card is open";
    AddGapsBetween(covers);
    const auto meets = [](const Rect& one, const Rect& other) {
        const Rect shared = one.Intersection(other);
        return shared.Width() > 1 && shared.Height() > 1;
    };
    ScrollView& grid = journey.WaitFor("Bag/Grid").RequireComponent<ScrollView>();
    const Rect view = grid.GetRectTransform().ScreenRect();
    int kept = 0, faded = 0;
    for (const Ref<SceneObject>& cell : grid.Object().Children()) {
        RectTransform* const box = cell->IsActiveInHierarchy() ? RectTransform::Of(*cell) : nullptr;
        if (!box || !box->IsInFlow() || !meets(box->ScreenRect(), view))
            continue;
        float shown = 1;
        bool heldBack = false;
        // What fades it stands on the cell or within it; the list's own fades only its bar.
        for (const SceneObject* at = cell.Get(); at && at != &grid.Object(); at = at->Parent())
            if (const FadesUnderCards* const fades = at->GetComponent<FadesUnderCards>()) {
                shown *= fades->Shown();
                heldBack = heldBack || fades->HoldsControlsBack();
            }
        const Rect drawn = box->ScreenRect().Intersection(view);
        if (std::ranges::any_of(covers, [&](const Rect& cover) { return meets(drawn, cover); })) {
            ++faded;
            EXPECT_LT(shown, 0.05f) << cell->Name() << " at " << drawn.min.y << " stands out under the cards";
            EXPECT_TRUE(heldBack) << cell->Name() << " at " << drawn.min.y << " takes taps while faded out";
        } else {
            ++kept;
            EXPECT_GT(shown, 0.95f) << cell->Name() << " at " << drawn.min.x << "," << drawn.min.y << "-" << drawn.max.x
                                    << "," << drawn.max.y << " fades out though no card is over it";
        }
    }
    EXPECT_GT(kept + faded, 0) << "the bag shows cells";
}

} // namespace tolvaris
