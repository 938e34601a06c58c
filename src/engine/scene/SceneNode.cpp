/*
 * Turns XML text into a tree of shared nodes that are read-only once made and know their file and
 * line. Parse loads the text into a pugixml document that lives only during the call, and Convert
 * copies its elements, depth first, into nodes. That follows the order of the text, which the one
 * LineCounter passed along relies on. Syntax errors, faults found while copying and attributes
 * missed later through Require surface as a SceneError.
 */
#include "engine/scene/SceneNode.h"

#include "core/Text.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>

namespace tolvaris {
namespace {

/// Everything that walks a tree recurses, so a file must not decide how deep the stack gets.
constexpr int deepestNesting = 100;

/// Turns offsets, which must not decrease, into line numbers.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text(text) {}

    int LineAt(std::ptrdiff_t offset) {
        const std::size_t end = std::clamp(static_cast<std::size_t>(offset), counted, text.size());
        line += static_cast<int>(std::ranges::count(text.substr(counted, end - counted), '\n'));
        counted = end;
        return line;
    }

private:
    std::string_view text;
    std::size_t counted = 0;
    int line = 1;
};

std::shared_ptr<const SceneNode> Convert(pugi::xml_node source, const std::shared_ptr<const std::string>& file,
                                         LineCounter& lines, int depth = 0) {
    const auto node = std::make_shared<SceneNode>();
    node->element = source.name();
    node->text = Trim(source.text().get());
    node->file = file;
    node->line = lines.LineAt(source.offset_debug());
    // The root has depth 0, so depth 100 passes and 101 throws before its children are visited.
    if (depth > deepestNesting)
        node->Fail("the elements are nested too deeply");
    // Templates keep their nodes for the whole run, so each list gets the room that it needs and no more.
    node->attributes.reserve(static_cast<std::size_t>(std::ranges::distance(source.attributes())));
    node->children.reserve(static_cast<std::size_t>(std::ranges::count_if(
        source.children(), [](const pugi::xml_node child) { return child.type() == pugi::node_element; })));
    for (const pugi::xml_attribute attribute : source.attributes()) {
        // Find sees only the attributes copied so far, so a match means a repeated name.
        if (node->Find(attribute.name()))
            node->Fail(fmt::format("\"{}\" is given twice", attribute.name()));
        node->attributes.push_back({attribute.name(), attribute.value()});
    }
    for (const pugi::xml_node child : source.children())
        if (child.type() == pugi::node_element)
            node->children.push_back(Convert(child, file, lines, depth + 1));
    return node;
}

} // namespace

std::shared_ptr<const SceneNode> SceneNode::Parse(std::string file, std::string_view xml) {
    LineCounter lines(xml);
    pugi::xml_document document;
    // Naming the encoding keeps pugixml from guessing it, so its offsets count bytes of the text
    // that LineCounter reads.
    const auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw SceneError(fmt::format("{}:{}: {}", file, lines.LineAt(result.offset), result.description()));
    return Convert(document.document_element(), std::make_shared<const std::string>(std::move(file)), lines);
}

const std::string* SceneNode::Find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &SceneAttribute::name);
    return found != attributes.end() ? &found->value : nullptr;
}

const std::string& SceneNode::Require(std::string_view name) const {
    const std::string* const value = Find(name);
    if (!value)
        Fail(fmt::format("\"{}\" is missing", name));
    return *value;
}

void SceneNode::Fail(std::string_view problem) const {
    throw SceneError(fmt::format("{}:{}: <{}>: {}", *file, line, element, problem));
}

} // namespace tolvaris
