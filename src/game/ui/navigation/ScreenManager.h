#pragma once

#include "core/Event.h"
#include "core/Task.h"

#include <map>
#include <typeindex>

namespace tolvaris {

/// The presenter of a screen that fills its scene.
class IScreenPresenter : public virtual RefCounted {
public:
    virtual Task<> Show() = 0;
    virtual Task<> Hide() = 0;
};

/// The view of such a screen.
class IScreenView : public virtual RefCounted {
public:
    virtual Task<> Show() = 0;
    virtual Task<> Hide() = 0;
};

/// Owns the screens of one scene and switches between them. Its screens refer to it by plain reference.
class ScreenManager {
public:
    /// A second presenter of the same class is an ArgumentError.
    void RegisterScreen(Ref<IScreenPresenter> screen);

    template <class T>
    Task<> ChangeScreen() {
        return ChangeScreenAsync(typeid(T));
    }

    /// Switches to the screen of class `T` whenever the event is raised.
    template <class T>
    Subscription ChangeScreenOn(const Event<>& event) {
        return event.Subscribe([this] { return ChangeScreen<T>(); });
    }

    /// Hides the current screen and, without waiting for that, shows the one of this class, if there is one.
    Task<> ChangeScreenAsync(std::type_index type);
    Task<> ClearScreen();

private:
    std::map<std::type_index, Ref<IScreenPresenter>> screens;
    Ref<IScreenPresenter> currentScreen;
};

} // namespace tolvaris
