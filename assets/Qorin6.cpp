// Qorin6's bitmap files (light at a boundary): the scene titles and the buttons that switch to
// them, the region labels, the index and speed slider tracks and the two title strips, each
// drawn at the size the program loads it.
#include "draw.h"

#include <array>
#include <string>

namespace pictures {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDark = RGB(25, 25, 25);
constexpr COLORREF kGrey = RGB(80, 80, 80);
constexpr COLORREF kTitleBlue = RGB(0, 50, 150);
constexpr COLORREF kButtonBlue = RGB(30, 70, 160);
constexpr COLORREF kTrackGrey = RGB(238, 238, 238);
// The region and wave colours of the screen, so the small diagrams match what they stand for.
constexpr COLORREF kMedium = RGB(200, 190, 200);
constexpr COLORREF kVacuum = RGB(240, 240, 240);
constexpr COLORREF kIncident = RGB(0, 50, 225);

// A small picture of a scene, 44 x 34 at (left, top): the region the wave comes from on the
// left, the other on the right, and an arrow across the boundary.
void SceneIcon(Canvas& c, int left, int top, bool fromMedium, COLORREF arrow)
{
    Box(c, left, top, left + 44, top + 34, kDark);
    Box(c, left + 1, top + 1, left + 22, top + 33, fromMedium ? kMedium : kVacuum);
    Box(c, left + 22, top + 1, left + 43, top + 33, fromMedium ? kVacuum : kMedium);
    Box(c, left + 22, top + 1, left + 23, top + 33, kDark);
    Arrow(c, left + 5, left + 39, top + 17, 3, arrow);
}

// Scene titles and switch buttons, 200 x 50: the icon, then two lines naming the direction.
// A title is dark on white; a button is white on the blue of the other buttons.
void SceneFace(Canvas& c, Lang lang, bool fromMedium, bool button)
{
    const COLORREF ink = button ? kWhite : kTitleBlue;
    SceneIcon(c, 4, 8, fromMedium, kIncident);
    const wchar_t* line1 =
        fromMedium ? Say(lang, L"From a medium", L"Из среды") : Say(lang, L"From vacuum", L"Из вакуума");
    const wchar_t* line2 =
        fromMedium ? Say(lang, L"into vacuum", L"в вакуум") : Say(lang, L"into a medium", L"в среду");
    TextCentred(c, line1, {20, true}, {52, 4, 198, 24}, ink);
    TextCentred(c, line2, {20, true}, {52, 26, 198, 46}, ink);
}

void MediumTitle(Canvas& c, Lang lang) { SceneFace(c, lang, true, false); }
void MediumButton(Canvas& c, Lang lang) { SceneFace(c, lang, true, true); }
void VacuumTitle(Canvas& c, Lang lang) { SceneFace(c, lang, false, false); }
void VacuumButton(Canvas& c, Lang lang) { SceneFace(c, lang, false, true); }

// Region labels, 200 x 50, under the boxes: a swatch of the region's colour, its name and what
// its index is.
void RegionLabel(Canvas& c, COLORREF swatch, const wchar_t* name, const wchar_t* index)
{
    Box(c, 6, 10, 36, 40, kDark);
    Box(c, 7, 11, 35, 39, swatch);
    TextCentred(c, name, {24, true}, {44, 2, 196, 26}, kDark);
    TextCentred(c, index, kSmallFont, {44, 29, 196, 48}, kGrey);
}

void MediumLabel(Canvas& c, Lang lang)
{
    RegionLabel(c, kMedium, Say(lang, L"Medium", L"Среда"), Say(lang, L"index n", L"показатель n"));
}
void VacuumLabel(Canvas& c, Lang lang) { RegionLabel(c, kVacuum, Say(lang, L"Vacuum", L"Вакуум"), L"n = 1"); }

// Index track, 347 x 50 at (12, H - 115). The thumb's left edge runs from track column 210
// (n = 1) to 324 (n = 2) at 800/7 pixels per unit of n: n = 1.5 puts it at 267.
void IndexTrack(Canvas& c, Lang lang)
{
    constexpr int thumbAtOne = 210, grooveTop = 38, labelBaseline = 29;
    Groove(c, thumbAtOne, thumbAtOne + 114, grooveTop);
    // trunc(0.5 / 7 * 800) = 57 for n = 1.5; unlabelled tenths between.
    for (int tenth = 1; tenth <= 9; ++tenth)
        if (tenth != 5) Mark(c, thumbAtOne + tenth * 800 / 70, grooveTop - 4, grooveTop, L"", 0);
    Mark(c, thumbAtOne, labelBaseline + 2, grooveTop, Number(lang, L"1.0"), labelBaseline);
    Mark(c, thumbAtOne + 57, labelBaseline + 2, grooveTop, Number(lang, L"1.5"), labelBaseline);
    Mark(c, thumbAtOne + 114, labelBaseline + 2, grooveTop, Number(lang, L"2.0"), labelBaseline);
    TextCentred(c, Say(lang, L"refractive index", L"показатель"), {20, true}, {2, 4, 202, 22}, kDark);
    TextCentred(c, Say(lang, L"of the medium, n", L"преломления, n"), {20, true}, {2, 26, 202, 44}, kDark);
}

// Speed track, 143 x 50: the thumb's left edge at 7 + 160 v, v from 0.001 up to 0.7.
void SliderTrack(Canvas& c, Lang lang) { SpeedTrack(c, lang, L"0.001", L"0.7"); }

// The waves of a scene in its own colours, as the legend names them.
struct SceneWaves {
    COLORREF incident, reflected, transmitted;
};
constexpr SceneWaves kFromMediumWaves{RGB(0, 50, 225), RGB(0, 80, 0), RGB(100, 10, 0)};
constexpr SceneWaves kFromVacuumWaves{RGB(50, 50, 10), RGB(10, 0, 200), RGB(150, 0, 100)};

// One legend row: a 3-px stroke of one and a half periods in the wave's colour, then its name;
// an inverted wave's stroke starts downwards.
void LegendRow(Canvas& c, int left, int baseline, COLORREF colour, const wchar_t* name, bool inverted)
{
    Wave(c, left, left + 26, baseline - 6, inverted ? -5 : 5, 18, 0, 3, colour);
    TextAt(c, name, kSmallFont, left + 32, baseline, kDark);
}

// Title strips, 600 x 80, top left: the heading and the scene's direction, and on the right the
// legend of the scene's three waves in the colours they are drawn in.
void TitleStrip(Canvas& c, Lang lang, bool fromMedium)
{
    const SceneWaves& waves = fromMedium ? kFromMediumWaves : kFromVacuumWaves;
    TitleAndLine(c, Say(lang, L"Light at a boundary", L"Свет на границе"),
                 fromMedium ? Say(lang, L"from a medium into vacuum", L"из среды в вакуум")
                            : Say(lang, L"from vacuum into a medium", L"из вакуума в среду"),
                 345, kTitleBlue, kGrey);
    constexpr int legendLeft = 362;
    LegendRow(c, legendLeft, 22, waves.incident, Say(lang, L"incident", L"падающая"), false);
    LegendRow(c, legendLeft, 46, waves.reflected,
              fromMedium ? Say(lang, L"reflected", L"отражённая") : Say(lang, L"reflected, inverted", L"отражённая, обращённая"),
              !fromMedium);
    LegendRow(c, legendLeft, 70, waves.transmitted, Say(lang, L"transmitted", L"прошедшая"), false);
}

void MediumTitleStrip(Canvas& c, Lang lang) { TitleStrip(c, lang, true); }
void VacuumTitleStrip(Canvas& c, Lang lang) { TitleStrip(c, lang, false); }

constexpr std::array kPictures{
    Picture{"11.bmp", 200, 50, kButtonBlue, VacuumButton},
    Picture{"22.bmp", 200, 50, kButtonBlue, MediumButton},
    Picture{"1.bmp", 200, 50, kWhite, VacuumTitle},
    Picture{"2.bmp", 200, 50, kWhite, MediumTitle},
    Picture{"sred.bmp", 200, 50, kWhite, MediumLabel},
    Picture{"vak.bmp", 200, 50, kWhite, VacuumLabel},
    kStartPicture,
    kPausePicture,
    kExitPicture,
    kPlusPicture,
    kMinusPicture,
    Picture{"scr.bmp", 143, 50, kTrackGrey, SliderTrack},
    Picture{"scr1.bmp", 347, 50, kTrackGrey, IndexTrack},
    Picture{"top1.bmp", 600, 80, kWhite, MediumTitleStrip},
    Picture{"top2.bmp", 600, 80, kWhite, VacuumTitleStrip},
};

}  // namespace

std::span<const Picture> Qorin6Pictures() { return kPictures; }

}  // namespace pictures
