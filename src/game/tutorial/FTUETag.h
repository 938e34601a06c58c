#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

/// Labels an object in a scene file. The sequences do not read it: they find their targets by name or by view.
class FTUETag final : public Component {
public:
    const std::string& Id() const { return id; }

private:
    std::string id;
    SCENE_MEMBERS(FTUETag, Component, id)
};

} // namespace tolvaris
