#pragma once

namespace tolvaris {

class SceneManager;

/// Gives the scenes tweens, animators and timelines.
void InstallMotion(SceneManager& scenes);

} // namespace tolvaris
