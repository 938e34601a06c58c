/*
 * Turns models and icon names into sprites whose pictures come from the icon studio.
 * `PictureOfModel` is the common path and gives null without a studio or a model, so each caller
 * has its own answer to null: another icon, an empty sprite, or images left as they were.
 */
#include "game/art/icons/ModelIcon.h"

#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneNode.h"
#include "engine/ui/Image.h"
#include "game/art/lookups/CommonLookup.h"
#include "game/art/lookups/ItemIcons.h"

namespace tolvaris {

TexturePtr PictureOfModel(SceneManager& scenes, const AnyTemplate& model, const IconPose& pose) {
    IconStudio* const studio = IconStudio::Of(scenes);
    if (!studio || !model)
        return nullptr;
    // A template is the file and line of its root; one made in code has no file, and its address names it.
    const SceneNode& root = *model.Root();
    const std::string key = root.file ? fmt::format("Models/{}:{}", *root.file, root.line)
                                      : fmt::format("Models/{}", static_cast<const void*>(&root));
    // The texture may still be blank here: the studio draws into this same object later, so
    // callers can put it in a sprite at once.
    return studio->Picture(key, {model}, pose);
}

// The lookup's own icon stands in when no picture can be had.
Sprite LoadCurrencyIcon(SceneManager& scenes, const CommonLookup& lookup, std::string_view key) {
    if (TexturePtr picture = PictureOfModel(scenes, lookup.GetCurrencyModel(key), namedIconPose))
        return Sprite(std::move(picture));
    return lookup.GetCurrencyIcon(key);
}

Sprite LoadNamedIcon(SceneManager& scenes, std::string_view name) {
    constexpr std::string_view items = "ItemIcons/";
    constexpr std::string_view models = "Icons/";
    // Only the prefix is cut off: "ItemIcons/sword" asks for "sword".
    if (name.starts_with(items))
        return LoadItemIcon(scenes, name.substr(items.size()));
    const std::string path = fmt::format("models/icons/{}", name.substr(models.size()));
    if (!name.starts_with(models) || !scenes.GetAssets().Has(path))
        return Sprite();
    TexturePtr picture = PictureOfModel(scenes, scenes.GetAssets().LoadAnyTemplate(path), namedIconPose);
    return picture ? Sprite(std::move(picture)) : Sprite();
}

IconStudio& AddIconStudio(SceneManager& scenes, std::string cacheFolder) {
    IconStudio& studio = scenes.AddSystem<IconStudio>(scenes, std::move(cacheFolder));
    // The callback keeps a reference to `scenes` and finds the studio anew on each call.
    scenes.AddSystem<SpriteNames>([&scenes](std::string_view name) { return LoadNamedIcon(scenes, name); });
    return studio;
}

void ModelIcon::OnCreated() {
    const TexturePtr picture = PictureOfModel(Scenes(), model, pose);
    if (!picture)
        return;
    // Only the first image marked as an icon gets the picture, even if it is inactive; the return
    // ends the search.
    for (const Ref<Image>& image : Object().GetComponentsInChildren<Image>(Inactive::Include))
        if (image->IsIcon())
            return image->SetSprite(Sprite(picture));
}

} // namespace tolvaris
