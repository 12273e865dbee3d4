// The frame loop's protocol: the loop test, the frame end with its one message and the Space
// freeze, the hit test, the wait for a button's release, and the standard controls built on
// them (image buttons with their hover frame, start/pause, exit, covers, minus and plus, sliders).
#include "shell.h"

bool LoopShouldEnd()
{
    // Escape first: its "pressed since the last test" bit is consumed here every frame.
    if (GetAsyncKeyState(VK_ESCAPE))
        return true;
    return quitRequested;
}

bool IsMouseOver(int x, int y, int width, int height)
{
    // Strict on all four sides: the left and top edge pixels and x + width, y + height miss.
    return x < mouseX && mouseX < x + width && y < mouseY && mouseY < y + height;
}

void PumpOneMessage(MSG& msg, HACCEL hAccelTable)
{
    GetMessageW(&msg, nullptr, 0, 0);
    if (!TranslateAcceleratorW(msg.hwnd, hAccelTable, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void WaitForRelease(MSG& msg, HACCEL hAccelTable)
{
    // A destroyed window sends no more mouse messages, so the wait also ends on quitRequested.
    while (mouseButtons == 1 && !quitRequested)
        PumpOneMessage(msg, hAccelTable);
}

void FinishFrame(MSG& msg, HACCEL hAccelTable, DWORD delay, FrameForm form)
{
    if (form == SleepFirst)
        Sleep(delay);
    bool taken = PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    // Space held: nothing is drawn or handled, so the picture on the screen stays frozen.
    while (GetAsyncKeyState(VK_SPACE)) {
    }
    if (taken && !TranslateAcceleratorW(msg.hwnd, hAccelTable, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (form == SleepLast)
        Sleep(delay);
}

void DrawButtonFrame(int x, int y, int width, int height, bool hover)
{
    const int reach = hover ? 3 : 1;
    Rectangle(backBuffer, x - reach, y - reach, x + width + reach, y + height + reach);
}

bool ImageButtonPressed(int x, int y, int width, int height, MSG& msg, HACCEL hAccelTable,
                        void (*pressedLook)(int x, int y))
{
    const bool hover = IsMouseOver(x, y, width, height);
    DrawButtonFrame(x, y, width, height, hover);
    if (!hover || mouseButtons != 1)
        return false;
    if (pressedLook)
        pressedLook(x, y);
    WaitForRelease(msg, hAccelTable);
    return true;
}

void BlankFaceOnScreen(int x, int y)
{
    // The face shows blank while the button is held: the frame so far goes to the screen now.
    SetColor(white, backBuffer);
    Rectangle(backBuffer, x, y, x + 150, y + 50);
    BitBlt(screenDC, 0, 0, screenWidth, screenHeight, backBuffer, 0, 0, SRCCOPY);
}

void StartPauseButton(bool& paused, HDC startFace, HDC pauseFace, int x, int y, MSG& msg, HACCEL hAccelTable,
                      void (*pressedLook)(int x, int y))
{
    if (ImageButtonPressed(x, y, 150, 50, msg, hAccelTable, pressedLook))
        paused = !paused;
    DrawImage(backBuffer, paused ? startFace : pauseFace, x, y, 150, 50);
}

bool ExitButton(HDC face, int x, int y, MSG& msg, HACCEL hAccelTable)
{
    if (ImageButtonPressed(x, y, 150, 50, msg, hAccelTable))
        return true;
    DrawImage(backBuffer, face, x, y, 150, 50);
    return false;
}

bool AreaClicked(int x, int y, int width, int height, MSG& msg, HACCEL hAccelTable)
{
    if (IsMouseOver(x, y, width, height) && mouseButtons == 1) {
        WaitForRelease(msg, hAccelTable);
        return true;
    }
    return false;
}

void DrawCover(int left, int top, int right, int bottom, HDC caption, int captionX, int captionY)
{
    SetColors(black, white, backBuffer);
    Rectangle(backBuffer, left, top, right, bottom);
    DrawImage(backBuffer, caption, captionX, captionY, 250, 40);
}

bool MinusPlusButtons(double& value, const StepSettings& settings, HDC minusFace, HDC plusFace, int barOffset,
                      MSG& msg, HACCEL hAccelTable)
{
    const int H = screenHeight;
    const bool minus = ImageButtonPressed(barOffset + 381, H - 55, 50, 50, msg, hAccelTable);
    if (minus)
        value = StepDown(value, settings);
    DrawImage(backBuffer, minusFace, barOffset + 381, H - 55, 50, 50);
    const bool plus = ImageButtonPressed(barOffset + 581, H - 55, 50, 50, msg, hAccelTable);
    if (plus)
        value = StepUp(value, settings);
    DrawImage(backBuffer, plusFace, barOffset + 581, H - 55, 50, 50);
    return minus || plus;
}

double LinearThumbLeft(const SliderSettings& slider, double value)
{
    return slider.origin + 160 * slider.divisor / 100 * value;
}

double LinearValueAt(const SliderSettings& slider, int pointerX)
{
    const int n = ((pointerX - slider.grab - slider.origin) * 100) / 160;
    double value = n / slider.divisor;
    if (value > slider.maximum)
        value = slider.maximum;
    if (value <= 0)
        value = slider.minimum;
    return value;
}

SliderSettings SpeedSlider(HDC track, int barOffset, double divisor, int grab, double maximum)
{
    const int H = screenHeight;
    return SliderSettings{.track = {track, barOffset + 435, H - 55, 143, 50},
                          .origin = barOffset + 442,
                          .thumbTop = H - 22,
                          .divisor = divisor,
                          .grab = grab,
                          .maximum = maximum,
                          .minimum = 0.001};
}

static void DrawSlider(HDC target, double value, const SliderSettings& slider)
{
    const SliderTrack& track = slider.track;
    DrawImage(target, track.picture, track.x, track.y, track.width, track.height);
    const double left = slider.thumbLeft(slider, value);
    Rectangle(target, Trunc(left), slider.thumbTop, Trunc(left + 16), slider.thumbTop + 16);
    if (slider.readout)
        slider.readout(target, value);
}

bool DragSlider(double& value, const SliderSettings& slider, MSG& msg, HACCEL hAccelTable)
{
    const bool grabbed =
        IsMouseOver(Trunc(slider.thumbLeft(slider, value)), slider.thumbTop, 16, 16) && mouseButtons == 1;
    // Ends on the release, or when the window is gone and no release can come.
    while (grabbed && mouseButtons == 1 && !quitRequested) {
        value = slider.valueAt(slider, mouseX);
        SetColors(black, white, screenDC);
        DrawSlider(screenDC, value, slider);
        if (slider.whileDragging)
            slider.whileDragging(value);
        PumpOneMessage(msg, hAccelTable);
    }
    DrawSlider(backBuffer, value, slider);
    return grabbed;
}
