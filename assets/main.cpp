// qorin_pictures OUTDIR: draws every bitmap file the programs load, in English (OUTDIR/en/<program>)
// and Russian (OUTDIR/ru/<program>), and the program icons (OUTDIR/icons: .ico files, and
// OUTDIR/icons/hicolor/NxN/qorin.png for the desktop menus). The same build always writes the
// same bytes. A picture that breaks the legibility rule is named with its faults and makes the
// exit code 1, after every picture has been written.
#include "draw.h"
#include "legibility.h"

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <utility>

namespace {

bool MakeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) std::fprintf(stderr, "qorin_pictures: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return !error;
}

bool Written(bool ok, const std::filesystem::path& file)
{
    if (!ok) std::fprintf(stderr, "qorin_pictures: cannot write %s\n", file.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qorin_pictures OUTDIR\n");
        return 1;
    }
    const std::filesystem::path out = argv[1];
    const struct {
        const char* folder;
        pictures::Lang lang;
    } languages[] = {{"en", pictures::Lang::En}, {"ru", pictures::Lang::Ru}};

    bool legible = true;
    for (const auto& language : languages) {
        for (const pictures::Program& program : pictures::Programs()) {
            const std::filesystem::path folder = out / language.folder / program.name;
            if (!MakeFolder(folder)) return 1;
            for (const pictures::Picture& picture : program.pictures()) {
                pictures::Canvas canvas(picture.width, picture.height, picture.background);
                picture.draw(canvas, language.lang);
                const std::filesystem::path file = folder / picture.file;
                if (!Written(canvas.Save(file.string()), file)) return 1;
                for (const std::string& fault : pictures::LegibilityFaults(program.name, picture.file, canvas.Record())) {
                    std::fprintf(stderr, "qorin_pictures: %s is hard to read: %s\n", file.c_str(), fault.c_str());
                    legible = false;
                }
            }
        }
    }
    const std::filesystem::path icons = out / "icons";
    if (!MakeFolder(icons)) return 1;
    for (const auto& [name, small] : {std::pair{"qorin.ico", false}, std::pair{"qorin-small.ico", true}}) {
        if (!Written(pictures::WriteIcon((icons / name).string(), small), icons / name)) return 1;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::filesystem::path folder = icons / "hicolor" / (std::to_string(size) + "x" + std::to_string(size));
        if (!MakeFolder(folder)) return 1;
        if (!Written(pictures::WriteIconPng((folder / "qorin.png").string(), size), folder / "qorin.png")) return 1;
    }
    return legible ? 0 : 1;
}
