#pragma once

#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace tolvaris {

class SceneManager;

/// What the icon of a name shows.
struct ItemIconSubject {
    /// The meshes of an item's look that the hero wears.
    std::vector<AnyTemplate> worn;
    /// A form of the hero's body that holds them where the hero wears them, such as a pair of boots side by side or
    /// pauldrons on both shoulders. An item's icon does not draw it and shows the item alone; a picture of the body at
    /// work, such as gathering, draws it with what it wears.
    AnyTemplate form;
    /// On a form, the object of it that each worn mesh is fastened to, as on the hero's body.
    std::vector<std::string> on;
    /// For what the hero does not wear as a mesh, such as a ring or a herb: a model of its own.
    AnyTemplate own;
};

/// What "data/ItemIconModels" gives the name; empty for a name that it does not know.
ItemIconSubject ItemIconSubjectOf(SceneManager& scenes, std::string_view name);

/// The icon "ItemIcons/<name>": a packaged picture, or else a picture that the engine's `IconStudio` draws of the
/// subject of the name, or nothing.
Sprite LoadItemIcon(SceneManager& scenes, std::string_view name);

} // namespace tolvaris
