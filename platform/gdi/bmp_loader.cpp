// LoadImageW for bitmap files: the file must be a regular file of at most 64 MiB, opened without
// waiting; its headers are checked against its length, then only the rows and columns that the
// scaling picks (nearest neighbour at pixel centres) are read into a small BMP of the same format,
// which stb_image decodes. A name that does not exist is noted for the missing-pictures report.
#include "damage.h"
#include "objects.h"
#include "regular_file.h"

#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace qp {
namespace {

constexpr int64_t kMaxFileBytes = int64_t{64} << 20;
constexpr int kMaxSide = 1 << 15;
constexpr int64_t kMaxFilePixels = int64_t{1} << 26;
// The largest info header (124 bytes), bit-field masks (12) and a palette (256 entries of 4 bytes,
// which the decoder counts from the gap before the pixels, so up to 3 stray bytes more).
constexpr size_t kMaxHeadBytes = 14 + 124 + 12 + 1024 + 3;

std::vector<std::string> missingPictures;
size_t missingReported = 0;

uint32_t U16(const unsigned char* b) { return b[0] | b[1] << 8; }
uint32_t U32(const unsigned char* b) { return U16(b) | U16(b + 2) << 16; }
void Put16(unsigned char* b, uint32_t v) { b[0] = static_cast<unsigned char>(v), b[1] = static_cast<unsigned char>(v >> 8); }
void Put32(unsigned char* b, uint32_t v) { Put16(b, v & 0xFFFF), Put16(b + 2, v >> 16); }

struct BmpLayout {
    uint32_t headerSize;
    int width, height;  // height: the number of rows
    bool topDown;
    unsigned bits;
    uint64_t dataOffset, rowBytes;
    uint64_t paletteSize;  // 1, 4 and 8 bits only
};

// Checks the headers (the file's first bytes, `head`) against the file's length, so the decoder
// only ever sees a file whose pixels are all there.
bool CheckBmp(const std::vector<unsigned char>& head, uint64_t fileSize, BmpLayout& out)
{
    const unsigned char* b = head.data();
    if (head.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
    const uint64_t dataOffset = U32(b + 10);
    const uint32_t headerSize = U32(b + 14);
    int64_t w, h;
    uint32_t bits, compression = 0;
    if (headerSize == 12) {
        w = U16(b + 18);
        h = U16(b + 20);
        bits = U16(b + 24);
        if (bits < 24) return false;  // this old header only for 24 and 32 bits
    } else if (headerSize == 40 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        if (head.size() < 14 + uint64_t{headerSize}) return false;
        w = static_cast<int32_t>(U32(b + 18));
        h = static_cast<int32_t>(U32(b + 22));
        bits = U16(b + 28);
        compression = U32(b + 30);
    } else {
        return false;
    }
    if (w <= 0 || h == 0 || w > kMaxSide || h > kMaxSide || h < -kMaxSide) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32))) return false;
    const int64_t rows = h < 0 ? -h : h;
    if (w * rows > kMaxFilePixels) return false;
    const uint64_t rowBytes = (bits * static_cast<uint64_t>(w) + 31) / 32 * 4;
    const uint64_t headerEnd = 14 + uint64_t{headerSize};
    if (dataOffset < headerEnd || dataOffset > head.size() || dataOffset + rowBytes * static_cast<uint64_t>(rows) > fileSize)
        return false;
    uint64_t paletteSize = 0;
    if (bits <= 8) {
        // The decoder takes every 4-byte entry between the header and the pixels as the palette.
        paletteSize = (dataOffset - headerEnd) / 4;
        if (paletteSize == 0 || paletteSize > 256) return false;
    }
    out = {headerSize, static_cast<int>(w), static_cast<int>(rows), h < 0, bits, dataOffset, rowBytes, paletteSize};
    return true;
}

// The source index that each of `size` destination pixels takes from `sourceSize`, by nearest
// neighbour at pixel centres: ((2*d + 1) * sourceSize) / (2 * size).
int SourceIndex(int d, int size, int sourceSize)
{
    return static_cast<int>((2 * int64_t{d} + 1) * sourceSize / (2 * int64_t{size}));
}

// The source pixels kept along one side: when the picture shrinks, only those the scaling picks
// (one per destination pixel); otherwise all of them.
std::vector<int> KeptIndices(int size, int sourceSize)
{
    std::vector<int> kept(static_cast<size_t>(std::min(size, sourceSize)));
    for (int i = 0; i < static_cast<int>(kept.size()); ++i) kept[i] = size < sourceSize ? SourceIndex(i, size, sourceSize) : i;
    return kept;
}

// Pixel `from` of a packed source row copied to pixel `to` of a zeroed destination row.
void CopyPixel(const unsigned char* source, int from, unsigned char* destination, int to, unsigned bits)
{
    if (bits >= 8) {
        std::memcpy(destination + static_cast<size_t>(to) * (bits / 8), source + static_cast<size_t>(from) * (bits / 8), bits / 8);
        return;
    }
    const unsigned mask = (1u << bits) - 1, perByte = 8 / bits;
    const unsigned value = source[from / perByte] >> (8 - bits - from % perByte * bits) & mask;
    destination[to / perByte] |= static_cast<unsigned char>(value << (8 - bits - to % perByte * bits));
}

// The picture's kept rows and columns as a BMP of the same format (headers, masks and palette
// copied, size patched). An index past a short palette would pick an undefined colour, so a kept
// pixel with one counts as damage.
bool SampleBmp(const RegularFile& file, const std::vector<unsigned char>& head, const BmpLayout& bmp,
               const std::vector<int>& columns, const std::vector<int>& rows, std::vector<unsigned char>& out)
{
    const int width = static_cast<int>(columns.size()), height = static_cast<int>(rows.size());
    const uint64_t rowBytes = (uint64_t{bmp.bits} * static_cast<uint64_t>(width) + 31) / 32 * 4;
    out.assign(bmp.dataOffset + rowBytes * static_cast<uint64_t>(height), 0);
    std::memcpy(out.data(), head.data(), bmp.dataOffset);
    Put32(out.data() + 2, static_cast<uint32_t>(out.size()));
    if (bmp.headerSize == 12) {
        Put16(out.data() + 18, static_cast<uint32_t>(width));
        Put16(out.data() + 20, static_cast<uint32_t>(height));
    } else {
        Put32(out.data() + 18, static_cast<uint32_t>(width));
        Put32(out.data() + 22, static_cast<uint32_t>(bmp.topDown ? -height : height));
    }
    const bool checkIndices = bmp.bits <= 8 && bmp.paletteSize < (uint64_t{1} << bmp.bits);
    std::vector<unsigned char> source(bmp.rowBytes);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up unless the height is negative, in the file as in the sample.
        const int fileRow = bmp.topDown ? rows[y] : bmp.height - 1 - rows[y];
        if (!file.Read(bmp.dataOffset + bmp.rowBytes * static_cast<uint64_t>(fileRow), source.data(), source.size()))
            return false;
        unsigned char* row = out.data() + bmp.dataOffset + rowBytes * static_cast<uint64_t>(bmp.topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) CopyPixel(source.data(), columns[x], row, x, bmp.bits);
        if (checkIndices) {
            const unsigned mask = (1u << bmp.bits) - 1, perByte = 8 / bmp.bits;
            for (int x = 0; x < width; ++x)
                if ((row[x / perByte] >> (8 - bmp.bits - x % perByte * bmp.bits) & mask) >= bmp.paletteSize) return false;
        }
    }
    return true;
}

HANDLE LoadBmp(const RegularFile& file, int width, int height)
{
    std::vector<unsigned char> head(std::min<uint64_t>(file.Size(), kMaxHeadBytes));
    BmpLayout bmp;
    if (!file.Read(0, head.data(), head.size()) || !CheckBmp(head, file.Size(), bmp)) return nullptr;
    const int outWidth = width ? width : bmp.width, outHeight = height ? height : bmp.height;
    const std::vector<int> columns = KeptIndices(outWidth, bmp.width), rows = KeptIndices(outHeight, bmp.height);
    std::vector<unsigned char> sample;
    if (!SampleBmp(file, head, bmp, columns, rows, sample)) return nullptr;

    const int sampleWidth = static_cast<int>(columns.size()), sampleHeight = static_cast<int>(rows.size());
    int decodedWidth = 0, decodedHeight = 0, channels = 0;
    unsigned char* rgba = stbi_load_from_memory(sample.data(), static_cast<int>(sample.size()), &decodedWidth,
                                                &decodedHeight, &channels, 4);
    if (!rgba) return nullptr;
    Bitmap* bitmap = nullptr;
    if (decodedWidth == sampleWidth && decodedHeight == sampleHeight) bitmap = NewBitmap(outWidth, outHeight, 0);
    for (int y = 0; bitmap && y < outHeight; ++y) {
        // A side that shrinks was sampled already; a side that grows takes its pixels here.
        const int64_t sy = outHeight < bmp.height ? y : SourceIndex(y, outHeight, bmp.height);
        uint32_t* row = bitmap->Row(y);
        for (int x = 0; x < outWidth; ++x) {
            const int64_t sx = outWidth < bmp.width ? x : SourceIndex(x, outWidth, bmp.width);
            const unsigned char* p = rgba + (sy * sampleWidth + sx) * 4;
            row[x] = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
        }
    }
    if (bitmap) TouchBox(*bitmap, 0, 0, bitmap->width - 1, bitmap->height - 1);
    stbi_image_free(rgba);
    return bitmap ? static_cast<GdiObject*>(bitmap) : nullptr;
}

}  // namespace

std::vector<std::string> TakeMissingPictures()
{
    std::vector<std::string> fresh(missingPictures.begin() + static_cast<std::ptrdiff_t>(missingReported), missingPictures.end());
    missingReported = missingPictures.size();
    return fresh;
}

}  // namespace qp

using namespace qp;

HANDLE WINAPI LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int width, int height, UINT flags)
{
    if (!name || type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || width < 0 || height < 0) return nullptr;
    const std::string path = ToUtf8(name);
    const RegularFile file(path, kMaxFileBytes);
    if (file.Missing() && std::find(missingPictures.begin(), missingPictures.end(), path) == missingPictures.end())
        missingPictures.push_back(path);
    if (!file.IsOpen()) return nullptr;
    try {
        return LoadBmp(file, width, height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
