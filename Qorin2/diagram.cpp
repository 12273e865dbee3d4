// Qorin2's shared drawing. The two fixed axis diagrams every scene draws into its picture once,
// at its start: the 3-D view in the upper half (wave axis to the right, X up, Y down-left at 30
// degrees) and the plane view below it (X up, Y left). And what the circular and elliptical
// scenes share: the grey cylinder along the wave axis, the tip's path kept in both the picture
// and its backdrop, the two components, and the helix step whose colour follows the backdrop.
#include <cmath>

#include "Qorin2.h"

static const COLORREF axisGrey = RGB(100, 100, 100);
static const COLORREF red = RGB(225, 30, 25);
static const COLORREF pathGreen = RGB(0, 125, 25);
static const COLORREF bodyGrey = RGB(210, 210, 210);
static const COLORREF faceGrey = RGB(230, 230, 230);
static const COLORREF lightAxisGrey = RGB(150, 150, 150);
static const COLORREF helixBlue = RGB(0, 0, 155);

void DrawSpaceAxes(HDC dc_k, HDC dc_Y, HDC dc_X)
{
    const int W = screenWidth, D = screenHeight - 190;
    const int xo = D / 4 + 200, ya = (D * 3) / 10 + 100, yt = D / 10 + 70;
    // The oblique axis ends s to the left and D/12 below the origin: direction (-sqrt(3)/2, 1/2).
    const double s = std::sqrt(3.0) * D / 12;
    const double xT = xo - s;
    const int yT = (D * 3) / 10 + D / 12 + 100;

    UsePen(sceneSurface, 2, axisGrey);
    DrawLine(sceneSurface, xo, ya, W - 20, ya);
    // The barbs sit 5 px above and 4 px below the axis.
    DrawLine(sceneSurface, W - 28, ya - 5, W - 20, ya);
    DrawLine(sceneSurface, W - 28, ya + 4, W - 20, ya);
    DrawImage(sceneSurface, dc_k, W - 60, ya + 10, 40, 40);

    DrawLine(sceneSurface, xo, yt, xo, ya);
    DrawLine(sceneSurface, xo, yt, xo + 4, yt + 8);
    DrawLine(sceneSurface, xo, yt, xo - 4, yt + 8);
    DrawImage(sceneSurface, dc_X, xo - 50, yt, 40, 40);

    DrawLine(sceneSurface, xo, ya, xT, yT);
    DrawLine(sceneSurface, xT + 6, yT - 7, xT, yT);
    DrawLine(sceneSurface, xT + 9, yT - 1, xT, yT);
    DrawImage(sceneSurface, dc_Y, Trunc(xo - 20 - s), yT - 60, 40, 40);
}

void DrawPlaneAxes(HDC dc_Y, HDC dc_X)
{
    const int W = screenWidth, D = screenHeight - 190;
    const int cx = W / 2 + 50, yb = (D * 3) / 4 + 130, q = D / 4, ytop = D / 2 + 130;

    UsePen(sceneSurface, 2, axisGrey);
    DrawLine(sceneSurface, cx - q, yb, cx, yb);
    DrawLine(sceneSurface, cx - q + 8, yb - 5, cx - q, yb);
    DrawLine(sceneSurface, cx - q + 8, yb + 4, cx - q, yb);
    DrawImage(sceneSurface, dc_Y, cx - q - 30, yb + 10, 40, 40);

    DrawLine(sceneSurface, cx, yb, cx, ytop);
    DrawLine(sceneSurface, cx - 4, ytop + 8, cx, ytop);
    DrawLine(sceneSurface, cx + 4, ytop + 8, cx, ytop);
    DrawImage(sceneSurface, dc_X, cx + 5, ytop - 15, 40, 40);
}

static int AxisX()
{
    return (screenHeight - 190) / 4 + 200;
}

static int AxisY()
{
    return ((screenHeight - 190) * 3) / 10 + 100;
}

void DrawCylinder(const Cylinder& cylinder)
{
    const int W = screenWidth, xo = AxisX(), ya = AxisY();
    const double A = SceneAmplitude();
    SetColors(black, bodyGrey, sceneSurface);
    Ellipse(sceneSurface, xo, Trunc(ya - A), Trunc(xo + cylinder.leftEndWidth), Trunc(ya + A));
    // The body runs from the centre of the left end to the centre of the right end face.
    SetColor(bodyGrey, sceneSurface);
    Rectangle(sceneSurface, Trunc(xo + cylinder.leftEndWidth / 2), Trunc(ya - A), Trunc(W - 20 - A),
              Trunc(ya + A));
    SetColors(black, faceGrey, sceneSurface);
    Ellipse(sceneSurface, Trunc(W - 20 - cylinder.rightFaceLeft), Trunc(ya - A), Trunc(W - 20 - cylinder.rightFaceRight),
            Trunc(ya + A));
}

void DrawLightAxis(const Cylinder& cylinder)
{
    // Lightens the dark wave axis from the origin to the left edge of the right end face.
    UsePen(sceneSurface, 2, lightAxisGrey);
    DrawLine(sceneSurface, AxisX(), AxisY(), screenWidth - 20 - cylinder.rightFaceLeft, AxisY());
}

void TraceTip(Point& previousTip, int xT, int yT)
{
    // The backdrop gets the same segment, so the path outlives the wiping of the helix.
    UsePen(sceneSurface, 2, pathGreen);
    DrawLine(sceneSurface, xT, yT, previousTip.x, previousTip.y);
    UsePen(sceneBackdrop, 2, pathGreen);
    DrawLine(sceneBackdrop, xT, yT, previousTip.x, previousTip.y);
    previousTip = Point{xT, yT};
}

void DrawComponents(int cx, int y0, int xT, int yT)
{
    UsePen(backBuffer, 3, red);
    DrawLine(backBuffer, cx, y0, cx, yT);
    if (yT > y0) {
        DrawLine(backBuffer, cx - 4, yT - 8, cx, yT);
        DrawLine(backBuffer, cx + 4, yT - 8, cx, yT);
    } else {
        DrawLine(backBuffer, cx - 4, yT + 8, cx, yT);
        DrawLine(backBuffer, cx + 4, yT + 8, cx, yT);
    }
    DrawLine(backBuffer, cx, y0, xT, y0);
    if (xT > cx) {
        DrawLine(backBuffer, xT - 8, y0 - 4, xT, y0);
        DrawLine(backBuffer, xT - 8, y0 + 4, xT, y0);
    } else {
        DrawLine(backBuffer, xT + 8, y0 - 4, xT, y0);
        DrawLine(backBuffer, xT + 8, y0 + 4, xT, y0);
    }
}

void HelixStep(Point& previousHelix, int xH, int yH, double theta)
{
    if (previousHelix.x == 0)
        previousHelix = Point{xH, yH};
    // Pixels of the end face's grey or lighter (white) mean the helix is on the face, or off
    // the cylinder: dark blue. Over the body it is red, r = 150 - 50 cos(theta), 100 to 200.
    const COLORREF under = GetPixel(sceneBackdrop, xH, yH);
    if ((unsigned int)under >= 0xE6E6E6u)
        UsePen(sceneSurface, 3, helixBlue);
    else
        UsePen(sceneSurface, 3, RGB(Trunc(150 - 50 * std::cos(theta)), 10, 20));
    DrawLine(sceneSurface, previousHelix.x, previousHelix.y, xH, yH);
}
