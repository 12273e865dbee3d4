// The one message of a program that cannot find some of its pictures: which names are missing,
// the folder it looked in and how to run it from there. The program runs on as before (a
// missing picture draws nothing); each name is told once per run, when the program next takes
// its messages, so a scene that loads its own pictures adds only the names not told before.
#include "user.h"

#include "gdi/objects.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace qp::user {
namespace {

std::string programName = "the program";

}  // namespace

void SetProgramName(const char* argv0)
{
    if (argv0 && *argv0)
        programName = std::filesystem::path(argv0).filename().string();
}

void ReportMissingPictures()
{
    const std::vector<std::string> missing = TakeMissingPictures();
    if (missing.empty())
        return;
    std::string names;
    for (const std::string& name : missing)
        names += (names.empty() ? "" : ", ") + name;
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    std::fprintf(stderr,
                 "%s: cannot find %s %s in %s\n"
                 "%s: run it from its picture folder, or use ./qorin run %s\n",
                 programName.c_str(), missing.size() == 1 ? "the picture" : "the pictures", names.c_str(),
                 error ? "the working folder" : folder.c_str(), programName.c_str(), programName.c_str());
    std::fflush(stderr);
}

}  // namespace qp::user
