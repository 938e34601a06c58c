/*
 * Keeps one presenter for each concrete class and makes at most one of them current, hiding the
 * old one as the new one shows.
 */
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

void ScreenManager::RegisterScreen(Ref<IScreenPresenter> screen) {
    // Through a reference, `typeid` gives the object's own class, the same key that
    // `ChangeScreen<T>` looks up.
    const IScreenPresenter& presenter = *screen;
    if (!screens.try_emplace(typeid(presenter), screen).second)
        throw ArgumentError("A screen of this class is already registered.");
}

Task<> ScreenManager::ChangeScreenAsync(std::type_index type) {
    const Task<> hiding = currentScreen ? currentScreen->Hide() : Task<>();
    const auto found = screens.find(type);
    // A class that was never registered leaves no current screen, though the old one is hidden all
    // the same.
    currentScreen = found != screens.end() ? found->second : nullptr;
    const Task<> showing = currentScreen ? currentScreen->Show() : Task<>();
    co_await WhenAll(hiding, showing);
}

Task<> ScreenManager::ClearScreen() {
    if (currentScreen)
        co_await currentScreen->Hide();
    currentScreen = nullptr;
}

} // namespace tolvaris
