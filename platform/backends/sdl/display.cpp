// The desktop backend over SDL2: one borderless full-screen window on display 0, drawn through the
// window surface (no renderer, no GPU). Large displays show the logical screen at a whole-number
// scale (each logical pixel an s x s block); displays under 640 x 480 get a 640 x 480 screen
// shrunk to fit, centred on black. This file opens the display, lays the screen out on it, and
// makes and ends the window.
#include "sdl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <errno.h>  // program_invocation_short_name

namespace qp {
namespace sdl {

Display display;

namespace {

void Layout(int pw, int ph)
{
    display.physicalWidth = pw;
    display.physicalHeight = ph;
    if (pw < 640 || ph < 480) {
        display.logicalWidth = 640;
        display.logicalHeight = 480;
        // Keep 4:3: the limiting side fills the display.
        if (pw * 480 <= ph * 640) {
            display.width = pw;
            display.height = std::max(1, pw * 480 / 640);
        } else {
            display.height = ph;
            display.width = std::max(1, ph * 640 / 480);
        }
        display.left = (pw - display.width) / 2;
        display.top = (ph - display.height) / 2;
        display.scale = 0;
    } else {
        int s = std::max(1, std::min(pw / 1920, ph / 1080));
        display.logicalWidth = pw / s;
        display.logicalHeight = ph / s;
        display.left = display.top = 0;
        display.width = display.logicalWidth * s;
        display.height = display.logicalHeight * s;
        display.scale = s;
    }
    display.columns.resize(display.width);
    for (int x = 0; x < display.width; ++x)
        display.columns[x] = static_cast<int>(static_cast<int64_t>(x) * display.logicalWidth / display.width);
}

}  // namespace

// Rows whose source row floor(py * logicalHeight / height) lies in y0..y1.
std::pair<int, int> PhysicalRows(int64_t y0, int64_t y1)
{
    const int64_t lh = display.logicalHeight, h = display.height;
    const int64_t first = (y0 * h + lh - 1) / lh, end = ((y1 + 1) * h + lh - 1) / lh;
    return {static_cast<int>(std::min(first, h)), static_cast<int>(std::min(end, h))};
}

// The column map is non-decreasing.
std::pair<int, int> PhysicalColumns(int64_t x0, int64_t x1)
{
    const auto first = std::lower_bound(display.columns.begin(), display.columns.end(), x0);
    const auto end = std::upper_bound(first, display.columns.end(), x1);
    return {static_cast<int>(first - display.columns.begin()), static_cast<int>(end - display.columns.begin())};
}

// One line on stderr: why there is no display, and what runs without one.
void NoDisplay(const std::string& why)
{
    std::fprintf(stderr, "no display (%s); for headless use: ./qorin shot %s\n", why.c_str(),
                 program_invocation_short_name);
}

bool Open(int& width, int& height)
{
    // The window surface must stay a plain memory framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL_QUIT then comes only from SIGINT and SIGTERM: closing the window is a close.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    const char* named = std::getenv("SDL_VIDEODRIVER");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr, x11 = std::getenv("DISPLAY") != nullptr;
    if (!named && !wayland && !x11) {
        NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    // Without a Wayland session SDL would still try one, and the Wayland library complains on
    // stderr (about XDG_RUNTIME_DIR) before SDL goes on to X11. SDL_VIDEODRIVER still wins.
    if (!wayland)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        NoDisplay(SDL_GetError());
        return false;
    }
    // SDL falls back to drivers that show nothing; unless asked for by name, that is no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!named && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        NoDisplay(std::string("only SDL's ") + driver + " video driver is available");
        SDL_Quit();
        return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
        std::fprintf(stderr, "no display mode: %s\n", SDL_GetError());
        return false;
    }
    Layout(mode.w, mode.h);
    StartEvents();
    StartMeasuring();
    width = display.logicalWidth;
    height = display.logicalHeight;
    return true;
}

void ShowWindow(Bitmap& pixels, const wchar_t* title)
{
    display.pixels = &pixels;
    if (display.window) {
        SDL_SetWindowTitle(display.window, ToUtf8(title).c_str());
        Present();
        return;
    }
    // The window manager is asked for full screen (_NET_WM_STATE_FULLSCREEN under X11) on display
    // 0, so panels and docks stay below it and it keeps covering the screen when they change.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    display.window = SDL_CreateWindow(ToUtf8(title).c_str(), 0, 0, display.physicalWidth, display.physicalHeight,
                                      SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!display.window) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return;
    }
    WatchSurface();
    WatchX11(display.window);
    SDL_RaiseWindow(display.window);
    Present();
}

void Sleep(unsigned milliseconds)
{
    SDL_Delay(milliseconds);
}

void Finish(int, size_t)
{
    ReportMeasurements();
    TakeBack();
    // A window destroyed from outside is left to the end of the process: SDL would wait for
    // the news of its hiding, which never comes.
    if (WindowGone())
        return;
    if (display.window)
        SDL_DestroyWindow(display.window);
    display.window = nullptr;
    EndX11();
    SDL_Quit();
}

}  // namespace sdl

const Backend sdlBackend = {"sdl", sdl::Open, sdl::ShowWindow, sdl::Present, sdl::Poll, sdl::Wait, sdl::Sleep, sdl::Finish, nullptr};

}  // namespace qp
