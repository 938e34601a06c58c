#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace tolvaris {

/// A track that is filled from the left, in the widget's colour, as far as a value says. It takes no input.
class ProgressBar : public Control {
public:
    Event<float> valueChanged;

    float Value() const { return value; }
    /// Kept within the range.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    /// From 0 to 1.
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }

    void Paint(Painter& painter) override;
    std::string Describe() const override;

protected:
    void PaintTrack(Painter& painter, const Rect& track) const;

private:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Color trackColor = Color::Black();
    float radius = 1000;
    /// How much of the track shows around the fill.
    float inset = 0;
    float shade = 0;

    SCENE_MEMBERS(ProgressBar, Control, value, minValue, maxValue, wholeNumbers, trackColor, radius, inset, shade)
};

/// A bar whose value the player drags.
class Slider : public ProgressBar, public IPressHandler, public IDragHandler {
public:
    void Paint(Painter& painter) override;

    void OnPointerDown(const Pointer& pointer) override { OnDrag(pointer); }
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const Pointer& pointer) override;

private:
    /// The line along which the middle of the handle moves, as thick as the track.
    Rect Track() const;

    float trackHeight = 20;
    float handleSize = 56;
    Color handleColor;

    SCENE_MEMBERS(Slider, ProgressBar, trackHeight, handleSize, handleColor)
};

} // namespace tolvaris
