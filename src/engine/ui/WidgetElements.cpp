/*
 * Ties the element names used in scene files to the components that make them up and to preset
 * attributes. The constructor of `UiSystem` runs it.
 */
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace tolvaris {

void RegisterWidgets(ComponentRegistry& registry) {
    // Added as components alone, with no element or preset attributes.
    registry.Add<CanvasGroup, Mask, StaysWholeOnScreen>();

    // The looks of the controls come from the theme; only what makes an element what it is stands here.
    registry.AddElement<RectTransform, Canvas>("Canvas");
    registry.AddElement<RectTransform, Canvas>("WorldCanvas", {{"space", "world"}});
    // The label's object is itself a canvas in the world, so it needs no `WorldCanvas` around it.
    registry.AddElement<Label, RectTransform, Canvas>("Text3D", {{"space", "world"}, {"align", "center"}});

    registry.AddElement<RectTransform, Image>("Panel");
    // Row, Column and Grid have the same components as Panel and differ from it in the `layout`
    // preset alone.
    registry.AddElement<RectTransform, Image>("Row", {{"layout", "row"}});
    registry.AddElement<RectTransform, Image>("Column", {{"layout", "column"}});
    registry.AddElement<RectTransform, Image>("Grid", {{"layout", "grid"}});
    registry.AddElement<RectTransform>("Spacer", {{"grow", "1"}});
    registry.AddElement<RectTransform, Image, ScrollView>("ScrollView", {{"layout", "column"}});

    registry.AddElement<RectTransform, Image>("Image");
    // The same components as Image; the presets make the difference.
    registry.AddElement<RectTransform, Image>("Icon", {{"size", "64"}, {"isIcon", "true"}});
    registry.AddElement<Label, RectTransform>("Label", {{"color", "$text"}});
    registry.AddElement<RectTransform, Arrowhead>("Arrowhead");

    // The Image is the button's background, and its children are arranged as a centred row.
    registry.AddElement<RectTransform, Image, Button>("Button",
                                                      {{"layout", "row"}, {"justify", "center"}, {"gap", "16"}});
    // Has no Image, since `Toggle` overrides `Paint` and draws its switch or checkbox itself.
    registry.AddElement<RectTransform, Toggle>("Toggle", {{"style", "toggle"}});
    registry.AddElement<RectTransform, ProgressBar>("ProgressBar", {{"style", "bar"}});
    registry.AddElement<RectTransform, Slider>("Slider", {{"style", "slider"}});
    registry.AddElement<RectTransform, Image, TextField>("TextField", {{"style", "field"}});
    registry.AddElement<RectTransform, Joystick>("Joystick", {{"anchor", "fill"}});
}

} // namespace tolvaris
