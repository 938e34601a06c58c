/*
 * Follows each pointer in a Track and calls handlers as it hovers, presses, drags and lifts. Route
 * updates the position, then runs Hover, Press, Move and Lift as the event requires. Handler lists
 * are gathered when a press or drag begins and kept as weak references, so the same components
 * hear the end of it wherever the pointer is by then. Call locks each one just before its use.
 */
#include "engine/ui/PointerRouter.h"

#include "core/Log.h"

namespace tolvaris {
namespace {

using Handlers = std::vector<WeakRef<Component>>;

// Handler interfaces are not derived from Component, so the cast goes across the object; disabled
// components are left out.
template <class Handler, class Filter>
Handlers HandlersOn(const SceneObject& object, Filter accepts) {
    Handlers found;
    for (const Ref<Component>& component : object.Components())
        if (const auto* const handler = dynamic_cast<Handler*>(component.Get()))
            if (component->IsEnabled() && accepts(*handler))
                found.emplace_back(component);
    return found;
}

template <class Handler>
Handlers HandlersOn(const SceneObject& object) {
    return HandlersOn<Handler>(object, [](const Handler&) { return true; });
}

/// The handlers of `object` or of its nearest ancestor that has some.
template <class Handler>
Handlers NearestHandlers(const SceneObject* object) {
    for (; object; object = object->Parent())
        if (Handlers found = HandlersOn<Handler>(*object); !found.empty())
            return found;
    return {};
}

// All handlers in a list sit on one object, so the first one speaks for them. Null if the list is
// empty or that component is gone.
SceneObject* OwnerOf(const Handlers& handlers) {
    const Ref<Component> first = handlers.empty() ? nullptr : handlers.front().Lock();
    return first ? &first->Object() : nullptr;
}

template <class Handler, class... Parameters, class... Args>
void Call(const Handlers& handlers, void (Handler::*method)(Parameters...), const Args&... args) {
    for (const WeakRef<Component>& weak : handlers) {
        // Locked one at a time, because a handler may destroy those after it.
        const Ref<Component> component = weak.Lock();
        if (!component || component->IsDestroyed())
            continue;
        // An exception ends only its own handler's call; the rest are still told.
        try {
            (dynamic_cast<Handler&>(*component).*method)(args...);
        } catch (...) {
            Log::Exception(std::current_exception(), "in " + component->Object().Path());
        }
    }
}

} // namespace

void PointerRouter::Route(const PointerEvent& event, SceneObject* hit, float dragThreshold) {
    const auto [entry, isNew] = tracks.try_emplace(event.id);
    Track& track = entry->second;
    track.pointer.id = event.id;
    // A new pointer has no previous position, so its first delta is zero.
    track.pointer.delta = isNew ? Vec2(0) : event.position - track.pointer.position;
    track.pointer.position = event.position;

    Hover(track, hit);
    if (event.action == PointerAction::Down) {
        // If the pointer is already down, the old press ends first; without a hit it makes no
        // click.
        Lift(track, nullptr);
        Press(track, hit);
        return;
    }
    // An Up that also moved still drags its last stretch before the lift.
    if (track.isDown && event.action != PointerAction::Cancel && track.pointer.delta != Vec2(0))
        Move(track, dragThreshold);
    if (event.action == PointerAction::Move)
        return;
    // Only Up passes the hit on, so Cancel never clicks.
    Lift(track, event.action == PointerAction::Up ? hit : nullptr);
    // The mouse goes on hovering after its button is released, but a lifted finger is gone: it
    // leaves what it hovered and loses its track.
    if (event.id != mousePointerId) {
        Hover(track, nullptr);
        tracks.erase(entry);
    }
}

void PointerRouter::Scroll(Vec2 position, SceneObject* hit, float notches) {
    Call(NearestHandlers<IScrollHandler>(hit), &IScrollHandler::OnScroll, Pointer{mousePointerId, position}, notches);
}

void PointerRouter::CancelAll() {
    for (auto& [id, track] : tracks)
        Lift(track, nullptr);
}

void PointerRouter::Press(Track& track, SceneObject* hit) {
    track.isDown = true;
    track.pointer.pressPosition = track.pointer.position;
    track.pressedObject = hit;
    for (const SceneObject* object = hit; object; object = object->Parent())
        Call(HandlersOn<IDragHandler>(*object), &IDragHandler::OnDragPossible, track.pointer);

    // A second finger on what is already held would click it twice.
    Handlers handlers = NearestHandlers<IPressHandler>(hit);
    // This track is in the loop too, but Lift has emptied its list, so it cannot match handlers
    // that were found.
    for (const auto& [id, other] : tracks)
        if (OwnerOf(other.pressed) == OwnerOf(handlers))
            handlers.clear();
    track.pressed = std::move(handlers);
    Call(track.pressed, &IPressHandler::OnPointerDown, track.pointer);
}

void PointerRouter::Move(Track& track, float dragThreshold) {
    const Pointer& pointer = track.pointer;
    if (track.dragging.empty()) {
        // Measured from the press and not from the last event, so slow movement adds up. At a
        // threshold of 10, exactly 10 pixels is not yet a drag.
        const bool isFar = glm::distance(pointer.position, pointer.pressPosition) > dragThreshold;
        const auto starts = [&](const IDragHandler& handler) {
            return (isFar || handler.DragsAtOnce()) && handler.WantsDrag(pointer);
        };
        Handlers found;
        // Climbs from the object that was pressed, not the one now under the pointer, and tries
        // again at each movement until a handler accepts.
        for (Ref<SceneObject> object = track.pressedObject.Lock(); object && found.empty(); object = object->Parent())
            if (object->IsActiveInHierarchy())
                found = HandlersOn<IDragHandler>(*object, starts);
        const auto dragsTheSame = [&](const auto& entry) { return OwnerOf(entry.second.dragging) == OwnerOf(found); };
        // The empty case must be ruled out first: its owner is null, which would equal that of
        // every track without a drag. An object already dragged by another pointer is not dragged
        // twice.
        if (found.empty() || std::ranges::any_of(tracks, dragsTheSame))
            return;

        track.dragging = std::move(found);
        // A list that starts to scroll under a pressed button releases the button, and with
        // `pressed` now empty no click can follow. If one object does both, its up waits for the
        // lift.
        if (OwnerOf(track.pressed) != OwnerOf(track.dragging))
            Call(std::exchange(track.pressed, {}), &IPressHandler::OnPointerUp, pointer);
        Call(track.dragging, &IDragHandler::OnBeginDrag, pointer);
    }
    Call(track.dragging, &IDragHandler::OnDrag, pointer);
}

void PointerRouter::Lift(Track& track, SceneObject* hit) {
    track.isDown = false;
    // Both lists are emptied before any handler runs, so nothing is ended twice.
    const Handlers pressed = std::exchange(track.pressed, {});
    const Handlers dragging = std::exchange(track.dragging, {});
    const Ref<SceneObject> target = OwnerOf(pressed);
    // Decided before the up is sent, since that handler may move or destroy objects. Landing on a
    // child of the pressed object counts as well.
    const bool isClick = target && dragging.empty() && hit && hit->IsWithin(*target);
    Call(pressed, &IPressHandler::OnPointerUp, track.pointer);
    if (isClick)
        Call(pressed, &IPressHandler::OnPointerClick, track.pointer);
    Call(dragging, &IDragHandler::OnEndDrag, track.pointer);
}

void PointerRouter::Hover(Track& track, SceneObject* hit) {
    std::vector<Ref<SceneObject>> entered;
    // Strong references keep the whole chain alive while handlers run.
    for (SceneObject* object = hit; object; object = object->Parent())
        entered.emplace_back(object);
    // What was hovered before and still is gets erased from `entered` and hears nothing; the
    // others exit. Moving from a button to the panel around it only exits the button. All exits
    // come before the first enter.
    for (const WeakRef<SceneObject>& weak : std::exchange(track.hovered, {entered.begin(), entered.end()}))
        if (const Ref<SceneObject> object = weak.Lock(); object && std::erase(entered, object) == 0)
            Call(HandlersOn<IHoverHandler>(*object), &IHoverHandler::OnPointerExit, track.pointer);
    for (const Ref<SceneObject>& object : entered)
        Call(HandlersOn<IHoverHandler>(*object), &IHoverHandler::OnPointerEnter, track.pointer);
}

} // namespace tolvaris
