/*
 * Switches a model between its available and unavailable looks, with an optional effect when it is
 * used up.
 */
#include "game/art/objects/WorldObjectVisualBase.h"

namespace tolvaris {

void WorldObjectVisualBase::Initialize(WorldObjectView&, ClientState&, IServerTime&) {
    SetAvailable(true);
}

void WorldObjectVisualBase::SetAvailable(bool status) {
    if (availableRoot)
        availableRoot->SetActive(status);
    if (unavailableRoot)
        unavailableRoot->SetActive(!status);
    // `isAvailable` starts false, so a first `SetAvailable(false)` plays nothing; the effect needs
    // a change from available to unavailable.
    if (std::exchange(isAvailable, status) && !status && availableRoot && playVFXOnUnavailable)
        PlayVFX();
}

void WorldObjectVisualBase::PlayVFX() {
    constexpr float effectSeconds = 4;
    if (vfxEffect)
        Instantiate(vfxEffect, &Object())->DestroyAfter(effectSeconds);
}

} // namespace tolvaris
