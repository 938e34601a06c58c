/*
 * Gives art tests an offscreen engine on a virtual clock, with the art components registered, an
 * icon studio in place and a shortcut for loading assets.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneBinding.h"
#include "game/art/ArtComponents.h"
#include "game/art/icons/ModelIcon.h"

#include <gmock/gmock.h>

namespace tolvaris {

/// An engine that really draws, with the shipped assets.
class ArtFixture : public testing::Test {
protected:
    explicit ArtFixture(int width = 64, int height = 64)
        : engine({.platform = {.graphics = GraphicsMode::Offscreen, .width = width, .height = height},
                  .virtualClock = DateTime::UnixEpoch(),
                  .drawEveryFrame = false}) {
        RegisterArtComponents(scenes.Registry());
    }

    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        return scenes.GetAssets().Load<T>(path);
    }

    // Must stay the first member: scenes refers into the engine and studio is made from scenes,
    // and members are initialised in order of declaration.
    Engine engine;
    SceneManager& scenes = engine.Scenes();
    IconStudio& studio = AddIconStudio(scenes);
};

} // namespace tolvaris
