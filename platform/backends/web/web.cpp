// The browser backend (Emscripten): the page's canvas shows the logical screen, and the page's
// pointer (mouse, touch, pen) and key events (queued by page.js) become InputEvents. Sleeps and
// waits give the browser its turn through Asyncify, so the program's blocking loops run unchanged.
// The web build compiles this file instead of backend.cpp: here the web backend is the only one.
#include "../backend.h"
#include "../../gdi/damage.h"
#include "../keys.h"

#include <emscripten.h>

#include <limits>
#include <vector>

namespace qp {
namespace {

// page.js lays the canvas out and reports the logical screen (the same rule as the desktop), once
// the window is not held upright; false when the page has given up (its files did not arrive whole).
EM_ASYNC_JS(int, PageOpen, (int* width, int* height), {
    const size = await Module.qorin.open();
    if (!size)
        return 0;
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
    return 1;
});

EM_JS(void, PageShow, (const char* title), {
    Module.qorin.show(UTF8ToString(title));
});

// rgba: the canvas's pixels (width x height, 4 bytes each) in the program's memory; rects:
// count rectangles x, y, w, h of them to repaint.
EM_JS(void, PagePaint, (const uint8_t* rgba, int width, int height, const int32_t* rects, int count), {
    Module.qorin.paint(rgba, width, height, HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4));
});

// ?check in the page's address: every partial present is checked (see CheckPartialPresent).
EM_JS(int, PageCheckWanted, (), {
    return Module.qorin.checkPresent ? 1 : 0;
});

// Counts the canvas's pixels that differ from rgba, adds wrongElsewhere, and keeps the totals in
// Module.qorin.presentChecks and presentWrongPixels.
EM_JS(void, PageCheck, (const uint8_t* rgba, int width, int height, int wrongElsewhere), {
    Module.qorin.check(rgba, width, height, wrongElsewhere);
});

// Fills fields[0..9] with the next queued event; false when the queue is empty.
EM_JS(int, PageNextEvent, (int* fields), {
    const e = Module.qorin.events.shift();
    if (!e)
        return 0;
    const values = [ e.type, e.x, e.y, e.button, e.shift, e.ctrl, e.alt, e.vk, e.ch, e.key ];
    for (let i = 0; i < values.length; ++i)
        HEAP32[(fields >> 2) + i] = values[i] | 0;
    return 1;
});

// Resolves when an event is queued or after timeoutMs (negative: no limit).
EM_ASYNC_JS(void, PageWaitForEvent, (int timeoutMs), {
    await Module.qorin.waitForEvent(timeoutMs);
});

EM_JS(void, PageFrameEnded, (), {
    Module.qorin.frameEnded();
});

EM_JS(void, PageFinish, (int exitCode), {
    Module.qorin.finish(exitCode);
});

// rects: count text fields as left, top, right, bottom on the logical screen.
EM_JS(void, PageTextFields, (const int32_t* rects, int count), {
    Module.qorin.textFields(Array.from(HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4)));
});

const Bitmap* shownPixels = nullptr;

// What the canvas shows: the window's pixels in canvas byte order, kept between presents, and
// the serial and mark of the last present. A present converts and repaints only the tiles
// stamped since, as a rectangle per band of tile rows (from its first changed tile to its last),
// joined with the band above when both span the same columns: the browser pays for every
// repainted rectangle, so a few wide ones cost less than one per run of tiles.
struct Canvas {
    std::vector<uint32_t> rgba;
    int width = 0, height = 0;
    uint64_t serial = 0;  // 0: nothing shown yet
    uint64_t mark = 0;
    std::vector<RECT> rects;       // reused, so a running present allocates nothing
    std::vector<int32_t> toPaint;  // the same as x, y, w, h each, for PagePaint
};

Canvas canvas;

bool checkPresents = false;

// 0x00RRGGBB words become the canvas's R, G, B, A bytes, opaque.
uint32_t CanvasPixel(uint32_t p)
{
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16) | 0xFF000000u;
}

void Convert(const Bitmap& source, int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    for (int64_t y = y0; y <= y1; ++y) {
        const uint32_t* from = source.Row(static_cast<int>(y));
        uint32_t* to = canvas.rgba.data() + y * source.width;
        for (int64_t x = x0; x <= x1; ++x)
            to[x] = CanvasPixel(from[x]);
    }
}

// After a partial present the kept pixels must be the whole window converted, and the canvas
// must show them: a tile converted but not repainted, or changed but not converted, shows here.
void CheckPartialPresent(const Bitmap& source)
{
    int wrong = 0;
    for (size_t i = 0; i < canvas.rgba.size(); ++i)
        wrong += canvas.rgba[i] != CanvasPixel(source.pixels[i]);
    PageCheck(reinterpret_cast<const uint8_t*>(canvas.rgba.data()), canvas.width, canvas.height, wrong);
}

bool Open(int& width, int& height)
{
    checkPresents = PageCheckWanted() != 0;
    return PageOpen(&width, &height) != 0;
}

void Present()
{
    if (!shownPixels)
        return;
    const Bitmap& source = *shownPixels;
    const uint64_t mark = Mark();  // writes from here on are newer than this picture
    canvas.rects.clear();
    const bool whole = canvas.serial == 0 || canvas.serial != source.serial || canvas.width != source.width ||
                       canvas.height != source.height || source.tileStamps.empty();
    if (whole) {
        canvas.rgba.resize(source.pixels.size());
        canvas.width = source.width;
        canvas.height = source.height;
        Convert(source, 0, 0, source.width - 1, source.height - 1);
        canvas.rects.push_back(RECT{0, 0, source.width, source.height});
    } else {
        ForEachChangedRun(source, canvas.mark, [&](int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
            Convert(source, x0, y0, x1, y1);
        });
        // A band's first changed tile to its last, one rectangle; bands above one another only
        // when they span the same columns.
        ChangedRects(source, canvas.mark, std::numeric_limits<int64_t>::max(), 0, canvas.rects);
    }
    canvas.serial = source.serial;
    canvas.mark = mark;
    canvas.toPaint.clear();
    for (const RECT& r : canvas.rects)
        canvas.toPaint.insert(canvas.toPaint.end(), {r.left, r.top, r.right - r.left, r.bottom - r.top});
    if (!canvas.rects.empty() && canvas.width > 0 && canvas.height > 0)
        PagePaint(reinterpret_cast<const uint8_t*>(canvas.rgba.data()), canvas.width, canvas.height,
                  canvas.toPaint.data(), static_cast<int>(canvas.rects.size()));
    if (checkPresents && !whole)
        CheckPartialPresent(source);
}

void ShowWindow(Bitmap& pixels, const wchar_t* title)
{
    shownPixels = &pixels;
    PageShow(ToUtf8(title).c_str());
    Present();
}

bool Poll(InputEvent& event)
{
    int f[10] = {};
    if (!PageNextEvent(f))
        return false;
    event = InputEvent{};
    event.type = static_cast<InputEvent::Type>(f[0]);
    event.x = f[1];
    event.y = f[2];
    event.button = f[3];
    event.shift = f[4] != 0;
    event.ctrl = f[5] != 0;
    event.alt = f[6] != 0;
    event.vk = f[7];
    event.ch = static_cast<char32_t>(f[8]);
    // Printable keys come named by the character they type unshifted on a US layout ("KeyA" is
    // 'a'), as on the desktop; with ALT held no text event follows, so the key carries it.
    if (event.vk == 0 && f[9] != 0) {
        event.vk = KeyForChar(static_cast<char32_t>(f[9])).vk;
        if (event.vk == 0)
            return Poll(event);
        if (event.type == InputEvent::KeyDown && event.alt)
            event.ch = CharForKey(event.vk, event.shift);
    }
    return true;
}

void Wait(int timeoutMs)
{
    PageWaitForEvent(timeoutMs);
}

// Every frame ends here, just after its pixels were presented.
void Sleep(unsigned milliseconds)
{
    PageFrameEnded();
    emscripten_sleep(milliseconds);
}

void Finish(int exitCode, size_t)
{
    PageFinish(exitCode);
}

void TextFields(std::span<const FieldRect> fields)
{
    std::vector<int32_t> rects;
    for (const FieldRect& f : fields)
        rects.insert(rects.end(), {f.left, f.top, f.right, f.bottom});
    PageTextFields(rects.data(), static_cast<int>(fields.size()));
}

}  // namespace

const Backend webBackend = {"web", Open, ShowWindow, Present, Poll, Wait, Sleep, Finish, TextFields};

const Backend& ActiveBackend()
{
    return webBackend;
}

}  // namespace qp
