/*
 * Lends this widget's rectangle to the chat view while enabled and withdraws it on disabling. The
 * view is searched for, inactive ones included, only when the weak reference yields none, and
 * destroyed views are skipped.
 */
#include "game/chat/ChatPreviewPlace.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/chat/ChatMessagesView.h"

namespace tolvaris {

void ChatPreviewPlace::OnEnabled() {
    Ref<ChatMessagesView> view = chat.Lock();
    if (!view)
        chat = view = Scenes().Find<ChatMessagesView>(Inactive::Include);
    if (view && !view->IsDestroyed())
        view->RestLinesAt(RectTransform::Of(Object()));
}

void ChatPreviewPlace::OnDisabled() {
    const Ref<ChatMessagesView> view = chat.Lock();
    if (const RectTransform* const place = RectTransform::Of(Object()); view && !view->IsDestroyed() && place)
        view->LeavePlace(*place);
}

} // namespace tolvaris
