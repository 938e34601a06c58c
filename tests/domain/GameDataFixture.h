#pragma once

#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvaris {

/// Game data that a test builds record by record: `Add<MobBlueprint>(1).name = "Wolf"`, then `Publish()`.
class GameDataFixture : public testing::Test {
protected:
    /// Without an id the record gets a free one.
    template <class T>
    T& Add(std::int64_t id = 0) {
        auto record = std::make_shared<T>();
        record->id = id != 0 ? id : ++lastFreeId;
        data.ListOf<T>().push_back(record);
        return *record;
    }

    ConfigBlueprint& AddConfig(std::string_view key, std::vector<int> values) {
        auto& config = Add<ConfigBlueprint>();
        config.key = key;
        config.values = std::move(values);
        return config;
    }

    void AddPoint(PowerCurveType type, int key, int value) {
        auto& point = Add<PowerCurveBlueprint>();
        point.type = type;
        point.key = key;
        point.value = value;
    }

    void Publish() { provider.UpdateAll(data); }

    BlueprintCollection data;
    BlueprintProvider provider;

private:
    std::int64_t lastFreeId = 1000;
};

inline const DateTime noon = DateTime::FromCivil(2024, 5, 1, 12);

} // namespace tolvaris
