#include "game/art/icons/ModelIcon.h"

#include "engine/scene/SceneNode.h"
#include "engine/ui/Image.h"
#include "game/art/lookups/CommonLookup.h"

namespace tolvaris {

TexturePtr PictureOfModel(SceneManager& scenes, const AnyTemplate& model, const IconPose& pose) {
    IconStudio* const studio = IconStudio::Of(scenes);
    if (!studio || !model)
        return nullptr;
    // A template file is loaded once, so its root names it.
    const std::string key = fmt::format("Models/{}", static_cast<const void*>(model.Root().get()));
    return studio->Picture(key, {model}, pose);
}

Sprite LoadCurrencyIcon(SceneManager& scenes, const CommonLookup& lookup, std::string_view key) {
    if (TexturePtr picture = PictureOfModel(scenes, lookup.GetCurrencyModel(key), {.pitch = 20}))
        return Sprite(std::move(picture));
    return lookup.GetCurrencyIcon(key);
}

void ModelIcon::OnCreated() {
    const TexturePtr picture = PictureOfModel(Scenes(), model, pose);
    if (!picture)
        return;
    for (const Ref<Image>& image : Object().GetComponentsInChildren<Image>(Inactive::Include))
        if (image->IsIcon())
            return image->SetSprite(Sprite(picture));
}

} // namespace tolvaris
