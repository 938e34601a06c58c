#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

/// Where a tracking permission would be asked for. Android has none, so the request is answered at once.
class ATTManager final : public Component {
public:
    std::function<void()> onATTCompleteCallback;

    bool ATTCompleted() const { return attCompleted; }
    void RequestATT() { OnATTComplete(0); }
    void OnATTComplete(int status);

private:
    /// The first manager survives scene loads; a later one destroys itself.
    void OnCreated() override;

    bool attCompleted = false;
    bool isInstance = false;
};

/// Stands for the attribution service's client: it holds the settings and sends nothing.
class AttributionClient final : public Component {
public:
    std::string apiKey;
    SCENE_MEMBERS(AttributionClient, Component, apiKey)
};

/// Starts the attribution service.
class SingularManager final : public Component {
public:
    Ref<AttributionClient> InitializeSingular();

private:
    void OnCreated() override;

    Template<AttributionClient> android;
    Template<AttributionClient> ios;
    SCENE_MEMBERS(SingularManager, Component, android, ios)
};

} // namespace tolvaris
