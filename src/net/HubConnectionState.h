/*
 * Names the states between which a hub connection moves.
 */
#pragma once

namespace tolvaris {

enum class HubConnectionState { Disconnected, Connected, Connecting, Reconnecting };

} // namespace tolvaris
