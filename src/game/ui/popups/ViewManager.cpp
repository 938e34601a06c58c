/*
 * Makes a popup view from the first template in the mapping that passes the caller's test, so the
 * order of the templates decides between several matches.
 */
#include "game/ui/popups/ViewManager.h"

#include <boost/core/demangle.hpp>

namespace tolvaris {

Ref<PopupViewBase> ViewManager::CreateMatching(TemplateTest matches, const std::type_info& type, SceneObject& parent) {
    SceneManager& scenes = parent.Scenes();
    for (const Template<PopupViewBase>& prefab : mapping->viewPrefabs) {
        if (!matches(scenes, prefab))
            continue;
        const Ref<PopupViewBase> view = scenes.Instantiate(prefab, &parent);
        view->SetViewManager(this);
        return view;
    }
    // Cuts the namespace off: `tolvaris::ExamplePopupView` becomes `ExamplePopupView`. Without a
    // colon, `npos + 1` wraps to 0 and the whole name stays.
    const std::string name = boost::core::demangle(type.name());
    throw InvalidOperationError("Missing view prefab for " + name.substr(name.rfind(':') + 1) +
                                ". Check ViewPrefabMapping.");
}

} // namespace tolvaris
