/*
 * Lays out the report of one idle outcome: gold and experience pop in, items are counted by
 * rarity, each kind of mob killed gets a row, and a bar sets the idle time against its limit.
 * Sections are first switched on or off by their content, and later steps read those flags to
 * decide on the gains row, the scroll area and the note for an empty report. Initialize adds rows
 * without removing earlier ones, so it should run once per view.
 */
#include "game/world/idle/IdleReportPopupView.h"

#include "core/Arithmetic.h"
#include "core/Random.h"
#include "domain/Blueprints.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetTweens.h"
#include "game/art/objects/IWorldObjectViewManager.h"
#include "game/ui/widgets/SimpleButton.h"
#include "game/world/idle/IdleRows.h"
#include "protocol/Conversions.h"

namespace tolvaris {
namespace {

void PopIn(SceneObject& root, Label& label, int amount, float delay) {
    root.SetActive(amount != 0);
    if (amount == 0)
        return;
    label.SetText(std::to_string(amount));
    // Scale 0 keeps the widget unseen through the delay, while its active flag already counts in
    // the checks that follow.
    root.SetLocalScale(0);
    TweenScale(root, 1, Random::Range(0.4f, 0.8f)).SetEase(Ease::OutBack).SetDelay(delay);
}

} // namespace

void IdleReportPopupView::OnLoaded() {
    subscriptions += okButton->clicked.ForwardTo(done);
}

void IdleReportPopupView::Initialize(const IdleOutcomeDto& idleOutcome, const IBlueprintProvider& blueprintProvider,
                                     const IWorldObjectViewManager& worldObjectViewManager) {
    const RewardCollection rewards = ToDomain(idleOutcome.rewardCollection);
    const std::string areaName = blueprintProvider.Get(idleOutcome.areaId)->name;
    adventureLabel->SetPlainText(areaName);
    adventureLabel->Object().SetActive(!areaName.empty());
    ShowGoldAndExperience(rewards);
    ShowItems(rewards.items);

    // A missing list is treated like an empty one and hides the section.
    const std::vector<MobKillsDto> mobKills = idleOutcome.mobKills.value_or({});
    mobSection->SetActive(!mobKills.empty());
    for (const MobKillsDto& kills : mobKills) {
        const auto mob = blueprintProvider.Get(kills.mobId);
        Instantiate(mobKillTemplate, mobKillRoot)
            ->Initialize(*mob, kills.count, worldObjectViewManager.GetIcon(mob->view));
    }

    ShowIdleTime(idleOutcome.timeIdleInSeconds, blueprintProvider.GetConfig("idle.max_duration")->GetValue(0, 28800));
    // Has to follow ShowItems and the mob section above, which set the two flags read here.
    scrollRect->SetActive(itemSection->IsActiveSelf() || mobSection->IsActiveSelf());
    if (nothingNote)
        nothingNote->SetActive(!scrollRect->Object().IsActiveSelf() && !goldRoot->IsActiveSelf() &&
                               !xpRoot->IsActiveSelf());
    scrollRect->ScrollToStart();
    // The second reset undoes any shift of the list within the first half second.
    TweenSequence(this).AppendInterval(0.5f).AppendCallback([this] { scrollRect->ScrollToStart(); });
}

void IdleReportPopupView::ShowGoldAndExperience(const RewardCollection& rewards) {
    const auto gold = std::ranges::find(rewards.currencies, CurrencyBlueprint::Gold, &CurrencyReward::currencyType);
    // Rewards without gold count as 0, which makes PopIn hide the widget. Experience is treated
    // the same way below.
    PopIn(*goldRoot, *goldLabel, gold == rewards.currencies.end() ? 0 : gold->amount, 0.35f);
    const auto experience = std::ranges::find(rewards.progression, ProgressionType::Hero, &ProgressionReward::type);
    PopIn(*xpRoot, *xpLabel, experience == rewards.progression.end() ? 0 : experience->amount, 0.7f);
    if (gainsRow)
        gainsRow->SetActive(goldRoot->IsActiveSelf() || xpRoot->IsActiveSelf());
}

void IdleReportPopupView::ShowItems(const InventoryItemList& items) {
    struct Group {
        Rarity rarity;
        std::int64_t count = 0;
    };
    // Groups keep the order in which their rarities first appear: stacks of 2 rare, 5 common and 3
    // rare items give 5 rare, then 5 common.
    std::vector<Group> groups;
    for (const InventoryItemPtr& item : items) {
        auto group = std::ranges::find(groups, item->rarity, &Group::rarity);
        // insert returns an iterator to the new group, valid even if the vector has moved its
        // elements, so the addition below serves new and existing groups alike.
        if (group == groups.end())
            group = groups.insert(group, {item->rarity});
        group->count = WrapAdd(group->count, item->count);
    }

    itemSection->SetActive(!groups.empty());
    for (const Group& group : groups)
        Instantiate(itemCountTemplate, itemCountRoot)->Initialize(group.rarity, group.count);
}

void IdleReportPopupView::ShowIdleTime(double seconds, int maxSeconds) {
    // A plain cast of a number beyond the integer's range would be undefined; this one is held to
    // the limits. 3725 seconds read 1h 2m 5s.
    const auto whole = SaturateCast<std::int64_t>(seconds);
    idleTimeLabel->SetText(fmt::format("Idle Time: {}h {}m {}s", whole / 3600, whole / 60 % 60, whole % 60));
    if (idleLimitLabel) {
        // 28800 seconds make 480 minutes and read 8h; 5400 make 90 and read 1h 30m. A negative
        // limit reads 0h.
        const int minutes = std::max(maxSeconds, 0) / 60;
        idleLimitLabel->SetText(minutes % 60 == 0
                                    ? fmt::format("Idle time counts up to {}h", minutes / 60)
                                    : fmt::format("Idle time counts up to {}h {}m", minutes / 60, minutes % 60));
    }
    // The bar grows from empty to the share of the limit, such as 0.25 for 7200 of 28800 seconds,
    // and stops at full for longer times.
    idleProgress->SetValue(0);
    TweenBar(idleProgress, Clamp01(Fraction(seconds, maxSeconds)), 1);
}

} // namespace tolvaris
