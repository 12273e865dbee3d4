// Picks the display backend once, at the first call (main makes it): QORIN_VIDEO=headless
// selects the scripted runner, anything else the SDL desktop window.
#include "backend.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace qp {

const Backend& ActiveBackend()
{
    static const Backend& chosen = []() -> const Backend& {
        const char* video = std::getenv("QORIN_VIDEO");
        return video && std::strcmp(video, "headless") == 0 ? headlessBackend : sdlBackend;
    }();
    return chosen;
}

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace qp
