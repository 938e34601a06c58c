#pragma once

namespace tolvaris {

class Platform;

/// The frame rate and the 3D view's resolution that the player has chosen. The setters store and apply.
namespace DisplaySettings {

int Fps(Platform& platform);
void SetFps(Platform& platform, int fps);

/// What the screen's size is divided by.
int ResolutionScale(Platform& platform);
void SetResolutionScale(Platform& platform, int scale);

void Apply(Platform& platform);

/// The defaults spare a phone's battery. This chooses for a desktop, unless the player has chosen.
void PresetForDesktop(Platform& platform);

} // namespace DisplaySettings

} // namespace tolvaris
