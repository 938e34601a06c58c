#pragma once

#include "core/ScopeGuard.h"
#include "game/state/Forward.h"
#include "game/ui/popups/IPopupStack.h"
#include "game/ui/popups/ViewManager.h"

#include <string>

namespace tolvaris {

class ConfirmationPopupPresenter;
class InspectPlayerPopupPresenter;
class QuestInfoPopupPresenter;
class WorldObjectMessagePopupPresenter;
struct HeroPublicProfile;

/// The popups of a session, and the stack that they go on. A popup of one feature is shown by that feature through
/// `Show`; the operations below are for those that several features open. Each ends when its popup is fully shown
/// and gives the presenter, whose own wait operation tells the answer. Arguments are read before it returns.
class IPopupManager : public IPopupStack {
public:
    template <class Presenter>
    using Shown = Task<Ref<Presenter>>;

    /// Makes a `View` on the stack, has `build` make its presenter from it, and pushes that presenter. `build` runs
    /// before the first wait, so it may refer to the caller's locals. A failure ends the task, and leaves nothing.
    template <class View, class Build>
    Task<std::invoke_result_t<Build, Ref<View>>> Show(Build build) {
        const Ref<View> view = PopupViewManager().template Create<View>(PopupLayer());
        ScopeGuard destroyView([&view] { view->Destroy(); });
        const auto presenter = build(view);
        destroyView.Dismiss();

        try {
            co_await Push(presenter);
        } catch (...) {
            Ignore(Dismiss(presenter));
            throw;
        }
        co_return presenter;
    }

    virtual Shown<WorldObjectMessagePopupPresenter>
    ShowWorldObjectMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) = 0;
    virtual Shown<WorldObjectMessagePopupPresenter>
    ShowWorldObjectShortMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) = 0;
    virtual Shown<InspectPlayerPopupPresenter> ShowInspectPlayerPopup(const HeroPublicProfile& profile,
                                                                      bool canDuel) = 0;
    virtual Shown<QuestInfoPopupPresenter> ShowQuestInfoPopup(Id<QuestBlueprint> questBlueprintId,
                                                              Id<WorldObjectInstanceBlueprint> sourceId) = 0;
    virtual Shown<ConfirmationPopupPresenter>
    ShowConfirmationPopup(const std::string& title, const std::string& message, const std::string& confirmButtonText,
                          const std::string& cancelButtonText, bool disableConfirmButton = false,
                          bool hideCancelButton = false) = 0;

protected:
    virtual IPopupViewManager& PopupViewManager() const = 0;
    /// What the popups' views are children of.
    virtual SceneObject& PopupLayer() const = 0;
};

} // namespace tolvaris
