// Qorin6's shared drawing: the region boxes that each scene paints once under its waves (medium
// and vacuum side by side, with the axis through both), the readout of the refractive index
// beside its slider, and the runs of wavelength ticks along the axis.
#include <cmath>

#include "Qorin6.h"
#include "rules.h"

namespace {

const COLORREF mediumColour = RGB(200, 190, 200);
const COLORREF vacuumColour = RGB(240, 240, 240);
const COLORREF axisGrey = RGB(100, 100, 100);

// The first box reaches past the middle and the second, drawn over it, starts at the boundary:
// the two meet on the second box's outline.
void DrawRegionBoxes(HDC target, double A, COLORREF leftColour, COLORREF rightColour)
{
    const int W = screenWidth;
    const int bottom = Trunc(2 * A + 174);
    SetColors(black, leftColour, target);
    Rectangle(target, 10, 166, (W - 20) / 2 + 200, bottom);
    SetColors(black, rightColour, target);
    Rectangle(target, (W - 20) / 2 + 10, 166, W - 10, bottom);
    UsePen(target, 2, axisGrey);
    DrawLine(target, 10, 170 + A, W - 11, 170 + A);
}

}  // namespace

void DrawMediumVacuumBoxes(HDC target, double A) { DrawRegionBoxes(target, A, mediumColour, vacuumColour); }

void DrawVacuumMediumBoxes(HDC target, double A) { DrawRegionBoxes(target, A, vacuumColour, mediumColour); }

void DrawIndexReadout(HDC target, int x, int y, double value, COLORREF colour)
{
    SetColor(colour, target);
    ReplaceObject(CreateFontW(25, 15, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, L"Arial"),
                  target);
    WCHAR text[5];
    IndexReadoutText(value, text);
    TextOutW(target, x, y, text, 4);
}

void DrawTickRun(double y0, int first, double step, int limit, int halfLength)
{
    // A zero or NaN step (a screen too short for the layout) would never leave the run.
    if (!(std::fabs(step) >= 1))
        return;
    for (int x = first; step < 0 ? x > limit : x < limit; x = Trunc(x + step))
        DrawLine(backBuffer, x, y0 - halfLength, x, y0 + halfLength);
}
