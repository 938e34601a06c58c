#pragma once

#include "core/Log.h"
#include "engine/scene/SceneBinding.h"

namespace tolvaris {

namespace EditorResourceLoader {

/// The data file at `path`, or null and a logged error.
template <class T>
std::shared_ptr<const T> Load(Assets& assets, std::string_view path) {
    if (assets.Has(path))
        return assets.Load<T>(path);
    Log::Error("Resource not found at path: {}", path);
    return nullptr;
}

} // namespace EditorResourceLoader

} // namespace tolvaris
