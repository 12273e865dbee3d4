// The check of the legibility rule against what one picture drew, with the pictures whose load
// size leaves no room for the rule's text size and why.
#include "legibility.h"

#include <cstdio>
#include <cstring>

namespace pictures {

const std::vector<Allowance> kAllowances = {
    {"Qorin1", "3.bmp", 11.0,
     "the 150-px label holds the standing wave's formula \"y = 2A sin kx cos \u03c9t\" at capitals of 11 px at most"},
};

namespace {

std::string Sentence(const char* format, double value, double limit)
{
    char text[160];
    std::snprintf(text, sizeof text, format, value, limit);
    return text;
}

}  // namespace

std::vector<std::string> LegibilityFaults(const char* program, const char* file, const Drawn& drawn)
{
    double minCap = kMinCapHeight;
    for (const Allowance& a : kAllowances)
        if (std::strcmp(a.program, program) == 0 && std::strcmp(a.file, file) == 0) minCap = a.minCapHeight;
    std::vector<std::string> faults;
    // Cap heights are compared to a hundredth of a pixel, the font's scale being a ratio.
    if (drawn.smallestText + 0.005 < minCap)
        faults.push_back(Sentence("text with capitals of %.2f px, under %.0f px", drawn.smallestText, minCap));
    if (drawn.smallestTitle + 0.005 < kMinTitleCapHeight)
        faults.push_back(Sentence("a title with capitals of %.2f px, under %.0f px", drawn.smallestTitle, kMinTitleCapHeight));
    if (drawn.thinnestLine < kMinLineWidth)
        faults.push_back(Sentence("a line %.0f px wide, under %.0f px", drawn.thinnestLine, double{kMinLineWidth}));
    return faults;
}

}  // namespace pictures
