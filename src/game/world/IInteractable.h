#pragma once

#include "core/Ref.h"
#include "domain/Enums.h"
#include "domain/Forward.h"
#include "engine/platform/Math.h"

#include <string>

namespace tolvaris {

class IInteractable;

/// Keeps track of where interactables stand, so that it need not ask every one of them each frame.
class IInteractableTracker {
public:
    /// Heard at once whenever a tracked interactable moves, with its new world position.
    virtual void OnInteractableMoved(IInteractable& interactable, Vec3 position) = 0;

protected:
    ~IInteractableTracker() = default;
};

/// Something in the world that the local hero can focus and interact with: a world object or another hero.
class IInteractable : public virtual RefCounted {
public:
    virtual void SetFocusHighlight(bool enabled) = 0;
    /// Told every frame while it is in the current zone and within its reach, then once more after it leaves that
    /// reach, and at least once after it has been registered.
    virtual void SetDistanceSqToLocalHero(float distanceSq) = 0;
    /// How far from the local hero it may take the focus or change on hearing its distance: farther away, a distance
    /// changes nothing of what it is or shows. It does not change while it is registered.
    virtual float Reach() const = 0;

    virtual Vec3 WorldPosition() const = 0;
    /// How near the hero must be.
    virtual float Radius() const = 0;
    /// The higher one takes the focus.
    virtual int Priority() const = 0;
    virtual std::int64_t ZoneId() const = 0;
    /// Whether it may take the focus now.
    virtual bool IsInteractable() const = 0;
    /// Plain text, for the interact button.
    virtual std::string GetName() const = 0;
    virtual WorldObjectContentType ContentType() const = 0;
    /// Of the message, encounter, vendor and so on; for a hero, the hero's id.
    virtual std::int64_t ContentBlueprintId() const = 0;

    /// The placed instance. This and the two records below are null for a hero.
    virtual BlueprintPtr<WorldObjectInstanceBlueprint> WorldObject() const = 0;
    /// For a dynamic spawn, the content of its current cycle.
    virtual BlueprintPtr<WorldObjectBlueprint> GetWorldObjectBlueprint() const = 0;
    /// The record that the instance was placed with.
    virtual BlueprintPtr<WorldObjectBlueprint> SourceBlueprint() const = 0;

    /// The scale of the interaction marker.
    virtual float Size() const = 0;
    /// Whether fighting it may bring items.
    virtual bool HasImportantLoot() const = 0;
    virtual void PlayInteractionEffect() = 0;

    /// Set by the service that it is registered with, which finds it again by `slot`; null for none.
    void Track(IInteractableTracker* value, std::uint32_t slot) {
        tracker = value;
        trackingSlot = slot;
    }
    IInteractableTracker* Tracker() const { return tracker; }
    std::uint32_t TrackingSlot() const { return trackingSlot; }

protected:
    /// Whatever moves it calls this after each move, so that its tracker knows where it is at once.
    void ReportMoved(Vec3 position) {
        if (tracker)
            tracker->OnInteractableMoved(*this, position);
    }

private:
    IInteractableTracker* tracker = nullptr;
    std::uint32_t trackingSlot = 0;
};

namespace InteractableExtensions {

/// True unless a live scene component stands behind it.
bool IsDestroyed(const IInteractable* interactable);

} // namespace InteractableExtensions
} // namespace tolvaris
