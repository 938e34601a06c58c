#pragma once

#include "core/Ref.h"
#include "game/state/movement/ILocalHeroMovementManager.h"

namespace tolvaris {

class ILocalPlayerWorldMapView : public virtual RefCounted {
public:
    /// `position` is in the current zone. In a zone without a map the marker stays where it is.
    virtual void UpdatePosition(Vec3 position) = 0;
};

class LocalPlayerWorldMapPresenter {
public:
    LocalPlayerWorldMapPresenter(Ref<ILocalPlayerWorldMapView> view,
                                 const ILocalHeroMovementManager& localHeroMovementManager)
        : view(std::move(view)), localHeroMovementManager(localHeroMovementManager) {}

    void Update() { view->UpdatePosition(localHeroMovementManager.LocalWorldPosition()); }

private:
    Ref<ILocalPlayerWorldMapView> view;
    const ILocalHeroMovementManager& localHeroMovementManager;
};

} // namespace tolvaris
