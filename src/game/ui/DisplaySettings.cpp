/*
 * Keeps two player preferences, frame rate and resolution divisor, and hands them to the platform.
 * Nothing is cached here: the getters read the preferences and fall back to 30 and 2. Apply pushes
 * those values without storing them, so a default stays distinguishable from a choice.
 */
#include "game/ui/DisplaySettings.h"

#include "engine/platform/Platform.h"

namespace tolvaris {
namespace {

constexpr std::string_view fpsKey = "Settings_FPS";
constexpr std::string_view resolutionKey = "Settings_Resolution";

} // namespace

int DisplaySettings::Fps(Platform& platform) {
    return platform.GetPreferences().GetInt(fpsKey, 30);
}

void DisplaySettings::SetFps(Platform& platform, int fps) {
    platform.GetPreferences().SetInt(fpsKey, fps);
    platform.SetTargetFrameRate(fps);
}

int DisplaySettings::ResolutionScale(Platform& platform) {
    return platform.GetPreferences().GetInt(resolutionKey, 2);
}

void DisplaySettings::SetResolutionScale(Platform& platform, int scale) {
    platform.GetPreferences().SetInt(resolutionKey, scale);
    platform.SetResolutionDivisor(scale);
}

void DisplaySettings::Apply(Platform& platform) {
    platform.SetTargetFrameRate(Fps(platform));
    platform.SetResolutionDivisor(ResolutionScale(platform));
}

void DisplaySettings::PresetForDesktop(Platform& platform) {
    // Each key is tested by itself: a player who stored only a frame rate keeps it and still gets
    // divisor 1.
    if (!platform.GetPreferences().HasKey(fpsKey))
        SetFps(platform, 60);
    if (!platform.GetPreferences().HasKey(resolutionKey))
        SetResolutionScale(platform, 1);
}

} // namespace tolvaris
