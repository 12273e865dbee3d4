// Qorin4: the polarization of light from two perpendicular components X and Y with their own
// amplitudes and a phase difference. The space view shows both components along the propagation
// axis, the plane view the turning field vector and its trace, with a caption naming the kind.
// The phase difference is set with a slider or typed into a small edit field.
#include "Qorin4.h"
#include "rules.h"

double phaseDifference = 0.5;
bool phaseEdited = false;
HWND phaseField;
HDC sceneSurface;

// Added to the x of every bottom control; fixed, whatever the screen's width.
static const int barOffset = -190;

// What the controls change besides their own values: the phase of the wave, and the plane view
// with its trace, which a new phase difference or amplitude wipes.
static double phase = 0;
static HDC dc_X, dc_Y;
static TracePoint tracePrevious = {0, 0};

static void RestartPlaneView()
{
    DrawPlaneAxes(dc_X, dc_Y);
    tracePrevious.x = 0;
}

// The phase slider: the pointer stands for the thumb's centre; the phase difference comes in
// twentieths between -2 and 2. The readout beside it also becomes the field's text.
static double PhaseThumbLeft(const SliderSettings& slider, double value)
{
    return slider.origin + (value + 2) / 28 * 800;
}

static double PhaseAt(const SliderSettings& slider, int pointerX)
{
    return PhaseAtThumb((pointerX - 8 - slider.origin) * 10 / 16);
}

static void ShowPhaseWhileDragging(double value)
{
    DrawReadout(screenDC, 163, screenHeight - 242, value, componentX, true, true);
    RestartPlaneView();
}

// The amplitude sliders: 0 to 1 in twentieths, the pointer at the thumb's centre.
static double AmplitudeThumbLeft(const SliderSettings& slider, double value)
{
    return slider.origin + value / 7 * 800;
}

static double AmplitudeAt(const SliderSettings& slider, int pointerX)
{
    return AmplitudeAtThumb((pointerX - 8 - slider.origin) * 100 / 160);
}

static void AmplitudeXReadout(HDC target, double value)
{
    DrawReadout(target, barOffset + 350, screenHeight - 115, value, componentX, false, false);
}

static void AmplitudeYReadout(HDC target, double value)
{
    DrawReadout(target, barOffset + 580, screenHeight - 115, value, componentY, false, false);
}

static void RestartPlaneViewWhileDragging(double)
{
    RestartPlaneView();
}

// An amplitude slider: its 143 x 50 track at (x, H - 115), the thumb from x + 7 on row H - 82.
static SliderSettings AmplitudeSlider(HDC track, int x, void (*readout)(HDC target, double value))
{
    const int H = screenHeight;
    return SliderSettings{.track = {track, x, H - 115, 143, 50},
                          .origin = x + 7,
                          .thumbTop = H - 82,
                          .thumbLeft = AmplitudeThumbLeft,
                          .valueAt = AmplitudeAt,
                          .readout = readout,
                          .whileDragging = RestartPlaneViewWhileDragging};
}

// Reset clears the plane panel and rewinds at the press; the caller pauses after the release.
static void RewindAtPress(int, int)
{
    RestartPlaneView();
    phase = 1.570796 - (screenHeight - 190) / (4 * waveScale);
}

// The shell's window procedure with the phase field: made with the window, read at every change.
static LRESULT CALLBACK PolarizationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        phaseField = CreateWindowExW(0, L"edit", L"0.000", WS_CHILD | WS_VISIBLE | WS_BORDER, 160, screenHeight - 183,
                                     40, 20, window, (HMENU)1, instanceHandle, nullptr);
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == 1 && HIWORD(wParam) == EN_CHANGE) {
        WCHAR text[80];
        char narrow[80];
        const int length = GetWindowTextW(phaseField, text, 80);
        // Each character keeps only its low 8 bits.
        for (int i = 0; i < length; ++i)
            narrow[i] = (char)(text[i] & 0xFF);
        narrow[length] = 0;
        phaseDifference = PhaseFromText(narrow);
        phaseEdited = true;
    }
    return MainWindowProc(window, message, wParam, lParam);
}

int APIENTRY wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand)
{
    HACCEL hAccelTable;
    if (!StartMainWindow(instance, showCommand, hAccelTable, PolarizationWindowProc))
        return 0;
    sceneSurface = CreateScreenSurface();
    backBuffer = CreateScreenSurface();
    MSG msg = {};

    const int W = screenWidth, H = screenHeight;

    HDC dc_s = LoadImageSurface(L"s.bmp", 150, 50);
    HDC dc_p = LoadImageSurface(L"p.bmp", 150, 50);
    HDC dc_e = LoadImageSurface(L"ex.bmp", 150, 50);
    HDC dc_pl = LoadImageSurface(L"+.bmp", 50, 50);
    HDC dc_min = LoadImageSurface(L"-.bmp", 50, 50);
    HDC dc_scr = LoadImageSurface(L"scr.bmp", 143, 50);
    HDC dc_rst = LoadImageSurface(L"rst.bmp", 150, 50);
    HDC dc_scr2 = LoadImageSurface(L"scr2.bmp", 143, 50);
    HDC dc_scr1 = LoadImageSurface(L"scr1.bmp", 143, 50);
    HDC dc_scr0 = LoadImageSurface(L"scr0.bmp", 143, 80);
    dc_X = LoadImageSurface(L"X.bmp", 40, 40);
    dc_Y = LoadImageSurface(L"Y.bmp", 40, 40);
    HDC dc_Z = LoadImageSurface(L"Z.bmp", 40, 40);

    double speed = 0.06;
    bool paused = true;
    double amplitudeX = 1;
    double amplitudeY = 1;
    ComputeLayout();

    SetColor(white, sceneSurface);
    Rectangle(sceneSurface, 0, 0, W, H);
    StampImage(sceneSurface, L"top.bmp", 600, 80, 10, 10);
    DrawSpaceAxes(dc_Z, dc_Y, dc_X, waveScale);
    DrawPlaneAxes(dc_X, dc_Y);
    StampImage(sceneSurface, L"Pi2.bmp", 30, 30, 243, H - 249);
    StampImage(sceneSurface, L"Pi.bmp", 30, 30, 203, H - 190);

    const SliderSettings phaseSlider{.track = {dc_scr0, barOffset + 205, H - 245, 143, 80},
                                     .origin = barOffset + 212,
                                     .thumbTop = H - 182,
                                     .thumbLeft = PhaseThumbLeft,
                                     .valueAt = PhaseAt,
                                     .whileDragging = ShowPhaseWhileDragging};
    const SliderSettings amplitudeXSlider = AmplitudeSlider(dc_scr1, barOffset + 205, AmplitudeXReadout);
    const SliderSettings amplitudeYSlider = AmplitudeSlider(dc_scr2, barOffset + 435, AmplitudeYReadout);
    // Speed up to 0.14 in steps of 0.002, 0.001 at the bottom; the thumb's centre follows the pointer.
    const SliderSettings speedSlider = SpeedSlider(dc_scr, barOffset, 500, 8, 0.14);
    const StepSettings speedSteps{.step = 0.002, .lowerAbove = 0.004, .minimum = 0.001, .maximum = 0.14};

    while (!LoopShouldEnd()) {
        BitBlt(backBuffer, 0, 0, W, H, sceneSurface, 0, 0, SRCCOPY);
        SetColor(black, backBuffer);
        if (ExitButton(dc_e, W - 171, 10, msg, hAccelTable))
            break;

        if (!paused)
            phase = phase - speed;
        if (phaseEdited) {
            RestartPlaneView();
            phaseEdited = false;
        }
        DrawPolarizedWave(phase, phaseDifference, amplitudeX, amplitudeY, tracePrevious);

        SetColor(black, backBuffer);
        DragSlider(phaseDifference, phaseSlider, msg, hAccelTable);
        SetColor(black, backBuffer);
        DragSlider(amplitudeX, amplitudeXSlider, msg, hAccelTable);
        SetColor(black, backBuffer);
        DragSlider(amplitudeY, amplitudeYSlider, msg, hAccelTable);
        SetColor(black, backBuffer);
        DragSlider(speed, speedSlider, msg, hAccelTable);

        SetColor(black, backBuffer);
        MinusPlusButtons(speed, speedSteps, dc_min, dc_pl, barOffset, msg, hAccelTable);

        // Start/pause has no pressed look here: the window keeps the last frame while it is held.
        SetColor(black, backBuffer);
        StartPauseButton(paused, dc_s, dc_p, barOffset + 201, H - 55, msg, hAccelTable, nullptr);

        SetColor(black, backBuffer);
        if (ImageButtonPressed(barOffset + 661, H - 55, 150, 50, msg, hAccelTable, RewindAtPress))
            paused = true;
        DrawImage(backBuffer, dc_rst, barOffset + 661, H - 55, 150, 50);

        DrawPolarizationCaption(backBuffer, 3 * W / 5, (H - 190) / 10 + 2 * W / 5 + 75, amplitudeY, amplitudeX,
                                phaseDifference);
        DrawReadout(backBuffer, 163, H - 242, phaseDifference, componentX, true, false);
        // The field is drawn on the window itself: its pixels come back from there.
        BitBlt(backBuffer, 160, H - 183, 40, 20, screenDC, 160, H - 183, SRCCOPY);
        BitBlt(screenDC, 0, 0, W, H, backBuffer, 0, 0, SRCCOPY);
        FinishFrame(msg, hAccelTable, 15, SleepLast);
    }

    DestroySurface(dc_X);
    DestroySurface(dc_Y);
    DestroySurface(dc_Z);
    DestroySurface(dc_s);
    DestroySurface(dc_p);
    DestroySurface(dc_e);
    DestroySurface(dc_pl);
    DestroySurface(dc_min);
    DestroySurface(dc_scr);
    DestroySurface(dc_rst);
    DestroySurface(dc_scr1);
    DestroySurface(dc_scr2);
    DestroySurface(dc_scr0);
    return (int)msg.wParam;
}
