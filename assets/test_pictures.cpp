// Checks of the picture generator's output: every bitmap loads with LoadImageW at the size the
// program asks for and has exactly that size in its header, the icons' directories are sound,
// two runs write identical bytes, a folder that cannot be written gives exit code 1, and every
// picture keeps the legibility rule, whose check catches small text, small titles and thin lines.
#include "draw.h"
#include "gdi/objects.h"
#include "../tests/picture_sizes.h"
#include "legibility.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// CTest runs each case as its own process, possibly side by side: each gets its own folder.
const fs::path kRuns = fs::path(QORIN_TEST_DIR) / std::to_string(getpid());

// Runs the generator through the shell with its stderr discarded. The exit code is returned only
// for a normal exit; a death by signal gives -1, so a crash never matches an expected 0 or 1. The
// arguments are appended unquoted, and an empty string leaves the generator with no OUTDIR.
int RunGenerator(const std::string& arguments)
{
    const std::string command = std::string("\"") + QORIN_PICTURES_EXE + "\" " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened yields an empty vector, which the callers' size assertions then
// report.
std::vector<uint8_t> ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian unsigned value of 1 to 4 bytes, starting from the highest byte and
// shifting left. For example, bytes 0x40 0x01 read with bytes=2 give 0x0140 = 320. b.at throws on
// a short buffer, so a truncated file fails the test instead of reading past the end.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
    return v;
}

class Pictures : public testing::Test {
protected:
    // Both generator runs happen once for the whole suite, into folders a and b. Each case asserts
    // the stored exit codes instead of running the generator again. remove_all first clears
    // anything left in this process's folder.
    static void SetUpTestSuite()
    {
        fs::remove_all(kRuns);
        fs::create_directories(kRuns);
        firstExit = RunGenerator((kRuns / "a").string());
        secondExit = RunGenerator((kRuns / "b").string());
    }
    static void TearDownTestSuite() { fs::remove_all(kRuns); }
    // -1 stands until SetUpTestSuite has run the generator.
    static inline int firstExit = -1, secondExit = -1;
};

TEST_F(Pictures, EveryBitmapHasItsLoadSizeAndLoads)
{
    ASSERT_EQ(firstExit, 0);
    // Each program's folders hold exactly the pictures of the table.
    for (const char* language : {"en", "ru"}) {
        // The expected names come from kPictureSizes and the found names from two levels of the
        // output tree, so equal sets mean no file is missing and none is extra.
        std::set<std::string> expected, found;
        for (const PictureSize& c : kPictureSizes)
            expected.insert(std::string(c.program) + "/" + c.file);
        for (const auto& folder : fs::directory_iterator(kRuns / "a" / language))
            for (const auto& file : fs::directory_iterator(folder.path()))
                found.insert(folder.path().filename().string() + "/" + file.path().filename().string());
        EXPECT_EQ(found, expected) << language;
    }
    for (const PictureSize& c : kPictureSizes) {
        qp::PixelVector pixelsByLanguage[2];
        for (int language = 0; language < 2; ++language) {
            const fs::path file = kRuns / "a" / (language ? "ru" : "en") / c.program / c.file;
            SCOPED_TRACE(file.string());
            const std::vector<uint8_t> bytes = ReadAll(file);
            // 54 bytes is the 14-byte file header plus the 40-byte info header; the reads below
            // stay inside it.
            ASSERT_GE(bytes.size(), 54u);
            EXPECT_EQ(bytes[0], 'B');
            EXPECT_EQ(bytes[1], 'M');
            // Width sits at offset 18, height at 22 and bits per pixel at 28.
            EXPECT_EQ(static_cast<int32_t>(Le(bytes, 18, 4)), c.width);
            EXPECT_EQ(static_cast<int32_t>(Le(bytes, 22, 4)), c.height);
            EXPECT_EQ(Le(bytes, 28, 2), 24u);
            // Each 24-bit row is padded to a multiple of 4 bytes. A width of 150 gives 450 bytes,
            // and (450 + 3) / 4 * 4 = 452 per row.
            EXPECT_EQ(bytes.size(), 54u + static_cast<size_t>((c.width * 3 + 3) / 4 * 4) * c.height);

            // Loaded at the program's size, the file's own picture comes back unscaled.
            HANDLE loaded = LoadImageW(nullptr, file.wstring().c_str(), IMAGE_BITMAP, c.width, c.height, LR_LOADFROMFILE);
            // LookupAs gives null when the handle is not a bitmap, which covers a failed load.
            const auto* bitmap = qp::LookupAs<qp::Bitmap>(loaded, qp::Kind::Bitmap);
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(bitmap->width, c.width);
            EXPECT_EQ(bitmap->height, c.height);
            // The pixels are copied out before DeleteObject releases the bitmap.
            pixelsByLanguage[language].assign(bitmap->pixels.begin(), bitmap->pixels.end());
            DeleteObject(loaded);
            const std::set<uint32_t> colours(pixelsByLanguage[language].begin(), pixelsByLanguage[language].end());
            // At least two colours, so a picture left as plain background fails.
            EXPECT_GE(colours.size(), 2u) << "blank picture";
        }
        // A picture with words must differ between English and Russian; one without words must be
        // identical in both.
        EXPECT_EQ(pixelsByLanguage[0] != pixelsByLanguage[1], c.words)
            << c.program << "/" << c.file << (c.words ? ": same picture in both languages" : ": differs by language");
    }
}

TEST_F(Pictures, QorinSixTitleStripsNameTheWavesInTheirScenesColours)
{
    // The waves of scene 1 (top1.bmp) and scene 2 (top2.bmp) as the program draws them.
    const uint32_t scene1[] = {0x0032E1, 0x005000, 0x640A00}, scene2[] = {0x32320A, 0x0A00C8, 0x960064};
    ASSERT_EQ(firstExit, 0);
    for (const char* language : {"en", "ru"}) {
        // Each strip must contain every wave colour of its own scene and none of the other
        // scene's.
        for (const auto& [file, own, other] : {std::tuple{"top1.bmp", scene1, scene2}, std::tuple{"top2.bmp", scene2, scene1}}) {
            const fs::path path = kRuns / "a" / language / "Qorin6" / file;
            SCOPED_TRACE(path.string());
            HANDLE loaded = LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 600, 80, LR_LOADFROMFILE);
            const auto* bitmap = qp::LookupAs<qp::Bitmap>(loaded, qp::Kind::Bitmap);
            ASSERT_NE(bitmap, nullptr);
            std::set<uint32_t> colours;
            // The top byte is masked off so only the RGB value is compared.
            for (uint32_t pixel : bitmap->pixels) colours.insert(pixel & 0xFFFFFF);
            DeleteObject(loaded);
            for (int wave = 0; wave < 3; ++wave) {
                EXPECT_TRUE(colours.count(own[wave])) << "wave " << wave << " of its own scene missing";
                EXPECT_FALSE(colours.count(other[wave])) << "wave " << wave << " of the other scene drawn";
            }
        }
    }
}

TEST_F(Pictures, IconsHoldEightWellFormedImages)
{
    ASSERT_EQ(firstExit, 0);
    struct Entry {
        int size, bitCount;
    };
    // The images must appear in exactly this order in both files: 4-bit at 32 and 16 px, then
    // 8-bit and 32-bit at 48, 32 and 16 px.
    const Entry expected[] = {{32, 4}, {16, 4}, {48, 8}, {32, 8}, {16, 8}, {48, 32}, {32, 32}, {16, 32}};
    for (const char* name : {"qorin.ico", "qorin-small.ico"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> ico = ReadAll(kRuns / "a" / "icons" / name);
        // A 6-byte header plus one 16-byte directory entry per image.
        ASSERT_GE(ico.size(), 6u + 16 * 8);
        // The header holds reserved 0, type 1 and an image count of 8.
        EXPECT_EQ(Le(ico, 0, 2), 0u);
        EXPECT_EQ(Le(ico, 2, 2), 1u);
        ASSERT_EQ(Le(ico, 4, 2), 8u);
        size_t next = 6 + 16 * 8;  // images follow the directory back to back
        for (int i = 0; i < 8; ++i) {
            const size_t e = 6 + 16 * i;
            const int size = expected[i].size, bits = expected[i].bitCount;
            SCOPED_TRACE("image " + std::to_string(i));
            EXPECT_EQ(ico[e], size);
            EXPECT_EQ(ico[e + 1], size);
            // The colour-count byte is 16 for 4-bit images and 0 otherwise.
            EXPECT_EQ(ico[e + 2], bits == 4 ? 16 : 0);
            EXPECT_EQ(Le(ico, e + 4, 2), 1u);
            EXPECT_EQ(static_cast<int>(Le(ico, e + 6, 2)), bits);
            const uint32_t length = Le(ico, e + 8, 4), offset = Le(ico, e + 12, 4);
            // Each image must start where the previous one ended, so there are no gaps or
            // overlaps; the check after the loop ties the last image's end to the file size.
            EXPECT_EQ(offset, next);
            ASSERT_LE(static_cast<size_t>(offset) + length, ico.size());
            next = offset + length;

            // The palette has 16 or 256 entries of 4 bytes each; 32-bit images have none.
            const size_t paletteBytes = bits == 4 ? 64 : bits == 8 ? 1024
                                                                   : 0;
            // Rows are padded to 32 bits. At 48 px and 4 bits a colour row is (192 + 31) / 32 * 4
            // = 24 bytes and a mask row (48 + 31) / 32 * 4 = 8 bytes.
            const size_t colourRow = (size * bits + 31) / 32 * 4, maskRow = (size + 31) / 32 * 4;
            EXPECT_EQ(Le(ico, offset, 4), 40u);
            EXPECT_EQ(static_cast<int>(Le(ico, offset + 4, 4)), size);
            // The height field counts the colour image and the mask stacked, hence twice the size.
            EXPECT_EQ(static_cast<int>(Le(ico, offset + 8, 4)), 2 * size);  // colour image and mask
            EXPECT_EQ(static_cast<int>(Le(ico, offset + 14, 2)), bits);
            // For example, a 16-px 8-bit image is 40 + 1024 + (16 + 4) * 16 = 1384 bytes.
            ASSERT_EQ(length, 40 + paletteBytes + (colourRow + maskRow) * size);

            // The mask marks transparent pixels; in 32 bpp exactly those have alpha 0.
            const size_t colours = offset + 40 + paletteBytes, mask = colours + colourRow * size;
            int clear = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // Mask bits run from the most significant bit first: x = 10 reads byte 1 with
                    // bit 0x80 >> 2 = 0x20.
                    const bool masked = ico[mask + y * maskRow + x / 8] & (0x80 >> (x % 8));
                    clear += masked;
                    if (bits == 32) {
                        EXPECT_EQ(ico[colours + y * colourRow + 4 * x + 3], masked ? 0 : 255) << x << "," << y;
                    }
                }
            }
            // Some pixels must be transparent, but fewer than half of them.
            EXPECT_GT(clear, 0);
            EXPECT_LT(clear, size * size / 2);
        }
        EXPECT_EQ(next, ico.size());
    }
}

TEST_F(Pictures, TwoRunsWriteTheSameBytes)
{
    ASSERT_EQ(firstExit, 0);
    ASSERT_EQ(secondExit, 0);
    // Relative paths are compared first, then the bytes of each file.
    std::set<fs::path> written[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path root = kRuns / (run ? "b" : "a");
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) written[run].insert(fs::relative(entry.path(), root));
    }
    EXPECT_EQ(written[0], written[1]);
    // A non-empty list keeps the equality above from passing on two empty trees.
    EXPECT_FALSE(written[0].empty());
    for (const fs::path& relative : written[0])
        EXPECT_EQ(ReadAll(kRuns / "a" / relative), ReadAll(kRuns / "b" / relative)) << relative;
}

TEST_F(Pictures, UnwritableOutputFailsWithExitCodeOne)
{
    const fs::path blocker = kRuns / "blocker";
    // The temporary stream writes and closes at the end of the statement, leaving a regular file
    // where the generator needs a folder.
    std::ofstream(blocker) << "a file where a folder should be";
    const fs::path taken = kRuns / "taken";
    // Saving 1.bmp then fails because a folder holds its name.
    fs::create_directories(taken / "en" / "Qorin1" / "1.bmp");  // a folder where a picture should go
    const struct {
        const char* what;
        std::string arguments;
    } cases[] = {
        {"folder under a file", (blocker / "out").string()},
        {"picture name taken by a folder", taken.string()},
        {"no folder given", ""},
    };
    // Each case must give exactly 1: a failed folder creation, a failed write, or the usage error
    // when no argument is passed.
    for (const auto& c : cases) EXPECT_EQ(RunGenerator(c.arguments), 1) << c.what;
}

TEST(Legibility, EveryPictureOfEveryProgramKeepsTheRule)
{
    // Pictures are drawn in process for both languages and no files are written; faults are
    // reported per picture and language.
    int withText = 0;
    for (const pictures::Program& program : pictures::Programs()) {
        for (const pictures::Picture& picture : program.pictures()) {
            for (pictures::Lang lang : {pictures::Lang::En, pictures::Lang::Ru}) {
                pictures::Canvas canvas(picture.width, picture.height, picture.background);
                picture.draw(canvas, lang);
                // AnyText adds 1 per drawing with text. The floor below shows that Record captures
                // text, so a check that sees nothing cannot pass.
                withText += canvas.Record().AnyText();
                for (const std::string& fault : pictures::LegibilityFaults(program.name, picture.file, canvas.Record()))
                    ADD_FAILURE() << program.name << "/" << picture.file << (lang == pictures::Lang::Ru ? " (ru): " : " (en): ")
                                  << fault;
            }
        }
    }
    EXPECT_GT(withText, 100) << "the pictures' text was not recorded";
}

TEST(Legibility, SmallTextSmallTitlesAndThinLinesAreFaults)
{
    // Liberation Sans: a capital is 1409 of the 2288 units of a cell, so a 20-px cell gives
    // capitals of 12.32 px and a 19-px cell 11.70 px; a 46-px title 28.33 px, a 45-px one 27.71.
    struct Case {
        const char* what;
        void (*draw)(pictures::Canvas& c);
        // The file picks the cap-height floor: 3.bmp has an allowance of 11 px, the others use
        // kMinCapHeight.
        const char* file;  // under Qorin1
        size_t faults;
    } cases[] = {
        {"text in a 20-px cell", [](pictures::Canvas& c) { pictures::TextAt(c, L"Hx", {20}, 2, 30, 0); }, "1.bmp", 0},
        {"text in a 19-px cell", [](pictures::Canvas& c) { pictures::TextAt(c, L"Hx", {19}, 2, 30, 0); }, "1.bmp", 1},
        {"bold text in a 19-px cell", [](pictures::Canvas& c) { pictures::TextAt(c, L"H", {19, true}, 2, 30, 0); }, "1.bmp", 1},
        {"a 46-px title", [](pictures::Canvas& c) { pictures::TextAt(c, L"H", {46, true, true}, 2, 50, 0); }, "1.bmp", 0},
        {"a 45-px title", [](pictures::Canvas& c) { pictures::TextAt(c, L"H", {45, true, true}, 2, 50, 0); }, "1.bmp", 1},
        {"a 2-px line and arrow", [](pictures::Canvas& c) { pictures::Line(c, 0, 5, 50, 5, 2, 0), pictures::Arrow(c, 0, 50, 20, 2, 0); }, "1.bmp", 0},
        {"a 1-px line", [](pictures::Canvas& c) { pictures::Line(c, 0, 5, 50, 5, 1, 0); }, "1.bmp", 1},
        {"a 1-px wave", [](pictures::Canvas& c) { pictures::Wave(c, 0, 50, 20, 5, 20, 0, 1, 0); }, "1.bmp", 1},
        {"small text and a thin line", [](pictures::Canvas& c) { pictures::TextAt(c, L"H", {13}, 2, 30, 0), pictures::Line(c, 0, 5, 50, 5, 1, 0); }, "1.bmp", 2},
        // The sum's label may hold its formula at capitals of 11 px: a 18-px cell (11.08) passes, 17 (10.47) not.
        {"18-px text where 11 px is allowed", [](pictures::Canvas& c) { pictures::TextAt(c, L"H", {18}, 2, 30, 0); }, "3.bmp", 0},
        {"17-px text where 11 px is allowed", [](pictures::Canvas& c) { pictures::TextAt(c, L"H", {17}, 2, 30, 0); }, "3.bmp", 1},
    };
    for (const Case& c : cases) {
        // The size and background are fixed; only what each case draws changes the record.
        pictures::Canvas canvas(150, 100, RGB(255, 255, 255));
        c.draw(canvas);
        // Passing "Qorin1" makes the file name select the allowance.
        EXPECT_EQ(pictures::LegibilityFaults("Qorin1", c.file, canvas.Record()).size(), c.faults) << c.what;
    }
}

}  // namespace
