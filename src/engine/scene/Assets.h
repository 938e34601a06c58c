#pragma once

#include "engine/scene/NamedAsset.h"
#include "engine/scene/Template.h"
#include "engine/scene/Theme.h"

#include <map>
#include <optional>
#include <typeindex>

namespace tolvaris {

class Resources;
class SceneManager;
class SceneValue;

/// The packaged XML files. Paths have no ".xml"; a bad or missing file is a SceneError. Templates, records and the
/// theme are kept; a file that something is built from once, such as a scene, is parsed again when next read.
class Assets {
public:
    Assets(SceneManager& scenes, const Resources& resources) : scenes(scenes), resources(resources) {}

    SceneManager& Scenes() const { return scenes; }
    const Resources& GetResources() const { return resources; }
    /// The definitions of "theme.xml".
    const Theme& GetTheme();

    bool Has(std::string_view path) const;
    std::shared_ptr<const SceneNode> Document(std::string_view path) const;

    /// A template's path counts from "templates/" or else from the top: "PrimaryButton", "models/Hero".
    bool HasTemplate(std::string_view path) const;
    AnyTemplate LoadAnyTemplate(std::string_view path);

    template <class T = SceneObject>
    Template<T> LoadTemplate(std::string_view path) {
        return Template<T>(LoadAnyTemplate(path));
    }

    /// Reads a data file into a described record, which all callers share. Defined in SceneBinding.h.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path);

    /// Forgets the files and records that nothing else holds; they are read again when next needed.
    void UnloadUnused();

private:
    using DataReader = std::shared_ptr<const void> (*)(const SceneValue& root, std::string_view name);

    std::shared_ptr<const void> LoadData(std::string_view path, std::type_index type, DataReader read);

    SceneManager& scenes;
    const Resources& resources;
    std::optional<Theme> theme;
    std::map<std::string, AnyTemplate, std::less<>> templates;
    /// Null while the record is being read.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> records;
};

} // namespace tolvaris
