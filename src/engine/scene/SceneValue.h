#pragma once

#include "engine/scene/SceneNode.h"
#include "engine/scene/Template.h"

#include <span>
#include <string>
#include <vector>

namespace tolvaris {

class Assets;
class SceneValue;
struct SceneScope;

/// How a scene file sets one member of a component or record.
struct SceneMember {
    std::string_view name;
    void (*read)(const SceneValue& value, void* owner);
    /// For references that must be set: whether this one is. Null for every other member.
    bool (*isSet)(const void* owner);
};

using SceneMembers = std::span<const SceneMember>;

/// Where a value stands.
struct SceneContext {
    Assets& assets;
    const SceneNode& node;
    /// Null in a data file.
    const SceneScope* scope = nullptr;
    SceneObject* object = nullptr;
};

/// The text of an attribute, or a member's element, on its way into a member. Constants are already replaced.
///
/// To make a type readable, give it `static std::optional<T> Parse(std::string_view)`, describe its members, or
/// declare `void ReadSceneValue(const SceneValue&, T&)` beside it.
class SceneValue {
public:
    SceneValue(const SceneContext& context, std::string_view name, std::string_view text);
    /// The element of `context` as a whole.
    explicit SceneValue(const SceneContext& context);

    const std::string& Text() const { return text; }
    bool IsElement() const { return isElement; }
    Assets& GetAssets() const { return context.assets; }

    /// The items of a list: between commas, or if there are none and `atBlanks` is set, between blanks.
    std::vector<SceneValue> Items(bool atBlanks) const;
    /// Fills `numbers` from the text, or all of them from a single number.
    void ReadNumbers(std::span<float> numbers) const;
    /// The index of the name that the text spells, in any case and with any hyphens: "top-left" is TopLeft.
    std::size_t ReadChoice(std::span<const std::string_view> names) const;
    /// Sets a record's members from the attributes and children of an element.
    void ReadRecord(void* record, SceneMembers members) const;

    /// The object that "@Name", "@Name/Descendant" or "@." (the object itself) stands for.
    SceneObject& ResolveObject() const;
    /// The template that "@Name" (in this file) or a path stands for.
    AnyTemplate ResolveTemplate() const;

    [[noreturn]] void Fail(std::string_view problem) const;

private:
    SceneContext context;
    std::string_view name;
    std::string text;
    bool isElement = false;
};

/// The member with this name, or null.
const SceneMember* FindMember(SceneMembers members, std::string_view name);
/// Fails at `node` for the first required reference that `owner` lacks.
void CheckRequiredMembers(const void* owner, SceneMembers members, const SceneNode& node);

} // namespace tolvaris
