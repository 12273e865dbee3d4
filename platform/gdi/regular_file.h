// A file the layer reads (a picture, a font): only a regular file within a size limit is opened
// at all, and the open never waits (a FIFO without a writer, a terminal), so a name that stands
// for anything else gives no file instead of a hang.
//   RegularFile f(path, maxBytes);  if (f.IsOpen()) f.Read(0, buffer, f.Size());
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qp {

class RegularFile {
public:
    RegularFile(const std::string& path, int64_t maxBytes);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The name does not exist (as opposed to naming something that cannot be read).
    bool Missing() const { return missing_; }
    uint64_t Size() const { return size_; }
    // Exactly `count` bytes from `offset`, or false.
    bool Read(uint64_t offset, unsigned char* out, size_t count) const;
    // The whole file, or nothing when it is not open or cannot be read to its end.
    std::vector<unsigned char> ReadAll() const;

private:
    int fd_ = -1;
    bool missing_ = false;
    uint64_t size_ = 0;
};

}  // namespace qp
