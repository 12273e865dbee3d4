// RegularFile: the name is looked at before it is opened, and the opened file once more, in case
// the name was swapped for something else between the two looks.
#include "regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qp {

RegularFile::RegularFile(const std::string& path, int64_t maxBytes)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        missing_ = errno == ENOENT || errno == ENOTDIR;
        return;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > maxBytes) return;
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ >= 0 && (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxBytes)) {
        close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0) size_ = static_cast<uint64_t>(info.st_size);
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0) close(fd_);
}

bool RegularFile::Read(uint64_t offset, unsigned char* out, size_t count) const
{
    while (count > 0) {
        const ssize_t got = pread(fd_, out, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got, count -= static_cast<size_t>(got), offset += static_cast<uint64_t>(got);
    }
    return true;
}

std::vector<unsigned char> RegularFile::ReadAll() const
{
    std::vector<unsigned char> bytes(IsOpen() ? size_ : 0);
    if (!bytes.empty() && !Read(0, bytes.data(), bytes.size())) bytes.clear();
    return bytes;
}

}  // namespace qp
