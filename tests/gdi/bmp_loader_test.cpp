// The BMP loader: fixture files of every supported depth and row order are written here with
// known pixels and read back at their own size and scaled; damaged, truncated and missing
// files, and names that are no regular file (a FIFO, a device), must give null at once without
// leaking an object (run it under the address sanitizer too).
#include "canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

using Bytes = std::vector<unsigned char>;
using Picture = std::vector<std::string>;

// Three rows of five distinct characters, each row different from the others, so a loader that
// reads rows in the wrong order or mixes up colours gives a different picture.
const Picture kColours = {
    "r#bg.",
    "#rb#g",
    "bg#r.",
};
// Only two characters, so the picture fits a 1-bit palette; its 9 columns make each 1-bit row
// spill into a second byte ((9 + 31) / 32 * 4 = 4 bytes per row).
const Picture kTwoColours = {
    "r.r..r.rr",
    ".r.r.r..r",
    "rr..r.r.r",
};

// Little-endian: the low byte goes first and anything above 16 bits is dropped, e.g. 0x1234 gives
// b[at] = 0x34, b[at + 1] = 0x12. There is no bounds check, so `at + 1` must lie inside `b`.
void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
// Two little-endian halves, the low one first, so bytes at through at + 3 must exist.
void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A BMP with a 40-byte header. Palette formats list their colours in `palette`, placed from
// index `paletteBase` on (the entries before it are grey).
Bytes EncodeBmp(int bits, bool topDown, const Picture& picture, const std::string& palette = "", int paletteBase = 0) {
    // The width comes from the first row alone, so `picture` must have at least one row and all
    // its rows must be the same length.
    const int width = static_cast<int>(picture[0].size()), height = static_cast<int>(picture.size());
    // Only formats of 8 bits or fewer get a palette, e.g. EightBitHighIndices writes 200 + 5 = 205
    // entries.
    const int entries = bits <= 8 ? paletteBase + static_cast<int>(palette.size()) : 0;
    // Each row is padded to a multiple of 4 bytes: 24 bits by 5 pixels gives (120 + 31) / 32 * 4 =
    // 16 bytes.
    const size_t rowBytes = (static_cast<size_t>(bits) * width + 31) / 32 * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette directly,
    // at byte 54 when there is no palette.
    const size_t offset = 14 + 40 + 4 * static_cast<size_t>(entries);
    // Zero-filled, so the compression field, the row padding and the alpha bytes stay 0, and the
    // packed indices below can be OR-ed in.
    Bytes b(offset + rowBytes * height, 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, static_cast<uint32_t>(offset));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    // A negative height marks rows stored top-down.
    Put32(b, 22, static_cast<uint32_t>(topDown ? -height : height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<uint32_t>(bits));
    // The palette entry count goes to offset 46 of the file.
    Put32(b, 46, static_cast<uint32_t>(entries));
    for (int i = 0; i < entries; ++i) {
        // Entries below paletteBase are grey, so a loader that ignores the base picks grey instead
        // of the wanted colour.
        const COLORREF c = i < paletteBase ? RGB(128, 128, 128) : ColourOf(palette[i - paletteBase]);
        b[54 + 4 * i] = GetBValue(c), b[55 + 4 * i] = GetGValue(c), b[56 + 4 * i] = GetRValue(c);
    }
    for (int y = 0; y < height; ++y) {
        // Bottom-up files store picture row y at file row height - 1 - y.
        unsigned char* row = b.data() + offset + rowBytes * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const COLORREF c = ColourOf(picture[y][x]);
            const unsigned r = GetRValue(c), g = GetGValue(c), bl = GetBValue(c);
            // The index is used only by the palette cases; the direct-colour formats pass an empty
            // palette and never read it.
            const unsigned index = paletteBase + static_cast<unsigned>(palette.find(picture[y][x]));
            switch (bits) {
            // The leftmost pixel goes in the byte's highest bit, e.g. x = 8 lands in byte 1 at
            // shift 7.
            case 1: row[x / 8] |= index << (7 - x % 8); break;
            // Even columns go in the high nibble, odd ones in the low nibble.
            case 4: row[x / 2] |= index << (x % 2 ? 0 : 4); break;
            case 8: row[x] = static_cast<unsigned char>(index); break;
            case 16: {  // 5-5-5
                // Each channel keeps its top 5 bits, with red in bits 10 to 14: r = 255 alone
                // gives 31 << 10 = 0x7C00.
                const unsigned v = (r >> 3) << 10 | (g >> 3) << 5 | bl >> 3;
                row[2 * x] = static_cast<unsigned char>(v), row[2 * x + 1] = static_cast<unsigned char>(v >> 8);
                break;
            }
            default:  // 24 and 32: blue, green, red (and a zero alpha byte)
                // Three or four bytes per pixel; the fourth byte of a 32-bit pixel keeps the zero
                // from the fill.
                unsigned char* p = row + x * bits / 8;
                p[0] = static_cast<unsigned char>(bl), p[1] = static_cast<unsigned char>(g), p[2] = static_cast<unsigned char>(r);
            }
        }
    }
    return b;
}

// Returns the path so that a write and a load fit in one expression.
std::string WriteTo(const Bytes& bytes, const std::string& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string Write(const Bytes& bytes, const std::string& name) {
    // Names are prefixed inside the test temp folder; the same name written again overwrites the
    // earlier file.
    return WriteTo(bytes, testing::TempDir() + "qorin_gdi_" + name + ".bmp");
}

// Each byte becomes one wide character of the same value, so this is meant for ASCII paths.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

HANDLE Load(const std::string& path, int width, int height) {
    // A width or height of 0 keeps the file's own size, as ScalesByPixelCentres shows.
    return LoadImageW(nullptr, Wide(path).c_str(), IMAGE_BITMAP, width, height, LR_LOADFROMFILE);
}

Picture PictureOf(HANDLE handle) {
    // For a handle that is not a bitmap, the result is an empty picture, so the comparison fails
    // instead of reading through null.
    const auto* bitmap = qp::LookupAs<qp::Bitmap>(handle, qp::Kind::Bitmap);
    Picture rows;
    for (int y = 0; bitmap && y < bitmap->height; ++y) {
        std::string row;
        for (int x = 0; x < bitmap->width; ++x) row += CharOf(bitmap->Row(y)[x]);
        rows.push_back(row);
    }
    return rows;
}

void ExpectPicture(HANDLE handle, const Picture& expected) {
    // An ASSERT returns from this helper only, so on a null handle the caller goes on.
    ASSERT_NE(handle, nullptr);
    const Picture picture = PictureOf(handle);
    if (picture != expected) ADD_FAILURE() << "expected:\n" << Join(expected) << "loaded:\n" << Join(picture);
    // The bitmap is deleted after each check, so the live-object counts in later tests do not
    // drift.
    EXPECT_TRUE(DeleteObject(handle));
}

// `palette` lists the characters in index order; the cases use different orders, so a loader has
// to look colours up in the file's palette.
struct FormatCase {
    const char* name;
    int bits;
    bool topDown;
    const Picture* picture;
    const char* palette;
    int paletteBase;
};

// The picture and palette pairs are chosen so that each palette holds every character its picture
// uses.
const FormatCase kFormats[] = {
    {"OneBitBottomUp", 1, false, &kTwoColours, "r.", 0},
    {"OneBitTopDown", 1, true, &kTwoColours, ".r", 0},
    {"FourBitShortPalette", 4, false, &kColours, "r#bg.", 0},
    {"FourBitTopDown", 4, true, &kColours, ".gb#r", 0},
    {"EightBitHighIndices", 8, false, &kColours, "r#bg.", 200},
    {"EightBitTopDown", 8, true, &kColours, "gr.#b", 0},
    {"SixteenBit", 16, false, &kColours, "", 0},
    {"TwentyFourBit", 24, false, &kColours, "", 0},
    {"TwentyFourBitTopDown", 24, true, &kColours, "", 0},
    {"ThirtyTwoBitZeroAlpha", 32, false, &kColours, "", 0},
    {"ThirtyTwoBitTopDown", 32, true, &kColours, "", 0},
};

class BmpFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(BmpFormats, LoadAtTheirOwnSizeAndScaled) {
    const FormatCase& f = GetParam();
    const std::string path = Write(EncodeBmp(f.bits, f.topDown, *f.picture, f.palette, f.paletteBase), f.name);
    // A size of 0 x 0 means the picture comes back pixel for pixel.
    ExpectPicture(Load(path, 0, 0), *f.picture);
    // Twice the size: every pixel becomes a 2 x 2 block.
    Picture doubled;
    for (const std::string& row : *f.picture) {
        std::string wide;
        for (char c : row) wide += std::string(2, c);
        doubled.push_back(wide);
        doubled.push_back(wide);
    }
    // The 6 is twice the 3 rows that both pictures have.
    ExpectPicture(Load(path, static_cast<int>(2 * (*f.picture)[0].size()), 6), doubled);
    // Shrunk: only the picked rows and columns are read, in every format.
    const int width = static_cast<int>((*f.picture)[0].size()) - 2;
    Picture shrunk(2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < width; ++x) shrunk[y] += (*f.picture)[(2 * y + 1) * 3 / 4][(2 * x + 1) * (width + 2) / (2 * width)];
    ExpectPicture(Load(path, width, 2), shrunk);
}

INSTANTIATE_TEST_SUITE_P(Table, BmpFormats, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Nearest neighbour at pixel centres: source column ((2 * x + 1) * 5) / (2 * width).
TEST(BmpLoader, ScalesByPixelCentres) {
    const std::string path = Write(EncodeBmp(24, false, kColours), "scaled");
    // Columns (1, 3, 5) * 5 / 6 = 0, 2, 4 and rows 0 and 2 pick "r b ." and "b # .".
    ExpectPicture(Load(path, 3, 2), {"rb.", "b#."});
    ExpectPicture(Load(path, 7, 3), {"r##bgg.", "#rrb##g", "bgg#rr."});
    ExpectPicture(Load(path, 5, 1), {"#rb#g"});
    ExpectPicture(Load(path, 0, 2), {"r#bg.", "bg#r."});  // 0 keeps the file's own width
}

TEST(BmpLoader, RelativeUtf8Name) {
    // The working directory is restored before ExpectPicture, so a failed assertion there cannot
    // leave the process in the temp folder.
    const std::filesystem::path saved = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "qorin_gdi_relative";
    std::filesystem::create_directories(folder);
    const Bytes bytes = EncodeBmp(24, false, kColours);
    std::ofstream(folder / u8"волна.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::filesystem::current_path(folder);
    // A relative wide name for the file just written: it loads only if the loader resolves it
    // against the current directory and turns it into the name stored on disk.
    HANDLE loaded = LoadImageW(nullptr, L"\x0432\x043E\x043B\x043D\x0430.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    std::filesystem::current_path(saved);
    ExpectPicture(loaded, kColours);
}

struct DamageCase {
    const char* name;
    std::function<void(Bytes&)> damage;
};

// Each case damages one valid 24-bit 5 x 3 file of 102 bytes. The offsets are 10 for the pixel
// offset, 14 for the header size, 18 for the width, 22 for the height, 28 for the bit count and 30
// for the compression. HugeWidth and HugeTopDownHeight are each one past 1 << 15.
const DamageCase kDamage[] = {
    {"BadSignature", [](Bytes& b) { b[1] = 'X'; }},
    {"ZeroWidth", [](Bytes& b) { Put32(b, 18, 0); }},
    {"NegativeWidth", [](Bytes& b) { Put32(b, 18, static_cast<uint32_t>(-5)); }},
    {"HugeWidth", [](Bytes& b) { Put32(b, 18, (1 << 15) + 1); }},
    {"ZeroHeight", [](Bytes& b) { Put32(b, 22, 0); }},
    {"HugeTopDownHeight", [](Bytes& b) { Put32(b, 22, static_cast<uint32_t>(-(1 << 15) - 1)); }},
    {"MoreRowsThanTheFileHolds", [](Bytes& b) { Put32(b, 22, 4); }},
    {"BitCountSeven", [](Bytes& b) { Put16(b, 28, 7); }},
    {"BitCountZero", [](Bytes& b) { Put16(b, 28, 0); }},
    {"RunLengthCompression", [](Bytes& b) { Put32(b, 30, 1); }},
    {"UnknownHeaderSize", [](Bytes& b) { Put32(b, 14, 99); }},
    {"OffsetPastEnd", [](Bytes& b) { Put32(b, 10, static_cast<uint32_t>(b.size())); }},
    {"OffsetInsideHeader", [](Bytes& b) { Put32(b, 10, 20); }},
    {"HugeOffset", [](Bytes& b) { Put32(b, 10, 0xFFFFFFF0u); }},
    {"Empty", [](Bytes& b) { b.clear(); }},
    {"CutInFileHeader", [](Bytes& b) { b.resize(13); }},
    {"CutAfterFileHeader", [](Bytes& b) { b.resize(14); }},
    {"CutInInfoHeader", [](Bytes& b) { b.resize(30); }},
    {"CutBeforePixels", [](Bytes& b) { b.resize(54); }},
    {"CutInFirstRow", [](Bytes& b) { b.resize(60); }},
    {"CutInLastRow", [](Bytes& b) { b.resize(b.size() - 1); }},
};

class BmpDamage : public testing::TestWithParam<DamageCase> {};

// Both sizes are tried, because the scaled path may fail differently, and the live-object count
// shows that nothing is left allocated by a refused load.
TEST_P(BmpDamage, GivesNull) {
    Bytes bytes = EncodeBmp(24, false, kColours);
    GetParam().damage(bytes);
    const std::string path = Write(bytes, GetParam().name);
    const size_t before = qp::LiveObjectCount();
    EXPECT_EQ(Load(path, 0, 0), nullptr);
    EXPECT_EQ(Load(path, 150, 50), nullptr);
    EXPECT_EQ(qp::LiveObjectCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, BmpDamage, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(BmpLoader, RefusesWhatItCannotLoad) {
    const std::string good = Write(EncodeBmp(24, false, kColours), "good");
    Bytes badIndex = EncodeBmp(8, false, kColours, "r#bg.");
    // With 5 palette entries the pixels begin at 54 + 20 = 74. The first row stored is the bottom
    // row because the file is bottom-up.
    badIndex[54 + 5 * 4] = 9;  // first pixel of the bottom row: index 9 of a 5-colour palette
    const std::string pastPalette = Write(badIndex, "past_palette");
    EXPECT_EQ(Load(pastPalette, 0, 0), nullptr);
    EXPECT_EQ(Load(testing::TempDir() + "qorin_gdi_no_such_file.bmp", 0, 0), nullptr);
    EXPECT_EQ(LoadImageW(nullptr, Wide(good).c_str(), 1, 0, 0, LR_LOADFROMFILE), nullptr) << "not IMAGE_BITMAP";
    EXPECT_EQ(LoadImageW(nullptr, Wide(good).c_str(), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR), nullptr);
    EXPECT_EQ(LoadImageW(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(Load(good, -4, 3), nullptr);
    EXPECT_EQ(Load(good, 1 << 16, 1), nullptr);
    ExpectPicture(Load(good, 0, 0), kColours);  // the good file itself loads
}

// Names that are no picture file: each must give null at once, before anything is read (a FIFO
// without a writer or a device would otherwise block or never end), and a file over 64 MiB is
// refused by its length alone. The file at the limit shows that the limit is what refuses.
constexpr off_t kLimit = off_t{64} << 20;

struct FileCase {
    const char* name;
    // An empty result means the name could not be made, and the test then fails at its ASSERT.
    std::function<std::string(const std::string& path)> make;  // makes the name, returns it
    bool loads;
};

std::string GoodFileOfLength(const std::string& path, off_t length) {
    // Anything left at the path by an earlier run is removed first, so a folder or FIFO left there
    // cannot block the write.
    std::filesystem::remove_all(path);
    WriteTo(EncodeBmp(24, false, kColours), path);
    // The encoded file is only 102 bytes, so the rest of the length is zeros after the pixels,
    // which the loader must accept.
    std::filesystem::resize_file(path, static_cast<uintmax_t>(length));  // sparse: no 64 MiB written
    return path;
}

std::string Symlink(const std::string& path, const std::string& target) {
    std::filesystem::remove_all(path);
    std::filesystem::create_symlink(target, path);
    return path;
}

const FileCase kFiles[] = {
    {"Fifo", [](const std::string& path) {
         std::filesystem::remove_all(path);
         // mkfifo returns 0 on success; on failure the case gives an empty name.
         return mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
     }, false},
    {"Folder", [](const std::string& path) {
         std::filesystem::remove_all(path);
         std::filesystem::create_directory(path);
         return path;
     }, false},
    {"Device", [](const std::string&) { return std::string("/dev/zero"); }, false},
    {"SymlinkToDevice", [](const std::string& path) { return Symlink(path, "/dev/zero"); }, false},
    {"SymlinkToStandardInput", [](const std::string& path) { return Symlink(path, "/dev/stdin"); }, false},
    {"OverTheLimit", [](const std::string& path) { return GoodFileOfLength(path, kLimit + 1); }, false},
    {"AtTheLimit", [](const std::string& path) { return GoodFileOfLength(path, kLimit); }, true},
    {"SymlinkToAFile", [](const std::string& path) {
         // A link to a regular file loads, so what refuses is the kind of file the link points at,
         // not the link itself.
         return Symlink(path, GoodFileOfLength(testing::TempDir() + "qorin_gdi_target.bmp", 200));
     }, true},
};

class NotAPictureFile : public testing::TestWithParam<FileCase> {};

TEST_P(NotAPictureFile, GivesNullAtOnce) {
    const std::string path = GetParam().make(testing::TempDir() + "qorin_gdi_" + GetParam().name + ".bmp");
    ASSERT_FALSE(path.empty()) << "cannot make " << GetParam().name;
    const size_t before = qp::LiveObjectCount();
    if (GetParam().loads) {
        ExpectPicture(Load(path, 0, 0), kColours);
    } else {
        EXPECT_EQ(Load(path, 0, 0), nullptr);
        EXPECT_EQ(Load(path, 150, 50), nullptr);
    }
    EXPECT_EQ(qp::LiveObjectCount(), before);
    // Only names under the temp folder are removed; /dev/zero is never touched.
    if (path.rfind(testing::TempDir(), 0) == 0) std::filesystem::remove_all(path);
}

INSTANTIATE_TEST_SUITE_P(Table, NotAPictureFile, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// The largest 1-bit picture the limits allow in 8 MiB, 32768 x 2048, loaded at 700 x 80 as a
// title is: stripes 3 columns wide and bands 5 rows high, so every picked pixel is checked. Its
// peak memory is measured by ./qorin bench (bench_load_image), not here.
TEST(BmpLoader, ShrinksAHugeOneBitPicture) {
    // At 4096 bytes per 1-bit row, 2048 rows make 8 MiB of pixels.
    const int width = 1 << 15, height = 2048;
    const size_t rowBytes = width / 8;
    // The pixels start at 54 + 2 palette entries * 4 = 62.
    Bytes b(62 + rowBytes * height, 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 10, 62);
    Put32(b, 14, 40);
    Put32(b, 18, width);
    Put32(b, 22, static_cast<uint32_t>(-height));
    Put16(b, 26, 1);
    Put16(b, 28, 1);
    b[58] = 0, b[59] = 0, b[60] = 255;  // palette: white, red
    b[54] = b[55] = b[56] = 255;
    const auto red = [](int x, int y) { return (x / 3 + y / 5) % 2 == 1; };
    // Colour depends on y only through the parity of y / 5, so two rows, built at y = 0 and y = 5,
    // are copied into every row of the file.
    Bytes rows[2] = {Bytes(rowBytes, 0), Bytes(rowBytes, 0)};  // rows of even and odd bands
    for (int band = 0; band < 2; ++band)
        for (int x = 0; x < width; ++x)
            if (red(x, band * 5)) rows[band][x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    for (int y = 0; y < height; ++y) std::copy(rows[y / 5 % 2].begin(), rows[y / 5 % 2].end(), b.begin() + 62 + rowBytes * y);
    HANDLE handle = Load(Write(b, "huge_one_bit"), 700, 80);
    ASSERT_NE(handle, nullptr);
    const Picture picture = PictureOf(handle);
    ASSERT_EQ(picture.size(), 80u);
    int wrong = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 700; ++x) {
            // The same pixel-centre rule as the loader: x = 0 gives 32768 / 1400 = 23 and y = 0
            // gives 2048 / 160 = 12, so 23 / 3 + 12 / 5 = 9 is odd and that pixel is red.
            const int sx = static_cast<int>((2 * int64_t{x} + 1) * width / 1400), sy = (2 * y + 1) * height / 160;
            wrong += picture[y][x] != (red(sx, sy) ? 'r' : '.');
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(DeleteObject(handle));
}

// Every header byte set to a few telling values: the loader returns null or a picture of the
// requested size, and never reads outside the file (the address sanitizer build checks that).
TEST(BmpLoader, SurvivesEveryHeaderByteDamaged) {
    // The files are bottom-up 24-bit, top-down 8-bit with a palette, and 1-bit.
    const Bytes files[] = {EncodeBmp(24, false, kColours), EncodeBmp(8, true, kColours, "r#bg."),
                           EncodeBmp(1, false, kTwoColours, "r.")};
    int loaded = 0;
    for (const Bytes& original : files) {
        // The 1-bit file is only 74 bytes, so min keeps the sweep inside it, and for that file the
        // sweep reaches the pixel bytes too.
        const size_t headerEnd = std::min<size_t>(original.size(), 80);
        for (size_t at = 0; at < headerEnd; ++at)
            for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                Bytes bytes = original;
                bytes[at] = value;
                // Every variant overwrites the same file; a 4 x 4 request means any load that
                // succeeds must be exactly that size.
                HANDLE handle = Load(Write(bytes, "sweep"), 4, 4);
                if (!handle) continue;
                ++loaded;
                const auto* bitmap = qp::LookupAs<qp::Bitmap>(handle, qp::Kind::Bitmap);
                ASSERT_NE(bitmap, nullptr);
                EXPECT_EQ(bitmap->width, 4);
                EXPECT_EQ(bitmap->height, 4);
                EXPECT_TRUE(DeleteObject(handle));
            }
    }
    EXPECT_GT(loaded, 0) << "harmless bytes (sizes, resolution, reserved) must not break a file";
}

}  // namespace
