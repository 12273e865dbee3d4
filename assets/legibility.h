// The legibility rule every picture is drawn to, so that a class reads it from the back rows of a
// projected 1024 x 768 screen: sizes in pixels at the picture's load size, checked by the generator
// on everything a picture draws (text cap heights from the font's own "H", line widths).
#pragma once

#include "draw.h"

#include <string>
#include <vector>

namespace pictures {

// No text with capitals under 12 px (a 20-px Liberation Sans cell).
inline constexpr double kMinCapHeight = 12;
// A banner's title: capitals of at least 28 px (a 46-px cell).
inline constexpr double kMinTitleCapHeight = 28;
// Lines, arrows, ticks and curves at least 2 px wide.
inline constexpr int kMinLineWidth = 2;

// A picture whose load size leaves no room for text at the rule's size, with the smallest cap
// height it may use and the reason.
struct Allowance {
    const char* program;
    const char* file;
    double minCapHeight;
    const char* why;
};
extern const std::vector<Allowance> kAllowances;

// The breaches of the rule by what a picture drew, one sentence each; empty when it keeps it.
std::vector<std::string> LegibilityFaults(const char* program, const char* file, const Drawn& drawn);

}  // namespace pictures
