#pragma once

#include "core/Errors.h"

#include <memory>
#include <string>
#include <vector>

namespace tolvaris {

/// A fault in a scene, template or data file. Its message starts with the file and line.
class SceneError : public Error {
public:
    using Error::Error;
};

struct SceneAttribute {
    std::string name;
    std::string value;
};

/// One element of a parsed file.
struct SceneNode {
    std::string element;
    std::vector<SceneAttribute> attributes;
    std::string text;
    std::vector<std::shared_ptr<const SceneNode>> children;
    std::shared_ptr<const std::string> file;
    int line = 0;

    /// Malformed XML is a SceneError.
    static std::shared_ptr<const SceneNode> Parse(std::string file, std::string_view xml);

    /// The value of an attribute, or null.
    const std::string* Find(std::string_view name) const;
    const std::string& Require(std::string_view name) const;
    /// An element that starts with a small letter sets a member of what encloses it.
    bool IsMember() const { return element.front() >= 'a' && element.front() <= 'z'; }

    [[noreturn]] void Fail(std::string_view problem) const;
};

} // namespace tolvaris
