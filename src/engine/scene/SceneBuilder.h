#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneScope.h"

#include <deque>

namespace tolvaris {

/// Turns parsed elements into objects that are in no scene yet. A builder serves one call; on an error it leaves
/// nothing behind. Members are set only when all objects exist, so a reference may point forward.
class SceneBuilder {
public:
    explicit SceneBuilder(SceneManager& scenes);
    ~SceneBuilder();

    std::vector<Ref<SceneObject>> BuildScene(const SceneNode& document);
    Ref<SceneObject> BuildTemplate(const SceneNode& root, int layer);

private:
    struct Part {
        Ref<Component> component;
        const ComponentType* type;
        const SceneNode* node;
    };

    struct Built {
        Ref<SceneObject> object;
        std::vector<Part> parts;
        bool hasOwnLayer = false;
    };

    /// An element whose attributes and members are still to be read.
    struct Pending {
        const SceneNode* node;
        const SceneScope* scope;
        Built* built;
        /// The part that the element stands for, or none when it stands for the whole object.
        std::optional<std::size_t> part;
        std::span<const SceneAttribute> defaults;
    };

    SceneScope& OpenScope(const SceneNode& root);
    Built& BuildObject(const SceneNode& node, SceneScope& scope, SceneObject* parent);
    Built& BuildUse(const SceneNode& node, SceneScope& scope, SceneObject* parent, SceneObject*& content);
    void BuildChildren(const SceneNode& node, SceneScope& scope, Built& built, SceneObject& content);
    std::size_t EnsurePart(Built& built, const ComponentType& type, const SceneNode& node);

    void Finish(int layer);
    void Apply(const Pending& element);
    void ApplyAttribute(const Pending& element, const SceneAttribute& attribute);
    void ApplyToMember(const Pending& element, std::string_view name, const SceneValue& value);
    static bool ApplyToObject(Built& built, std::string_view name, const SceneValue& value);

    SceneManager& scenes;
    Assets& assets;
    std::deque<SceneScope> scopes;
    std::deque<Built> objects;
    std::vector<Pending> pending;
    int nestedUses = 0;
    bool finished = false;
};

/// The components that the root of a template will have.
std::vector<const ComponentType*> RootComponentTypes(const SceneNode& root, const SceneManager& scenes);

} // namespace tolvaris
