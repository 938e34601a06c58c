#pragma once

#include <memory>

namespace tolvaris {

class SceneObject;
struct SceneNode;

/// A tree of objects that can be made any number of times: a template file, or a <Template> inside a scene.
class AnyTemplate {
public:
    AnyTemplate() = default;
    explicit AnyTemplate(std::shared_ptr<const SceneNode> root) : root(std::move(root)) {}

    const std::shared_ptr<const SceneNode>& Root() const { return root; }
    explicit operator bool() const { return root != nullptr; }
    bool operator==(const AnyTemplate&) const = default;

private:
    std::shared_ptr<const SceneNode> root;
};

/// A template whose root has a component of type `T`, which `Instantiate` returns.
template <class T = SceneObject>
class Template : public AnyTemplate {
public:
    Template() = default;
    explicit Template(const AnyTemplate& other) : AnyTemplate(other) {}
};

} // namespace tolvaris
