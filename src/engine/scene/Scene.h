/*
 * Holds a scene's root objects and searches the trees below them for components of a given type.
 */
#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

/// The objects that were loaded together and are unloaded together.
class Scene final : public RefCounted {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    const PooledVector<Ref<SceneObject>>& Roots() const { return roots; }
    bool IsLoaded() const { return loaded; }

    /// The first component that is a `T`, depth first.
    template <class T>
    T* Find(Inactive inactive = Inactive::Skip) const {
        // A root that IsSearched turns down is passed over with its whole tree; the first hit, in
        // the order of the roots, ends the search.
        for (const Ref<SceneObject>& root : roots)
            if (T* const found = root->IsSearched(inactive) ? root->GetComponentInChildren<T>(inactive) : nullptr)
                return found;
        return nullptr;
    }

    template <class T>
    std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) const {
        // Filled root by root. The Refs keep the components found alive even if the scene lets go
        // of them meanwhile.
        std::vector<Ref<T>> found;
        for (const Ref<SceneObject>& root : roots)
            if (root->IsSearched(inactive))
                root->Collect(found, inactive);
        return found;
    }

private:
    friend class SceneObject;
    friend class SceneManager;

    std::string name;
    PooledVector<Ref<SceneObject>> roots;
    bool loaded = true;
};

} // namespace tolvaris
