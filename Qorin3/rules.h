// Qorin3's layout arithmetic, which needs no window: the amplitude that sets every length of the
// diagram. Shared by the program and its tests.
#pragma once

// A, the amplitude in pixels and the length scale: one radian of phase spans A pixels.
inline double TravellingWaveAmplitude(int screenHeight)
{
    return (screenHeight + screenHeight - 380) / 10 - 5;
}
