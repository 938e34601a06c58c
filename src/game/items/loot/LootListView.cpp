#include "game/items/loot/LootListView.h"

#include "domain/items/EvaluatedItem.h"
#include "engine/anim/Tweens.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Rects.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/art/icons/ModelIcon.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/lookups/CommonLookup.h"
#include "game/art/lookups/ItemIcons.h"
#include "game/items/loot/LootedItemView.h"

#include <algorithm>
#include <utility>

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
    return ToastRectsIn(Column());
}

std::vector<Rect> LootListView::ToastRectsIn(const SceneObject& column) const {
    std::vector<Rect> rects;
    for (const Ref<SceneObject>& toast : column.Children()) {
        if (toast->IsDestroyed() || !toast->IsActiveInHierarchy())
            continue;
        // Its own rectangle placed where the column puts it, without the scale that it grows and shrinks by.
        const Rect own = RectOf(*toast).GetRect();
        const Vec3 at = toast->LocalPosition();
        const Vec2 a(column.TransformPoint(at + Vec3(own.min, 0))), b(column.TransformPoint(at + Vec3(own.max, 0)));
        rects.push_back({glm::min(a, b), glm::max(a, b)});
    }
    return rects;
}

void LootListView::OnUpdate() {
    // A developer's key. Keys answer false while the player types.
    if (GetPlatform().GetInput().WasPressed(Key::I))
        Spawn("Test", LoadItemIcon(Scenes(), "Test"), colorLookup->GetRarityColor(Rarity::Rare), 0);
    RiseOverTheChat();
    KeepClear();
}

void LootListView::RiseOverTheChat() {
    RectTransform& room = RectOf(Object());
    const Vec2 own = ownPlace.value_or(room.AnchoredPosition());
    ownPlace = own;
    float rise = 0;
    const std::optional<float> top = std::exchange(standAbove, std::nullopt);
    if (top) {
        const Rect shown = room.ScreenRect();
        const float unit = shown.Height() / std::max(room.Size().y, 1.0f);
        // Where its foot would stand in its own place, and the columns' gap above the window.
        const float foot = shown.min.y - (room.AnchoredPosition().y - own.y) * unit;
        constexpr float gap = 10;
        rise = std::max(0.0f, (*top - foot) / unit + gap);
        // It rises no further than the bars at the top of the screen, all that lies wholly above it in its own place
        // and over its toasts: with the keyboard up the window can reach so high that the toasts would lie on them. A
        // bar counts from the moment the window opens, also while it has faded under the window raised over the
        // keyboard: it comes back as the keyboard goes down, and a toast that rose into its place would have to hide
        // again.
        const float head = foot + room.Size().y * unit;
        for (const Rect& part : hud)
            if (part.min.y >= head - 0.5f) {
                // One that moves, such as the joystick's ring, grows the one rectangle that it keeps overlapping.
                Rect bar = part;
                const auto overlapping = [&] {
                    return std::ranges::find_if(barsWhileOpen, [&](const Rect& other) { return other.Overlaps(bar); });
                };
                for (auto met = overlapping(); met != barsWhileOpen.end(); met = overlapping()) {
                    bar = Union(bar, *met);
                    barsWhileOpen.erase(met);
                }
                barsWhileOpen.push_back(bar);
            }
        rise = std::min(rise, std::max(0.0f, (CeilingOverTheToasts(shown) - head) / unit - gap));
    } else {
        barsWhileOpen.clear();
    }
    Glide(rise);
    const Vec2 wanted = own + Vec2(0, risen);
    if (room.AnchoredPosition() != wanted)
        room.SetAnchoredPosition(wanted);
    const Rect shown = room.ScreenRect();
    HideUnder(top, (rise - risen) * shown.Height() / std::max(room.Size().y, 1.0f));
}

float LootListView::CeilingOverTheToasts(const Rect& room) {
    // Only a bar over the toasts' column holds them down: the round buttons at the right edge leave room for more of
    // those lined up along the left one. Between bursts the last one's reach stands in for the next.
    const std::vector<Rect> toasts = ToastRects();
    if (!toasts.empty())
        reach = onOtherSide
                    ? room.max.x - std::ranges::min(toasts, {}, [](const Rect& toast) { return toast.min.x; }).min.x
                    : std::ranges::max(toasts, {}, [](const Rect& toast) { return toast.max.x; }).max.x - room.min.x;
    const float across = reach.value_or(room.Width());
    const float from = onOtherSide ? room.max.x - across : room.min.x,
                to = onOtherSide ? room.max.x : room.min.x + across;
    float ceiling = GetPlatform().ScreenSize().y;
    for (const Rect& bar : barsWhileOpen)
        if (bar.max.x > from && bar.min.x < to)
            ceiling = std::min(ceiling, bar.min.y);
    return ceiling;
}

void LootListView::Glide(float rise) {
    // A spring that comes to rest without passing its mark: it sets off slowly, as the eye can follow, and has all but
    // arrived within half a second.
    constexpr float smoothSeconds = 0.18f;
    const float rate = 2 / smoothSeconds;
    const float step = rate * UnscaledDeltaTime();
    const float decay = 1 / (1 + step + 0.48f * step * step + 0.235f * step * step * step);
    const float away = risen - rise;
    const float pull = (riseSpeed + rate * away) * UnscaledDeltaTime();
    riseSpeed = (riseSpeed - rate * pull) * decay;
    const float next = rise + (away + pull) * decay;
    // Within half a unit it is there.
    if ((away > 0) != (next > rise) || std::abs(next - rise) < 0.5f) {
        risen = rise;
        riseSpeed = 0;
    } else {
        risen = next;
    }
}

void LootListView::HideUnder(std::optional<float> windowTop, float toGo) {
    // A toast that the window would cut where the room is going, as the window leaves no room above it, keeps out of
    // sight behind it rather than lie on its lines; its time runs on, and it fades in again once the window has made
    // room or closed.
    constexpr float fadeSeconds = 0.25f;
    const float fade = UnscaledDeltaTime() / fadeSeconds;
    const std::vector<Rect> rects = ToastRects();
    std::size_t at = 0;
    for (const Ref<SceneObject>& toast : Column().Children()) {
        if (toast->IsDestroyed() || !toast->IsActiveInHierarchy())
            continue;
        const bool hidden = windowTop && at < rects.size() && rects[at].min.y + toGo < *windowTop - 1;
        ++at;
        auto* const group = toast->GetComponent<CanvasGroup>();
        if (hidden || group)
            (group ? *group : toast->AddComponent<CanvasGroup>())
                .SetAlpha(hidden ? 0 : std::min(1.0f, (group ? group->Alpha() : 0) + fade));
    }
}

void LootListView::KeepClear() {
    const std::vector<Rect> kept = std::exchange(keptOff, {});
    const std::vector<Rect> toasts = ToastRects();
    // A new burst begins on the toasts' own side again.
    if (toasts.empty()) {
        onOtherSide = false;
        return;
    }
    if (onOtherSide || !otherSide)
        return;
    const auto onKept = [&](const Rect& toast) {
        return std::ranges::any_of(kept, [&](const Rect& rect) { return rect.Overlaps(toast); });
    };
    if (std::ranges::none_of(toasts, onKept))
        return;
    // The other column mirrors this one: a toast lined up along the left edge stands as far in from the right.
    const float width = GetPlatform().ScreenSize().x;
    if (std::ranges::any_of(toasts, [&](const Rect& toast) {
            return onKept({{width - toast.max.x, toast.min.y}, {width - toast.min.x, toast.max.y}});
        }))
        return;
    onOtherSide = true;
    for (const Ref<SceneObject>& toast : std::vector(layoutGroup->Children()))
        if (!toast->IsDestroyed()) {
            toast->SetParent(otherSide.Get());
            FaceTheEdge(*toast);
        }
}

void LootListView::FaceTheEdge(SceneObject& toast) const {
    // It pops out of the edge that it is lined up along.
    RectOf(toast).SetPivot({onOtherSide ? 1.0f : 0.0f, 0.5f});
}

void LootListView::Spawn(const std::string& name, const Sprite& icon, Color color, int count, bool counted) {
    constexpr float growSeconds = 0.5f;
    constexpr float shrinkSeconds = 0.25f;
    const Ref<LootedItemView> toast = Instantiate(itemPrefab, &Column());
    FaceTheEdge(toast->Object());
    toast->SetupItem(name, icon, color, count, counted);
    TweenSequence(toast)
        .Append(TweenScale(toast, 1, growSeconds).SetEase(Ease::InOutBounce))
        .AppendInterval(showDuration)
        .Append(TweenScale(toast, 0, shrinkSeconds));
    toast->Object().DestroyAfter(growSeconds + showDuration + shrinkSeconds);
}

} // namespace tolvaris
