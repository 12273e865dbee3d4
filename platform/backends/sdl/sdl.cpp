// The desktop backend over SDL2: one borderless window covering display 0, drawn through the
// window surface (no renderer, no GPU). Large displays show the logical screen at a whole-number
// scale (each logical pixel an s x s block); displays under 640 x 480 get a 640 x 480 screen
// shrunk to fit, centred on black. SDL events become InputEvents in logical coordinates.
// QORIN_BENCH=1 prints, when the program ends, the time from start-up to the first picture on
// the screen, the median time of showing one frame (all of it, and our part before the display
// server's update) and the median count and area of the rectangles updated.
#include "../backend.h"
#include "../../gdi/damage.h"
#include "../../gdi/raster.h"
#include "../../user/keys.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace qp {
namespace {

struct Display {
    int physicalWidth = 0, physicalHeight = 0;
    int logicalWidth = 0, logicalHeight = 0;
    // Where the logical screen lands on the window, in physical pixels.
    int left = 0, top = 0, width = 0, height = 0;
    int scale = 0;  // each logical pixel a scale x scale block; 0: shrunk to fit
    SDL_Window* window = nullptr;
    Bitmap* pixels = nullptr;
    std::deque<InputEvent> pendingText;  // one SDL text event may carry several characters
    std::vector<int> columns;            // logical column of each physical column
    std::vector<uint32_t> staging;       // for window surfaces not in 32-bit XRGB
};

Display display;

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are set up, before wWinMain.
const Clock::time_point startUp = Clock::now();

struct PresentTimes {
    bool enabled = false;
    double firstMs = -1;          // start-up to the end of the first present
    std::vector<double> presents; // each present, ms; reserved at start, so timing allocates nothing
    std::vector<double> copies;   // our part of each present: all but the display server's update
    std::vector<double> cpu;      // processor time of this thread in each present (waiting excluded)
    std::vector<double> rects;    // rectangles handed to the display (partial presents)
    std::vector<double> shares;   // their area as a share of the window's
};

PresentTimes presentTimes;

// QORIN_CHECK_PRESENT=1: every partial present is checked against a full one. Each pixel of the
// window surface must equal what a full present writes, and each pixel that changed must lie in
// a rectangle given to the display. Finish prints how many presents were checked and how many
// pixels were wrong.
struct PresentCheck {
    bool enabled = false;
    std::vector<uint32_t> before, expected;
    long checked = 0, wrongPixels = 0;
};

PresentCheck presentCheck;

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Modifiers as of the event being translated. SDL_GetModState() already tells the state after
// every event pumped so far, so the state is followed through the key events instead.
unsigned modifiers = KMOD_NONE;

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

bool Open(int& width, int& height)
{
    // The window surface must stay a plain memory framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return false;
    }
    // SDL falls back to drivers that show nothing; unless asked for by name, that is no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!std::getenv("SDL_VIDEODRIVER") && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "no display: only SDL's %s video driver is available\n", driver);
        SDL_Quit();
        return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
        std::fprintf(stderr, "no display mode: %s\n", SDL_GetError());
        return false;
    }
    Layout(mode.w, mode.h);
    modifiers = SDL_GetModState();
    if (const char* bench = std::getenv("QORIN_BENCH"); bench && std::strcmp(bench, "0") != 0) {
        presentTimes.enabled = true;
        presentTimes.presents.reserve(100000);
        presentTimes.copies.reserve(100000);
        presentTimes.cpu.reserve(100000);
        presentTimes.rects.reserve(100000);
        presentTimes.shares.reserve(100000);
    }
    if (const char* check = std::getenv("QORIN_CHECK_PRESENT"); check && std::strcmp(check, "0") != 0)
        presentCheck.enabled = true;
    width = display.logicalWidth;
    height = display.logicalHeight;
    return true;
}

std::string Utf8(const wchar_t* text)
{
    std::string out;
    for (; text && *text; ++text) {
        auto c = static_cast<uint32_t>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Physical rows of the picture that show logical rows y0..y1: those whose source row
// floor(py * logicalHeight / height) lies in y0..y1. First and one past the last.
std::pair<int, int> PhysicalRows(int64_t y0, int64_t y1)
{
    const int64_t lh = display.logicalHeight, h = display.height;
    const int64_t first = (y0 * h + lh - 1) / lh, end = ((y1 + 1) * h + lh - 1) / lh;
    return {static_cast<int>(std::min(first, h)), static_cast<int>(std::min(end, h))};
}

// Physical columns that show logical columns x0..x1 (the column map is non-decreasing).
std::pair<int, int> PhysicalColumns(int64_t x0, int64_t x1)
{
    const auto first = std::lower_bound(display.columns.begin(), display.columns.end(), x0);
    const auto end = std::upper_bound(first, display.columns.end(), x1);
    return {static_cast<int>(first - display.columns.begin()), static_cast<int>(end - display.columns.begin())};
}

// Physical columns px0..px1-1 of one row at a whole-number scale s: logical pixel x fills
// columns x*s .. x*s+s-1. At 2x (a 4K display) four source pixels become eight with two
// streaming stores; other scales write each pixel s times.
void ExpandRow(uint32_t* row, const uint32_t* from, int px0, int px1, int s, uint32_t orMask)
{
    int px = px0;
#if defined(__SSE2__)
    if (s == 2) {
        if (px < px1 && (px & 1))
            row[px] = from[px >> 1] | orMask, ++px;
        for (; px + 2 <= px1 && reinterpret_cast<uintptr_t>(row + px) % 16 != 0; px += 2)
            row[px] = row[px + 1] = from[px >> 1] | orMask;
        if (reinterpret_cast<uintptr_t>(row + px) % 16 == 0) {
            const __m128i mask = _mm_set1_epi32(static_cast<int>(orMask));
            for (; px + 8 <= px1; px += 8) {
                const __m128i v = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + (px >> 1))), mask);
                _mm_stream_si128(reinterpret_cast<__m128i*>(row + px), _mm_unpacklo_epi32(v, v));
                _mm_stream_si128(reinterpret_cast<__m128i*>(row + px + 4), _mm_unpackhi_epi32(v, v));
            }
        }
    }
#endif
    for (int x = px / s; px < px1; ++x) {
        const uint32_t pixel = from[x] | orMask;
        for (const int end = std::min(px1, (x + 1) * s); px < end; ++px)
            row[px] = pixel;
    }
}

// Writes the picture's physical rows py0..py1-1 and columns px0..px1-1 (relative to where the
// picture lands) into a 32-bit buffer of the window's size; orMask sets the alpha bits of
// surfaces that have them. Rows go with streaming stores: the display server reads them next,
// from another core, so reading them into this core's cache first would only be wasted work.
// Call StreamedStoresDone after the last box.
void ComposeBox(uint32_t* destination, int pitchPixels, int px0, int px1, int py0, int py1, uint32_t orMask)
{
    const Bitmap& source = *display.pixels;
    const int s = display.scale;
    // At a whole-number scale every physical column shows a column inside the picture.
    const bool whole = s >= 1 && static_cast<int64_t>(source.width) * s >= px1;
    const bool plain = whole && s == 1 && !orMask;
    int previousRow = -1;
    for (int py = py0; py < py1; ++py) {
        const int sourceY = static_cast<int>(static_cast<int64_t>(py) * display.logicalHeight / display.height);
        uint32_t* row = destination + static_cast<size_t>(display.top + py) * pitchPixels + display.left;
        if (sourceY >= source.height) {
            std::fill(row + px0, row + px1, orMask);
            previousRow = -1;
            continue;
        }
        const uint32_t* from = source.Row(sourceY);
        if (plain) {
            CopyStreaming(row + px0, from + px0, static_cast<size_t>(px1 - px0));
        } else if (whole) {
            // Each of a logical row's s physical rows is expanded from the source row, which is
            // in the cache, rather than copied from the row above, which the streaming stores
            // have just sent past it.
            ExpandRow(row, from, px0, px1, s, orMask);
        } else if (sourceY == previousRow) {
            std::memcpy(row + px0, row - pitchPixels + px0, static_cast<size_t>(px1 - px0) * 4);
        } else {
            for (int x = px0; x < px1; ++x)
                row[x] = from[std::min(display.columns[x], source.width - 1)] | orMask;
        }
        previousRow = sourceY;
    }
}

// The whole window: the picture, and black around it.
void ComposeAll(uint32_t* destination, int pitchPixels, int w, int h, uint32_t orMask)
{
    for (int y = 0; y < h; ++y) {
        uint32_t* row = destination + static_cast<size_t>(y) * pitchPixels;
        const bool inside = y >= display.top && y < display.top + display.height;
        if (!inside) {
            std::fill(row, row + w, orMask);
            continue;
        }
        std::fill(row, row + std::min(display.left, w), orMask);
        if (display.left + display.width < w)
            std::fill(row + display.left + display.width, row + w, orMask);
    }
    const int visibleWidth = std::min(display.width, w - display.left);
    const int visibleHeight = std::min(display.height, h - display.top);
    if (visibleWidth > 0 && visibleHeight > 0)
        ComposeBox(destination, pitchPixels, 0, visibleWidth, 0, visibleHeight, orMask);
}

// What the window surface shows: which pixels, as of which mark, on which surface. While these
// hold, a present writes and updates only the tiles changed since.
struct Shown {
    SDL_Surface* surface = nullptr;
    uint64_t serial = 0;  // the pixels' serial; 0: nothing shown yet
    uint64_t mark = 0;
};

Shown shown;

// The changed tiles as few rectangles. The display server pays for each rectangle and for each
// pixel in it, so two boxes become their bounding box when that adds at most kMergeArea pixels
// that did not change (two tiles): measured under X, joining more cost more than it saved. Runs
// of one band merge left to right; a band's boxes then continue boxes ending on its top edge.
constexpr int64_t kMergeArea = 256;
std::vector<SDL_Rect> updateRects;  // the result; these vectors are reused, so a running present allocates nothing
std::vector<SDL_Rect> bandBoxes, openBoxes, nextOpen;
std::vector<char> continued;

int64_t Area(const SDL_Rect& r) { return int64_t{r.w} * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b)
{
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

int64_t AddedArea(const SDL_Rect& a, const SDL_Rect& b) { return Area(Union(a, b)) - Area(a) - Area(b); }

// Ends a band: each of its boxes continues the open box that it costs least to join, or opens a
// box of its own; open boxes that nothing continued are final.
void CloseBand()
{
    nextOpen.clear();
    continued.assign(openBoxes.size(), 0);
    for (const SDL_Rect& box : bandBoxes) {
        size_t best = openBoxes.size();
        int64_t bestAdded = kMergeArea + 1;
        for (size_t i = 0; i < openBoxes.size(); ++i) {
            if (continued[i] || openBoxes[i].y + openBoxes[i].h != box.y)
                continue;
            const int64_t added = AddedArea(openBoxes[i], box);
            if (added < bestAdded) {
                bestAdded = added;
                best = i;
            }
        }
        if (best < openBoxes.size()) {
            continued[best] = 1;
            nextOpen.push_back(Union(openBoxes[best], box));
        } else {
            nextOpen.push_back(box);
        }
    }
    for (size_t i = 0; i < openBoxes.size(); ++i)
        if (!continued[i])
            updateRects.push_back(openBoxes[i]);
    std::swap(openBoxes, nextOpen);
    bandBoxes.clear();
}

void ChangedRects(const Bitmap& source, uint64_t since, int visibleWidth, int visibleHeight)
{
    updateRects.clear();
    bandBoxes.clear();
    openBoxes.clear();
    int64_t currentBand = -1;
    const bool unscaled = display.width == display.logicalWidth && display.height == display.logicalHeight;
    ForEachChangedRun(source, since, [&](int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
        if (y0 != currentBand) {
            CloseBand();
            currentBand = y0;
        }
        // Unscaled, a logical pixel is a physical one.
        const auto [px0, px1] = unscaled ? std::pair<int, int>(x0, x1 + 1) : PhysicalColumns(x0, x1);
        const auto [py0, py1] = unscaled ? std::pair<int, int>(y0, y1 + 1) : PhysicalRows(y0, y1);
        const int right = std::min(px1, visibleWidth), bottom = std::min(py1, visibleHeight);
        if (px0 >= right || py0 >= bottom)
            return;
        const SDL_Rect box{display.left + px0, display.top + py0, right - px0, bottom - py0};
        if (!bandBoxes.empty() && AddedArea(bandBoxes.back(), box) <= kMergeArea)
            bandBoxes.back() = Union(bandBoxes.back(), box);
        else
            bandBoxes.push_back(box);
    });
    CloseBand();
    CloseBand();  // the last band's boxes, now open, are final too
}

void CopySurface(const SDL_Surface* surface, std::vector<uint32_t>& out)
{
    out.resize(static_cast<size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * surface->w,
                    static_cast<const unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
}

// The window surface after a partial present must hold what a full present writes, and every
// pixel that changed since the previous present must lie in a rectangle given to the display.
void CheckPartialPresent(const SDL_Surface* surface)
{
    std::vector<uint32_t> written;
    CopySurface(surface, written);
    // The reference maps every pixel through the column table, apart from the fast paths a
    // present takes; a physical row that shows the same logical row as the one above repeats it.
    const Bitmap& source = *display.pixels;
    const uint32_t orMask = surface->format->Amask;
    presentCheck.expected.assign(written.size(), orMask);
    const int bottom = std::min(surface->h, display.top + display.height);
    const int right = std::min(surface->w, display.left + display.width);
    int previousRow = -1;
    for (int y = display.top; y < bottom; ++y) {
        const int sourceY = static_cast<int>(static_cast<int64_t>(y - display.top) * display.logicalHeight / display.height);
        if (sourceY >= source.height)
            break;
        uint32_t* row = presentCheck.expected.data() + static_cast<size_t>(y) * surface->w;
        if (sourceY == previousRow) {
            std::copy(row - surface->w + display.left, row - surface->w + right, row + display.left);
            continue;
        }
        const uint32_t* from = source.Row(sourceY);
        for (int x = display.left; x < right; ++x)
            row[x] = from[std::min(display.columns[x - display.left], source.width - 1)] | orMask;
        previousRow = sourceY;
    }
    ++presentCheck.checked;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const size_t i = static_cast<size_t>(y) * surface->w + x;
            if (written[i] != presentCheck.expected[i]) {
                ++presentCheck.wrongPixels;
            } else if (presentCheck.before[i] != written[i]) {
                const bool updated = std::any_of(updateRects.begin(), updateRects.end(), [&](const SDL_Rect& r) {
                    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                });
                if (!updated)
                    ++presentCheck.wrongPixels;
            }
        }
}

// While the window surface has exactly the window's size and layout (32-bit XRGB, rows packed,
// the picture unscaled at 0,0), the window's pixels live in the surface itself: drawing into the
// window is drawing onto the screen's buffer, and a present only names the changed tiles. SDL
// frees a surface when the window's size changes, so the pixels are copied back before that.
struct Lent {
    Bitmap* bitmap = nullptr;
    const SDL_Surface* surface = nullptr;
    int width = 0, height = 0;  // the window's size when lent
};

Lent lent;

void TakeBack()
{
    if (lent.bitmap)
        lent.bitmap->pixels.Reclaim();
    lent = Lent{};
}

// SDL calls this as the event is queued, before the next SDL_GetWindowSurface frees the surface.
int WatchResize(void*, SDL_Event* event)
{
    if (event->type == SDL_WINDOWEVENT &&
        (event->window.event == SDL_WINDOWEVENT_RESIZED || event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        TakeBack();
    return 0;
}

bool Lendable(const SDL_Surface* surface, const Bitmap& source)
{
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF && !f->Amask &&
           !SDL_MUSTLOCK(surface) && surface->w == source.width && surface->h == source.height &&
           surface->pitch == source.width * 4 && display.left == 0 && display.top == 0 &&
           display.width == source.width && display.height == source.height;
}

void Present()
{
    if (!display.window || !display.pixels)
        return;
    const Clock::time_point start = Clock::now();
    const double startCpu = presentTimes.enabled ? ThreadCpuMs() : 0;
    Bitmap& source = *display.pixels;
    if (lent.bitmap) {
        int w = 0, h = 0;
        SDL_GetWindowSize(display.window, &w, &h);
        if (w != lent.width || h != lent.height)
            TakeBack();
    }
    SDL_Surface* surface = SDL_GetWindowSurface(display.window);
    if (!surface)
        return;
    if (lent.bitmap && (lent.surface != surface || surface->pixels != lent.bitmap->pixels.Lender())) {
        // SDL freed the surface without a change of size, and the picture with it: the pixels go
        // back to their own (stale) buffer, counted as changed everywhere, so the next whole copy
        // into them and the next present are full ones.
        Bitmap& stale = *lent.bitmap;
        stale.pixels.Abandon();
        stale.copiedFrom = 0;
        TouchBox(stale, 0, 0, stale.width - 1, stale.height - 1);
        lent = Lent{};
    }
    if (lent.bitmap && lent.bitmap != &source)
        TakeBack();  // other pixels to show: the window that had the surface gets its own back
    if (!lent.bitmap && Lendable(surface, source)) {
        source.pixels.Lend(static_cast<uint32_t*>(surface->pixels));
        lent = Lent{&source, surface, surface->w, surface->h};
        shown = Shown{};  // the first present from the surface itself updates all of it
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    const SDL_PixelFormat* f = surface->format;
    const bool xrgb = f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
    const int visibleWidth = std::min(display.width, surface->w - display.left);
    const int visibleHeight = std::min(display.height, surface->h - display.top);
    const bool partial = xrgb && shown.surface == surface && shown.serial == source.serial && source.serial != 0 &&
                         visibleWidth > 0 && visibleHeight > 0;
    const uint64_t mark = Mark();  // writes from here on are newer than this picture
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    if (partial)
        ChangedRects(source, shown.mark, visibleWidth, visibleHeight);
    if (lent.bitmap) {
        // Nothing to copy: the pixels are already there.
    } else if (partial) {
        for (const SDL_Rect& box : updateRects)
            ComposeBox(pixels, surface->pitch / 4, box.x - display.left, box.x - display.left + box.w,
                       box.y - display.top, box.y - display.top + box.h, f->Amask);
    } else if (xrgb) {
        ComposeAll(pixels, surface->pitch / 4, surface->w, surface->h, f->Amask);
    } else {
        display.staging.resize(static_cast<size_t>(surface->w) * surface->h);
        ComposeAll(display.staging.data(), surface->w, surface->w, surface->h, 0);
        SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGB888, display.staging.data(), surface->w * 4,
                          f->format, surface->pixels, surface->pitch);
    }
    StreamedStoresDone();
    if (presentCheck.enabled) {
        if (partial)
            CheckPartialPresent(surface);
        CopySurface(surface, presentCheck.before);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    const double copyMs = MsSince(start);
    if (!partial)
        SDL_UpdateWindowSurface(display.window);
    else if (!updateRects.empty())
        SDL_UpdateWindowSurfaceRects(display.window, updateRects.data(), static_cast<int>(updateRects.size()));
    shown = Shown{surface, source.serial, mark};
    if (presentTimes.enabled) {
        if (presentTimes.firstMs < 0)
            presentTimes.firstMs = MsSince(startUp);
        if (presentTimes.presents.size() < presentTimes.presents.capacity()) {
            presentTimes.presents.push_back(MsSince(start));
            presentTimes.cpu.push_back(ThreadCpuMs() - startCpu);
            presentTimes.copies.push_back(copyMs);
            if (partial) {
                double area = 0;
                for (const SDL_Rect& box : updateRects)
                    area += static_cast<double>(box.w) * box.h;
                presentTimes.rects.push_back(static_cast<double>(updateRects.size()));
                presentTimes.shares.push_back(area / (static_cast<double>(surface->w) * surface->h));
            }
        }
    }
}

void ShowWindow(Bitmap& pixels, const wchar_t* title)
{
    display.pixels = &pixels;
    if (display.window) {
        SDL_SetWindowTitle(display.window, Utf8(title).c_str());
        Present();
        return;
    }
    display.window = SDL_CreateWindow(Utf8(title).c_str(), 0, 0, display.physicalWidth, display.physicalHeight,
                                      SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!display.window) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return;
    }
    SDL_AddEventWatch(WatchResize, nullptr);
    SDL_RaiseWindow(display.window);
    Present();
}

int VirtualKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_F4: return VK_F4;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    }
    // Printable keys are named by the character they type unshifted.
    if (key > 0 && key < 128)
        return KeyForChar(static_cast<char32_t>(key)).vk;
    return 0;
}

void Modifiers(InputEvent& e)
{
    unsigned mod = modifiers;
    e.shift = (mod & KMOD_SHIFT) != 0;
    e.ctrl = (mod & KMOD_CTRL) != 0;
    e.alt = (mod & KMOD_ALT) != 0;
}

void ToLogical(int x, int y, InputEvent& e)
{
    auto map = [](int v, int start, int size, int logical) {
        int64_t l = (static_cast<int64_t>(v) - start) * logical / size;
        return static_cast<int>(std::clamp<int64_t>(l, 0, logical - 1));
    };
    e.x = map(x, display.left, display.width, display.logicalWidth);
    e.y = map(y, display.top, display.height, display.logicalHeight);
}

void QueueText(const char* text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        int extra = *p < 0x80 ? 0 : *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : 1;
        char32_t c = extra == 0 ? *p : *p & (0x3F >> extra);
        ++p;
        for (int k = 0; k < extra && (*p & 0xC0) == 0x80; ++k, ++p)
            c = (c << 6) | (*p & 0x3F);
        InputEvent e;
        e.type = InputEvent::Text;
        e.ch = c;
        display.pendingText.push_back(e);
    }
}

// Turns one SDL event into an InputEvent; false for events the program does not see.
bool Translate(const SDL_Event& sdl, InputEvent& e)
{
    switch (sdl.type) {
    case SDL_MOUSEMOTION:
        e.type = InputEvent::MouseMove;
        ToLogical(sdl.motion.x, sdl.motion.y, e);
        Modifiers(e);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (sdl.button.button != SDL_BUTTON_LEFT && sdl.button.button != SDL_BUTTON_RIGHT &&
            sdl.button.button != SDL_BUTTON_MIDDLE)
            return false;
        e.type = sdl.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown : InputEvent::MouseUp;
        e.button = sdl.button.button == SDL_BUTTON_LEFT ? 0 : sdl.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        ToLogical(sdl.button.x, sdl.button.y, e);
        Modifiers(e);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        e.vk = VirtualKey(sdl.key.keysym.sym);
        if (!e.vk) {
            modifiers = sdl.key.keysym.mod;
            return false;
        }
        e.type = sdl.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
        modifiers = sdl.key.keysym.mod;
        Modifiers(e);
        if (e.type == InputEvent::KeyDown) {
            // Control characters come with their keys; with ALT held, text input is silent, so
            // the key carries its character itself (ALT+Shift+'/' gives '?').
            if (e.vk == VK_ESCAPE)
                e.ch = 0x1B;
            else if (e.vk == VK_RETURN)
                e.ch = U'\r';
            else if (e.vk == VK_BACK)
                e.ch = 0x08;
            else if (e.alt)
                e.ch = CharForKey(e.vk, e.shift);
        }
        return true;
    }
    case SDL_TEXTINPUT:
        if (!(modifiers & KMOD_ALT))
            QueueText(sdl.text.text);
        return false;
    case SDL_WINDOWEVENT:
        if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED) {
            // The display may have lost any part of the window: all of it is shown again.
            shown = Shown{};
            Present();
        }
        return false;
    case SDL_QUIT:
        e.type = InputEvent::Close;
        return true;
    }
    return false;
}

bool Poll(InputEvent& event)
{
    for (;;) {
        if (!display.pendingText.empty()) {
            event = display.pendingText.front();
            display.pendingText.pop_front();
            return true;
        }
        SDL_Event sdl;
        if (!SDL_PollEvent(&sdl))
            return false;
        event = InputEvent{};
        if (Translate(sdl, event))
            return true;
    }
}

void Wait(int timeoutMs)
{
    if (!display.pendingText.empty())
        return;
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void Sleep(unsigned milliseconds)
{
    SDL_Delay(milliseconds);
}

void Finish(int, size_t)
{
    if (presentTimes.enabled && !presentTimes.presents.empty()) {
        auto median = [](std::vector<double>& times) {
            std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
            return times[times.size() / 2];
        };
        std::printf("first_frame_on_screen_ms=%.1f present_ms=%.4f present_own_ms=%.4f present_cpu_ms=%.4f presents=%zu",
                    presentTimes.firstMs, median(presentTimes.presents), median(presentTimes.copies),
                    median(presentTimes.cpu), presentTimes.presents.size());
        if (!presentTimes.rects.empty())
            std::printf(" present_rects=%.0f present_area=%.3f", median(presentTimes.rects), median(presentTimes.shares));
        std::printf("\n");
        std::fflush(stdout);
    }
    if (presentCheck.enabled) {
        std::printf("present_checks=%ld present_wrong_pixels=%ld\n", presentCheck.checked, presentCheck.wrongPixels);
        std::fflush(stdout);
    }
    TakeBack();
    if (display.window)
        SDL_DestroyWindow(display.window);
    display.window = nullptr;
    SDL_Quit();
}

}  // namespace

const Backend sdlBackend = {"sdl", Open, ShowWindow, Present, Poll, Wait, Sleep, Finish};

}  // namespace qp
