#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace tolvaris {

class Camera;
class RectTransform;

/// Tilts and zooms a camera so that its subject fills a widget's height, whatever the shape of the window.
class StageFraming final : public Component {
public:
    /// Where the subject shows, in pixels, while it does.
    std::optional<Rect> Shown() const;
    /// Where the figure itself is drawn, in pixels, while it shows: its model and what it wears and holds, narrower
    /// than the room that the stage gives it. None while it has no model.
    std::optional<Rect> FigureDrawn() const;

private:
    void OnLateUpdate() override;

    Ref<Camera> camera;
    /// The middle of what is to be seen, and its height in metres.
    Ref<SceneObject> subject;
    float subjectHeight = 2;
    Ref<RectTransform> frame;
    /// What holds the figure's model, such as the pedestal that it stands on.
    Ref<SceneObject> figure;
    SCENE_MEMBERS(StageFraming, Component, camera, subject, subjectHeight, frame, figure)
};

} // namespace tolvaris
