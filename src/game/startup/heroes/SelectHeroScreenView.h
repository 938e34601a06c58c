/*
 * Declares the scene components of the hero selection screen, each behind an interface. The screen
 * holds the list and the details panel and hands them out by interface, while the list creates and
 * owns one row per hero. Objects named in SCENE_MEMBERS belong to the scene setup; the hero of a
 * row, the rows and the selection are filled in at run time.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/startup/heroes/ISelectHeroItemView.h"
#include "game/startup/heroes/SelectHeroScreenPresenter.h"

namespace tolvaris {

class Button;
class Label;
class SimpleButton;

/// One row of the list.
class SelectHeroItemView final : public Component, public ISelectHeroItemView {
public:
    // Without a hero the id is -1, so a row can be matched by id only after SetHero.
    std::int64_t GetId() const override { return currentHero ? currentHero->id : -1; }
    void SetHero(const HeroDto& hero) override;
    void SetSelected(bool isSelected) override { isSelectedRoot->SetActive(isSelected); }

private:
    void OnLoaded() override;

    Ref<Label> label;
    Ref<Button> button;
    Ref<SceneObject> isSelectedRoot;
    /// In the order of HeroClass.
    std::vector<Ref<SceneObject>> classIcons;
    SCENE_MEMBERS(SelectHeroItemView, Component, label, button, isSelectedRoot, classIcons)

    std::optional<HeroDto> currentHero;
};

// Keeps one row per hero id. A repeated id in the input refills the same row, so the last entry
// shows.
class HeroCollectionView final : public Component, public IHeroCollectionView {
public:
    void SetSelected(std::int64_t id) override;
    void SetHeroes(const std::vector<HeroDto>& heroes) override;

private:
    SelectHeroItemView* FindItem(std::int64_t id) const;

    // The parent under which new rows are instantiated.
    Ref<SceneObject> collectionRoot;
    Template<SelectHeroItemView> selectHeroItemViewPrefab;
    SCENE_MEMBERS(HeroCollectionView, Component, collectionRoot, selectHeroItemViewPrefab)

    std::vector<Ref<SelectHeroItemView>> items;
    // Remembered so that a new selection has to switch off just this row instead of going through
    // the list.
    Ref<SelectHeroItemView> currentlySelected;
};

class SelectedHeroDetailsView final : public Component, public ISelectedHeroDetailsView {
public:
    void SetHero(const HeroDto& hero) override;

private:
    Ref<Label> label;
    /// In the order of HeroClass.
    std::vector<Ref<SceneObject>> figures;
    SCENE_MEMBERS(SelectedHeroDetailsView, Component, label, figures)
};

class SelectHeroScreenView final : public Component, public ISelectHeroScreenView {
public:
    // Both getters dereference their member, so the scene must have set it before the first call.
    IHeroCollectionView& GetHeroCollectionView() const override { return *heroCollectionView; }
    ISelectedHeroDetailsView& GetSelectedHeroDetailsView() const override { return *selectedHeroDetailsView; }
    void SetStartGameEnabled(bool enabled) override;

private:
    void OnLoaded() override;

    Ref<HeroCollectionView> heroCollectionView;
    Ref<SelectedHeroDetailsView> selectedHeroDetailsView;
    Ref<SimpleButton> startGameButton;
    Ref<SimpleButton> createHeroButton;
    SCENE_MEMBERS(SelectHeroScreenView, Component, heroCollectionView, selectedHeroDetailsView, startGameButton,
                  createHeroButton)
};

} // namespace tolvaris
