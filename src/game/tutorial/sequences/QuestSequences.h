#pragma once

#include "game/tutorial/FTUESequence.h"

namespace tolvaris {

class QuestBarItemView;

/// A lesson in finding the way, given when the first quest outside the meadow has begun.
class FTUELocateSequence : public FTUESequence {
protected:
    using FTUESequence::FTUESequence;

    /// On the quest bar that is showing: the World and the map each have one.
    Ref<QuestBarItemView> MainQuestEntry() const;

private:
    bool IsAlreadyDone() const override;
    bool IsDue() const override;

    SCENE_MEMBERS(FTUELocateSequence, FTUESequence)
};

/// Locates the main quest from its popup in the World.
class FTUE_UseQuestLocateButton final : public FTUELocateSequence {
public:
    FTUE_UseQuestLocateButton()
        : FTUELocateSequence({"locate_quest", "FTUE_UseQuestLocateButton", "ftue_quest_locate"}) {}

private:
    Task<> RunSteps() override;

    SCENE_MEMBERS(FTUE_UseQuestLocateButton, FTUELocateSequence)
};

/// Opens the map and locates the main quest there.
class FTUE_UseWorldMap final : public FTUELocateSequence {
public:
    FTUE_UseWorldMap() : FTUELocateSequence({"locate_map", "FTUE_UseWorldMap", "ftue_world_map"}) {}

private:
    Task<> RunSteps() override;

    /// Otherwise by the button on the quest's entry.
    bool locateThroughQuestPopup = false;
    SCENE_MEMBERS(FTUE_UseWorldMap, FTUELocateSequence, locateThroughQuestPopup)

    bool hasClickedLocate = false;
};

/// Spends the free Quick Idle on the first gathering quest. The idle button is hidden until then.
class FTUE_UseQuickIdle final : public FTUESequence {
public:
    FTUE_UseQuickIdle() : FTUESequence({"quick_idle", "FTUE_UseQuickIdle", "ftue_quick_idle"}) {}

private:
    bool IsAlreadyDone() const override;
    void Prepare() override { ShowIdleButtons(false); }
    bool IsDue() const override;
    Task<> RunSteps() override;
    void ShowIdleButtons(bool visible);

    SCENE_MEMBERS(FTUE_UseQuickIdle, FTUESequence)
};

} // namespace tolvaris
