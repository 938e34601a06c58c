#pragma once

#include "core/Event.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class ITalentsScreenView : public IScreenView {
public:
    Event<> backClicked;
};

/// A screen without rules of its own: it only leads back to the hero screen.
class TalentsScreenPresenter final : public IScreenPresenter {
public:
    TalentsScreenPresenter(Ref<ITalentsScreenView> view, ScreenManager& screenManager);

    Task<> Show() override { return view->Show(); }
    Task<> Hide() override { return view->Hide(); }

private:
    Ref<ITalentsScreenView> view;
    Subscription subscription;
};

} // namespace tolvaris
