// Measuring the desktop backend's presents.
//   QORIN_BENCH=1          prints, when the program ends, the time from start-up to the first picture
//                          on the screen, the median time of showing one frame (all of it, and our
//                          part before the display server's update) and the median count and area
//                          of the rectangles updated
//   QORIN_CHECK_PRESENT=1  checks every partial present against a full one (see CheckPartialPresent)
#include "sdl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qp::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are set up, before wWinMain.
const Clock::time_point startUp = Clock::now();

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct PresentTimes {
    bool enabled = false;
    double firstMs = -1;           // start-up to the end of the first present
    std::vector<double> presents;  // each present, ms; reserved at start, so timing allocates nothing
    std::vector<double> copies;    // our part of each present: all but the display server's update
    std::vector<double> cpu;       // processor time of this thread in each present (waiting excluded)
    std::vector<double> rects;     // rectangles handed to the display (partial presents)
    std::vector<double> shares;    // their area as a share of the window's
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
void CheckPartialPresent(const SDL_Surface* surface, std::span<const SDL_Rect> rects)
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
                const bool updated = std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) {
                    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                });
                if (!updated)
                    ++presentCheck.wrongPixels;
            }
        }
    // A running count for a test that waits on the log, at 1, 2, 4, 8, ... checks.
    if ((presentCheck.checked & (presentCheck.checked - 1)) == 0) {
        std::printf("present_checks_so_far=%ld\n", presentCheck.checked);
        std::fflush(stdout);
    }
}

}  // namespace

void StartMeasuring()
{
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
}

PresentMeter::PresentMeter() : timing_(presentTimes.enabled)
{
    if (timing_) {
        start_ = Clock::now();
        startCpu_ = ThreadCpuMs();
    }
}

void PresentMeter::Composed(const SDL_Surface* surface, bool partial, std::span<const SDL_Rect> rects)
{
    if (presentCheck.enabled) {
        if (partial)
            CheckPartialPresent(surface, rects);
        CopySurface(surface, presentCheck.before);
    }
    if (timing_)
        ownMs_ = MsSince(start_);
}

void PresentMeter::Shown(const SDL_Surface* surface, bool partial, std::span<const SDL_Rect> rects)
{
    if (!timing_)
        return;
    if (presentTimes.firstMs < 0)
        presentTimes.firstMs = MsSince(startUp);
    if (presentTimes.presents.size() >= presentTimes.presents.capacity())
        return;
    presentTimes.presents.push_back(MsSince(start_));
    presentTimes.cpu.push_back(ThreadCpuMs() - startCpu_);
    presentTimes.copies.push_back(ownMs_);
    if (partial) {
        double area = 0;
        for (const SDL_Rect& box : rects)
            area += static_cast<double>(box.w) * box.h;
        presentTimes.rects.push_back(static_cast<double>(rects.size()));
        presentTimes.shares.push_back(area / (static_cast<double>(surface->w) * surface->h));
    }
}

void ReportMeasurements()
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
}

}  // namespace qp::sdl
