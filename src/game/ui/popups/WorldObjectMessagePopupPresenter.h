#pragma once

#include "domain/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

#include <string>

namespace tolvaris {

class IWorldObjectMessagePopupView : public virtual IPopupView {
public:
    Event<> okClicked;

    /// The message is rich text; the header is shown literally.
    virtual void Initialize(const std::string& message, const std::string& header) = 0;
};

/// Shows a signpost's text, a notice or an error until the player dismisses it.
class WorldObjectMessagePopupPresenter final : public ClosablePopupPresenter {
public:
    WorldObjectMessagePopupPresenter(IPopupStack& popupStack, Ref<IWorldObjectMessagePopupView> view,
                                     const MessageBlueprint& blueprint);

    Task<> WaitUntilClosed() const { return answer.GetTask(); }
};

/// A record that is not part of the game data, for showing any text literally in the message popup.
BlueprintPtr<MessageBlueprint> MakeMessage(std::string_view text);
/// The same for the game's own markup.
BlueprintPtr<MessageBlueprint> MakeRichMessage(std::string text);

} // namespace tolvaris
