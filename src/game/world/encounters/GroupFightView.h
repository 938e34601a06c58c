#pragma once

#include "combat/GroupFight.h"
#include "engine/scene/Component.h"
#include "game/state/Forward.h"
#include "game/world/encounters/WorldObjectEnemyEncounterPopupPresenter.h"

namespace tolvaris {

class HeroSlotView;

/// The members of a lobby, in the order they joined. One that has not been heard from drops out by itself.
class GroupFightView final : public Component, public IGroupFightView {
public:
    void Initialize(const IServerTime& time, IHeroPublicProfileProvider& profiles, int limit) override;
    void UpdateGroup(const GroupFight& group) override;

private:
    void OnUpdate() override { RefreshGroup(); }
    void RefreshGroup();

    std::vector<Ref<HeroSlotView>> slots;
    SCENE_MEMBERS(GroupFightView, Component, slots)

    GroupFight currentGroup;
    const IServerTime* serverTime = nullptr;
    IHeroPublicProfileProvider* heroPublicProfileProvider = nullptr;
};

} // namespace tolvaris
