// Shared state of the desktop backend over SDL2, split by concern: display.cpp opens the display
// and lays the logical screen out on it, present.cpp shows the window's pixels, events.cpp turns
// SDL events into InputEvents, measure.cpp times presents (QORIN_BENCH) and checks them
// (QORIN_CHECK_PRESENT).
#pragma once

#include "../backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

namespace qp::sdl {

struct Display {
    int physicalWidth = 0, physicalHeight = 0;
    int logicalWidth = 0, logicalHeight = 0;
    // Where the logical screen lands on the window, in physical pixels.
    int left = 0, top = 0, width = 0, height = 0;
    int scale = 0;  // each logical pixel a scale x scale block; 0: shrunk to fit
    SDL_Window* window = nullptr;
    Bitmap* pixels = nullptr;
    std::deque<InputEvent> pending;  // one SDL text event may carry several characters; and see events.cpp
    std::vector<int> columns;        // logical column of each physical column
    std::vector<uint32_t> staging;   // for window surfaces not in 32-bit XRGB
};

extern Display display;

// Physical rows of the picture that show logical rows y0..y1: first and one past the last.
std::pair<int, int> PhysicalRows(int64_t y0, int64_t y1);
// Physical columns that show logical columns x0..x1.
std::pair<int, int> PhysicalColumns(int64_t x0, int64_t x1);

// display.cpp
bool Open(int& width, int& height);
void ShowWindow(Bitmap& pixels, const wchar_t* title);
void Sleep(unsigned milliseconds);
void Finish(int exitCode, size_t liveObjects);

// present.cpp
void Present();
// The display may have lost any part of the window: the next present shows all of it.
void ForgetShown();
// Before the window goes: the window's pixels move out of the window surface.
void TakeBack();
void WatchSurface();

// events.cpp
bool Poll(InputEvent& event);
void Wait(int timeoutMs);
void StartEvents();

// x11.cpp. From when the window exists: the real key state and whether the window was destroyed
// from outside, where the display is an X server.
void WatchX11(SDL_Window* window);
// After the window was destroyed, before SDL_Quit.
void EndX11();
bool WindowGone();
// Whether each of vks (VK_ESCAPE, VK_SPACE) is down on the keyboard now; false when unknown.
bool RealKeysDown(std::span<const int> vks, std::span<bool> down);

// measure.cpp. A present opens a PresentMeter, tells it when its pixels are in the window
// surface (the surface still locked) and when the display was told.
void StartMeasuring();
class PresentMeter {
public:
    PresentMeter();
    void Composed(const SDL_Surface* surface, bool partial, std::span<const SDL_Rect> rects);
    void Shown(const SDL_Surface* surface, bool partial, std::span<const SDL_Rect> rects);

private:
    bool timing_;
    std::chrono::steady_clock::time_point start_;
    double startCpu_ = 0, ownMs_ = 0;
};
void ReportMeasurements();

}  // namespace qp::sdl
