#pragma once

#include "domain/rewards/RewardCollection.h"
#include "engine/scene/Component.h"
#include "game/state/ILootDropManager.h"

#include <algorithm>
#include <deque>
#include <variant>

namespace tolvaris {

class Camera;
class LoadingScreenPresenter;
class LootDrop;
class LootListView;

/// Releases the pickups of rewards one after the other, while the player can see them.
class LootDropManager final : public Component, public ILootDropManager {
public:
    /// The most pickups that one stack or one sum of gems makes. Its toast still tells the whole count.
    static constexpr int maxCopies = 25;

    void Initialize(const LoadingScreenPresenter& cover) { loadingScreen = &cover; }
    /// What the pickups fly to.
    void SetTarget(SceneObject& hero) { target = &hero; }
    /// Pauses nest: the pickups go on once every pause has been lifted.
    void SetLootPaused(bool paused) { pauses = paused ? pauses + 1 : std::max(pauses - 1, 0); }

    void AddCurrencyToQueue(const CurrencyReward& item, std::optional<Vec3> sourceWorldPosition) override;
    float AddItemToQueue(EvaluatedItemPtr item, std::optional<Vec3> source, bool wasted) override;
    void AddProgressionToQueue(const ProgressionReward& item, std::optional<Vec3> sourceWorldPosition) override;
    /// The number that the next pickup to be queued bears: they are counted from the first, in the order queued.
    std::uint64_t NextPickupNumber() const { return released + queue.size(); }
    /// Whether the pickup of that number is on its way.
    bool HasReleased(std::uint64_t number) const { return number < released; }
    /// Adds where `camera` draws the pickups on their way, in pixels, to `taken`: the labels in the world give way to
    /// them while they pass.
    void AddPickupsOnScreen(const Camera& camera, std::vector<Rect>& taken) const;

private:
    struct Entry {
        std::variant<EvaluatedItemPtr, CurrencyReward, ProgressionReward> reward;
        Template<LootDrop> pickup;
        int count = 0;
        /// Whether each unit has a pickup of its own.
        bool isCountable = false;
        bool wasted = false;
        Vec3 spawnPosition{0};
        Vec3 landPosition{0};
    };

    void OnUpdate() override;

    const Template<LootDrop>& TemplateOf(Rarity rarity) const;
    float ItemDuration();
    void Enqueue(Entry entry, std::optional<Vec3> source);
    void ReleaseEntry(const Entry& entry);
    Task<> ShowToast(Entry entry, float delay);

    /// From Trash to Legendary.
    std::vector<Template<LootDrop>> itemLootTemplates;
    Template<LootDrop> goldLootTemplate;
    Template<LootDrop> xpLootTemplate;
    float delayPerDrop = 0.2f;
    float extraLoadingScreenDelay = 0.5f;
    OptionalRef<LootListView> lootListView;
    /// Where pickups without a source start.
    Ref<SceneObject> questLootSource;
    SCENE_MEMBERS(LootDropManager, Component, itemLootTemplates, goldLootTemplate, xpLootTemplate, delayPerDrop,
                  extraLoadingScreenDelay, lootListView, questLootSource)

    const LoadingScreenPresenter* loadingScreen = nullptr;
    Ref<SceneObject> target;
    std::deque<Entry> queue;
    std::optional<float> itemDuration;
    float timer = 0;
    int pauses = 0;
    std::uint64_t released = 0;
};

} // namespace tolvaris
