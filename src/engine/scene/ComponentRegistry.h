#pragma once

#include "engine/scene/SceneBinding.h"

#include <map>

namespace tolvaris {

/// A component class as scene files know it.
struct ComponentType {
    std::string name;
    Ref<Component> (*create)();
    /// Their owner is the address of the Component.
    SceneMembers members;
};

/// An element that makes an object with components, such as <Label>.
struct ObjectElement {
    /// Each attribute goes to the first of these that has such a member.
    std::vector<const ComponentType*> components;
    std::vector<SceneAttribute> defaults;
};

/// The elements that scene files may use.
class ComponentRegistry {
public:
    ComponentRegistry() { AddElement<>("Object"); }

    /// Lets an element named like each class add it to the enclosing object.
    template <class... T>
    void Add() {
        (TypeOf<T>(), ...);
    }

    /// Defines an element that makes an object with these components.
    template <class... T>
    void AddElement(std::string name, std::vector<SceneAttribute> defaults = {}) {
        elements[std::move(name)] = {{&TypeOf<T>()...}, std::move(defaults)};
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const ObjectElement* FindElement(std::string_view name) const;

private:
    template <class T>
    const ComponentType& TypeOf() {
        const auto create = []() -> Ref<Component> { return MakeRef<T>(); };
        return AddType(typeid(T), create, detail::MembersOf<T, Component>());
    }

    const ComponentType& AddType(const std::type_info& type, Ref<Component> (*create)(), SceneMembers members);

    std::map<std::string, ComponentType, std::less<>> components;
    std::map<std::string, ObjectElement, std::less<>> elements;
};

} // namespace tolvaris
