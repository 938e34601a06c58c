#pragma once

#include "engine/scene/Theme.h"

#include <vector>

namespace tolvaris {

class SceneObject;

/// What one file, or one use of a template, can refer to.
struct SceneScope {
    Constants parameters;
    std::vector<std::pair<std::string, SceneObject*>> objects;
    std::map<std::string, std::shared_ptr<const SceneNode>, std::less<>> templates;
    /// Where the children of a <Use> go, if not under the template's root.
    SceneObject* content = nullptr;
};

} // namespace tolvaris
