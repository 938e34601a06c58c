#pragma once

#include "domain/Enums.h"
#include "game/state/Forward.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "protocol/Response.h"

#include <memory>
#include <optional>

namespace tolvaris {

class LoadingScreenPresenter;
struct HeroDto;

class ICreateHeroScreenView : public virtual RefCounted {
public:
    Event<> createHeroClicked;
    Event<> backClicked;
    Event<HeroClass> heroClassClicked;
    Event<std::string> nameFieldChanged;

    virtual void SetSelectedHeroClass(HeroClass heroClass) = 0;
    virtual void SetCreateHeroEnabled(bool enabled) = 0;
    /// Why the server refused the last hero, drawn literally; empty hides it.
    virtual void SetRefusal(const std::string& message) = 0;
};

/// Makes a hero from a class and a name. Beyond its length, the server judges the name.
class CreateHeroScreenPresenter final : public RefCounted {
public:
    CreateHeroScreenPresenter(Ref<ICreateHeroScreenView> view, ClientState& clientState, IGameClient& client,
                              LoadingScreenPresenter& loadingScreenPresenter, IAnalyticsManager& analyticsManager);

    /// World, with the new hero current and the cover up, or SelectHero.
    Task<SceneName> Run();

private:
    void OnHeroClassClicked(HeroClass heroClass);
    void OnNameFieldChanged(const std::string& name);
    void OnBackClicked();
    void OnCreateHeroClicked();
    void UpdateCreateHeroButton();
    Task<> CreateHero(std::string name, HeroClass heroClass);
    /// After a creation that got no answer: the hero that the server made of it all the same, or none if it made
    /// none, or nothing if the heroes could not be looked at.
    Task<std::optional<std::shared_ptr<const HeroDto>>> FindCreatedHero(std::string name, HeroClass heroClass);
    Task<> ShowFailure(std::string logged, Status status);
    void Enter(std::shared_ptr<const HeroDto> hero);

    Ref<ICreateHeroScreenView> view;
    IGameClient& client;
    ClientState& clientState;
    LoadingScreenPresenter& loadingScreenPresenter;
    IAnalyticsManager& analyticsManager;
    std::string currentName;
    HeroClass currentHeroClass = HeroClass::Undefined;
    bool isCreating = false;
    const CompletionSource<SceneName> sceneChangeTcs;
    Subscriptions subscriptions;
};

} // namespace tolvaris
