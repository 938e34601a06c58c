/*
 * Builds the objects of a scene or a template from its nodes, in two passes. The first,
 * BuildObject and its helpers, makes objects and components and queues their elements as pending,
 * each with the scope of names and parameters it was written in. Finish then applies the queue,
 * settles layers, checks required references and finally wakes the components. Values can thus
 * refer to objects that stand later in the file, and no hook runs before everything is set. If
 * building fails earlier, the destructor takes the half-made objects apart.
 */
#include "engine/scene/SceneBuilder.h"

#include "core/Text.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

// Bounds templates nested through <Use>, which could otherwise go on forever: a 33rd level fails
// in BuildUse, while RootComponentTypes just stops looking.
constexpr int deepestUse = 32;

/// A template's root declares a parameter, with its default, as `param.text="OK"`.
constexpr std::string_view parameterPrefix = "param.";

bool MakesObject(const SceneNode& node, const ComponentRegistry& registry) {
    return node.element == "Use" || registry.FindElement(node.element);
}

/// <Add component="Image"> names a component whose own element would make an object.
const ComponentType& ComponentOf(const SceneNode& node, const ComponentRegistry& registry) {
    const ComponentType* const type =
        registry.FindComponent(node.element == "Add" ? node.Require("component") : node.element);
    if (!type)
        node.Fail("there is no such element or component");
    return *type;
}

// Whatever is neither a member, a template nor an object counts as a component here; ComponentOf
// then refuses an unknown name.
bool AddsComponent(const SceneNode& node, const ComponentRegistry& registry) {
    return !node.IsMember() && node.element != "Template" && !MakesObject(node, registry);
}

// With `param.text` on the root, true for "text".
bool DeclaresParameter(const SceneNode& templateRoot, std::string_view name) {
    return std::ranges::any_of(templateRoot.attributes, [name](const SceneAttribute& attribute) {
        return attribute.name.starts_with(parameterPrefix) &&
               std::string_view(attribute.name).substr(parameterPrefix.size()) == name;
    });
}

const SceneNode& UsedTemplate(const SceneNode& use, const SceneScope* scope, Assets& assets) {
    const AnyTemplate used = SceneValue({assets, use, scope}, "template", use.Require("template")).ResolveTemplate();
    if (!used)
        use.Fail("the template's name is empty");
    return *used.Root();
}

// Templates at any depth of the tree share one scope. The inside of a <Template> is left alone:
// its templates are collected when a scope is opened for its own root.
void CollectTemplates(const SceneNode& node, SceneScope& scope) {
    for (const auto& child : node.children)
        if (child->element != "Template")
            CollectTemplates(*child, scope);
        else if (child->children.size() != 1)
            child->Fail("a template has exactly one root");
        else if (!scope.templates.emplace(child->Require("name"), child->children.front()).second)
            child->Fail("another template has this name");
}

} // namespace

SceneBuilder::SceneBuilder(SceneManager& scenes) : scenes(scenes), assets(scenes.GetAssets()) {}

SceneBuilder::~SceneBuilder() {
    if (finished)
        return;
    // No hook has run, so none is owed; only the references between objects and components need undoing.
    for (Built& built : objects) {
        // A component holds a Ref to its object and the object holds its components, a cycle that
        // would keep both alive. Emptying the lists breaks it.
        built.object->children.clear();
        built.object->components.clear();
        built.object->RememberKinded();
    }
}

std::vector<Ref<SceneObject>> SceneBuilder::BuildScene(const SceneNode& document) {
    if (document.element != "Scene" || !document.attributes.empty())
        document.Fail("a scene file starts with a plain <Scene>");
    SceneScope& scope = OpenScope(document);
    std::vector<Ref<SceneObject>> roots;
    // Templates make nothing by themselves; OpenScope has already collected them.
    for (const auto& node : document.children)
        if (node->element != "Template")
            roots.push_back(BuildObject(*node, scope, nullptr).object);
    Finish(0);
    return roots;
}

Ref<SceneObject> SceneBuilder::BuildTemplate(const SceneNode& root, int layer) {
    const Ref<SceneObject> object = BuildObject(root, OpenScope(root), nullptr).object;
    Finish(layer);
    return object;
}

// Pending elements and callers keep references to a scope while further ones are opened, so
// `scopes` must not move its elements. The same holds for `objects`.
SceneScope& SceneBuilder::OpenScope(const SceneNode& root) {
    SceneScope& scope = scopes.emplace_back();
    // `param.text="OK"` becomes the parameter "text" with the value "OK". Defaults are expanded
    // without parameters, so one cannot build on another.
    for (const auto& [name, value] : root.attributes)
        if (name.starts_with(parameterPrefix))
            scope.parameters[name.substr(parameterPrefix.size())] = assets.GetTheme().Expand(value, nullptr, root);
    CollectTemplates(root, scope);
    return scope;
}

// Makes the node's object and, through BuildChildren, everything below it. Attributes other than
// the name and isContent wait for Finish.
SceneBuilder::Built& SceneBuilder::BuildObject(const SceneNode& node, SceneScope& scope, SceneObject* parent) {
    Built* built = nullptr;
    SceneObject* content = nullptr;
    std::span<const SceneAttribute> defaults;
    if (node.element == "Use") {
        built = &BuildUse(node, scope, parent, content);
    } else {
        const ObjectElement* const element = scenes.Registry().FindElement(node.element);
        if (!element)
            node.Fail("expected an element that makes an object");
        built = &objects.emplace_back(Built{MakeRef<SceneObject>(scenes, node.element)});
        built->object->parent = parent;
        if (parent)
            parent->children.push_back(built->object);
        // The order counts: an attribute on the object's element goes to the first component that
        // has such a member.
        for (const ComponentType* type : element->components)
            EnsurePart(*built, *type, node);
        defaults = element->defaults;
    }

    SceneObject& object = *built->object;
    // For a <Use>, this replaces the name that the template's root gave itself, and makes the
    // object known in the outer scope as well.
    if (const std::string* const name = node.Find("name")) {
        object.name = assets.GetTheme().Expand(*name, &scope.parameters, node);
        scope.objects.emplace_back(object.name, &object);
    }
    // BuildUse leaves this null if the template marks no content; children then go directly under
    // the object.
    if (!content)
        content = &object;
    if (const std::string* const isContent = node.Find("isContent"); isContent && *isContent == "true")
        scope.content = content;
    // The root of a used template was queued inside BuildUse, before this. The attributes of the
    // <Use> are therefore applied later and win over the template's.
    pending.push_back({&node, &scope, built, std::nullopt, defaults});
    BuildChildren(node, scope, *built, *content);
    return *built;
}

SceneBuilder::Built& SceneBuilder::BuildUse(const SceneNode& node, SceneScope& scope, SceneObject* parent,
                                            SceneObject*& content) {
    if (++nestedUses > deepestUse)
        node.Fail("this template uses itself");
    // The template is looked up in the scope of the <Use>, but its nodes are built in a scope of
    // their own, so names inside two uses do not mix.
    const SceneNode& root = UsedTemplate(node, &scope, assets);
    SceneScope& inner = OpenScope(root);
    // Arguments are expanded with the outer parameters, where they were written. They must replace
    // the defaults before BuildObject, which expands names at once.
    for (const auto& [name, value] : node.attributes)
        if (const auto parameter = inner.parameters.find(name); parameter != inner.parameters.end())
            parameter->second = assets.GetTheme().Expand(value, &scope.parameters, node);
    Built& built = BuildObject(root, inner, parent);
    content = inner.content;
    --nestedUses;
    return built;
}

void SceneBuilder::BuildChildren(const SceneNode& node, SceneScope& scope, Built& built, SceneObject& content) {
    const ComponentRegistry& registry = scenes.Registry();
    // Child objects go under `content`, but components always to the object itself: inside a
    // <Use>, an object lands in the template's content and a component on its root. Members and
    // templates are passed over here.
    for (const auto& child : node.children)
        if (MakesObject(*child, registry))
            BuildObject(*child, scope, &content);
        else if (AddsComponent(*child, registry))
            pending.push_back({child.get(), &scope, &built, EnsurePart(built, ComponentOf(*child, registry), *child)});
}

// Adds the component unless the object has one of this type, so an element for a component already
// there only sets its members. With parts A and B, asking for B answers 1, and asking for C
// attaches it and answers 2. An index is returned because `parts` may move its items as it grows.
std::size_t SceneBuilder::EnsurePart(Built& built, const ComponentType& type, const SceneNode& node) {
    const auto index =
        static_cast<std::size_t>(std::ranges::find(built.parts, &type, &Part::type) - built.parts.begin());
    if (index == built.parts.size())
        built.object->Attach(*built.parts.emplace_back(Part{type.create(), &type, &node}).component);
    return index;
}

void SceneBuilder::Finish(int layer) {
    // All objects and components exist by now, so a reference may point forward in the file.
    for (const Pending& element : pending)
        Apply(element);
    // Parents stand before their children in `objects`, so a parent's layer is final when a child
    // copies it: a 5 at the top reaches a grandchild through its parent.
    for (const Built& built : objects) {
        SceneObject& object = *built.object;
        if (!built.hasOwnLayer)
            object.layer = object.parent ? object.parent->layer : layer;
        for (const Part& part : built.parts)
            CheckRequiredMembers(part.component.Get(), part.type->members, *part.node);
    }
    // Set before the first hook runs: from here on the objects are live, and the destructor must
    // leave them alone.
    finished = true;
    for (const Built& built : objects)
        for (const Part& part : built.parts)
            built.object->Wake(*part.component);
}

// Later steps overwrite earlier ones: the element's defaults, then its styles, its attributes, its
// member elements and last its text. List items written as elements thus follow those from an
// attribute.
void SceneBuilder::Apply(const Pending& element) {
    const SceneNode& node = *element.node;
    const Theme& theme = assets.GetTheme();
    const auto applyStyles = [&](std::string_view names) {
        for (const std::string_view style : SplitWords(names))
            for (const SceneAttribute& attribute : theme.Style(style, node))
                ApplyAttribute(element, attribute);
    };
    for (const SceneAttribute& attribute : element.defaults)
        if (attribute.name == "style")
            applyStyles(attribute.value);
        else // Expanded here, so that a template's parameter cannot shadow a constant that a default uses.
            ApplyAttribute(element, {attribute.name, theme.Expand(attribute.value, nullptr, node)});
    if (const std::string* const styles = node.Find("style"))
        applyStyles(theme.Expand(*styles, &element.scope->parameters, node));

    const SceneNode* const used = node.element == "Use" ? &UsedTemplate(node, element.scope, assets) : nullptr;
    for (const SceneAttribute& attribute : node.attributes) {
        const std::string& name = attribute.name;
        // These were used up while building and are no members. On a <Use>, so are `template` and
        // the arguments: if the template declares `param.text`, `text` is skipped here, while
        // `position` still moves its root.
        const bool isStructural = element.part
                                      ? name == "component" && node.element == "Add"
                                      : name == "name" || name == "isContent" || name.starts_with(parameterPrefix);
        if (!isStructural && name != "style" && !(used && (name == "template" || DeclaresParameter(*used, name))))
            ApplyAttribute(element, attribute);
    }

    for (const auto& child : node.children)
        if (child->IsMember())
            ApplyToMember(element, child->element, SceneValue({assets, *child, element.scope, element.built->object}));
        else if (element.part)
            child->Fail("a component holds only its members, which start with a small letter");
    // Text between the tags is short for a `text` attribute.
    if (!node.text.empty())
        ApplyAttribute(element, {"text", node.text});
}

void SceneBuilder::ApplyAttribute(const Pending& element, const SceneAttribute& attribute) {
    Built& built = *element.built;
    const SceneValue value({assets, *element.node, element.scope, built.object}, attribute.name, attribute.value);
    // Written directly rather than through SetEnabled, as the component has not been woken yet;
    // Wake finds the final flag.
    if (element.part && attribute.name == "enabled")
        built.parts[*element.part].component->enabled = ReadAs<bool>(value);
    else if (element.part || !ApplyToObject(built, attribute.name, value))
        ApplyToMember(element, attribute.name, value);
}

void SceneBuilder::ApplyToMember(const Pending& element, std::string_view name, const SceneValue& value) {
    const std::span<const Part> parts = element.built->parts;
    // A component's element reaches that component alone; an object's element tries its components
    // in order and sets only the first match.
    for (const Part& part : element.part ? parts.subspan(*element.part, 1) : parts)
        if (const SceneMember* const member = FindMember(part.type->members, name))
            return member->read(value, part.component.Get());
    value.Fail("there is no such attribute");
}

bool SceneBuilder::ApplyToObject(Built& built, std::string_view name, const SceneValue& value) {
    SceneObject& object = *built.object;
    if (name == "position") {
        object.SetLocalPosition(ReadAs<Vec3>(value));
    } else if (name == "rotation") {
        // A single angle is a widget's: it turns in the plane of the screen.
        const bool isPlanar = SplitWords(value.Text()).size() == 1;
        // "90" becomes (0, 0, 90), while three numbers are taken as the angles of the three axes.
        object.SetLocalEulerAngles(isPlanar ? Vec3(0, 0, ReadAs<float>(value)) : ReadAs<Vec3>(value));
    } else if (name == "scale") {
        object.SetLocalScale(ReadAs<Vec3>(value));
    } else if (name == "active") {
        object.activeSelf = ReadAs<bool>(value);
    } else if (name == "tag") {
        object.SetTag(value.Text());
    } else if (name == "layer") {
        const int layer = ReadAs<int>(value);
        // Checked before the cast to eight bits, which would turn 256 into layer 0.
        if (layer < 0 || layer >= LayerMask::layerCount)
            value.Fail("there is no such layer");
        object.layer = static_cast<std::uint8_t>(layer);
        // Keeps Finish from replacing the layer by the parent's. The number alone could not tell,
        // since 0 may be chosen too.
        built.hasOwnLayer = true;
    } else {
        return false;
    }
    return true;
}

// Tells which components a template's root would have, without building it. Follows a chain of
// <Use> roots from the outside in, taking the components added at each step before those of its
// element. A type may appear more than once.
std::vector<const ComponentType*> RootComponentTypes(const SceneNode& root, const SceneManager& scenes) {
    const ComponentRegistry& registry = scenes.Registry();
    std::vector<const ComponentType*> types;
    const SceneNode* node = &root;
    for (int depth = 0; node && depth < deepestUse; ++depth) {
        for (const auto& child : node->children)
            if (AddsComponent(*child, registry))
                types.push_back(&ComponentOf(*child, registry));
        if (const ObjectElement* const element = registry.FindElement(node->element))
            types.insert(types.end(), element->components.begin(), element->components.end());
        // No scope exists here, so the name has to resolve without one.
        node = node->element == "Use" ? &UsedTemplate(*node, nullptr, scenes.GetAssets()) : nullptr;
    }
    return types;
}

} // namespace tolvaris
