// assetgen: draws every picture and synthesises every sound of the game data.
//
//   assetgen --out DIR [--font FILE] [--list FILE] [--only PREFIX]
//                                                    write the data folder
//   assetgen --contact-sheet FILE.png [--only PREFIX] every picture with its name
//   assetgen --dressed FILE.png                      heroes and creatures wearing
//                                                    equipment, as the map draws them
#include "Catalogue.h"
#include "Dressed.h"
#include "Generate.h"
#include "Writers.h"

#include <algorithm>
#include <cstdio>

using namespace assetgen;

namespace {

int contactSheet(const std::string& file, const std::string& only)
{
    std::vector<ImageJob> all = imageJobs(), jobs;
    for (auto& j : all)
        if (j.path.rfind(only, 0) == 0)
            jobs.push_back(std::move(j));
    if (jobs.empty()) {
        std::fprintf(stderr, "assetgen: no picture starts with \"%s\"\n", only.c_str());
        return 1;
    }
    // Labels of up to 16 letters a line, two lines: every name (at most 32
    // letters) fits whole and clear of its neighbour.
    const int cellW = 104, cellH = 92, pic = 64, cols = 18;
    const std::size_t perLine = 16;
    int rows = int((jobs.size() + cols - 1) / cols);
    Canvas sheet(cols * cellW, rows * cellH, rgb(36, 34, 40));
    std::vector<Canvas> drawn(jobs.size());
    parallel(jobs.size(), [&](size_t i) {
        drawn[i] = jobs[i].draw();
        return true;
    });
    for (size_t i = 0; i < jobs.size(); ++i) {
        int x = int(i % cols) * cellW, y = int(i / cols) * cellH;
        const Canvas& c = drawn[i];
        // a checkerboard shows what is transparent
        for (int yy = 0; yy < pic; ++yy)
            for (int xx = 0; xx < pic; ++xx)
                sheet.set(x + 20 + xx, y + 4 + yy, ((xx / 8 + yy / 8) % 2) ? rgb(150, 150, 150) : rgb(110, 110, 110));
        float scale = std::min(float(pic) / c.width(), float(pic) / c.height());
        if (c.width() <= 32 && c.height() <= 32)
            scale = 2;
        int w = std::max(1, int(c.width() * scale)), h = std::max(1, int(c.height() * scale));
        sheet.blitScaled(c, x + 20 + (pic - w) / 2, y + 4 + (pic - h) / 2, w, h);
        std::string label = jobs[i].path.substr(jobs[i].path.find('/') + 1);
        if (label.size() > 4 && label.compare(label.size() - 4, 4, ".png") == 0)
            label.resize(label.size() - 4);
        // a long name breaks after its last "_" within the line, else at the line's end
        std::string first = label, second;
        if (label.size() > perLine) {
            std::size_t cut = label.rfind('_', perLine - 1);
            cut = cut == std::string::npos || cut == 0 || label.size() - (cut + 1) > perLine ? perLine : cut + 1;
            first = label.substr(0, cut);
            second = label.substr(cut);
        }
        drawText(sheet, x + 2, y + 72, first, rgb(230, 225, 210));
        drawText(sheet, x + 2, y + 81, second, rgb(230, 225, 210));
    }
    if (!writePng(file, sheet, false)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("assetgen: %zu pictures on %s\n", jobs.size(), file.c_str());
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: assetgen --out DIR [--font FILE] [--list FILE] [--only PREFIX]\n"
                         "       assetgen --contact-sheet FILE.png [--only PREFIX]\n"
                         "       assetgen --dressed FILE.png\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out, font, list, sheet, only, dressed;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc)
                return false;
            v = argv[++i];
            return true;
        };
        bool ok = a == "--out" ? value(out) : a == "--font" ? value(font) : a == "--list" ? value(list)
                : a == "--contact-sheet" ? value(sheet) : a == "--only" ? value(only)
                : a == "--dressed" ? value(dressed) : false;
        if (!ok)
            return usage();
    }
    if (!sheet.empty())
        return contactSheet(sheet, only);
    if (!dressed.empty()) {
        if (!writePng(dressed, dressedSheet(), false)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", dressed.c_str());
            return 1;
        }
        std::printf("assetgen: dressed figures on %s\n", dressed.c_str());
        return 0;
    }
    if (out.empty())
        return usage();
    return generateData(out, font, list, only) ? 0 : 1;
}
