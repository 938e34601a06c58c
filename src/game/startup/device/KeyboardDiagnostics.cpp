/*
 * Measures the on-screen keyboard each frame by trying several sources in turn and logs what each
 * one says. OnStarted looks up the decor view and may attach a layout listener; OnUpdate then runs
 * the measurements and reports changes. A source that lacks its object warns or throws, and either
 * way the search moves on to the next one. The layout listener only writes to the device's log and
 * has no part in the measured height.
 */
#include "game/startup/device/KeyboardDiagnostics.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/platform/Platform.h"

namespace tolvaris {
namespace {

// Serves twice: a measurement must exceed it to count as a keyboard, and a change must exceed it
// to be reported.
constexpr float smallestHeight = 0.5f;
constexpr std::string_view tag = "[KeyboardDiagKorvex] ";

template <class... Args>
void Report(fmt::format_string<Args...> format, Args&&... args) {
    Log::Info("{}{}", tag, fmt::format(format, std::forward<Args>(args)...));
}

/// Gives 0, the height that a failed measurement counts as.
float Warn(std::string_view problem) {
    Log::Warning("{}{}", tag, problem);
    return 0;
}

// Throws on null, so that calls can be nested and the result used without another test.
template <class T>
T& Present(T* object, std::string_view name) {
    if (!object)
        throw InvalidOperationError(fmt::format("The device has no {}.", name));
    return *object;
}

std::string Describe(const Rect& rect) {
    return fmt::format("(x:{}, y:{}, width:{}, height:{})", rect.min.x, rect.min.y, rect.Width(), rect.Height());
}

} // namespace

void KeyboardDiagnostics::OnStarted() {
    Report("Starting KeyboardDiagnostics. Platform: {}", Platform::IsMobile() ? "Android" : "Linux");
    // A missing activity or window is only logged here. `decorView` then stays null, and attaching
    // the listener below looks for it once more.
    try {
        Report("Got currentActivity: {}", GetPlatform().Bridge().currentActivity ? "True" : "False");
        decorView = Present(Activity().window, "window").decorView;
        Report("Got decorView: {}", decorView ? "True" : "False");
    } catch (const Error& error) {
        Warn(std::string("Exception getting activity/decorView: ") + error.what());
    }
    if (attachGlobalLayoutListener)
        AttachAndroidGlobalLayoutListener();
}

void KeyboardDiagnostics::OnUpdate() {
    const float height = GetKeyboardSizeWithDiagnostics();
    // Compares with the last reported height, not with that of the last frame, so slow growth is
    // not missed: after a report of 10, 10.3 is passed over and 10.6 is reported. As
    // `lastReported` starts at -1, even a first height of 0 is logged as a change.
    if (std::abs(height - lastReported) > smallestHeight)
        Report("Keyboard size changed: {} -> {}", std::exchange(lastReported, height), height);
    else if (verbose && height > 0 && Clock().FrameCount() % 60 == 0)
        Report("Keyboard size (periodic): {}", height);
}

float KeyboardDiagnostics::GetKeyboardSizeWithDiagnostics() {
    // The order decides the result, since the first height above the threshold wins. The guess
    // from the safe area comes last, so it counts only when no other source has found anything.
    static constexpr std::pair<float (KeyboardDiagnostics::*)(), const char*> methods[] = {
        {&KeyboardDiagnostics::MeasureKeyboardArea, "Reading the keyboard area threw: "},
        {&KeyboardDiagnostics::LogDisplayMetrics, "Error reading DisplayMetrics: "},
        {&KeyboardDiagnostics::MeasureDecorView, "Error trying decorView path: "},
        {&KeyboardDiagnostics::MeasurePlayerView, "Exception in mKorvexPlayer attempt: "},
        {&KeyboardDiagnostics::MeasureRootView, "Exception in rootView attempt: "},
        {&KeyboardDiagnostics::MeasureContentView, "findViewById attempt failed: "},
        {&KeyboardDiagnostics::GuessFromSafeArea, "Fallback safeArea attempt failed: "},
    };
    try {
        const DeviceBridge& bridge = GetPlatform().Bridge();
        const Vec2 screen = GetPlatform().ScreenSize();
        Report("Screen: height={} width={} dpi={}", screen.y, screen.x,
               bridge.currentActivity ? bridge.currentActivity->displayMetrics.densityDpi : 0);
        Report("Safe area: {}", Describe(bridge.SafeArea()));
        for (const auto& [measure, failure] : methods) {
            // Caught for each method, so that one failing source does not keep the later ones from
            // being tried.
            try {
                if (const float height = (this->*measure)(); height > smallestHeight)
                    return height;
            } catch (const Error& error) {
                Warn(std::string(failure) + error.what());
            }
        }
        Report("No keyboard detected by any method. Returning 0.");
    } catch (const std::exception& error) {
        Log::Error("{}Top-level exception in GetKeyboardSizeWithDiagnostics: {}", tag, error.what());
    }
    return 0;
}

float KeyboardDiagnostics::MeasureKeyboardArea() {
    const Rect& area = GetPlatform().Bridge().keyboardArea;
    Report("Keyboard area: {} height={}", Describe(area), area.Height());
    return area.Height();
}

// Here only for its log line: the 0 it returns never passes the threshold, so the search goes on.
float KeyboardDiagnostics::LogDisplayMetrics() {
    const DisplayMetrics& metrics = Activity().displayMetrics;
    Report("DisplayMetrics: heightPixels={} widthPixels={} density={} densityDpi={}", metrics.heightPixels,
           metrics.widthPixels, metrics.density, metrics.densityDpi);
    return 0;
}

float KeyboardDiagnostics::MeasureDecorView() {
    const DeviceActivity* const activity = GetPlatform().Bridge().currentActivity;
    if (!activity)
        return Warn("currentActivity is null");
    if (!activity->window)
        return Warn("getWindow returned null");
    return TryWindowVisibleDisplayFrame(activity->window->decorView, "decorView");
}

float KeyboardDiagnostics::MeasurePlayerView() {
    const DeviceActivity* const activity = GetPlatform().Bridge().currentActivity;
    // No warning here: in the search, MeasureDecorView has just run and logged the missing
    // activity.
    if (!activity)
        return 0;
    if (!activity->playerView)
        return Warn("activity.mKorvexPlayer is null (likely removed/renamed in newer Korvex builds)");
    return TryWindowVisibleDisplayFrame(activity->playerView, "mKorvexPlayer.getView()");
}

// DecorView() throws if the activity, window or decor view is missing, and the search logs that. A
// null root view gets as far as the helper, which warns and gives 0.
float KeyboardDiagnostics::MeasureRootView() {
    return TryWindowVisibleDisplayFrame(DecorView().rootView, "decorView.getRootView()");
}

float KeyboardDiagnostics::MeasureContentView() {
    return TryWindowVisibleDisplayFrame(Activity().contentView,
                                        fmt::format("findViewById({})", DeviceActivity::contentViewId));
}

float KeyboardDiagnostics::GuessFromSafeArea() {
    Report("statusBarHeight={} navBarHeight={}", Activity().statusBarHeight, Activity().navigationBarHeight);
    const Rect safeArea = GetPlatform().Bridge().SafeArea();
    Report("Safe area: bottom={} height={}", safeArea.min.y, safeArea.Height());
    const float screenHeight = GetPlatform().ScreenSize().y;
    // The clamp turns a negative difference into 0, as when the safe area reaches beyond the
    // screen height.
    const float guess = std::clamp(screenHeight - safeArea.Height() - safeArea.min.y, 0.0f, screenHeight);
    Report("Fallback guess using safeArea: {}", guess);
    return guess;
}

float KeyboardDiagnostics::TryWindowVisibleDisplayFrame(const DeviceView* view, const std::string& viewName) {
    if (!view)
        return Warn("TryWindowVisibleDisplayFrame: view '" + viewName + "' is null");
    const VisibleFrame& frame = view->windowVisibleDisplayFrame;
    // Built once with its tag, because the same text goes to both the game's log and the device's.
    const std::string line =
        fmt::format("{}{}.getWindowVisibleDisplayFrame -> rect.height={}, top={}, bottom={}, left={}, right={}", tag,
                    viewName, frame.Height(), frame.top, frame.bottom, frame.left, frame.right);
    Log::Info("{}", line);
    AndroidLog(line);

    const int screenHeight = static_cast<int>(GetPlatform().ScreenSize().y);
    // On a screen 2400 high, a visible frame of 1600 gives 800. A frame taller than the screen
    // gives 0 instead of a negative height.
    const int height = std::clamp(screenHeight - frame.Height(), 0, screenHeight);
    Report("{} computed keyboardHeight = {}", viewName, height);
    return static_cast<float>(height);
}

void KeyboardDiagnostics::AttachAndroidGlobalLayoutListener() {
    if (globalLayoutListener)
        return Report("GlobalLayoutListener already attached.");
    try {
        // Uses the view found by OnStarted, or looks it up again. A missing window throws and is
        // logged below, while a missing decor view gets its own warning.
        if (!decorView && !(decorView = Present(Activity().window, "window").decorView)) {
            Warn("Cannot attach global layout listener because decorView is null.");
            return;
        }
        // The callback holds `this` and reads `decorView` at each layout, so the subscription must
        // not outlive the component. OnDestroyed ends it.
        globalLayoutListener = decorView->globalLayout.Subscribe([this] {
            const VisibleFrame& frame = decorView->windowVisibleDisplayFrame;
            AndroidLog(fmt::format("[KeyboardDiag] onGlobalLayout rect.h={} top={} bottom={} left={} right={}",
                                   frame.Height(), frame.top, frame.bottom, frame.left, frame.right));
        });
        Report("Attached Android OnGlobalLayoutListener (native logging to logcat).");
    } catch (const Error& error) {
        Warn(std::string("Failed to attach Android OnGlobalLayoutListener: ") + error.what());
    }
}

// Does nothing when no listener is attached, so OnDestroyed can call it in any state.
void KeyboardDiagnostics::RemoveAndroidGlobalLayoutListener() {
    if (!globalLayoutListener)
        return;
    globalLayoutListener.Dispose();
    Report("Removed Android OnGlobalLayoutListener.");
}

const DeviceActivity& KeyboardDiagnostics::Activity() const {
    return Present(GetPlatform().Bridge().currentActivity, "activity");
}

DeviceView& KeyboardDiagnostics::DecorView() const {
    return Present(Present(Activity().window, "window").decorView, "decor view");
}

// Errors stop here because the visible-frame helper logs before it computes: an exception passing
// through would cost it the measured height.
void KeyboardDiagnostics::AndroidLog(const std::string& message) const {
    try {
        GetPlatform().Bridge().systemLog.Raise("KeyboardDiag", message);
    } catch (const std::exception& error) {
        Warn(std::string("Failed to write to android.util.Log: ") + error.what());
    }
}

} // namespace tolvaris
