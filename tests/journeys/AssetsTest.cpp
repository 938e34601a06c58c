/*
 * Loads each scene file in turn, then instantiates each template and model under one inactive
 * object, so that a file which throws is named in the failure.
 */
#include "engine/scene/Assets.h"

#include "engine/Engine.h"
#include "game/app/GameComponents.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

std::string WithoutEnding(const std::string& path) {
    return path.substr(0, path.rfind('.'));
}

TEST(Assets, EverySceneAndTemplateLoads) {
    Engine engine({.virtualClock = DateTime::UnixEpoch()});
    SceneManager& scenes = engine.Scenes();
    RegisterGameComponents(scenes.Registry());

    const auto sceneFiles = engine.GetResources().List("scenes");
    ASSERT_FALSE(sceneFiles.empty());
    for (const std::string& file : sceneFiles) {
        // Load takes a name without folder or ending, "scenes/Test.xml" giving "Test", while the
        // templates below keep their folder.
        EXPECT_NO_THROW(scenes.Load(WithoutEnding(file.substr(file.find('/') + 1)))) << file;
        scenes.UnloadAll();
    }

    const Ref<SceneObject> shelf = scenes.CreateObject("Shelf");
    shelf->SetActive(false);
    for (const char* folder : {"templates", "models"})
        for (const std::string& file : engine.GetResources().List(folder))
            EXPECT_NO_THROW(scenes.Instantiate(scenes.GetAssets().LoadTemplate(WithoutEnding(file)), shelf)) << file;
}

} // namespace
} // namespace tolvaris
