// The frame stream in Matroska: an EBML header, then a segment of unknown length (it ends when
// the stream does) holding the track and one cluster per frame. Every element size is written in
// the 8-byte form, so a frame's headers are known before its pixels are sent.
#include "stream.h"

#include <array>
#include <cerrno>
#include <string_view>

#include <unistd.h>

namespace qp::headless {
namespace {

// Element IDs, with their marker bits, as the Matroska format numbers them.
enum : uint32_t {
    kEbml = 0x1A45DFA3,
    kEbmlVersion = 0x4286,
    kEbmlReadVersion = 0x42F7,
    kEbmlMaxIdLength = 0x42F2,
    kEbmlMaxSizeLength = 0x42F3,
    kDocType = 0x4282,
    kDocTypeVersion = 0x4287,
    kDocTypeReadVersion = 0x4285,
    kSegment = 0x18538067,
    kInfo = 0x1549A966,
    kTimestampScale = 0x2AD7B1,
    kMuxingApp = 0x4D80,
    kWritingApp = 0x5741,
    kTracks = 0x1654AE6B,
    kTrackEntry = 0xAE,
    kTrackNumber = 0xD7,
    kTrackUid = 0x73C5,
    kTrackType = 0x83,
    kFlagLacing = 0x9C,
    kCodecId = 0x86,
    kVideo = 0xE0,
    kPixelWidth = 0xB0,
    kPixelHeight = 0xBA,
    kColourSpace = 0x2EB524,
    kCluster = 0x1F43B675,
    kTimestamp = 0xE7,
    kBlockGroup = 0xA0,
    kBlock = 0xA1,
    kBlockDuration = 0x9B,
};

constexpr uint64_t kUnknownSize = 0x00FFFFFFFFFFFFFF;
constexpr size_t kHeadSize = 1 + 8;  // a one-byte ID and its size

void PutId(std::vector<uint8_t>& out, uint32_t id)
{
    int bytes = id > 0xFFFFFF ? 4 : id > 0xFFFF ? 3
                                : id > 0xFF     ? 2
                                                : 1;
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(id >> (8 * i)));
}

// The 8-byte size form: a first byte of 0x01, then 56 bits of size.
void PutSize(std::vector<uint8_t>& out, uint64_t size)
{
    out.push_back(0x01);
    for (int i = 6; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(size >> (8 * i)));
}

void PutElement(std::vector<uint8_t>& out, uint32_t id, std::span<const uint8_t> payload)
{
    PutId(out, id);
    PutSize(out, payload.size());
    out.insert(out.end(), payload.begin(), payload.end());
}

void PutUnsigned(std::vector<uint8_t>& out, uint32_t id, uint64_t value)
{
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * (7 - i)));
    PutElement(out, id, bytes);
}

void PutText(std::vector<uint8_t>& out, uint32_t id, std::string_view text)
{
    PutElement(out, id, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace

FrameStream::FrameStream(int fd, int width, int height, int pace) : fd_(fd)
{
    std::vector<uint8_t> ebml, out, info, video, track, tracks;
    PutUnsigned(ebml, kEbmlVersion, 1);
    PutUnsigned(ebml, kEbmlReadVersion, 1);
    PutUnsigned(ebml, kEbmlMaxIdLength, 4);
    PutUnsigned(ebml, kEbmlMaxSizeLength, 8);
    PutText(ebml, kDocType, "matroska");
    PutUnsigned(ebml, kDocTypeVersion, 4);
    PutUnsigned(ebml, kDocTypeReadVersion, 2);
    PutElement(out, kEbml, ebml);

    PutId(out, kSegment);
    PutSize(out, kUnknownSize);
    PutUnsigned(info, kTimestampScale, 1000000ULL * static_cast<uint64_t>(pace));  // nanoseconds a tick
    PutText(info, kMuxingApp, "qorin");
    PutText(info, kWritingApp, "qorin");
    PutElement(out, kInfo, info);

    PutUnsigned(video, kPixelWidth, static_cast<uint64_t>(width));
    PutUnsigned(video, kPixelHeight, static_cast<uint64_t>(height));
    // The pixel layout as a four-character code: B, G, R and an unused byte.
    PutElement(video, kColourSpace, std::to_array<uint8_t>({'B', 'G', 'R', 0}));
    PutUnsigned(track, kTrackNumber, 1);
    PutUnsigned(track, kTrackUid, 1);
    PutUnsigned(track, kTrackType, 1);  // video
    PutUnsigned(track, kFlagLacing, 0);
    PutText(track, kCodecId, "V_UNCOMPRESSED");
    PutElement(track, kVideo, video);
    PutElement(tracks, kTrackEntry, track);
    PutElement(out, kTracks, tracks);
    ok_ = Send(out);
}

bool FrameStream::Write(std::span<const uint32_t> pixels, uint64_t start, uint64_t duration)
{
    if (!ok_)
        return false;
    const uint64_t pictureBytes = pixels.size_bytes();
    // The block: track 1 (as a one-byte number), a time of 0 relative to its cluster, no flags.
    const uint64_t block = 4 + pictureBytes;
    const uint64_t group = (kHeadSize + block) + (kHeadSize + 8);
    const uint64_t cluster = (kHeadSize + 8) + (kHeadSize + group);
    head_.clear();
    PutId(head_, kCluster);
    PutSize(head_, cluster);
    PutUnsigned(head_, kTimestamp, start);
    PutId(head_, kBlockGroup);
    PutSize(head_, group);
    PutId(head_, kBlock);
    PutSize(head_, block);
    head_.insert(head_.end(), {0x81, 0x00, 0x00, 0x00});
    const size_t tailAt = head_.size();
    PutUnsigned(head_, kBlockDuration, duration);
    const std::span<const uint8_t> bytes(head_);
    ok_ = Send(bytes.first(tailAt)) &&
          Send({reinterpret_cast<const uint8_t*>(pixels.data()), pictureBytes}) &&
          Send(bytes.subspan(tailAt));
    return ok_;
}

bool FrameStream::Send(std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace qp::headless
