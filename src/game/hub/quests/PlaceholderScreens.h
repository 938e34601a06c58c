/*
 * Gives each placeholder its own presenter and view type while the shared bases do the work. The
 * separate types let a screen manager tell the screens apart, as ChangeScreen picks its target by
 * presenter type. Back leads to the quest log from both.
 */
#pragma once

#include "game/hub/PlaceholderScreen.h"
#include "game/hub/quests/QuestScreenPresenter.h"

// Campaign and Reputation have no content yet, and nothing leads to them.

namespace tolvaris {

class CampaignScreenPresenter final : public PlaceholderScreenPresenter<QuestScreenPresenter> {
public:
    using PlaceholderScreenPresenter::PlaceholderScreenPresenter;
};

class CampaignScreenView final : public PlaceholderScreenView {
    SCENE_MEMBERS(CampaignScreenView, PlaceholderScreenView)
};

class ReputationScreenPresenter final : public PlaceholderScreenPresenter<QuestScreenPresenter> {
public:
    using PlaceholderScreenPresenter::PlaceholderScreenPresenter;
};

class ReputationScreenView final : public PlaceholderScreenView {
    SCENE_MEMBERS(ReputationScreenView, PlaceholderScreenView)
};

} // namespace tolvaris
