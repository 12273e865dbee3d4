// The desktop backend's present: the window's pixels onto the window surface, and the display
// told which rectangles changed. Unscaled in 32-bit XRGB the pixels live in the surface itself
// (PixelStore::Lend) and a present only names the changed tiles; otherwise it writes those tiles
// into the surface first, each logical pixel as its block of physical pixels.
#include "sdl.h"
#include "../../gdi/damage.h"
#include "../../gdi/raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace qp::sdl {
namespace {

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

// The display server pays for each rectangle and for each pixel in it, so two boxes become their
// bounding box when that adds at most kMergeArea physical pixels that did not change (two
// tiles): measured under X, joining more cost more than it saved.
constexpr int64_t kMergeArea = 256;
std::vector<RECT> logicalRects;
std::vector<SDL_Rect> updateRects;  // reused, so a running present allocates nothing

// The changed tiles as physical rectangles inside the visible part of the picture.
void ChangedRects(const Bitmap& source, uint64_t since, int visibleWidth, int visibleHeight)
{
    const int64_t logicalArea = int64_t{display.logicalWidth} * display.logicalHeight;
    const int64_t join = kMergeArea * logicalArea / std::max<int64_t>(1, int64_t{display.width} * display.height);
    qp::ChangedRects(source, since, join, join, logicalRects);
    updateRects.clear();
    // Unscaled, a logical pixel is a physical one.
    const bool unscaled = display.width == display.logicalWidth && display.height == display.logicalHeight;
    for (const RECT& r : logicalRects) {
        const auto [px0, px1] = unscaled ? std::pair<int, int>(r.left, r.right) : PhysicalColumns(r.left, r.right - 1);
        const auto [py0, py1] = unscaled ? std::pair<int, int>(r.top, r.bottom) : PhysicalRows(r.top, r.bottom - 1);
        const int right = std::min(px1, visibleWidth), bottom = std::min(py1, visibleHeight);
        if (px0 < right && py0 < bottom)
            updateRects.push_back(SDL_Rect{display.left + px0, display.top + py0, right - px0, bottom - py0});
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

}  // namespace

void TakeBack()
{
    if (lent.bitmap)
        lent.bitmap->pixels.Reclaim();
    lent = Lent{};
}

namespace {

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

}  // namespace

void Present()
{
    if (!display.window || !display.pixels || WindowGone())
        return;
    PresentMeter meter;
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
        ReclaimLost(*lent.bitmap);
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
    meter.Composed(surface, partial, updateRects);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (!partial)
        SDL_UpdateWindowSurface(display.window);
    else if (!updateRects.empty())
        SDL_UpdateWindowSurfaceRects(display.window, updateRects.data(), static_cast<int>(updateRects.size()));
    shown = Shown{surface, source.serial, mark};
    meter.Shown(surface, partial, updateRects);
}

void ForgetShown()
{
    shown = Shown{};
}

void WatchSurface()
{
    SDL_AddEventWatch(WatchResize, nullptr);
}

}  // namespace qp::sdl
