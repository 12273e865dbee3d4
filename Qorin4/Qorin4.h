// Qorin4's program globals and its drawing: the space and plane views, the polarized wave with
// its trace, the readouts and the caption. The entry, its window procedure and the controls are
// in Qorin4.cpp; the arithmetic without a window is in rules.h.
#pragma once

#include "shell.h"

// The phase difference in units of pi, set by the slider or typed into the field.
extern double phaseDifference;
extern bool phaseEdited;  // the field's text changed: the plane view starts afresh
extern HWND phaseField;
extern HDC sceneSurface;  // the picture under every frame, which also keeps the trace

static const COLORREF componentY = RGB(240, 50, 25);
static const COLORREF componentX = RGB(210, 50, 25);

// Layout quantities, computed once at start from the screen size by ComputeLayout.
extern double waveScale, figureScale, originX, axisY, figureCentreX, figureCentreY;
void ComputeLayout();

struct TracePoint {
    double x, y;
};

void DrawSpaceAxes(HDC dc_Z, HDC dc_Y, HDC dc_X, double scale);
// Paints the whole plane panel anew, which also wipes the trace.
void DrawPlaneAxes(HDC dc_X, HDC dc_Y);
// Both components in the space view and the field vector in the plane view; the vector's tip
// also extends the trace on sceneSurface from tracePrevious (x = 0: no trace yet).
void DrawPolarizedWave(double t, double d, double aX, double aY, TracePoint& tracePrevious);
// The signed readout can also become the field's text, which the field reads straight back.
void DrawReadout(HDC target, int x, int y, double value, COLORREF colour, bool withSign, bool copyToField);
void DrawPolarizationCaption(HDC target, int x, int y, double aY, double aX, double d);
