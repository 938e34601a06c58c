#include "game/map/MapLabelClearance.h"

#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/map/WorldMapCameraController.h"
#include "game/map/ZoneMapController.h"
#include "game/map/fog/FoggedAreaName.h"
#include "game/state/areas/IAreaLookup.h"

#include <algorithm>

namespace tolvaris {
namespace {

/// The screen rectangle, in pixels, that a widget of a world canvas covers.
Rect OnScreen(RectTransform& rect, Canvas& canvas, const Camera& camera, const CameraView& view) {
    const Mat4 toWorld = canvas.ToWorld(view);
    const Vec2 pixels = camera.PixelSize();
    Rect covered{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& corner : rect.WorldCorners()) {
        const Vec3 local = canvas.Object().InverseTransformPoint(corner);
        const Vec3 world(toWorld * Vec4(local.x, local.y, 0, 1));
        const Vec2 pixel = Vec2(camera.WorldToViewportPoint(world)) * pixels;
        covered = {glm::min(covered.min, pixel), glm::max(covered.max, pixel)};
    }
    return covered;
}

/// The screen rectangle, in pixels, that a world canvas's own labels and the plates they lie on cover; empty without
/// text.
Rect TextOnScreen(Canvas& canvas, const Camera& camera, const CameraView& view) {
    Rect covered{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Ref<Label>& label : canvas.Object().GetComponentsInChildren<Label>()) {
        if (label->ShownText().empty() || label->Object().GetComponentInParent<Canvas>() != &canvas)
            continue;
        const Rect box = OnScreen(RectOf(*label), canvas, camera, view);
        covered = {glm::min(covered.min, box.min), glm::max(covered.max, box.max)};
        // A label written on a plate, such as the zone's title, is read with its plate.
        if (SceneObject* const plate = label->Object().Parent(); plate && plate != &canvas.Object())
            if (RectTransform* const rect = RectTransform::Of(*plate)) {
                const Rect under = OnScreen(*rect, canvas, camera, view);
                covered = {glm::min(covered.min, under.min), glm::max(covered.max, under.max)};
            }
    }
    return covered.IsEmpty() ? Rect{} : covered;
}

/// Where a label's letters are drawn, in pixels; empty without text.
Rect LettersOnScreen(Label& label, Canvas& canvas, const Camera& camera, const CameraView& view) {
    const Rect area = label.TextArea();
    if (area.IsEmpty())
        return {};
    const Mat4 toWorld = canvas.ToWorld(view);
    const Vec2 pixels = camera.PixelSize();
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {area.min, Vec2(area.min.x, area.max.y), area.max, Vec2(area.max.x, area.min.y)}) {
        const Vec3 local = canvas.Object().InverseTransformPoint(label.Object().TransformPoint(Vec3(corner, 0)));
        const Vec2 pixel = Vec2(camera.WorldToViewportPoint(Vec3(toWorld * Vec4(local.x, local.y, 0, 1)))) * pixels;
        box = {glm::min(box.min, pixel), glm::max(box.max, pixel)};
    }
    return box;
}

/// What a name keeps clear of: another name's letters, or a plate with a title on it.
struct Written {
    Rect rect;
    bool plate = false;
};

/// Whether a name, given by its letters, stands apart from what else is written: a line's height from another name, so
/// that the two do not read as one, and a little from a plate.
bool Apart(const Rect& letters, const Written& other) {
    const float gap = other.plate ? letters.Height() / 4 : std::max(letters.Height(), other.rect.Height());
    return !Rect{letters.min - Vec2(gap), letters.max + Vec2(gap)}.Overlaps(other.rect);
}

} // namespace

std::vector<const Canvas*> MapLabelClearance::PlaceAreaNames(const CameraView& view, const Rect& within,
                                                             const std::vector<Rect>& taken) {
    const Vec2 pixels = camera->PixelSize();
    const auto toScreen = [&](Vec3 world) { return Vec2(camera->WorldToViewportPoint(world)) * pixels; };
    struct Name {
        Canvas* canvas;
        FoggedAreaName* name;
        /// The letters where the name is written now.
        Rect letters;
        Vec2 at;
    };
    std::vector<Name> names;
    // The other names, such as heroes' and givers', and the zones' titles with their plates, stay where they are.
    std::vector<Written> others;
    for (const Ref<Canvas>& canvas : Object().GetComponentsInChildren<Canvas>()) {
        const auto* const group = canvas->GetComponent<CanvasGroup>();
        if (!canvas->IsInWorld() || !group)
            continue;
        if (auto* const name = canvas->GetComponent<FoggedAreaName>()) {
            if (Label* const label = canvas->Object().GetComponentInChildren<Label>();
                label && !label->ShownText().empty())
                names.push_back({canvas.Get(), name, LettersOnScreen(*label, *canvas, *camera, view),
                                 toScreen(canvas->Object().Position())});
            continue;
        }
        if (group->Alpha() <= 0)
            continue;
        for (const Ref<Label>& label : canvas->Object().GetComponentsInChildren<Label>()) {
            if (label->ShownText().empty() || label->Object().GetComponentInParent<Canvas>() != canvas.Get())
                continue;
            if (SceneObject* const plate = label->Object().Parent(); plate && plate != &canvas->Object()) {
                if (RectTransform* const rect = RectTransform::Of(*plate))
                    others.push_back({OnScreen(*rect, *canvas, *camera, view), true});
            } else {
                others.push_back({LettersOnScreen(*label, *canvas, *camera, view)});
            }
        }
    }
    // The names that are read keep their places first, then those nearer the middle of the screen.
    const Vec2 middle = within.Center();
    std::ranges::sort(names, {}, [&](const Name& name) {
        return std::pair(name.canvas->GetComponent<CanvasGroup>()->Alpha() <= 0, glm::distance(name.at, middle));
    });
    std::vector<Written> placed = others;
    // Whether letters lie in sight and clear of the HUD and the markers.
    const auto inSightAndClear = [&](const Rect& letters) {
        // A pixel clear of the edges, lest the last of a glide carry a name that was placed right at one past it.
        const bool seen = letters.min.x >= within.min.x + 1 && letters.min.y >= within.min.y + 1 &&
                          letters.max.x <= within.max.x - 1 && letters.max.y + letters.Height() / 2 <= within.max.y - 1;
        return seen && std::ranges::none_of(taken, [&](const Rect& other) { return other.Overlaps(letters); });
    };
    // A name that moves keeps apart from where each of the others is written now, read or faded, also from those that
    // come after it: taking a place beside one that stays, it would push that one away in the next frame, and the two
    // would trade places on. One that has faded out where it cannot be written, or where it found no place in the
    // last frame, is written nowhere, though: it leaves its old spot to the others.
    std::vector<std::pair<const Canvas*, Rect>> writtenNow;
    for (const Name& name : names)
        if (name.canvas->GetComponent<CanvasGroup>()->Alpha() > 0 ||
            (inSightAndClear(name.letters) &&
             std::ranges::all_of(others, [&](const Written& other) { return Apart(name.letters, other); }) &&
             std::ranges::find(nowhere, name.canvas) == nowhere.end()))
            writtenNow.emplace_back(name.canvas, name.letters);
    std::vector<const Canvas*> fading, placedNowhere;
    for (const Name& name : names) {
        SceneObject& object = name.canvas->Object();
        const SceneObject* const map = object.Parent();
        const std::vector<Vec3>& places = name.name->Places();
        if (!map || places.empty() || name.letters.IsEmpty())
            continue;
        // Where it is now first, then the others in their order; but a name written away from its places, where they
        // were all taken, goes back to one of them once there is room.
        const bool atItsPlace = std::ranges::find(places, object.LocalPosition()) != places.end();
        std::vector<Vec3> tried;
        if (atItsPlace)
            tried.push_back(object.LocalPosition());
        for (const Vec3& place : places)
            if (place != object.LocalPosition())
                tried.push_back(place);
        if (!atItsPlace)
            tried.push_back(object.LocalPosition());
        const auto take = [&](const Vec3& place) {
            const Rect letters = Moved(name.letters, toScreen(map->TransformPoint(place)) - name.at);
            if (!inSightAndClear(letters) ||
                !std::ranges::all_of(placed, [&](const Written& other) { return Apart(letters, other); }))
                return false;
            if (place != object.LocalPosition() && !std::ranges::all_of(writtenNow, [&](const auto& other) {
                    return other.first == name.canvas || Apart(letters, {other.second});
                }))
                return false;
            placed.push_back({letters});
            return true;
        };
        std::optional<Vec3> chosen;
        if (const auto found = std::ranges::find_if(tried, take); found != tried.end())
            chosen = *found;
        // Where none of its places is free, the part of its area that is in sight may still hold it.
        if (!chosen)
            for (const Vec3& place : PlacesInSight(*name.name, *map, name.letters, name.at, within))
                if (take(place)) {
                    chosen = place;
                    break;
                }
        if (chosen == object.LocalPosition())
            continue;
        // It fades where it is, and once it has faded it is written at its new place, where it comes out.
        if (name.canvas->GetComponent<CanvasGroup>()->Alpha() <= 0) {
            if (chosen)
                object.SetLocalPosition(*chosen);
            else
                placedNowhere.push_back(name.canvas);
        }
        fading.push_back(name.canvas);
    }
    nowhere = std::move(placedNowhere);
    return fading;
}

std::vector<Vec3> MapLabelClearance::PlacesInSight(const FoggedAreaName& name, const SceneObject& map,
                                                   const Rect& letters, Vec2 at, const Rect& within) const {
    const auto* const zoneMap = map.GetComponent<ZoneMapController>();
    const AreaData* const area = areas ? areas->GetArea(Id<AreaBlueprint>(name.AreaId())) : nullptr;
    if (!zoneMap || !area || area->Knots().empty() || name.Places().empty())
        return {};
    const Vec2 pixels = camera->PixelSize();
    const auto toScreen = [&](Vec3 zone) {
        return Vec2(camera->WorldToViewportPoint(zoneMap->GetWorldMapPosition(zone))) * pixels;
    };
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vec3& knot : area->Knots()) {
        low = glm::min(low, Vec2(knot.x, knot.z));
        high = glm::max(high, Vec2(knot.x, knot.z));
    }
    // Half a line of letters apart, and no finer than the area needs: a name moves no further than it must.
    const float perUnit = glm::distance(toScreen(Vec3(0)), toScreen(Vec3(1, 0, 0)));
    if (perUnit <= 0)
        return {};
    const float step = std::max({letters.Height() / 2 / perUnit, (high.x - low.x) / 48, (high.y - low.y) / 48});
    const Vec3 first = zoneMap->GetZonePosition(map.TransformPoint(name.Places().front()));
    const float halfWidth = letters.Width() / 2 / perUnit;
    // Places where the name lies wholly within its area come first, so that it is not read as its neighbour's.
    std::vector<std::pair<std::pair<bool, float>, Vec3>> found;
    for (float x = low.x + step / 2; x < high.x; x += step)
        for (float z = low.y + step / 2; z < high.y; z += step) {
            const Vec3 zone(x, 0, z);
            const Rect moved = Moved(letters, toScreen(zone) - at);
            // It keeps half a line clear of the top rows, as it would hang from them otherwise.
            if (moved.min.x < within.min.x || moved.min.y < within.min.y || moved.max.x > within.max.x ||
                moved.max.y + letters.Height() / 2 > within.max.y || areas->GetArea(zoneMap->ZoneId(), zone) != area)
                continue;
            const Vec3 local = map.InverseTransformPoint(zoneMap->GetWorldMapPosition(zone));
            const bool whole = areas->GetArea(zoneMap->ZoneId(), zone - Vec3(halfWidth, 0, 0)) == area &&
                               areas->GetArea(zoneMap->ZoneId(), zone + Vec3(halfWidth, 0, 0)) == area;
            found.emplace_back(std::pair(!whole, glm::distance(Vec2(x, z), Vec2(first.x, first.z))),
                               Vec3(local.x, 0, local.z));
        }
    std::ranges::sort(found, {}, [](const auto& place) { return place.first; });
    std::vector<Vec3> places;
    places.reserve(found.size());
    for (const auto& [distance, place] : found)
        places.push_back(place);
    return places;
}

Rect MapLabelClearance::ReadWithin() const {
    Rect within{{0, 0}, camera->PixelSize()};
    if (hud && hud->Object().IsActiveInHierarchy())
        within.min.y = std::max(within.min.y, hud->ScreenRect().min.y);
    for (const Ref<RectTransform>& row : topRows)
        if (row->Object().IsActiveInHierarchy() && !row->ScreenRect().IsEmpty())
            within.max.y = std::min(within.max.y, row->ScreenRect().min.y);
    // A HUD that leaves no room, as before it is laid out, is read through.
    return within.IsEmpty() ? Rect{{0, 0}, camera->PixelSize()} : within;
}

void MapLabelClearance::OnLateUpdate() {
    markersShown.clear();
    namesShown.clear();
    if (!camera->IsActiveAndEnabled())
        return;
    const CameraView view = camera->View(1000);
    std::vector<Rect> taken;
    for (const Ref<RectTransform>& rect : keepClearOf)
        if (rect->Object().IsActiveInHierarchy())
            taken.push_back(rect->ScreenRect());
    // Names keep a margin off the HUD's panels and buttons: one that touches the edge of a card reads as a part of it.
    std::vector<Rect> hudApart;
    const float margin = hudMargin * Canvas::ScaleFor(camera->PixelSize());
    for (const Rect& rect : taken)
        hudApart.push_back({rect.min - margin, rect.max + margin});
    const Vec2 besideCaption(besideCaptions * Canvas::ScaleFor(camera->PixelSize()), margin);
    // Nor does one stand beside a round button as near, where it would read as the button's own label.
    for (const Ref<RectTransform>& button : captionedButtons)
        if (button->Object().IsActiveInHierarchy()) {
            hudApart.push_back({button->ScreenRect().min - besideCaption, button->ScreenRect().max + besideCaption});
            for (const Ref<Label>& caption : button->Object().GetComponentsInChildren<Label>())
                if (caption->Object().IsActiveInHierarchy() && !caption->ShownText().empty())
                    hudApart.push_back({RectOf(*caption).ScreenRect().min - besideCaption,
                                        RectOf(*caption).ScreenRect().max + besideCaption});
        }
    // The markers, such as where the hero stands, are read as the lettering is.
    for (const Ref<RectTransform>& rect : markers)
        if (auto* const canvas = rect->Object().GetComponentInParent<Canvas>();
            canvas && canvas->IsInWorld() && rect->Object().IsActiveInHierarchy())
            markersShown.push_back(OnScreen(*rect, *canvas, *camera, view));
    // A banner keeps off the HUD, and off the markers and the names that nothing else hides where it finds room.
    overlay.ShareHud(Scenes(), [taken] { return taken; });
    taken.insert(taken.end(), markersShown.begin(), markersShown.end());
    const Rect within = ReadWithin();
    // Right under the top rows a name would read as hanging from them: it keeps half its height clear of them.
    const auto isOnScreen = [&](const Rect& text) {
        return text.min.x >= within.min.x && text.min.y >= within.min.y && text.max.x <= within.max.x &&
               text.max.y + text.Height() / 2 <= within.max.y;
    };
    std::vector<Rect> keptOff = taken;
    keptOff.insert(keptOff.end(), hudApart.begin(), hudApart.end());
    const std::vector<const Canvas*> givingWay = PlaceAreaNames(view, within, keptOff);
    std::vector<std::pair<Canvas*, Rect>> texts;
    std::vector<Rect> read = markersShown, names;
    for (const Ref<Canvas>& canvas : Object().GetComponentsInChildren<Canvas>())
        if (canvas->IsInWorld() && canvas->GetComponent<CanvasGroup>()) {
            const Rect text = TextOnScreen(*canvas, *camera, view);
            texts.emplace_back(canvas.Get(), text);
            if (!text.IsEmpty() && isOnScreen(text) &&
                std::ranges::none_of(keptOff, [&](const Rect& other) { return other.Overlaps(text); }))
                names.push_back(text);
        }
    // The island that the player looks at is read as a whole, though a banner lies over it where nothing leaves room.
    if (worldMapCamera)
        if (const std::optional<Rect> island = worldMapCamera->SeenIsland())
            read.push_back(*island);
    overlay.ShareWhereRoom(Scenes(), read);
    overlay.ShareNamesWhereRoom(Scenes(), names);
    const std::size_t beforeOverlay = taken.size();
    overlay.AddTo(Scenes(), taken);
    keptOff.insert(keptOff.end(), taken.begin() + static_cast<std::ptrdiff_t>(beforeOverlay), taken.end());
    const float step = fadeDuration > 0 ? UnscaledDeltaTime() / fadeDuration : 1;
    for (const auto& [canvas, text] : texts) {
        auto* const group = canvas->GetComponent<CanvasGroup>();
        const bool onScreen = isOnScreen(text);
        // An area's name, whose letters were kept off the HUD where it was placed, is clear where it stays.
        const bool clear =
            text.IsEmpty() ||
            (canvas->GetComponent<FoggedAreaName>()
                 ? std::ranges::find(givingWay, canvas) == givingWay.end()
                 : onScreen && std::ranges::none_of(keptOff, [&](const Rect& other) { return other.Overlaps(text); }));
        const bool underCard = !text.IsEmpty() && laidOver && laidOver->Overlaps(text);
        const float alpha = group->Alpha();
        group->SetAlpha(clear && !underCard ? std::min(1.0f, alpha + step) : std::max(0.0f, alpha - step));
        // A name that fades only for the card is still where the card had better not lie, so that the card does not
        // come back over it once it has faded.
        if (!text.IsEmpty() && (group->Alpha() > 0 || clear) && canvas->Object().IsActiveInHierarchy())
            namesShown.push_back(text);
    }
}

} // namespace tolvaris
