/*
 * Turns the text of scene attributes and elements into typed values. Building a SceneValue already
 * replaces its constants and parameters, so the readers work on finished text. ReadRecord is the
 * hub: it matches an element's attributes and children to a member table and hands each one, as a
 * SceneValue of its own, to the member's read function. References to objects and templates are
 * looked up in the scope that the context carries along. Bad input ends in a Fail call, which does
 * not return, so the code after a check can rely on it.
 */
#include "engine/scene/SceneValue.h"

#include "core/Text.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneBinding.h"
#include "engine/scene/SceneScope.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace tolvaris {
namespace {

// The caller passes the text separately because it may be just one word of the value, while an
// error still quotes the whole value. Infinity and NaN are refused even if they parse.
template <class Number>
Number ReadNumber(const SceneValue& value, std::string_view text) {
    const auto number = ParseNumber<Number>(text);
    if (!number || !std::isfinite(static_cast<double>(*number)))
        value.Fail(std::is_integral_v<Number> ? "expected a whole number" : "expected a number");
    return *number;
}

} // namespace

// Without a scope there are no parameters, and only the theme's constants can be used. The name is
// kept as a view, so its characters must outlive this value.
SceneValue::SceneValue(const SceneContext& context, std::string_view name, std::string_view text)
    : context(context), name(name),
      text(context.assets.GetTheme().Expand(text, context.scope ? &context.scope->parameters : nullptr, context.node)) {
}

// The flag is set after the delegated constructor, which leaves it false as it does for attributes
// and list items.
SceneValue::SceneValue(const SceneContext& context) : SceneValue(context, context.node.element, context.node.text) {
    isElement = true;
}

// With `atBlanks`, "a b c" gives three items, but "a b, c" gives "a b" and "c", because one comma
// turns off splitting at blanks. Blank items are dropped, so "a,,b" gives two and an empty text
// none.
std::vector<SceneValue> SceneValue::Items(bool atBlanks) const {
    const bool atCommas = !atBlanks || text.find(',') != std::string::npos;
    std::vector<SceneValue> items;
    for (const std::string_view item : atCommas ? Split(text, ',') : SplitWords(text))
        if (!IsBlank(item))
            items.emplace_back(context, name, Trim(item));
    return items;
}

// For three numbers, "2" gives 2 2 2 and "1 2 3" is taken in order, while "1 2" fails.
void SceneValue::ReadNumbers(std::span<float> numbers) const {
    const auto words = SplitWords(text);
    if (words.size() != 1 && words.size() != numbers.size())
        Fail(fmt::format("expected {} numbers", numbers.size()));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = ReadNumber<float>(*this, words[words.size() == 1 ? 0 : i]);
}

// Hyphens are removed from the text only, so a name in the list that contained one could never
// match. The result follows the order of `names`, which must therefore agree with what the caller
// makes of the index.
std::size_t SceneValue::ReadChoice(std::span<const std::string_view> names) const {
    const std::string wanted = ReplaceAll(text, "-", "");
    for (std::size_t i = 0; i < names.size(); ++i)
        if (EqualsIgnoreCase(names[i], wanted))
            return i;
    Fail(fmt::format("expected one of {}", fmt::join(names, ", ")));
}

// Children are read after attributes, so if both set the same member, the child is read last.
void SceneValue::ReadRecord(void* record, SceneMembers members) const {
    if (!isElement)
        Fail("a record is written as an element");
    const auto read = [&](const SceneValue& value) {
        const SceneMember* member = FindMember(members, value.name);
        // Only an element may use the singular of a member's name: <Item> reaches a member "Items"
        // if there is no member "Item".
        if (!member && value.isElement)
            member = FindMember(members, std::string(value.name) + 's');
        if (!member)
            value.Fail("there is no such member");
        member->read(value, record);
    };
    for (const SceneAttribute& attribute : context.node.attributes)
        read(SceneValue(context, attribute.name, attribute.value));
    // The child becomes the node of the new context, so errors point at it, but scope and object
    // stay the same and "@" references mean the same at any depth.
    for (const auto& child : context.node.children)
        read(SceneValue({context.assets, *child, context.scope, context.object}));
    // This has to come last, since a required reference may be set by an attribute or by a child.
    CheckRequiredMembers(record, members, context.node);
}

SceneObject& SceneValue::ResolveObject() const {
    if (!text.starts_with('@') || !context.scope)
        Fail("expected \"@\" and the name of an object");
    const auto path = Split(std::string_view(text).substr(1), '/');

    std::vector<SceneObject*> candidates;
    if (path.front() == ".")
        candidates.push_back(context.object);
    for (const auto& [objectName, object] : context.scope->objects)
        if (objectName == path.front())
            candidates.push_back(object);
    if (candidates.empty())
        Fail("no object has this name");
    // A name may recur in a file as long as each referrer has just one of that name below it.
    if (candidates.size() > 1)
        std::erase_if(candidates, [&](SceneObject* object) { return !object->IsWithin(*context.object); });
    // The filter can also leave nothing, when none of the namesakes lies within the referrer; that
    // fails here too.
    if (candidates.size() != 1)
        Fail("several objects have this name");

    // Each step searches below the object found by the one before: "@Panel/Title/Icon" finds
    // Panel, then Title below it, then Icon below Title.
    SceneObject* object = candidates.front();
    for (const std::string_view step : std::span(path).subspan(1))
        if (!(object = object->FindDescendant(step)))
            Fail(fmt::format("there is no \"{}\" below it", step));
    return *object;
}

AnyTemplate SceneValue::ResolveTemplate() const {
    // An attribute's context holds the element that owns it, so without the `isElement` test that
    // element's children would be mistaken for the template.
    if (const auto& children = context.node.children; isElement && !children.empty()) {
        if (children.size() != 1)
            Fail("a template has exactly one root");
        return AnyTemplate(children.front());
    }
    // Empty text is not an error here and gives an empty template, which tests as false.
    if (text.empty())
        return {};
    if (!text.starts_with('@')) {
        if (!context.assets.HasTemplate(text))
            Fail("there is no such template");
        return context.assets.LoadTemplate(text);
    }
    // A data file has no scope, so "@Name" always fails there.
    if (context.scope)
        if (const auto found = context.scope->templates.find(text.substr(1)); found != context.scope->templates.end())
            return AnyTemplate(found->second);
    Fail("no <Template> in this file has this name");
}

// The message shows the text after expansion, for example size="1 2": expected 3 numbers.
void SceneValue::Fail(std::string_view problem) const {
    context.node.Fail(fmt::format("{}=\"{}\": {}", name, text, problem));
}

// The match is exact, including case. The pointer leads into the member table and is valid only as
// long as that is.
const SceneMember* FindMember(SceneMembers members, std::string_view name) {
    const auto found = std::ranges::find(members, name, &SceneMember::name);
    return found != members.end() ? &*found : nullptr;
}

void CheckRequiredMembers(const void* owner, SceneMembers members, const SceneNode& node) {
    for (const SceneMember& member : members)
        if (member.isSet && !member.isSet(owner))
            node.Fail(fmt::format("the reference \"{}\" is not set", member.name));
}

// The index is compared with 1, so "true" must stay second in the list.
void ReadSceneValue(const SceneValue& value, bool& target) {
    constexpr std::string_view names[] = {"false", "true"};
    target = value.ReadChoice(names) == 1;
}

void ReadSceneValue(const SceneValue& value, std::int32_t& target) {
    target = ReadNumber<std::int32_t>(value, value.Text());
}

void ReadSceneValue(const SceneValue& value, std::uint32_t& target) {
    target = ReadNumber<std::uint32_t>(value, value.Text());
}

void ReadSceneValue(const SceneValue& value, std::int64_t& target) {
    target = ReadNumber<std::int64_t>(value, value.Text());
}

void ReadSceneValue(const SceneValue& value, float& target) {
    target = ReadNumber<float>(value, value.Text());
}

void ReadSceneValue(const SceneValue& value, double& target) {
    target = ReadNumber<double>(value, value.Text());
}

void ReadSceneValue(const SceneValue& value, std::string& target) {
    target = value.Text();
}

// The span starts at x and runs over the following floats, so the components must lie next to each
// other in that order.
void ReadSceneValue(const SceneValue& value, Vec2& target) {
    value.ReadNumbers({&target.x, 2});
}

void ReadSceneValue(const SceneValue& value, Vec3& target) {
    value.ReadNumbers({&target.x, 3});
}

void ReadSceneValue(const SceneValue& value, Vec4& target) {
    value.ReadNumbers({&target.x, 4});
}

// The text holds three Euler angles; as for any Vec3, a single number stands for all three.
void ReadSceneValue(const SceneValue& value, Quat& target) {
    target = FromEuler(ReadAs<Vec3>(value));
}

void ReadSceneValue(const SceneValue& value, Color& target) {
    const auto words = SplitWords(value.Text());
    // The word count is tested first, so `words[0]` is not touched for empty text, and a wrong
    // count gives the same error as a bad colour.
    const auto color = words.size() == 1 || words.size() == 2 ? Color::Parse(words[0]) : std::nullopt;
    if (!color)
        value.Fail("expected a colour such as \"#ffb13d\", or one with an opacity such as \"#ffb13d 0.5\"");
    target = words.size() == 2 ? color->WithAlpha(ReadNumber<float>(value, words[1])) : *color;
}

} // namespace tolvaris
