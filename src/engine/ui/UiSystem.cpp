/*
 * Turns the frame's input events into calls on widgets and paints the canvases through one shared
 * draw list. Before the update, each event is hit-tested and handed to the pointer router or the
 * focused field. After the late update the canvases are laid out again, and two callbacks of the
 * render system paint them: world canvases per camera view, screen canvases as an overlay. Screen
 * canvases come sorted from back to front, and hit testing reads that order in reverse, so what is
 * painted last is tapped first.
 */
#include "engine/ui/UiSystem.h"

#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Painter.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextField.h"

#include <fmt/format.h>
#include <glm/ext/matrix_clip_space.hpp>

namespace tolvaris {
namespace {

/// How far a finger may slip, in canvas units, and still tap.
constexpr float dragThreshold = 22;

} // namespace

struct UiSystem::Parts {
    explicit Parts(const Resources& resources) : fonts(resources) {}

    // The atlas is built on the fonts, so they must be declared before it: members are made in
    // this order and destroyed in the reverse one.
    Fonts fonts;
    GlyphAtlas atlas{fonts};
    DrawList drawList;
    PointerRouter router;
};

UiSystem::UiSystem(SceneManager& scenes)
    : platform(scenes.GetPlatform()), parts(std::make_unique<Parts>(scenes.GetAssets().GetResources())) {
    RegisterWidgets(scenes.Registry());
    RenderSystem& rendering = scenes.System<RenderSystem>();
    // The handlers draw with `parts`. `subscriptions` is the last member in the header and is
    // therefore destroyed first, while the parts still exist.
    subscriptions += rendering.drawingCamera.Subscribe(this, &UiSystem::DrawWorld);
    subscriptions += rendering.drawingOverlay.Subscribe(this, &UiSystem::DrawScreen);
}

// Defaulted here and not in the header, because the `unique_ptr` can destroy `Parts` only where
// that type is complete.
UiSystem::~UiSystem() = default;

Fonts& UiSystem::GetFonts() const {
    return parts->fonts;
}

std::vector<Canvas*> UiSystem::ScreenCanvases() {
    std::vector<Canvas*> sorted;
    for (Canvas* const canvas : canvases) {
        if (canvas->IsInWorld())
            continue;
        // Callers read the rectangles straight away, so the layout is brought up to date first.
        canvas->Refit();
        // `upper_bound` puts a canvas behind its equals in the list, so among equal orders the one
        // activated later is in front: A with 0, B with 5 and C with 0 come out as A, C, B.
        sorted.insert(std::ranges::upper_bound(sorted, canvas->SortOrder(), {}, &Canvas::SortOrder), canvas);
    }
    return sorted;
}

SceneObject* UiSystem::HitTest(Vec2 pixel) {
    const std::vector<Canvas*> sorted = ScreenCanvases();
    for (auto canvas = sorted.rbegin(); canvas != sorted.rend(); ++canvas)
        if (SceneObject* const hit = HitTestCanvas(**canvas, pixel))
            return hit;
    return nullptr;
}

std::vector<VisibleWidget> UiSystem::VisibleWidgets() {
    std::vector<VisibleWidget> visible;
    for (Canvas* const canvas : ScreenCanvases())
        VisitVisibleWidgets(*canvas, [&](const VisibleWidget& widget) { visible.push_back(widget); });
    return visible;
}

std::string UiSystem::DumpVisibleWidgets() {
    std::string dump;
    for (const auto& [rect, box, depth] : VisibleWidgets()) {
        // The inner braces take the width, so an empty string padded to `2 * depth` makes the
        // indent. A box from (10,20) to (110,60) at depth 2 gives four spaces, the name and
        // `[10,20 100x40]`.
        dump += fmt::format("{:{}}{} [{:.0f},{:.0f} {:.0f}x{:.0f}]", "", 2 * depth, rect.Name(), box.min.x, box.min.y,
                            box.Width(), box.Height());
        for (const Widget* const widget : rect.Widgets())
            if (const std::string text = widget->Describe(); widget->IsEnabled() && !text.empty())
                dump += ' ' + text;
        dump += '\n';
    }
    return dump;
}

void UiSystem::SetFocusedField(TextField* field) {
    focusedField = field;
    platform.GetInput().SetTextInputActive(field != nullptr);
}

void UiSystem::BeforeUpdate() {
    // While input is off, the router is told to cancel in each frame and the events are not read
    // at all.
    if (!inputEnabled)
        return parts->router.CancelAll();
    for (const InputEvent& event : platform.GetInput().Events()) {
        // Caught for each event, so that a handler that throws costs its own event and the rest of
        // the frame's input still arrives.
        try {
            Dispatch(event);
        } catch (...) {
            Log::Exception();
        }
    }
}

void UiSystem::Dispatch(const InputEvent& event) {
    const Ref<TextField> field = focusedField;
    if (const auto* const pointer = std::get_if<PointerEvent>(&event)) {
        // A press outside the focused field, or on nothing, takes its focus before the press is
        // routed, so whatever this press focuses is set afterwards. A press on the field or on
        // something below it leaves the focus alone.
        const Ref<SceneObject> hit = HitTest(pointer->position);
        if (field && pointer->action == PointerAction::Down && !(hit && hit->IsWithin(field->Object())))
            field->Unfocus();
        // Positions are in pixels, so the threshold is scaled from canvas units: at a scale of 2 a
        // finger may slip 44 pixels.
        parts->router.Route(*pointer, hit, dragThreshold * Canvas::ScaleFor(platform.ScreenSize()));
    } else if (const auto* const wheel = std::get_if<WheelEvent>(&event)) {
        const Vec2 position = platform.GetInput().MousePosition();
        parts->router.Scroll(position, HitTest(position), wheel->delta);
    } else if (const auto* const key = std::get_if<KeyEvent>(&event); key && field) {
        // Keys and text have no position and go to the focused field; without one they are
        // dropped.
        field->OnKey(*key);
    } else if (const auto* const text = std::get_if<TextEvent>(&event); text && field) {
        field->OnText(*text);
    }
}

void UiSystem::AfterLateUpdate() {
    // Includes the world canvases, which `ScreenCanvases` skips and `DrawWorld` does not lay out
    // itself.
    for (Canvas* const canvas : canvases)
        canvas->Refit();
}

void UiSystem::DrawScreen(GraphicsDevice& device) {
    if (!device.HasContext())
        return;
    parts->atlas.Trim();
    parts->drawList.Clear();
    Painter painter(parts->drawList, parts->atlas, true);
    for (Canvas* const canvas : ScreenCanvases())
        PaintCanvas(*canvas, painter);
    const Vec2 screen = platform.ScreenSize();
    // One unit is one pixel with the origin at the bottom left: on a 1920x1080 screen, (960,540)
    // is the centre.
    parts->drawList.Submit(device, glm::ortho(0.0f, screen.x, 0.0f, screen.y), {.isScreen = true});
}

void UiSystem::DrawWorld(GraphicsDevice& device, const CameraView& view) {
    if (!device.HasContext())
        return;
    std::vector<std::pair<Canvas*, Mat4>> seen;
    for (Canvas* const canvas : canvases) {
        if (!canvas->IsInWorld() || !view.SeesLayer(canvas->Object().Layer()))
            continue;
        const Mat4 toWorld = canvas->ToWorld(view);
        const Vec2 size = canvas->GetRectTransform().Size();
        // A canvas at no place passes the sphere test, and could not be sorted.
        if (std::isnan(glm::dot(Vec3(toWorld[3]), view.forward)))
            continue;
        // The radius adds both scaled sides, which is never less than the diagonal, so the sphere
        // holds the rectangle wherever in it the origin lies. A 4x3 canvas at scale 1 gets 7,
        // while its diagonal is 5.
        if (view.SeesSphere(toWorld[3], glm::length(toWorld[0]) * size.x + glm::length(toWorld[1]) * size.y))
            seen.emplace_back(canvas, toWorld);
    }
    // By sort order, then the farthest first, so that nearer canvases cover those behind. At equal
    // orders, canvases 10 and 4 ahead have the keys -10 and -4. The camera's own position is left
    // out, as it would shift all keys alike.
    std::ranges::sort(seen, {}, [&](const auto& entry) {
        return std::pair(entry.first->SortOrder(), -glm::dot(Vec3(entry.second[3]), view.forward));
    });
    // Each canvas has its own matrix and depth setting, so the list is submitted and cleared for
    // each one.
    for (const auto& [canvas, toWorld] : seen) {
        parts->drawList.Clear();
        Painter painter(parts->drawList, parts->atlas, false);
        PaintCanvas(*canvas, painter);
        parts->drawList.Submit(device, view.viewProjection * toWorld, {.depthTest = canvas->IsHiddenByScenery()});
    }
}

} // namespace tolvaris
