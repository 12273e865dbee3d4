// Drawing helpers of the picture generator. Everything goes through our GDI (memory DCs, pens,
// brushes, Rectangle, Ellipse, lines, TextOutW); text is measured by drawing it on a scratch
// canvas and finding its ink, since the layer offers no text-extent call.
#include "draw.h"

#include "gdi/objects.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBold = 700;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Builds an Arial font whose positive height asks GDI for that cell height, at weight 700 when
// bold and FW_NORMAL otherwise; the caller must hand it to a Canvas through Use so it is deleted
// later.
HFONT MakeFont(Font font)
{
    return CreateFontW(font.height, 0, 0, 0, font.bold ? kBold : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
}

void DrawText(Canvas& c, const std::wstring& text, Font font, int x, int y, COLORREF colour)
{
    const HFONT made = MakeFont(font);
    // The cap height goes into the canvas's record before any pixel is drawn. On the scratch
    // canvases of InkOf that record is dropped along with the canvas.
    c.NoteText(qp::CapHeight(made), font.title);
    // The canvas takes ownership here: this font lives until the next font is selected through
    // Use, or until the destructor.
    c.Use(made);
    SetTextColor(c.Dc(), colour);
    SetBkMode(c.Dc(), TRANSPARENT);
    TextOutW(c.Dc(), x, y, text.c_str(), static_cast<int>(text.size()));
}

// Bounding box of the non-white pixels: {left, top, right, bottom}, right and bottom exclusive.
RECT InkBox(const Canvas& c)
{
    // Starts inverted so that the first non-white pixel sets all four sides. On an all-white
    // canvas the box stays {Width, Height, 0, 0}, so right - left comes out negative.
    RECT box{c.Width(), c.Height(), 0, 0};
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (c.Pixel(x, y) == kWhite) continue;
            box.left = std::min<LONG>(box.left, x);
            box.right = std::max<LONG>(box.right, x + 1);
            box.top = std::min<LONG>(box.top, y);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    return box;
}

RECT InkOf(const std::wstring& text, Font font, int pad)
{
    // Two cells of font height per character, plus the pad on both sides, so the drawn text stays
    // on the canvas. For example, "Hz" at 20 px with pad 4 gives an 88 x 48 canvas.
    Canvas scratch(static_cast<int>(text.size()) * font.height * 2 + 2 * pad, font.height * 2 + 2 * pad, kWhite);
    DrawText(scratch, text, font, pad, pad, RGB(0, 0, 0));
    // InkBox reads every pixel through GetPixel, so each measurement costs width x height reads.
    return InkBox(scratch);
}

}  // namespace

Canvas::Canvas(int width, int height, COLORREF background) : width_(width), height_(height)
{
    // The DC is compatible with the screen (nullptr), and the bitmap is made compatible with that
    // DC.
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    // Selected directly rather than through Use, so the DC's displaced initial bitmap is not
    // deleted.
    SelectObject(dc_, bitmap_);
    // Rectangle with a 1-px pen and brush of the same colour covers columns 0..width-1 and rows
    // 0..height-1, so every pixel gets the background.
    Box(*this, 0, 0, width, height, background);
}

Canvas::~Canvas()
{
    // Swapping in stock objects makes Use delete the last pen, brush and font this canvas created
    // before the DC itself goes.
    Use(GetStockObject(BLACK_PEN));
    Use(GetStockObject(WHITE_BRUSH));
    Use(GetStockObject(SYSTEM_FONT));
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

void Canvas::NoteText(double capHeight, bool title)
{
    // Binds to the title or text field of the record, both of which start at 1e9, so the first
    // note always replaces it.
    double& smallest = title ? drawn_.smallestTitle : drawn_.smallestText;
    smallest = std::min(smallest, capHeight);
}

void Canvas::NoteLine(int width) { drawn_.thinnestLine = std::min(drawn_.thinnestLine, width); }

void Canvas::Use(HGDIOBJ object)
{
    // A null result from SelectObject means nothing was displaced, so nothing is deleted.
    if (HGDIOBJ displaced = SelectObject(dc_, object)) DeleteObject(displaced);
}

bool Canvas::Save(const std::string& path) const
{
    const qp::DeviceContext* dc = qp::LookupDc(dc_);
    // Returns false when the DC is not found, when it has no bitmap, or when WriteBmp fails.
    return dc && dc->bitmap && qp::WriteBmp(*dc->bitmap, path);
}

void Box(Canvas& c, int left, int top, int right, int bottom, COLORREF colour)
{
    c.Use(CreatePen(PS_SOLID, 1, colour));
    c.Use(CreateSolidBrush(colour));
    // GDI's Rectangle leaves out the right column and bottom row. Box(c, 10, 21, 40, 29, ...)
    // therefore fills columns 10..39 and rows 21..28, a 30 x 8 bar.
    Rectangle(c.Dc(), left, top, right, bottom);
}

void Oval(Canvas& c, int left, int top, int right, int bottom, COLORREF colour)
{
    c.Use(CreatePen(PS_SOLID, 1, colour));
    c.Use(CreateSolidBrush(colour));
    Ellipse(c.Dc(), left, top, right, bottom);
}

// The rectangle is 2 * radius wide with its right side excluded. For centre 19 and radius 6 that
// is columns 13..24.
void Disc(Canvas& c, int cx, int cy, int radius, COLORREF colour) { Oval(c, cx - radius, cy - radius, cx + radius, cy + radius, colour); }

void Line(Canvas& c, int x0, int y0, int x1, int y1, int width, COLORREF colour)
{
    // The width is recorded even when the segment turns out to be empty.
    c.NoteLine(width);
    c.Use(CreatePen(PS_SOLID, width, colour));
    MoveToEx(c.Dc(), x0, y0, nullptr);
    LineTo(c.Dc(), x1, y1);
}

void Triangle(Canvas& c, POINT a, POINT b, POINT d, COLORREF colour)
{
    // A pixel belongs to the triangle when its centre does; each row is one run drawn as a
    // 1-px line (whose end point is excluded, hence the + 1).
    auto edge = [](POINT p, POINT q, double x, double y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    // Flips the sign so the inside test reads >= 0 for either winding order. For (16,11), (16,39),
    // (42,25): edge = 0*14 - 28*26 = -728, so orientation is -1.
    const double orientation = edge(a, b, d.x, d.y) < 0 ? -1.0 : 1.0;
    const int top = std::min({a.y, b.y, d.y}), bottom = std::max({a.y, b.y, d.y});
    const int left = std::min({a.x, b.x, d.x}), right = std::max({a.x, b.x, d.x});
    c.Use(CreatePen(PS_SOLID, 1, colour));
    for (int y = top; y <= bottom; ++y) {
        // Both bounds start outside the bounding box, so a row in which no pixel centre lies
        // inside ends with first > last and is skipped.
        int first = right + 1, last = left - 1;
        for (int x = left; x <= right; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // The test uses >= 0, so pixels whose centres lie exactly on an edge count as inside.
            if (orientation * edge(a, b, px, py) >= 0 && orientation * edge(b, d, px, py) >= 0 &&
                orientation * edge(d, a, px, py) >= 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        if (first > last) continue;
        MoveToEx(c.Dc(), first, y, nullptr);
        LineTo(c.Dc(), last + 1, y);
    }
}

void Arrow(Canvas& c, int x0, int x1, int y, int width, COLORREF colour)
{
    const int dir = x1 >= x0 ? 1 : -1;
    // The head grows with the shaft. For width 2 the head is 12 px long and its half-height is 7.
    const int headLength = 3 * width + 6, headHalf = 2 * width + 3;
    // The neck is where the shaft ends and the head's flat side stands. For x0 10, x1 60 and width
    // 2 it lands at 48.
    const int neck = x1 - dir * headLength;
    c.NoteLine(width);
    // The shaft covers columns x0..neck inclusive and `width` rows starting at y - width/2. For y
    // 20 and width 2 those are rows 19 and 20.
    Box(c, std::min(x0, neck), y - width / 2, std::max(x0, neck) + 1, y - width / 2 + width, colour);
    // The head's base stands on the neck column and its point on (x1, y), so the shaft and the
    // head overlap in one column.
    Triangle(c, {neck, y - headHalf}, {neck, y + headHalf}, {x1, y}, colour);
}

void Wave(Canvas& c, int x0, int x1, int mid, double amp, double wavelength, double phase, int width, COLORREF colour)
{
    c.NoteLine(width);
    c.Use(CreatePen(PS_SOLID, width, colour));
    auto yAt = [&](int x) {
        // Rows grow downward, so subtracting the sine puts a positive amplitude above mid. The
        // result is rounded to the nearest row.
        return static_cast<int>(std::lround(mid - amp * std::sin(2 * kPi * (x - x0) / wavelength + phase)));
    };
    MoveToEx(c.Dc(), x0, yAt(x0), nullptr);
    // One LineTo per column joins consecutive column points, so steep stretches are drawn without
    // gaps.
    for (int x = x0 + 1; x <= x1; ++x) LineTo(c.Dc(), x, yAt(x));
    if (width == 1) LineTo(c.Dc(), x1 + 1, yAt(x1));  // a 1-px line leaves out its last point
}

void StandingWave(Canvas& c, int x0, int x1, int mid, double amp, double wavelength, int width, COLORREF colour,
                  COLORREF nodeColour, int nodeRadius)
{
    // Phases 0 and pi give shapes mirrored about mid, which cross at every node.
    Wave(c, x0, x1, mid, amp, wavelength, 0, width, colour);
    Wave(c, x0, x1, mid, amp, wavelength, kPi, width, colour);
    if (nodeRadius <= 0) return;
    // Nodes come every half wavelength from x0. The 0.5 tolerance keeps a node at x1 when the
    // summed steps land just past it. For x0 0, x1 40 and wavelength 40, discs go at 0, 20 and 40.
    for (double x = x0; x <= x1 + 0.5; x += wavelength / 2) Disc(c, static_cast<int>(std::lround(x)), mid, nodeRadius, nodeColour);
}

Ink MeasureInk(const std::wstring& text, Font font)
{
    const int pad = 4;
    const RECT ink = InkOf(text, font, pad);
    const RECT cap = InkOf(L"H", font, pad);
    // The horizontal extent comes from the text itself, but the vertical band comes from a capital
    // H. Every text in one font therefore gets the same capTop and baseline. Subtracting pad makes
    // both relative to the TextOutW origin, and the baseline is the row just below the capital's
    // last row.
    return {ink.left - pad, ink.right - pad, cap.top - pad, cap.bottom - pad};
}

Font FitWidth(const std::wstring& text, Font font, int maxWidth)
{
    // The height-8 floor ends the loop. At that size the text may still be wider than maxWidth.
    // Each step draws and scans two scratch canvases.
    while (font.height > 8) {
        const Ink ink = MeasureInk(text, font);
        if (ink.right - ink.left <= maxWidth) break;
        --font.height;
    }
    return font;
}

void TextCentred(Canvas& c, const std::wstring& text, Font font, TextBox box, COLORREF colour)
{
    font = FitWidth(text, font, box.right - box.left);
    const Ink ink = MeasureInk(text, font);
    // Twice the centres, so an odd leftover pixel goes to the right and below.
    const int x = (box.left + box.right - ink.left - ink.right) / 2;
    // Example: rows 1..14 with capTop 3 and baseline 17 give y = (15 - 20) / 2 = -2, so the cap
    // band covers rows 1..14.
    const int y = (box.top + box.bottom - ink.capTop - ink.baseline) / 2;
    DrawText(c, text, font, x, y, colour);
}

void TextAt(Canvas& c, const std::wstring& text, Font font, int x, int baseline, COLORREF colour)
{
    const Ink ink = MeasureInk(text, font);
    // Shifts the origin so the first inked column lands on x and the capital's bottom row on
    // baseline - 1.
    DrawText(c, text, font, x - ink.left, baseline - ink.baseline, colour);
}

// The text split at the space that makes the wider of its two parts the narrowest.
template <class Width>
std::pair<std::wstring, std::wstring> BalancedSplit(const std::wstring& text, Font font, Width width)
{
    size_t best = std::wstring::npos;
    // A sentinel wider than any measured text, so the first space always becomes the best so far.
    int bestWidth = 1 << 30;
    for (size_t at = text.find(L' '); at != std::wstring::npos; at = text.find(L' ', at + 1)) {
        const int wider = std::max(width(text.substr(0, at), font), width(text.substr(at + 1), font));
        // The strict < keeps the earliest of equally balanced spaces.
        if (wider < bestWidth) best = at, bestWidth = wider;
    }
    // With no space in the text, the whole of it is the first part and the second part is empty.
    if (best == std::wstring::npos) return {text, L""};
    return {text.substr(0, best), text.substr(best + 1)};
}

int TitleAndLine(Canvas& c, const std::wstring& title, const std::wstring& line, int maxWidth, COLORREF titleColour,
                 COLORREF lineColour)
{
    auto width = [](const std::wstring& text, Font font) {
        const Ink ink = MeasureInk(text, font);
        return ink.right - ink.left;
    };
    // The title is drawn unshrunk here because this test shows it already fits.
    if (width(title, kTitleFont) <= maxWidth) {
        TextAt(c, title, kTitleFont, 10, 42, titleColour);
        const Font lineFont = FitWidth(line, kSmallFont, maxWidth);
        TextAt(c, line, lineFont, 12, 70, lineColour);
        return std::max(10 + width(title, kTitleFont), 12 + width(line, lineFont));
    }
    // Two lines: capitals on rows 4..32 and 42..70, the second line's descenders to row 79. The
    // line under the title, split in two, goes right of the title's first line if it fits there.
    const auto [first, second] = BalancedSplit(title, kTitleFont, width);
    TextAt(c, first, FitWidth(first, kTitleFont, maxWidth), 10, 32, titleColour);
    TextAt(c, second, FitWidth(second, kTitleFont, maxWidth), 10, 70, titleColour);
    // The fitted fonts never draw wider than maxWidth except at the 8-px floor, so the unfitted
    // widths are capped there.
    const int titleRight = 10 + std::min(std::max(width(first, kTitleFont), width(second, kTitleFont)), maxWidth);
    // The split line starts 24 px after the ink of the title's first line.
    const int lineLeft = 10 + width(first, kTitleFont) + 24;
    const auto [upper, lower] = BalancedSplit(line, kSmallFont, width);
    const int lineWidth = std::max(width(upper, kSmallFont), width(lower, kSmallFont));
    // When the two halves would run past 10 + maxWidth, the line is left out and only the title's
    // right edge is returned.
    if (lineLeft + lineWidth > 10 + maxWidth) return titleRight;
    TextAt(c, upper, kSmallFont, lineLeft, 16, lineColour);
    TextAt(c, lower, kSmallFont, lineLeft, 38, lineColour);
    return std::max(titleRight, lineLeft + lineWidth);
}

std::wstring Number(Lang lang, std::wstring text)
{
    // Only points are replaced. Because the text is taken by value, the caller's string is
    // unchanged.
    if (lang == Lang::Ru) std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

void Groove(Canvas& c, int thumbFrom, int thumbTo, int grooveTop)
{
    // The thumb is 16 px wide, so the groove runs to thumbTo + 16 to lie under its whole travel.
    // For 7..119 at row 38 that is columns 7..134 and rows 38..43.
    Box(c, thumbFrom, grooveTop, thumbTo + 16, grooveTop + 6, RGB(110, 110, 110));
    // Inset by 1 px, this leaves a dark frame around a lighter groove.
    Box(c, thumbFrom + 1, grooveTop + 1, thumbTo + 15, grooveTop + 5, RGB(190, 190, 190));
}

void Mark(Canvas& c, int thumbLeft, int top, int grooveTop, const std::wstring& label, int baseline)
{
    // A 2-px pen covers columns x - 1 and x: the thumb's two middle columns.
    const int x = thumbLeft + 8;
    // The mark runs from row top down to grooveTop; for a 1-px pen the end point would be left
    // out.
    Line(c, x, top, x, grooveTop, 2, RGB(80, 80, 80));
    if (label.empty()) return;
    const Ink ink = MeasureInk(label, kSmallFont);
    const int width = ink.right - ink.left;
    // Centred on the mark, but kept 2 px inside the track.
    const int left = std::clamp(x - width / 2, 2, c.Width() - 2 - width);
    TextAt(c, label, kSmallFont, left, baseline, RGB(25, 25, 25));
}

void SpeedTrack(Canvas& c, Lang lang, const wchar_t* slowest, const wchar_t* fastest)
{
    constexpr int from = 7, to = 119, grooveTop = 38;
    TextCentred(c, Say(lang, L"speed", L"скорость"), {20, true}, {4, 1, 139, 14}, RGB(25, 25, 25));
    Groove(c, from, to, grooveTop);
    // The end labels stand over the ends of the groove, their ink flush with it.
    const std::wstring low = Number(lang, slowest), high = Number(lang, fastest);
    const Ink highInk = MeasureInk(high, kSmallFont);
    TextAt(c, low, kSmallFont, from, 31, RGB(25, 25, 25));
    // Puts the high label's last inked column on to + 15, the groove's right edge. A 30-px label
    // starts at 105.
    TextAt(c, high, kSmallFont, to + 16 - (highInk.right - highInk.left), 31, RGB(25, 25, 25));
    // An empty label draws only the tick, at columns from + 7 and from + 8, rows 33..37.
    Mark(c, from, 33, grooveTop, L"", 0);
    Mark(c, to, 33, grooveTop, L"", 0);
}

void EyeCaption(Canvas& c, Lang lang, COLORREF iris)
{
    constexpr COLORREF dark = RGB(25, 25, 25);
    // Later shapes paint over earlier ones. The white oval inset by 2 px leaves a dark rim, and
    // the 3-px pupil sits on the 6-px iris.
    Oval(c, 2, 10, 36, 30, dark);
    Oval(c, 4, 12, 34, 28, RGB(255, 255, 255));
    Disc(c, 19, 20, 6, iris);
    Disc(c, 19, 20, 3, dark);
    TextCentred(c, Say(lang, L"click to reveal", L"нажмите, чтобы открыть"), {22}, {40, 0, 250, 40}, dark);
}

void FaceWord(Canvas& c, const std::wstring& word, int wordLeft, COLORREF ink)
{
    // The word's box runs from wordLeft to 8 px short of the right edge over the full height. A
    // long word shrinks through FitWidth inside TextCentred.
    TextCentred(c, word, {30, true}, {wordLeft, 0, c.Width() - 8, c.Height()}, ink);
}

std::span<const Program> Programs()
{
    // Each line of programs.inc becomes one entry pairing the name's text with its pictures
    // function. Because the array is static, the returned span stays valid after the call.
    static constexpr Program programs[] = {
#define QORIN_PROGRAM(name) {#name, name##Pictures},
#include "programs.inc"
#undef QORIN_PROGRAM
    };
    return programs;
}

}  // namespace pictures
