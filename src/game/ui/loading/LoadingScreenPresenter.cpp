/*
 * Sets the flag, then returns the view's own task, so awaiting a call lasts as long as the view's
 * work.
 */
#include "game/ui/loading/LoadingScreenPresenter.h"

namespace tolvaris {

Task<> LoadingScreenPresenter::Show() {
    isShowing = true;
    return view->Show();
}

Task<> LoadingScreenPresenter::Show(Color color) {
    isShowing = true;
    return view->Show(color);
}

Task<> LoadingScreenPresenter::Hide() {
    isShowing = false;
    return view->Hide();
}

} // namespace tolvaris
