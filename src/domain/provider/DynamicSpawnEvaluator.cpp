/*
 * Works out from a seed and a given time which cycle a rotating object is in, whether it is active
 * and which kind it shows. Every answer starts from the seconds elapsed since Reference. The cycle
 * number is mixed with the seed in CycleValue, and that one value sets both the tail length and
 * the content.
 */
#include "domain/provider/DynamicSpawnEvaluator.h"

#include "domain/blueprints/WorldBlueprints.h"

#include <cmath>

namespace tolvaris {

DynamicSpawnEvaluator::DynamicSpawnEvaluator(const WorldObjectInstanceBlueprint& instance,
                                             BlueprintPtr<DynamicSpawnBlueprint> spawn)
    : seed(instance.seed), blueprint(std::move(spawn)) {}

DateTime DynamicSpawnEvaluator::Reference() const {
    constexpr std::int64_t calendarMilliseconds = DateTime::maxTicks / TimeSpan::ticksPerMillisecond;
    // The seed counts seconds from 1 January 2020, so 86,400 puts the start on 2 January. The
    // range check comes before the step to ticks and keeps that product within maxTicks.
    const std::int64_t milliseconds = WrapMul(seed, 1000);
    if (milliseconds < -calendarMilliseconds || milliseconds > calendarMilliseconds)
        throw OverflowError(fmt::format("The seed {} puts a spawn cycle outside the calendar", seed));
    return DateTime::FromCivil(2020, 1, 1).AddTicks(milliseconds * TimeSpan::ticksPerMillisecond);
}

bool DynamicSpawnEvaluator::IsActive(DateTime now) const {
    return GetTimeInSecondsSinceStartOfCycle(now) < ActiveSeconds(now);
}

double DynamicSpawnEvaluator::GetTimeInSecondsSinceStartOfCycle(DateTime now) const {
    const double elapsed = ElapsedSeconds(now);
    const double duration = blueprint->duration;
    // Floor keeps the position positive before the reference: -10 seconds with a duration of 60
    // gives 50. A duration of 0 gives NaN, which makes IsActive false.
    return elapsed - std::floor(elapsed / duration) * duration;
}

double DynamicSpawnEvaluator::GetTimeInSecondsUntilInactive(DateTime now) const {
    return ActiveSeconds(now) - GetTimeInSecondsSinceStartOfCycle(now);
}

int DynamicSpawnEvaluator::GetInactiveDuration(DateTime now) const {
    // With a share of 0.25, a minimum of 60 and a maximum of 119, the tail is 0.25 * 120 + 0.75 *
    // 60 = 75 seconds.
    const double share = static_cast<double>(CycleValue(now) % 100) / 100.0;
    return SaturateCast<int>(share * WrapAdd(blueprint->inactiveMaxDuration, 1) +
                             (1.0 - share) * blueprint->inactiveMinDuration);
}

int DynamicSpawnEvaluator::GetCycle(DateTime now) const {
    const int seconds = SaturateCast<int>(ElapsedSeconds(now));
    if (blueprint->duration == 0)
        return 0;
    const int cycle = Divide(seconds, blueprint->duration);
    return cycle < 0 ? WrapNeg(cycle) : cycle;
}

Id<WorldObjectBlueprint> DynamicSpawnEvaluator::GetContent(DateTime now, std::int64_t /*localSeed*/) const {
    const std::int64_t value = CycleValue(now);
    // Only the number of weights counts here, not their values: value 114 with 4 weights picks
    // entry 2. The test for 0 avoids a division by zero.
    const std::int64_t count = std::ssize(blueprint->contentWeights);
    return At(blueprint->content, static_cast<std::int32_t>(count == 0 ? value : value % count));
}

double DynamicSpawnEvaluator::ElapsedSeconds(DateTime now) const {
    return (now - Reference()).TotalSeconds();
}

double DynamicSpawnEvaluator::ActiveSeconds(DateTime now) const {
    return WrapSub(blueprint->duration, GetInactiveDuration(now));
}

std::int64_t DynamicSpawnEvaluator::CycleValue(DateTime now) const {
    // Seed 1234 in cycle 3 gives 12 + 34 * 3 = 114.
    return seed / 100 + seed % 100 * GetCycle(now);
}

} // namespace tolvaris
