#include "game/items/loot/LootListView.h"

#include "domain/items/EvaluatedItem.h"
#include "engine/anim/Tweens.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "game/art/icons/ModelIcon.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/lookups/CommonLookup.h"
#include "game/art/lookups/ItemIcons.h"
#include "game/items/loot/LootedItemView.h"

namespace tolvaris {

void LootListView::SpawnItem(const EvaluatedItem& item, int count) {
    Spawn(item.Name(), LoadItemIcon(Scenes(), item.Icon()), colorLookup->GetRarityColor(item.GetRarity()), count);
}

void LootListView::SpawnCurrency(std::string_view type, int count) {
    const auto iconOr = [&](const Sprite& fallback) {
        return commonLookup && commonLookup->GetCurrencyModel(type) ? LoadCurrencyIcon(Scenes(), *commonLookup, type)
                                                                    : fallback;
    };
    if (type == "gold")
        Spawn("Gold", iconOr(goldIcon), colorLookup->GetGoldColor(), count, true);
    else if (type == "gems")
        Spawn("Gems", iconOr(gemIcon), colorLookup->GetGemColor(), count, true);
    else
        Spawn("Energy", iconOr(energyIcon), colorLookup->GetEnergyColor(), count, true);
}

void LootListView::SpawnXP(int count) {
    Spawn("XP", xpIcon, colorLookup->GetXPColor(), count, true);
}

std::vector<Rect> LootListView::ToastRects() const {
    std::vector<Rect> rects;
    for (const Ref<SceneObject>& toast : layoutGroup->Children()) {
        if (toast->IsDestroyed() || !toast->IsActiveInHierarchy())
            continue;
        // Its own rectangle placed where the column puts it, without the scale that it grows and shrinks by.
        const Rect own = RectOf(*toast).GetRect();
        const Vec3 at = toast->LocalPosition();
        const SceneObject& column = *toast->Parent();
        const Vec2 a(column.TransformPoint(at + Vec3(own.min, 0))), b(column.TransformPoint(at + Vec3(own.max, 0)));
        rects.push_back({glm::min(a, b), glm::max(a, b)});
    }
    return rects;
}

void LootListView::OnUpdate() {
    // A developer's key. Keys answer false while the player types.
    if (GetPlatform().GetInput().WasPressed(Key::I))
        Spawn("Test", LoadItemIcon(Scenes(), "Test"), colorLookup->GetRarityColor(Rarity::Rare), 0);
}

void LootListView::Spawn(const std::string& name, const Sprite& icon, Color color, int count, bool counted) {
    constexpr float growSeconds = 0.5f;
    constexpr float shrinkSeconds = 0.25f;
    const Ref<LootedItemView> toast = Instantiate(itemPrefab, layoutGroup);
    toast->SetupItem(name, icon, color, count, counted);
    TweenSequence(toast)
        .Append(TweenScale(toast, 1, growSeconds).SetEase(Ease::InOutBounce))
        .AppendInterval(showDuration)
        .Append(TweenScale(toast, 0, shrinkSeconds));
    toast->Object().DestroyAfter(growSeconds + showDuration + shrinkSeconds);
}

} // namespace tolvaris
