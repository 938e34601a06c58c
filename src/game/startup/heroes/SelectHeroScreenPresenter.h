#pragma once

#include "game/state/Forward.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "protocol/records/HeroDtos.h"

namespace tolvaris {

class IHeroCollectionView : public virtual RefCounted {
public:
    Event<HeroDto> heroClicked;

    virtual void SetSelected(std::int64_t id) = 0;
    /// Heroes that are already shown keep their places.
    virtual void SetHeroes(const std::vector<HeroDto>& heroes) = 0;
};

class ISelectedHeroDetailsView : public virtual RefCounted {
public:
    virtual void SetHero(const HeroDto& hero) = 0;
};

class ISelectHeroScreenView : public virtual RefCounted {
public:
    Event<> startGameClicked;
    Event<> createHeroClicked;

    virtual IHeroCollectionView& GetHeroCollectionView() const = 0;
    virtual ISelectedHeroDetailsView& GetSelectedHeroDetailsView() const = 0;
    virtual void SetStartGameEnabled(bool enabled) = 0;
};

/// Lets the player pick one of their heroes, or ask for a new one. The first choice is final.
class SelectHeroScreenPresenter final : public RefCounted {
public:
    SelectHeroScreenPresenter(Ref<ISelectHeroScreenView> view, ClientState& clientState);

    /// World, with the current hero set, or CreateHero.
    Task<SceneName> WaitForScene() const { return sceneSelectionTcs.GetTask(); }

private:
    void SelectHero(const HeroDto& hero);
    void StartGame();

    Ref<ISelectHeroScreenView> view;
    ClientState& clientState;
    std::shared_ptr<const HeroDto> selectedHero;
    const CompletionSource<SceneName> sceneSelectionTcs;
    Subscriptions subscriptions;
};

} // namespace tolvaris
