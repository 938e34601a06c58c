#pragma once

#include "core/Guid.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// Gives a scene object an identity that outlasts its name and place.
class ObjectGUID final : public Component {
public:
    std::string guid;

    void GenerateGUID() { guid = Guid::NewGuid().ToString(); }

    SCENE_MEMBERS(ObjectGUID, Component, guid)
};

} // namespace tolvaris
