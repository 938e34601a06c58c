#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

struct DeviceActivity;
struct DeviceView;

/// A developer's aid: every frame it measures the on-screen keyboard in each way there is, and logs all that it reads.
class KeyboardDiagnostics final : public Component {
public:
    /// The first measurement above half a pixel, or 0.
    float GetKeyboardSizeWithDiagnostics();
    /// The height that a view's visible frame leaves free.
    float TryWindowVisibleDisplayFrame(const DeviceView* view, const std::string& viewName);

    void AttachAndroidGlobalLayoutListener();
    void RemoveAndroidGlobalLayoutListener();

private:
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override { RemoveAndroidGlobalLayoutListener(); }

    float MeasureKeyboardArea();
    float LogDisplayMetrics();
    float MeasureDecorView();
    float MeasurePlayerView();
    float MeasureRootView();
    float MeasureContentView();
    float GuessFromSafeArea();

    /// These two fail when the device lacks the object.
    const DeviceActivity& Activity() const;
    DeviceView& DecorView() const;
    void AndroidLog(const std::string& message) const;

    bool verbose = true;
    bool attachGlobalLayoutListener = true;
    SCENE_MEMBERS(KeyboardDiagnostics, Component, verbose, attachGlobalLayoutListener)

    float lastReported = -1;
    DeviceView* decorView = nullptr;
    Subscription globalLayoutListener;
};

} // namespace tolvaris
