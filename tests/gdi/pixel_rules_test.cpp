// Which pixels each primitive touches: one table of small drawings on a white canvas, each
// with the picture it must leave. A failure prints the picture actually drawn.
#include "canvas.h"

#include <gtest/gtest.h>

namespace {

// Sits far beyond any test canvas, so every case using it must clip; the span from -kFar to kFar,
// 4e9, is larger than an int can hold.
constexpr int kFar = 2000000000;

// One drawing rule: the canvas size, a callback that draws on a fresh canvas, and the picture it
// must leave, one string per row, where '.' is the untouched white background, '#' black, 'r' red
// and 'b' blue.
struct PixelCase {
    const char* name;
    int width, height;
    void (*draw)(Canvas&);
    std::vector<std::string> expected;
};

// The 4 x 3 picture the copy cases take their pixels from.
const std::vector<std::string> kSource = {
    "r#bg",
    "#rb#",
    "bg#r",
};

// Each entry becomes its own named test through the PixelRules suite below, so names must stay
// unique.
const PixelCase kCases[] = {
    // Rectangles: columns left..right-1, rows top..bottom-1; the 1-px border is the outermost ring.
    {"RectangleSolidColour", 10, 7, [](Canvas& c) {
         // Pen and brush share a colour, so border and fill merge; the box 2,1..7,5 fills columns
         // 2..6 and rows 1..4, leaving out the right and bottom edges.
         c.Pen(1, kRed);
         c.Brush(kRed);
         Rectangle(c.dc, 2, 1, 7, 5);
     },
     {"..........",
      "..rrrrr...",
      "..rrrrr...",
      "..rrrrr...",
      "..rrrrr...",
      "..........",
      ".........."}},
    {"RectangleCornersInAnyOrder", 10, 7, [](Canvas& c) {
         c.Pen(1, kRed);
         c.Brush(kRed);
         // The same box given from its bottom-right corner must give the same pixels as the case
         // above.
         Rectangle(c.dc, 7, 5, 2, 1);
     },
     {"..........",
      "..rrrrr...",
      "..rrrrr...",
      "..rrrrr...",
      "..rrrrr...",
      "..........",
      ".........."}},
    {"RectangleBlackPenWhiteBrush", 10, 7, [](Canvas& c) {
         // The pen is left at the canvas default, black and 1 pixel as the outer ring shows, and
         // the blue fill shows where the second rectangle's border lies: columns 2..7, rows 1..5,
         // with white only inside.
         c.Brush(kBlue);
         Rectangle(c.dc, 0, 0, 10, 7);
         c.Replace(GetStockObject(WHITE_BRUSH));
         Rectangle(c.dc, 2, 1, 8, 6);
     },
     {"##########",
      "#b######b#",
      "#b#....#b#",
      "#b#....#b#",
      "#b#....#b#",
      "#b######b#",
      "##########"}},
    {"RectangleNullBrushKeepsInterior", 10, 7, [](Canvas& c) {
         // With no pen a rectangle loses its last column and row, so 0,0,11,8 covers exactly the
         // 10 x 7 canvas in blue; the null brush then keeps that blue inside the black outline.
         c.Replace(GetStockObject(NULL_PEN));
         c.Brush(kBlue);
         Rectangle(c.dc, 0, 0, 11, 8);
         c.Replace(GetStockObject(BLACK_PEN));
         c.Replace(GetStockObject(NULL_BRUSH));
         Rectangle(c.dc, 2, 1, 6, 5);
     },
     {"bbbbbbbbbb",
      "bb####bbbb",
      "bb#bb#bbbb",
      "bb#bb#bbbb",
      "bb####bbbb",
      "bbbbbbbbbb",
      "bbbbbbbbbb"}},
    {"RectangleNullPenIsOnePixelSmaller", 10, 7, [](Canvas& c) {
         // Against the pen case above, the same 2,1..7,5 now fills only columns 2..5 and rows
         // 1..3.
         c.Replace(GetStockObject(NULL_PEN));
         c.Brush(kRed);
         Rectangle(c.dc, 2, 1, 7, 5);
     },
     {"..........",
      "..rrrr....",
      "..rrrr....",
      "..rrrr....",
      "..........",
      "..........",
      ".........."}},
    {"RectangleEmptyDrawsNothing", 10, 7, [](Canvas& c) {
         // A zero-width box and a zero-height box draw nothing, even though a 3-pixel pen would
         // reach past their edges.
         c.Pen(3, kRed);
         c.Brush(kRed);
         Rectangle(c.dc, 3, 1, 3, 6);
         Rectangle(c.dc, 1, 4, 9, 4);
     },
     {"..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      ".........."}},
    {"RectangleThreePixelPen", 12, 11, [](Canvas& c) {
         // The three pen pixels straddle the outline, one outside and one inside, so red covers
         // columns 2..9 and rows 2..8, and only columns 5..6 of row 5 keep the blue brush.
         c.Pen(3, kRed);
         c.Brush(kBlue);
         Rectangle(c.dc, 3, 3, 9, 8);
     },
     {"............",
      "............",
      "..rrrrrrrr..",
      "..rrrrrrrr..",
      "..rrrrrrrr..",
      "..rrrbbrrr..",
      "..rrrrrrrr..",
      "..rrrrrrrr..",
      "..rrrrrrrr..",
      "............",
      "............"}},
    {"RectangleHugeIsClipped", 10, 7, [](Canvas& c) {
         // Left and bottom edges lie far outside, so only the top border, row 3, and the right
         // border, column 4, show around the red fill.
         c.Brush(kRed);
         Rectangle(c.dc, -kFar, 3, 5, kFar);
     },
     {"..........",
      "..........",
      "..........",
      "#####.....",
      "rrrr#.....",
      "rrrr#.....",
      "rrrr#....."}},

    // 1-pixel lines: Bresenham, end point excluded (exact halves: the LinePairs table below).
    {"LineRight", 10, 5, [](Canvas& c) { c.Line(2, 3, 8, 3); },
     {"..........",
      "..........",
      "..........",
      "..######..",
      ".........."}},
    {"LineLeft", 10, 5, [](Canvas& c) { c.Line(8, 3, 2, 3); },
     {"..........",
      "..........",
      "..........",
      "...######.",
      ".........."}},
    {"LineDownAndUp", 6, 8, [](Canvas& c) {
         // Each line leaves out its own end point, so the downward one marks rows 1..5 and the
         // upward one rows 6..2.
         c.Line(1, 1, 1, 6);
         c.Line(4, 6, 4, 1);
     },
     {"......",
      ".#....",
      ".#..#.",
      ".#..#.",
      ".#..#.",
      ".#..#.",
      "....#.",
      "......"}},
    {"LineShallowDownRight", 10, 5, [](Canvas& c) { c.Line(1, 1, 7, 3); },
     {"..........",
      ".##.......",
      "...###....",
      "......#...",
      ".........."}},
    {"LineShallowUpLeft", 12, 8, [](Canvas& c) { c.Line(10, 6, 4, 4); },
     {"............",
      "............",
      "............",
      "............",
      ".....#......",
      "......###...",
      ".........##.",
      "............"}},
    {"LineShallowUpRight", 10, 10, [](Canvas& c) { c.Line(1, 8, 7, 6); },
     {"..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "......#...",
      "...###....",
      ".##.......",
      ".........."}},
    {"LineShallowDownLeft", 12, 6, [](Canvas& c) { c.Line(9, 2, 3, 4); },
     {"............",
      "............",
      "........##..",
      ".....###....",
      "....#.......",
      "............"}},
    {"LineSteepDownRight", 6, 10, [](Canvas& c) { c.Line(2, 1, 4, 8); },
     {"......",
      "..#...",
      "..#...",
      "...#..",
      "...#..",
      "...#..",
      "...#..",
      "....#.",
      "......",
      "......"}},
    {"LineSteepUpLeft", 12, 10, [](Canvas& c) { c.Line(9, 9, 7, 2); },
     {"............",
      "............",
      "............",
      ".......#....",
      "........#...",
      "........#...",
      "........#...",
      "........#...",
      ".........#..",
      ".........#.."}},
    {"LineSteepUpRight", 8, 10, [](Canvas& c) { c.Line(3, 9, 5, 2); },
     {"........",
      "........",
      "........",
      ".....#..",
      "....#...",
      "....#...",
      "....#...",
      "....#...",
      "...#....",
      "...#...."}},
    {"LineSteepDownLeft", 10, 10, [](Canvas& c) { c.Line(8, 1, 6, 8); },
     {"..........",
      "........#.",
      "........#.",
      ".......#..",
      ".......#..",
      ".......#..",
      ".......#..",
      "......#...",
      "..........",
      ".........."}},
    {"LineDiagonal", 7, 7, [](Canvas& c) { c.Line(1, 1, 5, 5); },
     {".......",
      ".#.....",
      "..#....",
      "...#...",
      "....#..",
      ".......",
      "......."}},
    {"ZeroLengthLinesDrawNothing", 12, 6, [](Canvas& c) {
         // Unlike a real segment, whose wide ends are round and drawn, a segment of zero length
         // marks nothing at any width.
         c.Pen(1, kRed);
         c.Line(2, 3, 2, 3);
         c.Pen(2, kRed);
         c.Line(5, 3, 5, 3);
         c.Pen(3, kRed);
         c.Line(9, 3, 9, 3);
     },
     {"............",
      "............",
      "............",
      "............",
      "............",
      "............"}},

    // Wider pens: pixels whose centre (offset by half a pixel for even widths) lies within
    // width/2 of the segment; both ends are round and included.
    {"PenTwoHorizontal", 12, 9, [](Canvas& c) {
         // The even width shifts the band up and left by half a pixel: rows 4 and 5, and columns
         // 2..9, one before the start but none past the end.
         c.Pen(2, kRed);
         c.Line(3, 5, 9, 5);
     },
     {"............",
      "............",
      "............",
      "............",
      "..rrrrrrrr..",
      "..rrrrrrrr..",
      "............",
      "............",
      "............"}},
    {"PenThreeHorizontal", 12, 9, [](Canvas& c) {
         // An odd width centres on the line: rows 4..6, and columns 2..10, one pixel past each
         // end.
         c.Pen(3, kRed);
         c.Line(3, 5, 9, 5);
     },
     {"............",
      "............",
      "............",
      "............",
      "..rrrrrrrrr.",
      "..rrrrrrrrr.",
      "..rrrrrrrrr.",
      "............",
      "............"}},
    {"PenTwoVertical", 9, 12, [](Canvas& c) {
         // Drawn upward, the 2-pixel band still shifts left and up: columns 3..4, rows 1..9.
         c.Pen(2, kRed);
         c.Line(4, 9, 4, 2);
     },
     {".........",
      "...rr....",
      "...rr....",
      "...rr....",
      "...rr....",
      "...rr....",
      "...rr....",
      "...rr....",
      "...rr....",
      "...rr....",
      ".........",
      "........."}},
    {"PenThreeVertical", 9, 12, [](Canvas& c) {
         // Columns 3..5 and rows 1..10, one pixel past each end, as in the horizontal case.
         c.Pen(3, kRed);
         c.Line(4, 2, 4, 9);
     },
     {".........",
      "...rrr...",
      "...rrr...",
      "...rrr...",
      "...rrr...",
      "...rrr...",
      "...rrr...",
      "...rrr...",
      "...rrr...",
      "...rrr...",
      "...rrr...",
      "........."}},
    {"PenThreeDiagonal", 12, 11, [](Canvas& c) {
         // The round ends show as the three-pixel corners at rows 1 and 8.
         c.Pen(3, kRed);
         c.Line(2, 2, 7, 7);
     },
     {"............",
      ".rrr........",
      ".rrrr.......",
      ".rrrrr......",
      "..rrrrr.....",
      "...rrrrr....",
      "....rrrrr...",
      ".....rrrr...",
      "......rrr...",
      "............",
      "............"}},
    {"PenTwoDiagonal", 12, 11, [](Canvas& c) {
         // A rising line with an even width; the band again leans up and left of the exact
         // segment.
         c.Pen(2, kRed);
         c.Line(2, 7, 8, 3);
     },
     {"............",
      "............",
      ".......rr...",
      ".....rrrr...",
      "....rrrr....",
      "..rrrr......",
      ".rrrr.......",
      ".rr.........",
      "............",
      "............",
      "............"}},

    // Huge coordinates: only the part inside the bitmap is visited, pixel-exact.
    {"LinesHugeHorizontal", 10, 9, [](Canvas& c) {
         // Both lines run through the whole canvas; the black one is given right to left, and
         // neither end lies inside, so no end point is left out.
         c.Pen(3, kRed);
         c.Line(-kFar, 2, kFar, 2);
         c.Pen(1, kBlack);
         c.Line(kFar, 6, -kFar, 6);
     },
     {"..........",
      "rrrrrrrrrr",
      "rrrrrrrrrr",
      "rrrrrrrrrr",
      "..........",
      "..........",
      "##########",
      "..........",
      ".........."}},
    {"LineHugeSteepHitsATie", 5, 5, [](Canvas& c) { c.Line(0, -kFar, 3, kFar); },
     // Row 0 is step 2e9 of 4e9: offset 1.5 exactly, which goes to the left column, 1.
     {".#...",
      "..#..",
      "..#..",
      "..#..",
      "..#.."}},
    {"PenThreeHugeDiagonal", 8, 8, [](Canvas& c) {
         // The 4e9 span on both axes must still give a band exactly symmetric about the main
         // diagonal.
         c.Pen(3, kRed);
         c.Line(-kFar, -kFar, kFar, kFar);
     },
     {"rrr.....",
      "rrrr....",
      "rrrrr...",
      ".rrrrr..",
      "..rrrrr.",
      "...rrrrr",
      "....rrrr",
      ".....rrr"}},

    // Ellipses: pixel centres inside the inscribed ellipse; inside pixels with a 4-neighbour
    // outside take the pen colour.
    {"DiscOfRadiusFive", 18, 14, [](Canvas& c) {
         // The box 3,1..13,11 is centred on 8,6; the outline is the ring of inside pixels that
         // touch an outside pixel.
         c.Brush(kBlue);
         Ellipse(c.dc, 8 - 5, 6 - 5, 8 + 5, 6 + 5);
     },
     {"..................",
      "......####........",
      "....##bbbb##......",
      "....#bbbbbb#......",
      "...#bbbbbbbb#.....",
      "...#bbbbbbbb#.....",
      "...#bbbbbbbb#.....",
      "...#bbbbbbbb#.....",
      "....#bbbbbb#......",
      "....##bbbb##......",
      "......####........",
      "..................",
      "..................",
      ".................."}},
    {"EllipseOddBox", 16, 10, [](Canvas& c) {
         // Corners given in reverse, box 2..13 by 2..8: inside pixels fall in columns 2..12 and
         // rows 2..7.
         c.Brush(kBlue);
         Ellipse(c.dc, 13, 8, 2, 2);
     },
     {"................",
      "................",
      "....#######.....",
      "...#bbbbbbb#....",
      "..#bbbbbbbbb#...",
      "..#bbbbbbbbb#...",
      "...#bbbbbbb#....",
      "....#######.....",
      "................",
      "................"}},
    {"EllipseNullPenHasNoOutline", 12, 8, [](Canvas& c) {
         // Unlike the null-pen rectangle, the disc keeps its whole box, columns 1..10 and rows
         // 1..6, and all of it takes the brush.
         c.Replace(GetStockObject(NULL_PEN));
         c.Brush(kBlue);
         Ellipse(c.dc, 1, 1, 11, 7);
     },
     {"............",
      "...bbbbbb...",
      "..bbbbbbbb..",
      ".bbbbbbbbbb.",
      ".bbbbbbbbbb.",
      "..bbbbbbbb..",
      "...bbbbbb...",
      "............"}},
    {"EllipseHugeIsClipped", 10, 12, [](Canvas& c) {
         // Across the ten visible columns the huge ellipse is flat, so rows 2..9 are inside and
         // only rows 2 and 9, whose neighbours above or below are outside, take the pen.
         c.Brush(kBlue);
         Ellipse(c.dc, 6 - kFar, 2, 6 + kFar, 10);
     },
     {"..........",
      "..........",
      "##########",
      "bbbbbbbbbb",
      "bbbbbbbbbb",
      "bbbbbbbbbb",
      "bbbbbbbbbb",
      "bbbbbbbbbb",
      "bbbbbbbbbb",
      "##########",
      "..........",
      ".........."}},

    // Copies, clipped to the destination and to the source.
    {"CopyInside", 8, 6, [](Canvas& c) {
         // A copy that fits wholly returns TRUE and lands source columns 0..3 on columns 3..6 and
         // rows 2..4.
         Canvas source(kSource);
         EXPECT_TRUE(BitBlt(c.dc, 3, 2, 4, 3, source.dc, 0, 0, SRCCOPY));
     },
     {"........",
      "........",
      "...r#bg.",
      "...#rb#.",
      "...bg#r.",
      "........"}},
    {"CopyClippedTopLeft", 8, 6, [](Canvas& c) {
         // Only source row 2, columns 1..3, falls inside the canvas, landing as "g#r" at the top
         // left.
         Canvas source(kSource);
         BitBlt(c.dc, -1, -2, 4, 3, source.dc, 0, 0, SRCCOPY);
     },
     {"g#r.....",
      "........",
      "........",
      "........",
      "........",
      "........"}},
    {"CopyClippedBottomRight", 8, 6, [](Canvas& c) {
         // Two columns and two rows fit, so the source's top-left 2 x 2 lands at 6,4.
         Canvas source(kSource);
         BitBlt(c.dc, 6, 4, 4, 3, source.dc, 0, 0, SRCCOPY);
     },
     {"........",
      "........",
      "........",
      "........",
      "......r#",
      "......#r"}},
    {"CopyClippedToSource", 8, 6, [](Canvas& c) {
         // The first copy asks for 6 x 5 from 1,1 but the source holds only 3 x 2 there; the
         // second starts two columns left of the source, so only source columns 0..1 land, at
         // columns 2..3.
         Canvas source(kSource);
         BitBlt(c.dc, 2, 2, 6, 5, source.dc, 1, 1, SRCCOPY);
         BitBlt(c.dc, 0, 0, 4, 1, source.dc, -2, 0, SRCCOPY);
     },
     {"..r#....",
      "........",
      "..rb#...",
      "..g#r...",
      "........",
      "........"}},
    {"CopyFailsWithoutSourceOrWithOtherRop", 8, 6, [](Canvas& c) {
         // A null source, a pointer that is not a DC handle, and a raster operation other than
         // SRCCOPY each return FALSE and leave the canvas white.
         Canvas source(kSource);
         EXPECT_FALSE(BitBlt(c.dc, 0, 0, 4, 3, nullptr, 0, 0, SRCCOPY));
         EXPECT_FALSE(BitBlt(c.dc, 0, 0, 4, 3, reinterpret_cast<HDC>(&source), 0, 0, SRCCOPY));
         EXPECT_FALSE(BitBlt(c.dc, 0, 0, 4, 3, source.dc, 0, 0, 0x00EE0086));
     },
     {"........",
      "........",
      "........",
      "........",
      "........",
      "........"}},
    {"CopyOntoItselfRightward", 8, 7, [](Canvas& c) {
         // Copying from the source before writing keeps row 0 at two pixels; reading pixels
         // already written would smear the first black pixel along the whole row.
         c.Line(0, 0, 6, 6);
         BitBlt(c.dc, 1, 0, 6, 6, c.dc, 0, 0, SRCCOPY);
     },
     {"##......",
      "..#.....",
      "...#....",
      "....#...",
      ".....#..",
      "......#.",
      "........"}},
    {"CopyOntoItselfDownward", 8, 8, [](Canvas& c) {
         // Likewise downward: only row 1 repeats column 0, where a smear would run down the
         // column.
         c.Line(0, 0, 6, 6);
         BitBlt(c.dc, 0, 1, 6, 6, c.dc, 0, 0, SRCCOPY);
     },
     {"#.......",
      "#.......",
      ".#......",
      "..#.....",
      "...#....",
      "....#...",
      ".....#..",
      "........"}},
};

// Parameterised over kCases; each run gets one PixelCase.
class PixelRules : public testing::TestWithParam<PixelCase> {};

TEST_P(PixelRules, TouchesExactlyThesePixels) {
    const PixelCase& rule = GetParam();
    Canvas canvas(rule.width, rule.height);
    // Recorded before drawing so the check below can see whether drawing moved it.
    const uint64_t versionBefore = canvas.bitmap->version;
    rule.draw(canvas);
    const std::vector<std::string> picture = canvas.Picture();
    // ADD_FAILURE keeps the test going, so the version check still runs and both pictures print.
    if (picture != rule.expected)
        ADD_FAILURE() << "expected:\n" << Join(rule.expected) << "drawn:\n" << Join(picture);
    // The window layer presents a bitmap only when its version moved.
    if (picture != Canvas(rule.width, rule.height).Picture()) {
        // Cases whose picture stays blank, such as the zero-length lines and the failed copies,
        // skip this check.
        EXPECT_NE(canvas.bitmap->version, versionBefore) << "pixels changed without a version bump";
    }
}

// The test name comes from each case's name field, so names must be valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Table, PixelRules, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

// 1-pixel lines drawn both ways. An exact half goes to the smaller coordinate (the upper row,
// the left column) whichever way a line runs, so a line and its reverse mark the same pixels but
// for the end point each leaves out: '#' both, 's' only the line as listed (its start point),
// 'e' only its reverse (the listed end point). Clipping cuts a line without moving its ties.
struct LinePairCase {
    // Both end points, given in the order the forward line runs.
    const char* name;
    int x0, y0, x1, y1;
    // The legend above: 's' marks the listed start, 'e' the listed end, '#' pixels both directions
    // mark.
    std::vector<std::string> picture;
};

// Pictures are a margin larger than the line so every end point falls inside, except in the
// clipped cases.
const LinePairCase kLinePairs[] = {
    {"ShallowFallingTies", 1, 1, 5, 3,
     {".......",
      ".s#....",
      "...##..",
      ".....e.",
      "......."}},
    {"ShallowRisingTies", 1, 3, 5, 1,
     {".......",
      "....#e.",
      "..##...",
      ".s.....",
      "......."}},
    {"SteepFallingTies", 1, 1, 3, 5,
     {".....",
      ".s...",
      ".#...",
      "..#..",
      "..#..",
      "...e.",
      "....."}},
    {"SteepRisingTies", 3, 1, 1, 5,
     {".....",
      "...s.",
      "..#..",
      "..#..",
      ".#...",
      ".e...",
      "....."}},
    {"ShallowFallingNoTie", 1, 1, 7, 3,
     {".........",
      ".s#......",
      "...###...",
      "......#e.",
      "........."}},
    {"ShallowRisingNoTie", 1, 3, 7, 1,
     {".........",
      "......#e.",
      "...###...",
      ".s#......",
      "........."}},
    {"SteepFallingNoTie", 1, 1, 3, 7,
     {".....",
      ".s...",
      ".#...",
      "..#..",
      "..#..",
      "..#..",
      "...#.",
      "...e.",
      "....."}},
    {"SteepRisingNoTie", 3, 1, 1, 7,
     {".....",
      "...s.",
      "...#.",
      "..#..",
      "..#..",
      "..#..",
      ".#...",
      ".e...",
      "....."}},
    {"DiagonalFalling", 1, 1, 5, 5,
     {".......",
      ".s.....",
      "..#....",
      "...#...",
      "....#..",
      ".....e.",
      "......."}},
    {"DiagonalRising", 1, 5, 5, 1,
     {".......",
      ".....e.",
      "....#..",
      "...#...",
      "..#....",
      ".s.....",
      "......."}},
    // Column 0 is step 3 of (-3,-1)-(5,3), offset 1.5: row 0 either way.
    {"ClippedTieAtFirstColumn", -3, -1, 5, 3,
     {"#......",
      ".##....",
      "...##..",
      ".....e.",
      "......."}},
    // Column 6 is step 5 of 10, offset 2.5: row 3 either way.
    {"ClippedTieAtLastColumn", 1, 1, 11, 6,
     {".......",
      ".s#....",
      "...##..",
      ".....##",
      "......."}},
    // Rows 0 and 6 are steps 3 and 9 of 12, offsets 0.5 and 1.5: columns 2 and 3.
    {"ClippedSteepTiesAtTopAndBottom", 2, -3, 4, 9,
     {"..#..",
      "...#.",
      "...#.",
      "...#.",
      "...#.",
      "...#.",
      "...#."}},
    {"ClippedRisingTiesAtBothEdges", -3, 5, 9, -1,
     {"......#",
      "....##.",
      "..##...",
      "##.....",
      "......."}},
};

// Lets the test framework print a failing case as its name and end points.
void PrintTo(const LinePairCase& pair, std::ostream* out) {
    *out << pair.name << " (" << pair.x0 << "," << pair.y0 << ")-(" << pair.x1 << "," << pair.y1 << ")";
}

class LinePairs : public testing::TestWithParam<LinePairCase> {};

// Each case draws the line both ways on separate canvases and checks each against its own reading
// of the shared picture.
TEST_P(LinePairs, BothWaysMarkTheSamePixels) {
    const LinePairCase& pair = GetParam();
    // Canvas size comes from the picture, so every row must be as long as row 0.
    const int width = static_cast<int>(pair.picture[0].size()), height = static_cast<int>(pair.picture.size());
    // The picture seen from one direction: its own start is marked, the other end is not.
    const auto expected = [&](char own, char other) {
        std::vector<std::string> rows = pair.picture;
        for (std::string& row : rows)
            for (char& c : row) c = c == own ? '#' : c == other ? '.' : c;
        return rows;
    };
    Canvas forward(width, height), reverse(width, height);
    forward.Line(pair.x0, pair.y0, pair.x1, pair.y1);
    reverse.Line(pair.x1, pair.y1, pair.x0, pair.y0);
    EXPECT_EQ(forward.Picture(), expected('s', 'e')) << "as listed:\n" << Join(forward.Picture());
    EXPECT_EQ(reverse.Picture(), expected('e', 's')) << "reversed:\n" << Join(reverse.Picture());
}

INSTANTIATE_TEST_SUITE_P(Table, LinePairs, testing::ValuesIn(kLinePairs),
                         [](const testing::TestParamInfo<LinePairCase>& info) { return std::string(info.param.name); });

// Stored pixels hold red in the high byte while a COLORREF holds it in the low byte, so GetPixel
// must swap them.
TEST(GetPixel, KeepsRedInTheLowByte) {
    Canvas canvas(4, 3);
    canvas.Pen(1, RGB(255, 0, 0));
    canvas.Line(1, 1, 2, 1);
    EXPECT_EQ(canvas.bitmap->Row(1)[1], 0xFF0000u);  // pixels are 0x00RRGGBB
    EXPECT_EQ(GetPixel(canvas.dc, 1, 1), 0x0000FFu);
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(255, 255, 255));
    // Column 4 of a 4-wide canvas, row -1, and a null DC each lie outside and give CLR_INVALID.
    EXPECT_EQ(GetPixel(canvas.dc, 4, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.dc, 0, -1), CLR_INVALID);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

// MoveToEx reports the position LineTo left behind through its out pointer.
TEST(LineTo, LeavesTheEndAsCurrentPosition) {
    Canvas canvas(4, 3);
    // Starts at -1,-1 so that an unfilled out value cannot pass as the end point.
    POINT previous{-1, -1};
    MoveToEx(canvas.dc, 1, 2, nullptr);
    LineTo(canvas.dc, 3, 0);
    EXPECT_TRUE(MoveToEx(canvas.dc, 0, 0, &previous));
    EXPECT_EQ(previous.x, 3);
    EXPECT_EQ(previous.y, 0);
}

}  // namespace
