/*
 * Listens to a timeline player and, when the signal with its own name comes, spawns the configured
 * object and logs it.
 */
#include "game/fight/effects/SignalReceive.h"

#include "core/Log.h"
#include "engine/anim/TimelinePlayer.h"

namespace tolvaris {

void SignalReceive::OnLoaded() {
    // If the player is already gone, nothing is subscribed.
    if (const Ref<TimelinePlayer> player = sender.Lock()) {
        subscriptions += player->signalled.Subscribe([this](const std::string& name) {
            if (name == signal)
                ReceiveSignal();
        });
    }
}

void SignalReceive::ReceiveSignal() {
    if (enableOnHit)
        Instantiate(enableOnHit)->SetActive(true);
    Log::Info("Signal received!");
}

} // namespace tolvaris
