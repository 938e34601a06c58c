#pragma once

#include "engine/scene/Component.h"
#include "game/hero/stats/StatsPresenter.h"

namespace tolvaris {

class Image;
class Label;

/// One row of the detailed stats.
class StatFieldView final : public Component {
public:
    void SetupStatField(std::string name, std::string value, bool isColored);

private:
    Ref<Label> nameLabel;
    Ref<Label> valueLabel;
    Ref<Image> background;
    Color shadingColor;
    SCENE_MEMBERS(StatFieldView, Component, nameLabel, valueLabel, background, shadingColor)
};

/// A hero's four headline stats, its item power and the rows of derived values.
class StatsView final : public Component, public IStatsView {
public:
    /// The small grey annex of a row.
    static std::string Details(double value, std::string_view prefix, std::string_view suffix);

    void Initialize(const IStatsCalculator& statsCalculator) override { calculator = &statsCalculator; }
    void SetStats(const Stats& stats, int itemLevel, int heroLevel) override;
    /// Where the headline stats and the item power are read, in pixels, as far as they show.
    std::vector<Rect> ShownRects();

private:
    void AddRows(const Stats& stats, int level);
    void AddRow(std::string name = {}, std::string value = {});

    Ref<Label> healthLabel, attackLabel, defenseLabel, powerLabel;
    Ref<Label> itemPowerLabel;
    Template<StatFieldView> rowTemplate;
    Ref<SceneObject> rowRoot;
    SCENE_MEMBERS(StatsView, Component, healthLabel, attackLabel, defenseLabel, powerLabel, itemPowerLabel, rowTemplate,
                  rowRoot)

    std::vector<Ref<StatFieldView>> rows;
    const IStatsCalculator* calculator = nullptr;
};

} // namespace tolvaris
