#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class TimelinePlayer;

/// Makes an effect whenever a timeline sends the signal of a given name.
class SignalReceive final : public Component {
public:
    void ReceiveSignal();

private:
    void OnLoaded() override;

    WeakRef<TimelinePlayer> sender;
    std::string signal;
    Template<> enableOnHit;
    SCENE_MEMBERS(SignalReceive, Component, sender, signal, enableOnHit)
};

} // namespace tolvaris
