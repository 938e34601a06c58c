#pragma once

#include "engine/platform/InputEvents.h"
#include "engine/scene/EngineSystem.h"
#include "engine/ui/WidgetTree.h"

namespace tolvaris {

class ComponentRegistry;
class Fonts;
class GraphicsDevice;
class TextField;

/// Hands input to the widgets, lays the canvases out and draws them.
class UiSystem : public EngineSystem {
public:
    /// Registers the widgets' elements. The scenes must have a platform and a RenderSystem.
    explicit UiSystem(SceneManager& scenes);
    ~UiSystem() override;

    /// The object that a tap at this pixel would reach first, or null over the bare 3D view.
    SceneObject* HitTest(Vec2 pixel);
    /// Every widget on the screen, from the back to the front.
    std::vector<VisibleWidget> VisibleWidgets();
    /// The same as an indented list of names, rectangles and texts.
    std::string DumpVisibleWidgets();

    /// The field that the keys go to, or null.
    TextField* FocusedField() const { return focusedField; }
    /// While false, pointers and keys reach no widget.
    bool IsInputEnabled() const { return inputEnabled; }
    void SetInputEnabled(bool value) { inputEnabled = value; }

    Fonts& GetFonts() const;
    /// How many rectangles have had their children arranged so far.
    std::uint64_t LayoutCount() const { return layoutCount; }

    void BeforeUpdate() override;
    void AfterLateUpdate() override;

private:
    friend class Canvas;
    friend class RectTransform;
    friend class TextField;

    struct Parts;

    /// Laid out, from the back to the front.
    std::vector<Canvas*> ScreenCanvases();
    void SetFocusedField(TextField* field);
    void Dispatch(const InputEvent& event);
    void DrawScreen(GraphicsDevice& device);
    void DrawWorld(GraphicsDevice& device, const CameraView& view);

    Platform& platform;
    std::unique_ptr<Parts> parts;
    /// Those that are active and enabled, in the order they became so.
    std::vector<Canvas*> canvases;
    TextField* focusedField = nullptr;
    bool inputEnabled = true;
    std::uint64_t layoutCount = 0;
    /// Goes up whenever a rectangle comes to these scenes, which may cut others off from their canvas or join them to
    /// another: every rectangle then walks its chain up to its canvas again when next asked.
    std::uint64_t layoutEpoch = 1;
    Subscriptions subscriptions;
};

/// Makes the elements of `docs/widgets.md` known to scene files.
void RegisterWidgets(ComponentRegistry& registry);

} // namespace tolvaris
