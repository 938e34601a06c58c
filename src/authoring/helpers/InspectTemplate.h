#pragma once

#include "core/ScopeGuard.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

/// What `read` answers for a template's component, on a copy that never becomes active.
template <class T, class Read>
auto InspectTemplate(SceneManager& scenes, const Template<T>& source, Read read) {
    const Ref<SceneObject> shelf = scenes.CreateObject("Inspected");
    const ScopeGuard removeShelf([&] { shelf->Destroy(); });
    shelf->SetActive(false);
    return std::invoke(read, *scenes.Instantiate(source, shelf));
}

} // namespace tolvaris
