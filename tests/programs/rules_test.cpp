// The arithmetic the shell and the programs keep apart from their windows: the minus/plus steps,
// Qorin1's control bar offset, the slider rules of Qorin4 and Qorin6, and Qorin6's index readout.
// Tables of cases; the frames that use them are checked in the per-program suites.
#include "../../shell/steps.h"
#include "../../Qorin1/rules.h"
#include "../../Qorin4/rules.h"
#include "../../Qorin6/rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

const StepSettings fineSpeed{.step = 0.002, .lowerAbove = 0.004, .minimum = 0.001, .maximum = 0.14};
const StepSettings coarseSpeed{.step = 0.01, .lowerAbove = 0.01, .minimum = 0.001, .maximum = 0.7};

// True when value is a whole number of twentieths (to the rounding of the division by 20).
bool IsTwentieth(double value)
{
    return std::fabs(value * 20 - std::round(value * 20)) < 1e-9;
}

}  // namespace

TEST(ShellSteps, MinusAndPlus)
{
    struct Case {
        const StepSettings* settings;
        double value, down, up;
    } cases[] = {
        {&coarseSpeed, 0.06, 0.05, 0.07},
        {&coarseSpeed, 0.011, 0.001, 0.021},   // just above the threshold: a full step down
        {&coarseSpeed, 0.01, 0.001, 0.02},     // at the threshold: straight to the minimum
        {&coarseSpeed, 0.001, 0.001, 0.011},
        {&coarseSpeed, 0.695, 0.685, 0.705},   // plus tests before it steps: a step above 0.7
        {&coarseSpeed, 0.7, 0.69, 0.7},
        {&coarseSpeed, 0.71, 0.70, 0.71},
        {&fineSpeed, 0.06, 0.058, 0.062},
        {&fineSpeed, 0.005, 0.003, 0.007},
        {&fineSpeed, 0.004, 0.001, 0.006},
        {&fineSpeed, 0.139, 0.137, 0.141},
        {&fineSpeed, 0.14, 0.138, 0.14},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(StepDown(c.value, *c.settings), c.down, 1e-12) << c.value;
        EXPECT_NEAR(StepUp(c.value, *c.settings), c.up, 1e-12) << c.value;
    }
}

TEST(ShellSteps, PressesNeverLeaveTheBounds)
{
    for (const StepSettings* settings : {&fineSpeed, &coarseSpeed}) {
        double value = 0.06;
        for (int i = 0; i < 200; ++i)
            value = StepUp(value, *settings);
        EXPECT_LE(value, settings->maximum + settings->step + 1e-12);
        EXPECT_GE(value, settings->maximum);
        for (int i = 0; i < 200; ++i)
            value = StepDown(value, *settings);
        EXPECT_EQ(value, settings->minimum);
    }
}

TEST(Qorin1Rules, BarOffsetOnNarrowScreens)
{
    const struct {
        int width, offset;
    } cases[] = {{3840, 0}, {1024, 0}, {850, 0}, {849, -1}, {700, -150}, {660, -190}, {640, -190}, {320, -190}};
    for (const auto& c : cases)
        EXPECT_EQ(BarOffset(c.width), c.offset) << c.width;
}

TEST(Qorin1Rules, LayoutFitsOnlyWithAPositiveAmplitude)
{
    EXPECT_EQ(StandingWaveAmplitude(768), 71);
    EXPECT_EQ(StandingWaveAmplitude(480), 35);
    EXPECT_TRUE(LayoutFits(StandingWaveAmplitude(480)));
    EXPECT_FALSE(LayoutFits(StandingWaveAmplitude(198)));  // (198 - 190)/8 - 1 = 0
    EXPECT_FALSE(LayoutFits(StandingWaveAmplitude(100)));
}

TEST(Qorin4Rules, SliderValuesAreHeldTwentieths)
{
    const struct {
        int n;
        double phase, amplitude;
    } cases[] = {
        {-1000, -2, 0}, {0, -2, 0}, {4, -1.75, 0.05}, {36, 0, 0.5}, {71, 1.95, 0.95}, {72, 2, 1}, {1000, 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PhaseAtThumb(c.n), c.phase) << c.n;
        EXPECT_DOUBLE_EQ(AmplitudeAtThumb(c.n), c.amplitude) << c.n;
    }
    for (int n = -20; n < 100; ++n) {
        EXPECT_TRUE(IsTwentieth(PhaseAtThumb(n))) << n;
        EXPECT_TRUE(IsTwentieth(AmplitudeAtThumb(n))) << n;
        EXPECT_LE(PhaseAtThumb(n), PhaseAtThumb(n + 1)) << n;
        EXPECT_LE(AmplitudeAtThumb(n), AmplitudeAtThumb(n + 1)) << n;
    }
}

TEST(Qorin6Rules, IndexSliderGivesTwentiethsFrom0To1)
{
    // One twentieth is 800/7/20 = 5.7 pixels.
    const struct {
        int d;
        double value;
    } cases[] = {{-50, 0}, {0, 0}, {5, 0}, {6, 0.05}, {57, 0.45}, {80, 0.7}, {114, 0.95}, {115, 1}, {600, 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(IndexExcessAtThumb(c.d), c.value) << c.d;
}

TEST(Qorin6Rules, IndexReadoutOfEveryTwentieth)
{
    for (int k = 0; k <= 20; ++k) {
        wchar_t text[5];
        IndexReadoutText(k / 20.0, text);
        char expected[8];
        std::snprintf(expected, sizeof expected, "%.2f", 1 + k / 20.0);
        EXPECT_EQ(std::wstring(text), std::wstring(expected, expected + 4)) << k;
    }
}
