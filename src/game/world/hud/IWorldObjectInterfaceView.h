#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"

#include <functional>
#include <optional>
#include <string>

namespace tolvaris {

class RectTransform;
class ScreenProjection;

enum class PingType { None, QuestAvailable, QuestObjective };

/// The name plate over a hero or a world object. Its text shows when it is focused or detailed, and allowed.
class IWorldObjectInterfaceView : public virtual RefCounted {
public:
    /// Both are shown literally. An empty second line takes no room.
    virtual void SetLabel(const std::string& text, const std::string& subLabelText) = 0;
    /// Grows into view, or shrinks away after a moment.
    virtual void SetActive(bool active) = 0;
    /// Whether what it floats over is drawn, its plate shown or not: while a trader's sheet bears his name his plate is
    /// put away, yet he stands in sight, and other names keep off his head as they would were his name shown.
    virtual void SetOwnerShown(bool shown) = 0;
    /// How far above the position it floats.
    virtual void SetHeight(float height) = 0;
    /// How far what it floats over reaches out from the upright line through its position, in metres, as its meshes
    /// are drawn: no other name lies on any of a mob that has noticed the hero, a slime wider than it is tall too. At 0
    /// its width is guessed from its height, as for a hero, whose models change with what he wears.
    virtual void SetReach(float metres) = 0;
    /// Where its owner's head is drawn under a camera's projection, in pixels, with the face, the hair and any hat,
    /// such as a hero's head; none where it is not drawn. Asked only for the few heads that a name or a stem comes
    /// near.
    using DrawnHead = std::function<std::optional<Rect>(const ScreenProjection&)>;
    /// Other names, and the stems that tie them, keep off all of its owner's head as `drawn` tells, as far as it
    /// reaches past the share of his height that is otherwise taken for his head. None for an owner whose head is
    /// guessed from his height alone.
    virtual void SetHead(DrawnHead drawn) = 0;
    virtual void SetPingFocus(PingType type) = 0;
    /// The face of the mark that floats over its owner's head, while one shows: for a quest to take or to hand in, or,
    /// over a mob, that it has noticed the hero; none otherwise. The name stands just over it, and banners and other
    /// names keep clear of it.
    virtual void SetHeadMark(RectTransform* face) = 0;
    /// Places it over the position now.
    virtual void UpdatePosition(Vec3 worldPosition) = 0;
    /// Where its owner stands: from then on the plate is placed over it in every late update, until it is told anew.
    virtual void Follow(Vec3 worldPosition) = 0;
    /// Off while its owner does not run, which leaves the plate where it was.
    virtual void SetFollowed(bool followed) = 0;
    virtual void SetFocus(bool focus) = 0;
    virtual void SetColor(Color color, Color subLabelColor) = 0;
    virtual void SetDetailed(bool showDetailed) = 0;
    virtual void SetDistantTextVisible(bool visible) = 0;
    /// Destroys the plate.
    virtual void OnTargetDestroyed() = 0;
    /// While its mob has noticed the hero, its name comes first, and other plates keep clear of the mob.
    virtual void SetAlarmed(bool alarmed) = 0;
};

} // namespace tolvaris
