/*
 * Connects a message popup's view to its closing, and builds the message records it can show.
 */
#include "game/ui/popups/WorldObjectMessagePopupPresenter.h"

#include "domain/blueprints/WorldBlueprints.h"
#include "engine/text/RichText.h"

namespace tolvaris {

WorldObjectMessagePopupPresenter::WorldObjectMessagePopupPresenter(IPopupStack& popupStack,
                                                                   Ref<IWorldObjectMessagePopupView> view,
                                                                   const MessageBlueprint& blueprint)
    : ClosablePopupPresenter(popupStack, view) {
    view->Initialize(blueprint.text, "");
    subscriptions += view->okClicked.Subscribe(this, &WorldObjectMessagePopupPresenter::Close);
}

BlueprintPtr<MessageBlueprint> MakeMessage(std::string_view text) {
    // Escaped here because MakeRichMessage stores its argument unchanged and the view reads it as
    // markup. Pass raw text, or it is escaped twice.
    return MakeRichMessage(EscapeRichText(text));
}

BlueprintPtr<MessageBlueprint> MakeRichMessage(std::string text) {
    auto message = std::make_shared<MessageBlueprint>();
    message->text = std::move(text);
    return message;
}

} // namespace tolvaris
