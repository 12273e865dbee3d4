// What every program shares, one table of programs each: the speed controls (minus, plus and the
// slider keep the speed within its bounds, read back from where the slider thumb stands) and the
// live drawing objects, which stay as many over 1000 frames as after the first few.
// At 1024 x 768 the speed thumb's rows are 746..761.
#include "runner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SpeedCase {
    const char* name;
    std::string script;
    int thumb;  // the thumb's left edge
};

struct SpeedControls {
    const char* program;
    int frames, shot;   // the run's length and the frame the thumb is read in
    int from, to;       // columns searched for the thumb
    std::string after;  // appended to every case's script
    std::vector<SpeedCase> cases;
};

std::string SlowPresses(int x, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += Click(1 + 3 * i, x, 738);
    return s;
}

const std::vector<SpeedCase> kQorin1Speed = {
    {"start value 0.06", "", 451},
    {"minus five times: just under 0.01", Clicks(1, 406, 738, 5), 443},
    {"minus six times: 0.001", Clicks(1, 406, 738, 6), 442},
    {"minus eight times: still 0.001", Clicks(1, 406, 738, 8), 442},
    {"plus 70 times stops at 0.7", Clicks(1, 606, 738, 70), 554},
    {"drag far left: 0.001", Drag(1, 458, 754, 300, 754), 442},
    {"drag far right: 0.7", Drag(1, 458, 754, 900, 754), 554},
    {"drag to x = 500: 0.36", Drag(1, 458, 754, 500, 754), 499},
};

// The thumb's left edge is trunc(262 + 800 speed).
const std::vector<SpeedCase> kQorin3Speed = {
    {"start value 0.03", "", 286},
    {"minus thirteen times: just under 0.004", Clicks(1, 226, 738, 13), 265},
    {"minus fourteen times: 0.001", Clicks(1, 226, 738, 14), 262},
    {"minus twenty times: still 0.001", Clicks(1, 226, 738, 20), 262},
    {"plus 55 times reaches 0.14", Clicks(1, 426, 738, 55), 374},
    {"plus 60 times stops there", Clicks(1, 426, 738, 60), 374},
    {"drag far left: 0.001", Drag(1, 290, 754, 100, 754), 262},
    {"drag far right: 0.14", Drag(1, 290, 754, 900, 754), 374},
    {"drag to x = 320: 0.072", Drag(1, 290, 754, 320, 754), 319},
    {"press beside the thumb", Drag(1, 320, 754, 360, 754), 286},
};

// 252 + 800 x speed, truncated; the waves are started in frame 150.
const std::vector<SpeedCase> kQorin4Speed = {
    {"slider pulled fully left", Drag(1, 307, 754, 0, 754), 252},
    {"slider pulled fully right", Drag(1, 307, 754, 1000, 754), 364},
    {"minus far below the bound", SlowPresses(216, 45), 252},
    {"minus to the bound, then plus once", SlowPresses(216, 45) + Click(140, 416, 738), 254},
    {"plus far above the bound", SlowPresses(416, 45), 364},
};

const std::vector<SpeedCase> kQorin5Speed = {
    {"start value 0.06", "", 310},
    {"minus five times: 0.05", Clicks(1, 226, 738, 5), 302},
    {"minus 30 times: 0.001", Clicks(1, 226, 738, 30), 262},
    {"plus 50 times stops at 0.14", Clicks(1, 426, 738, 50), 374},
    {"drag far left: 0.001", Drag(1, 318, 754, 100, 754), 262},
    {"drag far right: 0.14", Drag(1, 318, 754, 900, 754), 374},
    {"drag to x = 350: the thumb's centre follows, 0.1", Drag(1, 318, 754, 350, 754), 342},
    {"press on the thumb's left half: 0.05", Click(1, 311, 754), 302},
    {"press on the thumb's right half: 0.066", Click(1, 324, 754), 314},
    {"press beside the thumb", Click(1, 300, 754), 310},
};

// The thumb's left edge is at 252 + 160 speed; the pointer stands for its centre.
const std::vector<SpeedCase> kQorin6Speed = {
    {"start value 0.06", "", 261},
    {"minus five times: just under 0.01", Clicks(1, 216, 738, 5), 253},
    {"minus six times: 0.001", Clicks(1, 216, 738, 6), 252},
    {"plus 70 times stops at 0.7", Clicks(1, 416, 738, 70), 364},
    {"drag far left: 0.001", Drag(1, 268, 754, 100, 754), 252},
    {"drag far right: 0.7", Drag(1, 268, 754, 900, 754), 364},
    {"drag to x = 320: 0.37", Drag(1, 268, 754, 320, 754), 311},
};

const SpeedControls kSpeed[] = {
    {"Qorin1", 150, 150, 436, 600, "", kQorin1Speed},
    {"Qorin3", 130, 130, 250, 420, "", kQorin3Speed},
    {"Qorin4", 360, 300, 245, 388, Click(150, 86, 738), kQorin4Speed},
    {"Qorin5", 110, 110, 250, 400, "", kQorin5Speed},
    {"Qorin6", 145, 145, 246, 400, "", kQorin6Speed},
};

class SpeedStaysWithinItsBounds : public testing::TestWithParam<SpeedControls> {};

TEST_P(SpeedStaysWithinItsBounds, ThumbShowsTheSpeed)
{
    const SpeedControls& p = GetParam();
    for (const SpeedCase& c : p.cases) {
        SCOPED_TRACE(c.name);
        RunOptions o;
        o.frames = p.frames;
        o.shots = {p.shot};
        RunResult r = RunProgram(p.program, c.script + p.after, o);
        ExpectFinished(r);
        EXPECT_EQ(ThumbLeft(r.Shot(p.shot), 746, p.from, p.to), c.thumb);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, SpeedStaysWithinItsBounds, testing::ValuesIn(kSpeed),
                         [](const testing::TestParamInfo<SpeedControls>& info) { return info.param.program; });

void PrintTo(const SpeedControls& p, std::ostream* out) { *out << p.program; }

// Scripts that leave a program in its busiest state (or switching between states), run for a
// few frames and for 1000. A program that sleeps after its last frame's message ends one frame
// later than asked.
struct ObjectCase {
    const char* program;
    const char* name;
    std::string shortScript, longScript;
    int shortFrames;
    int late;  // frames run past the asked number
};

void PrintTo(const ObjectCase& c, std::ostream* out) { *out << c.program << ", " << c.name; }

std::string Qorin2Switches()
{
    std::string s;
    for (int i = 0; i < 6; ++i)
        s += Click(1 + 60 * i, 100, 380) + Click(31 + 60 * i, 100, 270);
    return s;
}

// Qorin6: its scene buttons at (914, 733) and (914, 673), start/pause at (86, 738), the index
// thumb on row 694. Every 20 frames the scene switches and the new scene is started.
std::string Qorin6Switches()
{
    std::string s;
    for (int after = 1; after < 1000; after += 40)
        s += Click(after, 914, 733) + Click(after + 3, 86, 738) + Click(after + 20, 914, 673) + Click(after + 23, 86, 738);
    return s;
}

ObjectCase Same(const char* program, const char* name, const std::string& script, int late, int shortFrames = 10)
{
    return {program, name, script, script, shortFrames, late};
}

const ObjectCase kObjects[] = {
    Same("Qorin1", "strips revealed and running", Click(1, 600, 326) + Click(3, 600, 553) + Click(5, 276, 738), 0),
    // Each pair ends in the same scene; the long run crosses restarts and many scene switches.
    Same("Qorin2", "scene 2 alone", "", 0),
    {"Qorin2", "ending in scene 3", Click(1, 100, 270), Qorin2Switches(), 10, 0},
    Same("Qorin3", "flux panel open and running", Click(1, 600, 600) + Click(3, 96, 738), 1),
    // Running, with a drag of each kind of slider on the way.
    Same("Qorin4", "running after every slider",
         Click(1, 86, 738) + Drag(5, 100, 594, 60, 594) + Drag(10, 143, 694, 90, 694) + Drag(15, 373, 694, 300, 694) +
             Drag(20, 307, 754, 330, 754),
         1, 30),
    Same("Qorin5", "both panels open, faster", Click(1, 512, 377) + Click(3, 512, 571) + Click(5, 426, 738), 1),
    Same("Qorin6", "scene 1 running", Drag(1, 310, 694, 290, 694) + Click(3, 86, 738), 0, 50),
    Same("Qorin6", "scene 2 running", Click(1, 914, 733) + Drag(3, 310, 694, 290, 694) + Click(5, 86, 738), 0, 50),
    Same("Qorin6", "switching back and forth", Qorin6Switches(), 0, 50),
};

class LiveDrawingObjects : public testing::TestWithParam<ObjectCase> {};

TEST_P(LiveDrawingObjects, StayConstant)
{
    const ObjectCase& c = GetParam();
    RunOptions shortRun, longRun;
    shortRun.frames = c.shortFrames;
    longRun.frames = 1000;
    RunResult a = RunProgram(c.program, c.shortScript, shortRun), b = RunProgram(c.program, c.longScript, longRun);
    ExpectFinished(a);
    ExpectFinished(b);
    EXPECT_EQ(a.frames, c.shortFrames + c.late);
    EXPECT_EQ(b.frames, 1000 + c.late);
    EXPECT_GT(a.objects, 0);
    EXPECT_EQ(a.objects, b.objects);
}

std::string ObjectCaseName(const testing::TestParamInfo<ObjectCase>& info)
{
    std::string name = info.param.program;
    name += '_';
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, LiveDrawingObjects, testing::ValuesIn(kObjects), ObjectCaseName);

}  // namespace
