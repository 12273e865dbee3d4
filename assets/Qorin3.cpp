// Qorin3's bitmap files (the travelling electromagnetic wave): axis labels in the colours of their
// curves, the wave's formulas, the direction of travel, the title banner, the cover caption, the
// speed slider's track and the button faces, each drawn at the size the program loads it.
#include "draw.h"

#include <algorithm>
#include <array>
#include <string>

namespace pictures {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDark = RGB(25, 25, 25);
constexpr COLORREF kGrey = RGB(80, 80, 80);
constexpr COLORREF kAxisGrey = RGB(100, 100, 100);  // the axes on screen
constexpr COLORREF kElectric = RGB(250, 5, 5);      // the curves on screen
constexpr COLORREF kMagnetic = RGB(0, 5, 250);
constexpr COLORREF kFlux = RGB(50, 160, 25);
constexpr COLORREF kTitleBlue = RGB(0, 50, 150);
constexpr COLORREF kTrackGrey = RGB(238, 238, 238);

// A bold capital centred in a 40 x 40 label; with a vector arrow its cap band sits lower, and a
// 2-px arrow spans its ink 5 px above it.
void Letter(Canvas& c, const wchar_t* letter, COLORREF colour, bool vector)
{
    const Font font{vector ? 32 : 36, true};
    const Ink ink = MeasureInk(letter, font);
    const int width = ink.right - ink.left, cap = ink.baseline - ink.capTop;
    const int x = (c.Width() - width) / 2;
    const int baseline = vector ? c.Height() - 4 : (c.Height() + cap) / 2;
    TextAt(c, letter, font, x, baseline, colour);
    if (!vector) return;
    const int y = baseline - cap - 6, left = x - 1, right = x + width + 1;
    Line(c, left, y, right - 3, y, 2, colour);
    Triangle(c, {right - 6, y - 4}, {right - 6, y + 4}, {right + 1, y}, colour);
}

void ElectricLabel(Canvas& c, Lang) { Letter(c, L"E", kElectric, false); }
void MagneticLabel(Canvas& c, Lang) { Letter(c, L"H", kMagnetic, false); }
void TravelLabel(Canvas& c, Lang) { Letter(c, L"k", kAxisGrey, true); }
void FluxLabel(Canvas& c, Lang) { Letter(c, L"S", kFlux, true); }

// The two fields, 150 x 50, one line each in the colour of its curve.
void Formula(Canvas& c, Lang)
{
    const Font font = kSmallFont;
    TextCentred(c, L"E = E\u2080 sin(\u03c9t\u2212kx)", font, {1, 3, 149, 23}, kElectric);
    TextCentred(c, L"H = H\u2080 sin(\u03c9t\u2212kx)", font, {1, 27, 149, 47}, kMagnetic);
}

// The direction of travel, 80 x 40: the speed of light above an arrow pointing along k.
void TravelDirection(Canvas& c, Lang)
{
    TextCentred(c, L"v = c", {21, true}, {4, 1, 76, 18}, kDark);
    Arrow(c, 6, 74, 29, 3, kDark);
}

// Title banner, 600 x 80, top left of the screen. On an 800-px screen the exit button starts at
// column 629, right of the banner.
void TitleBanner(Canvas& c, Lang lang)
{
    TitleAndLine(c, Say(lang, L"Travelling electromagnetic wave", L"Бегущая электромагнитная волна"),
                 Say(lang, L"E and H in phase, at right angles, moving along k",
                     L"E и H в одной фазе, перпендикулярны, бегут вдоль k"),
                 580, kTitleBlue, kGrey);
}

// Cover caption, 250 x 40, on the white cover of the flux panel: a green flux arrow and the request.
void CoverCaption(Canvas& c, Lang lang)
{
    const std::wstring name = Say(lang, L"Energy flux density", L"Плотность потока энергии");
    const std::wstring request = Say(lang, L"click to reveal", L"нажмите, чтобы открыть");
    TextCentred(c, name, kSmallFont, {27, 2, 250, 17}, kDark);
    TextCentred(c, request, kSmallFont, {27, 22, 250, 37}, kGrey);
    // The arrow ends 6 px left of the wider line's ink.
    const Ink nameInk = MeasureInk(name, kSmallFont), requestInk = MeasureInk(request, kSmallFont);
    const int wider = std::max(nameInk.right - nameInk.left, requestInk.right - requestInk.left);
    const int tip = (27 + 250 - wider) / 2 - 6;
    Arrow(c, tip - 22, tip, 20, 4, kFlux);
}

// Slider track, 143 x 50: the thumb's left edge at 7 + 800 v, v from 0.001 up to 0.14.
void SliderTrack(Canvas& c, Lang lang) { SpeedTrack(c, lang, L"0.001", L"0.14"); }

constexpr std::array kPictures{
    Picture{"E.bmp", 40, 40, kWhite, ElectricLabel},
    Picture{"H.bmp", 40, 40, kWhite, MagneticLabel},
    Picture{"k.bmp", 40, 40, kWhite, TravelLabel},
    kStartPicture,
    Picture{"S_.bmp", 40, 40, kWhite, FluxLabel},
    kPausePicture,
    kExitPictureEx,
    kPlusPicture,
    kMinusPicture,
    Picture{"scr.bmp", 143, 50, kTrackGrey, SliderTrack},
    Picture{"pto.bmp", 250, 40, kWhite, CoverCaption},
    Picture{"top.bmp", 600, 80, kWhite, TitleBanner},
    Picture{"form.bmp", 150, 50, kWhite, Formula},
    Picture{"k_v.bmp", 80, 40, kWhite, TravelDirection},
};

}  // namespace

std::span<const Picture> Qorin3Pictures() { return kPictures; }

}  // namespace pictures
