// Qorin2's layout arithmetic, which needs no window: the amplitude that every scene's waves,
// circle and cylinder are measured in. Shared by the program and its tests.
#pragma once

// (H - 190)/4 - 25 pixels: the amplitude, the circle's radius, of every scene.
inline double SceneAmplitude(int screenHeight)
{
    return (screenHeight - 190) / 4 - 25;
}
