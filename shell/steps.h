// The steps of the minus and plus buttons: what one press does to a value with its bounds.
// Plain arithmetic without a window, shared by the shell and its tests.
//   const StepSettings speedSteps{.step = 0.01, .lowerAbove = 0.01, .minimum = 0.001, .maximum = 0.7};
//   speed = StepDown(speed, speedSteps);
#pragma once

struct StepSettings {
    double step;        // what one press adds or takes away
    double lowerAbove;  // minus steps down only from above this, and otherwise gives minimum
    double minimum;
    double maximum;  // plus steps up only from below this, so the value can end a step above
};

inline double StepDown(double value, const StepSettings& settings)
{
    return value > settings.lowerAbove ? value - settings.step : settings.minimum;
}

inline double StepUp(double value, const StepSettings& settings)
{
    return value < settings.maximum ? value + settings.step : value;
}
