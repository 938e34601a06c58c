#include "game/world/hud/WorldObjectInterfaceView.h"

#include "engine/anim/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTweens.h"

namespace tolvaris {
namespace {

/// How far outside the view, as a share of it, a plate may still reach into it.
constexpr float overhang = 0.25f;

} // namespace

void WorldObjectInterfaceView::OnLoaded() {
    startHeight = textRoot->SizeDelta().y;
    textRoot->Object().SetLocalScale(0);
    textRoot->SetHeight(0);
}

void WorldObjectInterfaceView::SetLabel(const std::string& text, const std::string& subLabelText) {
    label->SetPlainText(text);
    subLabel->SetPlainText(subLabelText);
    subLabel->SetActive(!subLabelText.empty());
}

void WorldObjectInterfaceView::SetActive(bool active) {
    if (!std::exchange(first, false) && active == isActive)
        return;
    isActive = active;
    current.Kill();
    if (active) {
        Object().SetActive(true);
        current = TweenScale(this, 1, 0.5f);
    } else {
        current = TweenScale(this, 0, 0.5f).SetDelay(0.8f).OnComplete([this] { Object().SetActive(false); });
    }
}

void WorldObjectInterfaceView::SetPingFocus(PingType type) {
    if (objectiveView)
        objectiveView->SetActive(type == PingType::QuestObjective);
}

void WorldObjectInterfaceView::UpdatePosition(Vec3 worldPosition) {
    const Camera* camera = Object().IsActiveSelf() ? Camera::Main(Scenes()) : nullptr;
    if (!camera)
        return;
    const Vec3 point = camera->WorldToViewportPoint(worldPosition + Axis::up * height);
    const bool isInView = point.z > 0 && Rect{Vec2(-overhang), Vec2(1 + overhang)}.Contains(Vec2(point));
    // Thousands of plates update each frame: their content is left untouched until it comes into or goes out of view.
    if (contentInView != isInView) {
        contentInView = isInView;
        content->SetActive(isInView);
    }
    if (isInView)
        Object().SetPosition(Vec3(Vec2(point) * camera->PixelSize(), 0));
}

void WorldObjectInterfaceView::SetFocus(bool value) {
    if (std::exchange(focus, value) == value)
        return;
    UpdateTextVisibility();
    if (isActive) {
        current.Kill();
        current = TweenScale(this, focus ? 1.4f : 1.0f, 0.4f);
    }
}

void WorldObjectInterfaceView::SetColor(Color color, Color subLabelColor) {
    label->SetColor(color);
    subLabel->SetColor(subLabelColor);
}

void WorldObjectInterfaceView::SetDetailed(bool showDetailed) {
    detailedViewActive = showDetailed;
    UpdateTextVisibility();
}

void WorldObjectInterfaceView::SetDistantTextVisible(bool visible) {
    distantTextVisible = visible;
    UpdateTextVisibility();
}

void WorldObjectInterfaceView::UpdateTextVisibility() {
    const bool visible = (focus || detailedViewActive) && distantTextVisible;
    if (std::exchange(currentTextVisible, visible) == visible)
        return;
    scaleSub.Kill();
    sizeDeltaSub.Kill();
    scaleSub = visible ? TweenScale(textRoot, 1, 1).SetDelay(1) : TweenScale(textRoot, 0, 1);
    sizeDeltaSub = TweenHeight(textRoot, visible ? startHeight : 0, 1);
}

} // namespace tolvaris
