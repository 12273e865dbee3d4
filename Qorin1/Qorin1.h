// Qorin1's drawing, called by the entry's frame loop in this order: the strips, the waves, the
// covers over hidden strips, the wavelength strokes. A is the amplitude in pixels, p the phase.
#pragma once

#include "shell.h"

// The white page, its title, the three strip frames and their labels, on backBuffer.
void DrawStrips(HDC dc_top, HDC dc_1, HDC dc_2, HDC dc_3);
// The strips' axes, the three waves and the node discs on the sum.
void DrawWaves(double A, double p);
void DrawCovers(bool forwardWaveCovered, bool backwardWaveCovered, bool standingWaveCovered, HDC dc_pto);
// The two red strokes one wavelength apart and, until the first start, their caption.
void DrawWavelength(double A, bool captionShown);
