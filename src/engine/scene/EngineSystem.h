#pragma once

namespace tolvaris {

/// A part of the engine that serves many components: drawing, widgets, tweens, navigation.
/// Systems are called in the order they were added, and outlive every scene object.
class EngineSystem {
public:
    EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;
    virtual ~EngineSystem() = default;

    /// Before waiting flows resume and components update: the place to dispatch input.
    virtual void BeforeUpdate() {}
    /// Between update and late update: the place to animate.
    virtual void AfterUpdate() {}
    /// When the frame's state is final: the place to lay out.
    virtual void AfterLateUpdate() {}
};

} // namespace tolvaris
