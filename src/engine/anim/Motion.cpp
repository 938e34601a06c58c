#include "engine/anim/Motion.h"

#include "engine/anim/AnimatorRest.h"
#include "engine/anim/Skin.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/anim/TweenSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

void InstallMotion(SceneManager& scenes) {
    // Before the tweens, whose changes to an animator it takes up in the next frame, as the animator itself would.
    scenes.AddSystem<AnimatorRest>();
    scenes.AddSystem<TweenSystem>(scenes.Clock());
    scenes.Registry().Add<Animator, Skin, TimelinePlayer>();
}

} // namespace tolvaris
