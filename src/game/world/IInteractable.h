#pragma once

#include "core/Ref.h"
#include "domain/Enums.h"
#include "domain/Forward.h"
#include "engine/platform/Math.h"

#include <string>

namespace tolvaris {

/// Something in the world that the local hero can focus and interact with: a world object or another hero.
class IInteractable : public virtual RefCounted {
public:
    virtual void SetFocusHighlight(bool enabled) = 0;
    /// Told every frame while it is in the current zone.
    virtual void SetDistanceSqToLocalHero(float distanceSq) = 0;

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
};

namespace InteractableExtensions {

/// True unless a live scene component stands behind it.
bool IsDestroyed(const IInteractable* interactable);

} // namespace InteractableExtensions
} // namespace tolvaris
