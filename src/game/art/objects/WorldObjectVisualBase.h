#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class ClientState;
class IServerTime;
class WorldObjectView;

/// On the root of every model of a world object or a fighter: what the views around it need to know.
class WorldObjectVisualBase : public Component {
public:
    /// Called by the world object that shows this model. Marks it available.
    virtual void Initialize(WorldObjectView& parent, ClientState& clientState, IServerTime& serverTime);
    /// Switches between the two looks of something that can be used up.
    void SetAvailable(bool status);
    /// Shows `vfxEffect`, if there is one, for four seconds.
    void PlayVFX();

    /// Of the name plate and the markers above the object, and of a fighter.
    float Height() const { return height; }
    bool UseBlobShadow() const { return useBlobShadow; }
    float BlobShadowSize() const { return blobShadowSize; }
    float SelectionIndicatorSize() const { return selectionIndicatorSize; }
    /// Whether the model keeps its own shadows in the world.
    bool CastDynamicShadows() const { return castDynamicShadows; }
    bool UseNavmesh() const { return useNavmesh; }
    /// Whether the name plate shows no text from afar.
    bool HideText() const { return hideText; }

private:
    float height = 2;
    bool useBlobShadow = true;
    float blobShadowSize = 1;
    float selectionIndicatorSize = 1;
    bool castDynamicShadows = false;
    bool useNavmesh = true;
    bool hideText = false;
    OptionalRef<SceneObject> availableRoot;
    OptionalRef<SceneObject> unavailableRoot;
    Template<> vfxEffect;
    bool playVFXOnUnavailable = false;
    SCENE_MEMBERS(WorldObjectVisualBase, Component, height, useBlobShadow, blobShadowSize, selectionIndicatorSize,
                  castDynamicShadows, useNavmesh, hideText, availableRoot, unavailableRoot, vfxEffect,
                  playVFXOnUnavailable)

    bool isAvailable = false;
};

} // namespace tolvaris
