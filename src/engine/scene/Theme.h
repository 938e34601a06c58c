#pragma once

#include "engine/scene/SceneNode.h"

#include <map>

namespace tolvaris {

using Constants = std::map<std::string, std::string, std::less<>>;

/// The constants and styles that every scene file can use.
///
///     <Constant name="accent" value="#ffb13d"/>
///     <Style name="heading" extends="body" fontSize="56" color="$accent"/>
class Theme {
public:
    /// Adds the definitions below a file's root. Each may use those before it.
    void Add(const SceneNode& root);

    /// The value of a constant, or null.
    const std::string* FindConstant(std::string_view name) const;
    /// The attributes of a style, those that it extends first. An unknown one is an error at `user`.
    const std::vector<SceneAttribute>& Style(std::string_view name, const SceneNode& user) const;
    /// Replaces each "$name" by a template's parameter or else by a constant. An unknown one is an error at `user`.
    std::string Expand(std::string_view text, const Constants* parameters, const SceneNode& user) const;

private:
    void AddStyle(const SceneNode& node);

    Constants constants;
    std::map<std::string, std::vector<SceneAttribute>, std::less<>> styles;
};

} // namespace tolvaris
