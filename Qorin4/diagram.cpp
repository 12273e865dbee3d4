// Qorin4's diagram: the space view with both components along the propagation axis, the plane
// view with the turning field vector and its trace, the numeric readouts and the caption naming
// the kind of polarization.
#include <cmath>

#include "Qorin4.h"
#include "rules.h"

// The half turn as the drawing uses it.
static const double Pi = 3.1415;

static const COLORREF axisGrey = RGB(100, 100, 100);
static const COLORREF vectorRed = RGB(250, 50, 25);
static const COLORREF traceOlive = RGB(150, 150, 25);
static const COLORREF captionInk = RGB(20, 20, 20);

double waveScale, figureScale, originX, axisY, figureCentreX, figureCentreY;

void ComputeLayout()
{
    const int W = screenWidth, H = screenHeight;
    waveScale = (2 * H - 380) / 10 - 5;
    figureScale = W / 5 - 18;
    originX = (H - 190) / 4;
    axisY = (H - 190) * 3 / 10 + 100;
    figureCentreX = 4 * W / 5 - 10;
    figureCentreY = (H - 190) / 10 + W / 5 + 60;
}

void DrawSpaceAxes(HDC dc_Z, HDC dc_Y, HDC dc_X, double scale)
{
    const int W = screenWidth, H = screenHeight;
    const int B = (H - 190) * 3 / 10, E = 3 * W / 5 - 20;
    SetColors(black, white, sceneSurface);
    Rectangle(sceneSurface, 5, (H - 190) / 10 + 65, 3 * W / 5 - 18, Trunc(B + 105 + scale));
    UsePen(sceneSurface, 2, axisGrey);

    DrawLine(sceneSurface, originX, axisY, E, axisY);
    DrawLine(sceneSurface, 3 * W / 5 - 28, B + 95, E, axisY);
    DrawLine(sceneSurface, 3 * W / 5 - 28, B + 104, E, axisY);
    DrawImage(sceneSurface, dc_Z, 3 * W / 5 - 61, B + 110, 40, 40);

    const int yTop = (H - 190) / 10 + 70;
    DrawLine(sceneSurface, originX, yTop, originX, axisY);
    DrawLine(sceneSurface, originX, yTop, originX + 4, (H - 190) / 10 + 78);
    DrawLine(sceneSurface, originX, yTop, originX - 4, (H - 190) / 10 + 78);
    DrawImage(sceneSurface, dc_Y, Trunc(originX - 50), (H - 190) / 10 + 80, 40, 40);

    // The X axis points down and left at 30 degrees: sqrt(3) across for every 1 down.
    const double xo = originX - std::sqrt(3.0) * (H - 190) / 9;
    const int yo = B + (H - 190) / 9 + 100;
    DrawImage(sceneSurface, dc_X, Trunc(xo), B + (H - 190) / 12 + 50, 40, 40);
    DrawLine(sceneSurface, originX, axisY, xo, yo);
    DrawLine(sceneSurface, xo + 6, B + (H - 190) / 9 + 93, xo, yo);
    DrawLine(sceneSurface, xo + 9, B + (H - 190) / 9 + 99, xo, yo);
}

// Paints the whole plane panel anew, which also wipes the trace.
void DrawPlaneAxes(HDC dc_X, HDC dc_Y)
{
    const int W = screenWidth, H = screenHeight;
    const int T = (H - 190) / 10;
    SetColors(black, white, sceneSurface);
    Rectangle(sceneSurface, 3 * W / 5, T + 65, W - 18, T + 2 * W / 5 + 55);
    UsePen(sceneSurface, 2, axisGrey);

    DrawLine(sceneSurface, 3 * W / 5, figureCentreY, W - 20, figureCentreY);
    DrawLine(sceneSurface, 3 * W / 5 + 8, figureCentreY + 4, 3 * W / 5, figureCentreY);
    DrawLine(sceneSurface, 3 * W / 5 + 8, figureCentreY - 4, 3 * W / 5, figureCentreY);
    DrawImage(sceneSurface, dc_X, 3 * W / 5 + 10, Trunc(figureCentreY + 4), 40, 40);

    DrawLine(sceneSurface, figureCentreX, T + 70, figureCentreX, T + 2 * W / 5 + 50);
    DrawLine(sceneSurface, figureCentreX - 4, T + 78, figureCentreX, T + 70);
    DrawLine(sceneSurface, figureCentreX + 4, T + 78, figureCentreX, T + 70);
    DrawImage(sceneSurface, dc_Y, 4 * W / 5, T + 70, 40, 40);
}

void DrawPolarizedWave(double t, double d, double aX, double aY, TracePoint& tracePrevious)
{
    const int W = screenWidth;
    const double k = waveScale, R = figureScale;
    const int L = 3 * W / 5 - 20;

    // Neither shift exceeds a half turn, and X always leads Y by d half turns.
    double sY, sX;
    if (d > 1) {
        sY = -(d - 1) * Pi;
        sX = Pi;
    } else if (d > 0) {
        sY = 0;
        sX = d * Pi;
    } else if (d >= -1) {
        sY = -d * Pi;
        sX = 0;
    } else {
        sY = -Pi;
        sX = (d + 1) * Pi;
    }

    // The field vector at the origin column; X points left in the plane view, Y up.
    const double u = originX / k + t;
    const double tipX = figureCentreX - std::sin(u + sX) * aX * R;
    const double tipY = figureCentreY - std::sin(u + sY) * aY * R;
    UsePen(backBuffer, 3, vectorRed);
    DrawLine(backBuffer, figureCentreX, figureCentreY, tipX, tipY);
    // The trace goes onto the scene picture, so it shows from the next frame on.
    UsePen(sceneSurface, 2, traceOlive);
    if (tracePrevious.x == 0)
        tracePrevious = {tipX, tipY};
    DrawLine(sceneSurface, tracePrevious.x, tracePrevious.y, tipX, tipY);
    tracePrevious = {tipX, tipY};

    // A hatch line every tenth of a wavelength (2 pi k pixels). On a screen too small for the
    // layout the spacing comes out 0 and there are none.
    const int hatchSpacing = Trunc(k * Pi / 5);
    double previousYx = 0, previousYy = 0, previousXx = 0, previousXy = 0;
    bool first = true;
    for (double z = originX; z < 3 * W / 5 + k - 20; z += 1) {
        const double eY = std::sin(z / k + t + sY) * k * aY;
        const double yx = z, yy = Trunc(axisY - eY);
        // X runs along the oblique axis, drawn at 0.85 of its length: cos 30 across, sin 30 down.
        const double eX = std::sin(z / k + t + sX) * k * aX;
        double xx = z - eX * 0.85 * std::sqrt(3.0) / 2;
        double xy = Trunc(eX * 0.85 * std::sqrt(1.0) / 2 + axisY);
        if (first) {
            previousYx = yx, previousYy = yy, previousXx = xx, previousXy = xy;
            first = false;
        }
        UsePen(backBuffer, 3, componentY);
        if (L > z)
            DrawLine(backBuffer, previousYx, previousYy, yx, yy);
        UsePen(backBuffer, 3, componentX);
        if (L > xx)
            DrawLine(backBuffer, previousXx, previousXy, xx, xy);
        previousYx = yx, previousYy = yy, previousXx = xx, previousXy = xy;

        if (hatchSpacing != 0 && Trunc(z - originX) % hatchSpacing == 0 && L > z) {
            UsePen(backBuffer, 3, componentY);
            DrawLine(backBuffer, z, axisY, yx, yy);
            UsePen(backBuffer, 3, componentX);
            // A hatch of X that would reach past the axis's end is cut back along itself to x = L.
            if (xx > L) {
                const double slope = (xy - axisY) / (xx - z);
                xx = L;
                xy = (L - z) * slope + axisY;
            }
            DrawLine(backBuffer, z, axisY, xx, xy);
        }
    }
}

static void SelectReadoutFont(HDC target, int height, int width)
{
    ReplaceObject(CreateFontW(height, width, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, L"Arial"),
                  target);
}

// The signed readout can also become the field's text, which the field reads straight back.
void DrawReadout(HDC target, int x, int y, double value, COLORREF colour, bool withSign, bool copyToField)
{
    SetColor(colour, target);
    SelectReadoutFont(target, 25, 15);
    WCHAR text[6];
    ReadoutText(value, withSign, text);
    if (withSign && copyToField)
        SetWindowTextW(phaseField, text);
    TextOutW(target, x, y, text, withSign ? 5 : 4);
}

void DrawPolarizationCaption(HDC target, int x, int y, double aY, double aX, double d)
{
    const int H = screenHeight;
    SetColor(captionInk, target);
    SelectReadoutFont(target, H / 45, H / 70);
    const int kind = PolarizationKind(aX, aY, d);
    TextOutW(target, x, y, polarizationCaptions[kind], polarizationCaptionLengths[kind]);
}
