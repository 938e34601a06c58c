#pragma once

#include "core/Cancellation.h"
#include "core/DateTime.h"
#include "engine/anim/Tween.h"
#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Insets.h"
#include "game/chat/ChatMessagesPresenter.h"

#include <optional>

namespace tolvaris {

class Button;
class CanvasGroup;
class ColorLookup;
class Image;
class Label;
class Mask;
class RectTransform;
class ScrollView;
class TextField;

/// Its template is "chat/ChatWindow". It starts hidden and collapsed.
class ChatMessagesView final : public Component, public IChatMessagesView {
public:
    void Initialize(IHeroPublicProfileProvider& provider) override { heroPublicProfileProvider = &provider; }
    void SetChatMessages(const std::vector<ChatMessage>& messages) override;
    void SetVisible(bool isVisible) override;
    void SetExpanded(bool expanded) override;
    void SetChatMode(ChatMode chatMode) override;
    /// Where the lines of the open window or of the preview are seen, in pixels; none while nothing is.
    std::optional<Rect> ShownRect();
    /// Where the collapsed preview's lines are seen, in pixels; none while the window is open or they have faded.
    std::optional<Rect> PreviewRect() { return isExpanded ? std::nullopt : ShownRect(); }
    /// Where the open window's panel lies, in pixels; none while the window is closed or collapsed.
    std::optional<Rect> OpenWindowRect() const;
    /// Sets the collapsed preview's newest line from the lower left corner of this widget while it is shown, as the map
    /// does beside its Chat button, below the island; none, or another widget than the one given last, puts them back
    /// over the buttons at the left.
    void RestLinesAt(RectTransform* place);
    void LeavePlace(const RectTransform& place);

private:
    void OnLoaded() override;
    void OnUpdate() override;

    void OnInputChanged(std::string text);
    void Submit(const std::string& text);
    void OnEditingEnded(const std::string& text);
    Task<> RefreshChat(std::vector<ChatMessage> messages, CancellationToken token);
    void UpdateMask();
    void UpdatePreview();
    void UpdatePreviewBacking();
    /// Which of the log's lines the collapsed preview shows, counted up from its last line.
    struct PreviewLines {
        int count = 0;
        /// Lines of the newest message that are left out below, where that message alone is longer than the preview.
        int below = 0;
    };
    /// Whole messages, the newest ones that fit; a message too long for the preview alone shows from its start.
    PreviewLines PlanPreview();
    /// Sets the whole log into the label, or, while the collapsed preview shows the start of a newest message too long
    /// for it, that message alone, as many of its lines as the preview shows, the last ending in an ellipsis.
    void ShowLines();
    void StayAboveKeyboard();
    /// Where the window rests while no keyboard is up.
    Vec2 RestingPosition();
    /// Follows the place that a scene gives the preview's lines, as its layout changes.
    void KeepToPlace();
    /// In pixels.
    float GetKeyboardSize() const;

    Ref<Label> textLabel;
    Ref<ScrollView> log;
    Ref<RectTransform> root;
    Ref<Mask> rootMask;
    Ref<Image> backgroundImage;
    Ref<TextField> input;
    Ref<Button> toggleChatModeButton;
    Ref<SceneObject> nearbyChatIcon, zoneChatIcon;
    std::shared_ptr<const ColorLookup> colorLookup;
    /// Room that the preview's lines leave on their right, which keeps them out of the middle of the play area.
    float previewInset = 0;
    /// How far the collapsed window rises, so that its lines lie above the joystick and the buttons at the bottom.
    float previewLift = 0;
    /// How far the collapsed window moves to the left, so that its lines stand over the HUD's buttons at the left,
    /// by the Chat button, rather than in the middle of the play area.
    float previewShift = 0;
    /// How many lines the preview shows at most, of the newest messages, each of them whole from its start; the
    /// log's older lines are left out of it.
    int previewLines = 3;
    /// Fades the lines of the preview together as it closes.
    Ref<CanvasGroup> previewFade;
    /// A dark plate under the preview's lines, so that they read over the busy world and map; it fades with them.
    Ref<CanvasGroup> previewBacking;
    /// How far the plate reaches beyond the lines on each side.
    float previewBackingPadding = 14;
    SCENE_MEMBERS(ChatMessagesView, Component, textLabel, log, root, rootMask, backgroundImage, input,
                  toggleChatModeButton, nearbyChatIcon, zoneChatIcon, colorLookup, previewInset, previewLift,
                  previewShift, previewLines, previewFade, previewBacking, previewBackingPadding)

    IHeroPublicProfileProvider* heroPublicProfileProvider = nullptr;
    CancellationSource currentCts;
    bool isExpanded = true;
    DateTime lastMessageTime;
    /// From 0, where the preview is open, to 1.
    float messagePreviewCurrent = 0;
    bool wasKeyboardShown = false;
    Tween descent;
    /// Where a scene sets the preview's lines, if it does.
    Ref<RectTransform> restingPlace;
    /// The log's place and soft edge in the open window, as the scene sets them.
    Insets logMargin;
    float logEdgeFade = 0;
    /// The whole log, and its newest message's line.
    std::string logText;
    std::string newestLine;
    /// What the preview shows of the log, and the log's text and width that it was worked out for.
    PreviewLines preview;
    std::string previewText;
    float previewWidth = -1;
};

} // namespace tolvaris
