// The runner's frame stream: every shown frame, as it ends, written to a file descriptor as a live
// Matroska stream of uncompressed pictures (ffmpeg reads it from a pipe). Each picture is the
// frame's pixels exactly, 4 bytes a pixel in memory order B, G, R, unused; each carries its time
// and lasts as long as the sleep that ended its frame, in ticks of `pace` milliseconds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qp::headless {

class FrameStream {
public:
    // Writes the stream's header at once. False from Ok() when it could not be written.
    FrameStream(int fd, int width, int height, int pace);

    // Appends one picture (width * height pixels) shown from tick `start` for `duration` ticks.
    // False when the descriptor takes no more (the reader has gone).
    bool Write(std::span<const uint32_t> pixels, uint64_t start, uint64_t duration);

    bool Ok() const { return ok_; }

private:
    bool Send(std::span<const uint8_t> bytes);

    int fd_;
    bool ok_ = true;
    std::vector<uint8_t> head_;  // reused for each frame's element headers
};

}  // namespace qp::headless
