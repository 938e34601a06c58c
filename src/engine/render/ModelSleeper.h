#pragma once

namespace tolvaris {

/// What rests while its model is out of sight, such as an animator, and must catch up before the model is drawn.
class ModelSleeper {
public:
    /// The model is about to be drawn, or is being destroyed: bring the parts up to date, and stop resting.
    virtual void Wake() = 0;

protected:
    ~ModelSleeper() = default;
};

} // namespace tolvaris
