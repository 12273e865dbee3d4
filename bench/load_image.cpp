// ./qorin bench: the cost of loading the largest 1-bit picture that fits the loader's limits in
// 8 MiB (32768 x 2048) at a title's size, 700 x 80. Prints the time and how far the process's
// peak resident memory rose while loading; the loader reads only the rows and columns it keeps,
// so the rise stays near the result's own 219 KiB, not the 268 MB of the decoded picture.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

long PeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void Put32(unsigned char* b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Stripes 3 columns wide, written a row at a time so the file never sits whole in memory.
bool WritePicture(const std::string& path, int width, int height)
{
    unsigned char head[62] = {'B', 'M'};
    const size_t rowBytes = static_cast<size_t>(width) / 8;
    Put32(head + 2, static_cast<uint32_t>(sizeof head + rowBytes * height));
    Put32(head + 10, sizeof head);
    Put32(head + 14, 40);
    Put32(head + 18, static_cast<uint32_t>(width));
    Put32(head + 22, static_cast<uint32_t>(height));
    head[26] = 1, head[28] = 1;
    head[54] = head[55] = head[56] = 255;  // white, then red
    head[60] = 255;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<unsigned char> row(rowBytes);
    for (int x = 0; x < width; ++x)
        if (x / 3 % 2) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    bool ok = std::fwrite(head, sizeof head, 1, file) == 1;
    for (int y = 0; ok && y < height; ++y) ok = std::fwrite(row.data(), rowBytes, 1, file) == 1;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main()
{
    const int width = 1 << 15, height = 2048;
    const std::string path = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/qorin-bench-") +
                             std::to_string(getpid()) + ".bmp";
    if (!WritePicture(path, width, height)) {
        std::fprintf(stderr, "bench_load_image: cannot write %s\n", path.c_str());
        return 1;
    }
    const std::wstring name(path.begin(), path.end());
    const long before = PeakKb();
    const auto start = std::chrono::steady_clock::now();
    HANDLE picture = LoadImageW(nullptr, name.c_str(), IMAGE_BITMAP, 700, 80, LR_LOADFROMFILE);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long after = PeakKb();
    unlink(path.c_str());
    if (!picture) {
        std::fprintf(stderr, "bench_load_image: the picture did not load\n");
        return 1;
    }
    DeleteObject(picture);
    std::printf("load_image 32768x2048 1-bit (8 MiB) at 700x80: load_ms=%.1f peak_rss_rise_kb=%ld result_kb=%d\n", ms,
                after - before, 700 * 80 * 4 / 1024);
    return 0;
}
