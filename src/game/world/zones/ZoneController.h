#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"

namespace tolvaris {

struct GradientPack;
struct ZoneMaterialOverride;

/// The root of the scene "Zone_<id>". It starts hidden, and hands its colours to the global graphics when it is loaded.
class ZoneController : public Component {
public:
    std::int64_t ZoneId() const { return zoneId; }
    /// Null before Initialize.
    const BlueprintPtr<ZoneBlueprint>& Blueprint() const { return blueprint; }

    virtual Task<> Initialize(BlueprintPtr<ZoneBlueprint> zone);
    /// The cover has lifted.
    virtual void OnZoneLoaded() {}
    virtual Task<> UnloadZone() { return {}; }
    virtual void Hide() { SetActive(false); }
    virtual void Show() { SetActive(true); }

protected:
    void OnCreated() override;

private:
    void ApplyZoneGraphics() const;

    std::int64_t zoneId = 0;
    /// Without one the previous zone's paths stay.
    std::shared_ptr<const ZoneMaterialOverride> materialOverride;
    /// Without one the default pack is used.
    std::shared_ptr<const GradientPack> gradients;
    SCENE_MEMBERS(ZoneController, Component, zoneId, materialOverride, gradients)

    BlueprintPtr<ZoneBlueprint> blueprint;
};

} // namespace tolvaris
