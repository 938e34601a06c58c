#include "engine/anim/Motion.h"

#include "engine/anim/Skin.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/anim/TweenSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

void InstallMotion(SceneManager& scenes) {
    scenes.AddSystem<TweenSystem>(scenes.Clock());
    scenes.Registry().Add<Animator, Skin, TimelinePlayer>();
}

} // namespace tolvaris
