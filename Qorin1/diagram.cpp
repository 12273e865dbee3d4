// Qorin1's diagram: the page with its title, the three strips with their labels, the wave
// running right, the wave running left and their sum with red-orange discs on the nodes, the
// covers over hidden strips, and the two strokes that mark one wavelength with their caption.
#include <cmath>

#include "Qorin1.h"
#include "rules.h"

// pi as the scene uses it: node spacing 3.1415*A/2, wavelength 3.1415*A.
static const double Pi = 3.1415;

static const COLORREF grey = RGB(150, 150, 150);
static const COLORREF blue = RGB(0, 50, 225);
static const COLORREF redOrange = RGB(200, 50, 0);
static const COLORREF red = RGB(250, 0, 0);

void DrawStrips(HDC dc_top, HDC dc_1, HDC dc_2, HDC dc_3)
{
    const int W = screenWidth, H = screenHeight, D = H - 190;
    SetColor(white, backBuffer);
    Rectangle(backBuffer, 0, 0, W, H);
    DrawImage(backBuffer, dc_top, 10, 0, 700, 80);

    SetColors(black, white, backBuffer);
    Rectangle(backBuffer, 200, 100, W - 20, D / 4 + 100);
    Rectangle(backBuffer, 200, D / 4 + 110, W - 20, D / 2 + 110);
    Rectangle(backBuffer, 200, D / 2 + 120, W - 20, H - 70);

    DrawImage(backBuffer, dc_1, 30, 105, 150, 100);
    DrawImage(backBuffer, dc_2, 30, D / 4 + 115, 150, 100);
    DrawImage(backBuffer, dc_3, 30, D / 2 + 135, 150, 100);
}

void DrawWaves(double A, double p)
{
    const int W = screenWidth, D = screenHeight - 190;
    const int Y1 = D / 8 + 100, Y2 = (D * 3) / 8 + 110, Y3 = (D * 3) / 4 + 120;
    UsePen(backBuffer, 1, grey);
    DrawLine(backBuffer, 201, Y1, W - 21, Y1);
    DrawLine(backBuffer, 201, Y2, W - 21, Y2);
    DrawLine(backBuffer, 201, Y3, W - 21, Y3);

    // Upward on the screen is positive; the sum is 2A sin(2x/A) cos(p), so its zeros stay put.
    auto yR = [&](double x) { return Trunc(Y1 - A * std::sin(2 * x / A + p)); };
    auto yL = [&](double x) { return Trunc(Y2 - A * std::sin(2 * x / A - p)); };
    auto yS = [&](double x) { return Trunc(Y3 - (std::sin(2 * x / A - p) + std::sin(2 * x / A + p)) * A); };

    UsePen(backBuffer, 3, blue);
    int previousX = 201, previousR = yR(201), previousL = yL(201), previousS = yS(201);
    for (double x = 201; x < W - 20; x += 2) {
        const int column = Trunc(x), r = yR(x), l = yL(x), s = yS(x);
        DrawLine(backBuffer, previousX, previousR, column, r);
        DrawLine(backBuffer, previousX, previousL, column, l);
        DrawLine(backBuffer, previousX, previousS, column, s);
        previousX = column;
        previousR = r;
        previousL = l;
        previousS = s;
    }

    SetColor(redOrange, backBuffer);
    const double nodeSpacing = Pi * A / 2;
    for (double xn = nodeSpacing; LayoutFits(A) && xn < W - 20; xn += nodeSpacing)
        if (xn > 200)
            DrawCircle(backBuffer, Trunc(xn), Y3, 5);
}

void DrawCovers(bool forwardWaveCovered, bool backwardWaveCovered, bool standingWaveCovered, HDC dc_pto)
{
    const int W = screenWidth, H = screenHeight, D = H - 190;
    if (forwardWaveCovered)
        DrawCover(200, 100, W - 20, D / 4 + 100, dc_pto, W / 2 - 100, D / 8 + 70);
    if (backwardWaveCovered)
        DrawCover(200, D / 4 + 110, W - 20, D / 2 + 110, dc_pto, W / 2 - 100, (D * 3) / 8 + 80);
    if (standingWaveCovered)
        DrawCover(200, D / 2 + 120, W - 20, H - 70, dc_pto, W / 2 - 100, (D * 3) / 4 + 90);
}

void DrawWavelength(double A, bool captionShown)
{
    const int W = screenWidth, D = screenHeight - 190;
    // The wavelength strokes stand where the top wave, at phase 0, has a lowest point.
    double xm = Pi * A * 3 / 4;
    while (LayoutFits(A) && xm < W - 20 && xm < 200)
        xm += Pi * A;
    UsePen(backBuffer, 3, red);
    DrawLine(backBuffer, Trunc(xm), D / 4 + 90, Trunc(xm), D / 4 + 110);
    DrawLine(backBuffer, Trunc(xm) + Pi * A, D / 4 + 90, Trunc(xm) + Pi * A, D / 4 + 110);

    if (captionShown) {
        SetColor(red, backBuffer);
        ReplaceObject(CreateFontW(Trunc(2 * A / 8), Trunc(A / 8), 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  FIXED_PITCH, L"Arial"),
                      backBuffer);
        TextOutW(backBuffer, Trunc(Trunc(xm) + Pi * A / 2 - A + 15), Trunc(D / 4 + 90 - A / 8 - 5),
                 L" wavelength ", 12);
    }
}
