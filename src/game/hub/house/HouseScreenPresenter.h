#pragma once

#include "game/hub/PlaceholderScreen.h"

namespace tolvaris {

class IHouseScreenView : public virtual IScreenView {
public:
    Event<> backClicked;
    Event<> craftClicked;
    Event<> buildClicked;
    Event<> missionClicked;
    Event<> minionClicked;
};

/// The house's menu. The screens that it leads to have no content yet.
class HouseScreenPresenter final : public IScreenPresenter {
public:
    HouseScreenPresenter(Ref<IHouseScreenView> view, ScreenManager& screenManager);

    Task<> Show() override { return view->Show(); }
    Task<> Hide() override { return view->Hide(); }

private:
    Ref<IHouseScreenView> view;
    Subscriptions subscriptions;
};

enum class HouseRoom { CraftPick, Craft, Buildings, Build, Missions, Minions };

/// A class for each room, since a ScreenManager tells its screens apart by class.
template <HouseRoom>
class HouseRoomPresenter final : public PlaceholderScreenPresenter<HouseScreenPresenter> {
public:
    using PlaceholderScreenPresenter::PlaceholderScreenPresenter;
};

using CraftPickScreenPresenter = HouseRoomPresenter<HouseRoom::CraftPick>;
using CraftScreenPresenter = HouseRoomPresenter<HouseRoom::Craft>;
using BuildingsScreenPresenter = HouseRoomPresenter<HouseRoom::Buildings>;
using BuildScreenPresenter = HouseRoomPresenter<HouseRoom::Build>;
using MissionsScreenPresenter = HouseRoomPresenter<HouseRoom::Missions>;
using MinionsScreenPresenter = HouseRoomPresenter<HouseRoom::Minions>;

} // namespace tolvaris
