#pragma once

#include "engine/scene/SceneManager.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

/// The templates of all popups.
struct ViewPrefabMapping {
    std::vector<Template<PopupViewBase>> viewPrefabs;
};
BOOST_DESCRIBE_STRUCT(ViewPrefabMapping, (), (viewPrefabs))

/// Makes popup views from their templates, and takes them back.
class IPopupViewManager {
public:
    virtual ~IPopupViewManager() = default;

    /// A new view from the first template that has a `T`, or an InvalidOperationError.
    template <class T>
    Ref<T> Create(SceneObject& parent) {
        const auto matches = [](const SceneManager& scenes, const AnyTemplate& source) {
            return scenes.TemplateHas<T>(source);
        };
        return &CreateMatching(matches, typeid(T), parent)->Object().template RequireComponent<T>();
    }

    virtual void Return(IPopupView& view) = 0;

protected:
    using TemplateTest = bool (*)(const SceneManager& scenes, const AnyTemplate& source);

    virtual Ref<PopupViewBase> CreateMatching(TemplateTest matches, const std::type_info& type,
                                              SceneObject& parent) = 0;
};

/// Keeps no pool: every view is new, and destroyed on its return.
class ViewManager final : public IPopupViewManager {
public:
    explicit ViewManager(std::shared_ptr<const ViewPrefabMapping> mapping) : mapping(std::move(mapping)) {}

    void Return(IPopupView& view) override { view.Root().Destroy(); }

private:
    Ref<PopupViewBase> CreateMatching(TemplateTest matches, const std::type_info& type, SceneObject& parent) override;

    std::shared_ptr<const ViewPrefabMapping> mapping;
};

} // namespace tolvaris
