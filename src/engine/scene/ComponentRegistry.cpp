/*
 * Finds component types and object elements by name, answering null for an unknown one, and
 * records new component types.
 */
#include "engine/scene/ComponentRegistry.h"

#include <boost/core/demangle.hpp>

namespace tolvaris {

const ComponentType* ComponentRegistry::FindComponent(std::string_view name) const {
    const auto found = components.find(name);
    return found != components.end() ? &found->second : nullptr;
}

const ObjectElement* ComponentRegistry::FindElement(std::string_view name) const {
    const auto found = elements.find(name);
    return found != elements.end() ? &found->second : nullptr;
}

const ComponentType& ComponentRegistry::AddType(const std::type_info& type, Ref<Component> (*create)(),
                                                SceneMembers members) {
    const std::string qualified = boost::core::demangle(type.name());
    // `tolvaris::Label` is filed as `Label`.
    const std::string name = qualified.substr(qualified.rfind(':') + 1);
    // An entry already there is kept, and a map never moves its entries, so the pointers held by
    // ObjectElement stay valid.
    return components.try_emplace(name, ComponentType{name, create, members}).first->second;
}

} // namespace tolvaris
