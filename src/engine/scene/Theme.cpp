/*
 * Collects the named constants and styles of theme files and replaces "$name" in texts.
 * Definitions are expanded as they are added, so the stored values are final and a definition can
 * only use earlier ones. Expand serves both this loading step and later users, who may pass
 * template parameters as well.
 */
#include "engine/scene/Theme.h"

#include "core/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace tolvaris {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// The name at the start of a text: a letter, then letters, digits and inner dots. Empty when there is none.
std::string_view LeadingName(std::string_view text) {
    if (text.empty() || !IsLetter(text.front()))
        return {};
    const auto end =
        std::ranges::find_if_not(text, [](char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '.'; });
    const std::string_view name(text.begin(), end);
    // Trailing dots belong to the sentence, not the name: "accent." gives "accent", while "a.b"
    // stays whole.
    return name.substr(0, name.find_last_not_of('.') + 1);
}

const std::string* Lookup(const Constants& constants, std::string_view name) {
    const auto found = constants.find(name);
    return found != constants.end() ? &found->second : nullptr;
}

} // namespace

void Theme::Add(const SceneNode& root) {
    for (const auto& node : root.children)
        if (node->element == "Style")
            AddStyle(*node);
        else if (node->element != "Constant")
            node->Fail("a theme holds only <Constant> and <Style>");
        else if (!constants.emplace(node->Require("name"), Expand(node->Require("value"), nullptr, *node)).second)
            node->Fail("this constant is already defined");
}

// Attributes of the bases come first, in the order listed, then the style's own. Nothing is
// merged, so a name may occur more than once, with the style's own value last. The style is stored
// only at the end and so cannot extend itself.
void Theme::AddStyle(const SceneNode& node) {
    std::vector<SceneAttribute> attributes;
    if (const std::string* const bases = node.Find("extends"))
        for (const std::string_view base : SplitWords(*bases))
            std::ranges::copy(Style(base, node), std::back_inserter(attributes));
    for (const auto& [name, value] : node.attributes)
        if (name != "name" && name != "extends")
            attributes.push_back({name, Expand(value, nullptr, node)});
    if (!styles.emplace(node.Require("name"), std::move(attributes)).second)
        node.Fail("this style is already defined");
}

const std::string* Theme::FindConstant(std::string_view name) const {
    return Lookup(constants, name);
}

const std::vector<SceneAttribute>& Theme::Style(std::string_view name, const SceneNode& user) const {
    const auto found = styles.find(name);
    if (found == styles.end())
        user.Fail(fmt::format("there is no style \"{}\"", name));
    return found->second;
}

// Text moves piece by piece from `text` to `result`. With accent as "#ffb13d", "$accent 0.5"
// becomes "#ffb13d 0.5". Inserted values are not searched again, so a "$" inside one stays as it
// is.
std::string Theme::Expand(std::string_view text, const Constants* parameters, const SceneNode& user) const {
    std::string result;
    for (std::size_t dollar; (dollar = text.find('$')) != std::string_view::npos;) {
        const std::string_view name = LeadingName(text.substr(dollar + 1));
        // A "$" without a name after it, as in "$5", is kept literally.
        result += text.substr(0, name.empty() ? dollar + 1 : dollar);
        text.remove_prefix(dollar + 1 + name.size());
        if (name.empty())
            continue;
        // Parameters are looked up first and hide a constant of the same name.
        const std::string* value = parameters ? Lookup(*parameters, name) : nullptr;
        if (!value && !(value = FindConstant(name)))
            user.Fail(fmt::format("there is no constant or parameter \"${}\"", name));
        result += *value;
    }
    return result.append(text);
}

} // namespace tolvaris
