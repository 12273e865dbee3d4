// Qorin1's layout arithmetic, which needs no window: the amplitude that sets every length, and
// how far the control bar moves left on a narrow screen. Shared by the program and its tests.
#pragma once

// A, the amplitude in pixels and the length scale: the phase advances 2 rad per A pixels.
inline double StandingWaveAmplitude(int screenHeight)
{
    return (screenHeight - 190) / 8 - 1;
}

// On a screen too short for the layout A is 0 or less: the searches for the node discs and the
// wavelength strokes would not advance.
inline bool LayoutFits(double A)
{
    return A > 0;
}

// The control bar moves left on a screen narrower than 850 pixels, by 190 pixels at the most.
inline int BarOffset(int screenWidth)
{
    int barOffset = screenWidth >= 850 ? 0 : screenWidth - 850;
    if (barOffset < -190)
        barOffset = -190;
    return barOffset;
}
