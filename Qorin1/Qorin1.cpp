// Qorin1: a standing wave built from two equal waves running in opposite directions.
// Three strips show the wave running right, the wave running left and their sum with its fixed
// nodes; the lower two start under covers. The entry runs the frame loop and the controls.
#include "Qorin1.h"
#include "rules.h"

int APIENTRY wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand)
{
    HACCEL hAccelTable;
    if (!StartMainWindow(instance, showCommand, hAccelTable))
        return 0;
    backBuffer = CreateScreenSurface();
    MSG msg = {};

    const int W = screenWidth, H = screenHeight;

    HDC dc_1 = LoadImageSurface(L"1.bmp", 150, 100);
    HDC dc_2 = LoadImageSurface(L"2.bmp", 150, 100);
    HDC dc_3 = LoadImageSurface(L"3.bmp", 150, 100);
    HDC dc_s = LoadImageSurface(L"s.bmp", 150, 50);
    HDC dc_p = LoadImageSurface(L"p.bmp", 150, 50);
    HDC dc_e = LoadImageSurface(L"e.bmp", 150, 50);
    HDC dc_pl = LoadImageSurface(L"+.bmp", 50, 50);
    HDC dc_min = LoadImageSurface(L"-.bmp", 50, 50);
    HDC dc_scr = LoadImageSurface(L"scr.bmp", 143, 50);
    HDC dc_pto = LoadImageSurface(L"pto.bmp", 250, 40);
    HDC dc_top = LoadImageSurface(L"top.bmp", 700, 80);

    bool paused = true;
    bool forwardWaveCovered = false;
    bool backwardWaveCovered = true;
    bool standingWaveCovered = true;
    bool captionShown = true;
    double phase = 0.0;
    const double amplitude = StandingWaveAmplitude(H);
    double speed = 0.06;
    const int barOffset = BarOffset(W);
    const DWORD frameDelay = 10;
    const double A = amplitude;
    // Speed from 0.01 to 0.7 in steps of 0.01, or 0.001 at the far left.
    const StepSettings speedSteps{.step = 0.01, .lowerAbove = 0.01, .minimum = 0.001, .maximum = 0.7};
    const SliderSettings speedSlider = SpeedSlider(dc_scr, barOffset, 100, 0, 0.7);

    while (!LoopShouldEnd()) {
        const int D = H - 190;

        if (!paused)
            captionShown = false;

        DrawStrips(dc_top, dc_1, dc_2, dc_3);

        // A click on a strip flips its cover in this same frame.
        if (AreaClicked(200, 100, W - 220, D / 4, msg, hAccelTable))
            forwardWaveCovered = !forwardWaveCovered;
        if (AreaClicked(200, D / 4 + 110, W - 220, D / 4, msg, hAccelTable))
            backwardWaveCovered = !backwardWaveCovered;
        if (AreaClicked(200, D / 2 + 120, W - 220, D / 2, msg, hAccelTable))
            standingWaveCovered = !standingWaveCovered;

        DrawWaves(A, phase);
        DrawCovers(forwardWaveCovered, backwardWaveCovered, standingWaveCovered, dc_pto);

        SetColor(black, backBuffer);
        if (ExitButton(dc_e, W - 171, 10, msg, hAccelTable))
            break;

        DrawWavelength(A, captionShown);

        SetColor(black, backBuffer);
        MinusPlusButtons(speed, speedSteps, dc_min, dc_pl, barOffset, msg, hAccelTable);
        DragSlider(speed, speedSlider, msg, hAccelTable);

        SetColor(black, backBuffer);
        StartPauseButton(paused, dc_s, dc_p, barOffset + 201, H - 55, msg, hAccelTable);

        if (!paused)
            phase = phase - speed;

        BitBlt(screenDC, 0, 0, W, H, backBuffer, 0, 0, SRCCOPY);
        FinishFrame(msg, hAccelTable, frameDelay, SleepFirst);
    }

    DestroySurface(dc_1);
    DestroySurface(dc_2);
    DestroySurface(dc_3);
    DestroySurface(dc_s);
    DestroySurface(dc_p);
    DestroySurface(dc_e);
    DestroySurface(dc_pl);
    DestroySurface(dc_min);
    DestroySurface(dc_scr);
    DestroySurface(dc_pto);
    DestroySurface(dc_top);
    return (int)msg.wParam;
}
