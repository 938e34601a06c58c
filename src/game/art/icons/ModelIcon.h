#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/art/icons/IconStudio.h"

namespace tolvaris {

/// Puts a picture of a model on the first icon at or below its object, drawn like the item icons. Without a studio the
/// icon keeps the sprite it has.
class ModelIcon final : public Component {
public:
    Template<> model;
    IconPose pose;

private:
    void OnCreated() override;

    SCENE_MEMBERS(ModelIcon, Component, model, pose)
};

/// How the models of the named icons and the currencies stand: a little more from above than the item icons.
inline constexpr IconPose namedIconPose{.pitch = 20};

/// The studio's picture of a model, under a key of its own; null without a studio.
TexturePtr PictureOfModel(SceneManager& scenes, const AnyTemplate& model, const IconPose& pose = {});

class CommonLookup;

/// A currency's icon: the picture of its model where it has one and a studio can draw it, else its sprite.
Sprite LoadCurrencyIcon(SceneManager& scenes, const CommonLookup& lookup, std::string_view key);

/// The picture that a scene file names: "ItemIcons/<name>" is the item icon of that name, and "Icons/<name>" the
/// picture of the model "models/icons/<name>", drawn like them. An empty sprite for any other name, or without a
/// studio.
Sprite LoadNamedIcon(SceneManager& scenes, std::string_view name);

/// Adds the engine's `IconStudio`, which keeps its pictures in `cacheFolder` unless it is empty, and the
/// `SpriteNames` through which scene files name its pictures.
IconStudio& AddIconStudio(SceneManager& scenes, std::string cacheFolder = {});

} // namespace tolvaris
