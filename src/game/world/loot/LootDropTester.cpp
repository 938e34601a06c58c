/*
 * A button press queues random templates, as many as the slider says, and the frame update spawns
 * them one at a time, delayPerDrop apart.
 */
#include "game/world/loot/LootDropTester.h"

#include "core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/world/loot/LootDrop.h"

namespace tolvaris {

void LootDropTester::OnLoaded() {
    subscriptions += dropButton->clicked.Subscribe(this, &LootDropTester::QueueDrops);
}

void LootDropTester::QueueDrops() {
    for (int i = 0; i < static_cast<int>(countSlider->Value()) && !templates.empty(); ++i)
        pending.push_back(templates[Random::Index(templates.size())]);
}

void LootDropTester::OnUpdate() {
    // The timer also runs while nothing is queued, so the first drop after a pause comes at once.
    timer -= DeltaTime();
    if (pending.empty() || timer >= 0)
        return;
    timer = delayPerDrop;
    Instantiate(pending.back(), &Object())->Initialize({source->Position(), land->Position(), target});
    pending.pop_back();
}

} // namespace tolvaris
