/*
 * Ties the views of three screens to one ScreenManager. Initialize has to run before Show, which
 * uses the analytics pointer and the presenter stored there.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/ui/navigation/SceneController.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class HeroScreenPresenter;
class HeroScreenView;
class IItemPreviewManager;
class IPopupManager;
class ITooltipManager;
class ITopCurrencyView;
class SkillsScreenView;
class TalentsScreenView;

/// The scene of the hero, skills and talents screens. It always opens on the first.
class HeroSceneController final : public SceneController<SceneName::Hero> {
public:
    void Initialize(IGameClient& client, ClientState& clientState, IPopupManager& popupManager,
                    IItemPreviewManager& itemPreviewManager, ITooltipManager& tooltipManager,
                    IAnalyticsManager& analytics, ITopCurrencyView& topCurrencyView, IAnnouncements& announcements);
    void Show() override;

private:
    void OnDestroyed() override;

    // The three views are listed in SCENE_MEMBERS and must be set before Initialize, which passes
    // them to the presenters.
    Ref<HeroScreenView> heroScreenView;
    Ref<SkillsScreenView> skillsScreenView;
    Ref<TalentsScreenView> talentsScreenView;
    SCENE_MEMBERS(HeroSceneController, Component, heroScreenView, skillsScreenView, talentsScreenView)

    IAnalyticsManager* analyticsManager = nullptr;
    // Presenters receive a reference to this member, so it must stay in place while they live.
    ScreenManager screenManager;
    Ref<HeroScreenPresenter> heroScreenPresenter;
};

} // namespace tolvaris
