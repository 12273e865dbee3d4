// Draws a fixed set of 1-pixel lines, each alone on a white surface in the screen's format, and
// prints the pixels each one sets: one text line per drawn line, "x0 y0 x1 y1 width: x,y x,y ...",
// pixels in row order. The same source is built against the system's <windows.h> (run under Wine)
// and against our layer; tests/wine/line_probe.sh compares the two outputs line by line.
//   line_probe > pixels.txt    (writes line_probe.bmp in the working directory; exit code 1 and
//                               a reason on stderr when a call fails)
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 64, kHeight = 48;

void Fail(const char* reason) {
    std::fprintf(stderr, "line_probe: %s\n", reason);
    std::exit(1);
}

// Selects an object and deletes the one it displaces (stock objects ignore the delete).
void Replace(HDC dc, HGDIOBJ object) {
    if (HGDIOBJ old = SelectObject(dc, object)) DeleteObject(old);
}

void Clear(HDC dc) {
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 0, 0, kWidth, kHeight);
}

void Probe(HDC dc, int width, int x0, int y0, int x1, int y1) {
    Clear(dc);
    Replace(dc, CreatePen(PS_SOLID, width, RGB(0, 0, 0)));
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    std::printf("%d %d %d %d %d:", x0, y0, x1, y1, width);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF colour = GetPixel(dc, x, y);
            if (colour == RGB(0, 0, 0)) std::printf(" %d,%d", x, y);
            else if (colour != RGB(255, 255, 255)) Fail("a pixel neither black nor white");
        }
    std::printf("\n");
    Replace(dc, GetStockObject(BLACK_PEN));
}

// Every direction from one start point: each (dx, dy) with |dx|, |dy| <= reach.
void Star(HDC dc, int width, int x0, int y0, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (dx != 0 || dy != 0) Probe(dc, width, x0, y0, x0 + dx, y0 + dy);
}

// The surface is a loaded picture, as the programs' images are: a bitmap made compatible with a
// fresh memory DC is monochrome (and with no DC there is none), a loaded one takes the screen's
// format on every system.
HBITMAP LoadSurfacePicture() {
    unsigned char header[54] = {'B', 'M'};
    const auto put32 = [&](int at, unsigned value) {
        for (int i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    const unsigned rowBytes = kWidth * 3;  // 24 bits a pixel; 192 bytes, no padding
    put32(2, 54 + rowBytes * kHeight);
    put32(10, 54);
    put32(14, 40);
    put32(18, kWidth);
    put32(22, kHeight);
    header[26] = 1;   // planes
    header[28] = 24;  // bits a pixel
    FILE* file = std::fopen("line_probe.bmp", "wb");
    if (!file) Fail("cannot write line_probe.bmp");
    std::fwrite(header, 1, sizeof header, file);
    for (unsigned i = 0; i < rowBytes * kHeight; ++i) std::fputc(0xFF, file);
    if (std::fclose(file) != 0) Fail("cannot write line_probe.bmp");
    return static_cast<HBITMAP>(LoadImageW(nullptr, L"line_probe.bmp", IMAGE_BITMAP, kWidth, kHeight, LR_LOADFROMFILE));
}

}  // namespace

int main() {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = LoadSurfacePicture();
    if (!dc || !bitmap || !SelectObject(dc, bitmap)) Fail("no surface");
    // A red pixel must read back red: a monochrome surface would hide a colour mix-up.
    Clear(dc);
    Replace(dc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    MoveToEx(dc, 1, 1, nullptr);
    LineTo(dc, 2, 1);
    if (GetPixel(dc, 1, 1) != RGB(255, 0, 0)) Fail("the surface does not keep colours");

    // Short lines of every slope, inside the surface, with a pen of width 1 and of width 0.
    Star(dc, 1, 24, 24, 9);
    Star(dc, 0, 24, 24, 9);
    // Longer lines whose exact offsets hit many halves, each way.
    const int longLines[][4] = {
        {2, 3, 62, 33},  {62, 33, 2, 3},  {3, 45, 47, 23}, {47, 23, 3, 45}, {5, 2, 27, 46},
        {27, 46, 5, 2},  {60, 1, 38, 45}, {38, 45, 60, 1}, {1, 20, 63, 26}, {63, 26, 1, 20},
        {10, 47, 16, 1}, {16, 1, 10, 47}, {0, 0, 46, 46}, {46, 46, 0, 0},   {63, 0, 16, 47},
        {16, 47, 63, 0}, {4, 10, 54, 40}, {54, 40, 4, 10}, {7, 44, 57, 14}, {57, 14, 7, 44},
    };
    for (const auto& l : longLines) Probe(dc, 1, l[0], l[1], l[2], l[3]);
    // Clipped: lines from a corner and across the edges, whose ends lie outside the surface.
    Star(dc, 1, 1, 1, 6);
    Star(dc, 1, kWidth - 2, kHeight - 1, 6);
    const int clippedLines[][4] = {
        {-9, -4, 13, 7},  {13, 7, -9, -4},  {-20, 30, 30, -20}, {30, -20, -20, 30}, {50, -7, 70, 3},
        {70, 3, 50, -7},  {-3, 50, 9, 10},  {9, 10, -3, 50},    {-40, 10, 100, 38}, {100, 38, -40, 10},
        {20, -30, 26, 60}, {26, 60, 20, -30}, {-5, -5, 70, 70},  {70, 70, -5, -5},   {66, 12, 60, 9},
    };
    for (const auto& l : clippedLines) Probe(dc, 1, l[0], l[1], l[2], l[3]);

    Replace(dc, CreateCompatibleBitmap(dc, 0, 0));
    DeleteDC(dc);
    return 0;
}
