// Qorin1's eleven bitmap files (standing waves): strip labels, button faces, the speed slider's
// track, the cover caption and the title banner, each drawn at the size the program loads it.
#include "draw.h"

#include <array>

namespace pictures {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDark = RGB(25, 25, 25);
constexpr COLORREF kGrey = RGB(80, 80, 80);
constexpr COLORREF kWaveBlue = RGB(0, 50, 225);  // the waves on screen
constexpr COLORREF kNodeRed = RGB(200, 50, 0);   // the node discs on screen
constexpr COLORREF kTitleBlue = RGB(0, 50, 150);

// Strip labels, 150 x 100: two heading lines, a symbol in the middle, a formula at the bottom.
void Label(Canvas& c, const wchar_t* line1, const wchar_t* line2, const wchar_t* formula)
{
    const Font heading{21, true};
    TextCentred(c, line1, heading, {4, 2, 146, 24}, kDark);
    TextCentred(c, line2, heading, {4, 24, 146, 46}, kDark);
    TextCentred(c, formula, kSmallFont, {0, 76, 150, 97}, kGrey);
}

void RightLabel(Canvas& c, Lang lang)
{
    Label(c, Say(lang, L"Wave running", L"Волна, бегущая"), Say(lang, L"to the right", L"вправо"),
          L"y = A sin(kx \u2212 \u03c9t)");
    Arrow(c, 25, 125, 61, 5, kWaveBlue);
}

void LeftLabel(Canvas& c, Lang lang)
{
    Label(c, Say(lang, L"Wave running", L"Волна, бегущая"), Say(lang, L"to the left", L"влево"),
          L"y = A sin(kx + \u03c9t)");
    Arrow(c, 125, 25, 61, 5, kWaveBlue);
}

void SumLabel(Canvas& c, Lang lang)
{
    Label(c, Say(lang, L"Their sum:", L"Их сумма \u2014"), Say(lang, L"a standing wave", L"стоячая волна"),
          L"y = 2A sin kx cos \u03c9t");
    // One and a half wavelengths: four nodes, the outer two at the ends.
    StandingWave(c, 20, 130, 61, 10, 220.0 / 3, 2, kWaveBlue, kNodeRed, 3);
}


// Slider track, 143 x 50: the thumb's left edge at 7 + 160 v, v from 0.001 up to 0.7.
void SliderTrack(Canvas& c, Lang lang) { SpeedTrack(c, lang, L"0.001", L"0.7"); }

// Cover caption, 250 x 40: the eye's iris in the colour of the waves.
void CoverCaption(Canvas& c, Lang lang) { EyeCaption(c, lang, kWaveBlue); }

// Title banner, 700 x 80, top left of the screen. On an 800-px screen the exit button covers
// its columns from 616 on, so nothing is drawn there.
void TitleBanner(Canvas& c, Lang lang)
{
    const std::wstring title = Say(lang, L"Standing waves", L"Стоячие волны");
    TitleAndLine(c, title,
                 Say(lang, L"two equal waves running in opposite directions",
                     L"две одинаковые волны, бегущие навстречу друг другу"),
                 600, kTitleBlue, kGrey);
    // One and a half wavelengths of the standing wave beside the title.
    const Ink ink = MeasureInk(title, kTitleFont);
    const int x0 = 10 + ink.right - ink.left + 40;
    StandingWave(c, x0, x0 + 180, 28, 12, 120, 3, kWaveBlue, kNodeRed, 4);
}

constexpr COLORREF kTrackGrey = RGB(238, 238, 238);

constexpr std::array kPictures{
    Picture{"1.bmp", 150, 100, kWhite, RightLabel},
    Picture{"2.bmp", 150, 100, kWhite, LeftLabel},
    Picture{"3.bmp", 150, 100, kWhite, SumLabel},
    kStartPicture,
    kPausePicture,
    kExitPicture,
    kPlusPicture,
    kMinusPicture,
    Picture{"scr.bmp", 143, 50, kTrackGrey, SliderTrack},
    Picture{"pto.bmp", 250, 40, kWhite, CoverCaption},
    Picture{"top.bmp", 700, 80, kWhite, TitleBanner},
};

}  // namespace

std::span<const Picture> Qorin1Pictures() { return kPictures; }

}  // namespace pictures
