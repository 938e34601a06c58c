#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"
#include "game/ui/bars/IMobView.h"

namespace tolvaris {

class Button;
class IWorldObjectViewManager;
class Image;
class Label;

/// A tile with a mob's icon, name and level, in the colour of its difficulty.
class MobView final : public Component, public IMobView {
public:
    void Initialize(BlueprintPtr<MobBlueprint> mob, int level, Color levelColor,
                    const IWorldObjectViewManager& worldObjectViewManager) override;
    const BlueprintPtr<MobBlueprint>& GetMobBlueprint() const { return mobBlueprint; }

    Event<MobView*> clicked;

private:
    void OnLoaded() override;

    Ref<Label> nameLabel;
    Ref<Label> levelLabel;
    Ref<Image> frame;
    Ref<Button> button;
    Ref<Image> icon;
    SCENE_MEMBERS(MobView, Component, nameLabel, levelLabel, frame, button, icon)

    BlueprintPtr<MobBlueprint> mobBlueprint;
};

} // namespace tolvaris
