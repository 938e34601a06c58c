#pragma once

#include "core/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/overlay/IFTUEManager.h"
#include "game/tutorial/FTUEContext.h"
#include "game/ui/navigation/ISceneNavigation.h"

#include <functional>

namespace tolvaris {

class IAnalyticsManager;

/// One lesson of the tutorial: a trigger, and steps that each highlight a control until the player has used it.
///
/// A lesson that runs to its end, or fails because a target is missing, never shows on this device again. One that ends
/// early comes back in the next session.
class FTUESequence : public Component {
public:
    /// What the game data's "ftue.enabled" lists.
    std::string_view Id() const { return names.id; }
    void SetContext(const FTUEContext& value) { context = &value; }

    /// Answers whether the sequence is still to be shown.
    bool Initialize(IAnalyticsManager& analytics);
    bool ShouldBeTriggered() const;
    /// Never fails.
    Task<> RunSequence();

protected:
    struct Names {
        std::string_view id;
        std::string_view preferenceKey;
        /// Followed by "_start" and "_done".
        std::string_view funnelEvent;
    };

    struct Hint {
        std::string title;
        std::string message;
        FTUEMessagePlacement placement;
        std::optional<float> overrideY = std::nullopt;
        /// In place of the sequence's own.
        std::optional<float> padding = std::nullopt;
    };

    using Condition = std::function<bool()>;

    explicit FTUESequence(Names names) : names(names) {}

    /// Whether the player is past what the sequence teaches.
    virtual bool IsAlreadyDone() const = 0;
    /// At the start of a session in which the sequence may show.
    virtual void Prepare() {}
    /// Asked only in the World, while no popup is open.
    virtual bool IsDue() const = 0;
    virtual Task<> RunSteps() = 0;

    /// Highlights the target until `isDone`. Ends the sequence early when the target stops taking taps before that.
    Task<> Step(Ref<SceneObject> target, Hint hint, Condition isDone);
    [[noreturn]] static void EndEarly();

    /// Fails the sequence for want of a target. So do Named and Require when they have none to give.
    [[noreturn]] static void ThrowMissing(std::string_view what);
    /// The active object of this name.
    Ref<SceneObject> Named(std::string_view name) const;

    template <class T>
    static Ref<T> Require(T* target, std::string_view what) {
        if (!target)
            ThrowMissing(what);
        return target;
    }

    const FTUEContext& Context() const { return *context; }
    ClientState& State() const { return context->clientState; }
    bool IsIn(SceneName scene) const { return context->sceneNavigation.CurrentScene() == scene; }
    Condition PopupCountIs(int count) const;

private:
    void SaveAsDone();

    Sprite icon;
    float padding = 32;
    SCENE_MEMBERS(FTUESequence, Component, icon, padding)

    const Names names;
    const FTUEContext* context = nullptr;
    IAnalyticsManager* analyticsManager = nullptr;
    bool isRunning = false;
};

} // namespace tolvaris
