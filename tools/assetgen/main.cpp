// assetgen: draws every picture and synthesises every sound of the game data.
//
//   assetgen --out DIR [--font FILE] [--list FILE] [--only PREFIX]
//                                                    write the data folder
//   assetgen --contact-sheet FILE.png [--only PREFIX] every picture with its name
#include "Catalogue.h"
#include "Sound.h"
#include "Writers.h"

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

using namespace assetgen;

namespace {

// Fixed file times keep the packed archive the same from build to build.
void pinTime(const std::string& path)
{
    struct utimbuf t{};
    t.actime = t.modtime = 1577836800; // 2020-01-01
    utime(path.c_str(), &t);
}

// Runs fn(i) for i in [0, n) on all cores; returns false when any call failed.
template <class Fn>
bool parallel(size_t n, Fn fn)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < n;)
                if (!fn(i))
                    ok = false;
        });
    for (auto& th : pool)
        th.join();
    return ok;
}

int generate(const std::string& out, const std::string& font, const std::string& listFile, const std::string& only)
{
    std::vector<ImageJob> images = imageJobs();
    std::vector<SoundJob> sounds = soundJobs();
    auto skip = [&](const std::string& path) { return path.rfind(only, 0) != 0; };
    images.erase(std::remove_if(images.begin(), images.end(), [&](const ImageJob& j) { return skip(j.path); }), images.end());
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(), [&](const SoundJob& j) { return skip(j.path); }), sounds.end());
    std::mutex errLock;
    auto fail = [&](const std::string& path) {
        std::lock_guard<std::mutex> lock(errLock);
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    };
    // sounds are the slow jobs: start them first
    size_t total = sounds.size() + images.size();
    bool ok = parallel(total, [&](size_t i) {
        if (i < sounds.size()) {
            std::string path = out + "/" + sounds[i].path;
            if (!writeOgg(path, synthesiseSound(sounds[i].id), kSampleRate))
                return fail(path);
            pinTime(path);
            return true;
        }
        const ImageJob& job = images[i - sounds.size()];
        std::string path = out + "/" + job.path;
        Canvas c = job.draw();
        if (!(job.bmp ? writeBmp(path, c) : writePng(path, c, job.alpha)))
            return fail(path);
        pinTime(path);
        return true;
    });
    std::vector<std::string> names;
    for (const auto& s : sounds)
        names.push_back(s.path);
    for (const auto& j : images)
        names.push_back(j.path);
    if (!font.empty() && !skip("font1.ttf")) {
        std::string path = out + "/font1.ttf";
        if (!copyFile(font, path))
            ok = fail(path);
        pinTime(path);
        names.push_back("font1.ttf");
    }
    std::sort(names.begin(), names.end());
    if (!listFile.empty()) {
        std::ofstream list(listFile);
        for (const auto& n : names)
            list << n << '\n';
        if (!list.flush())
            ok = fail(listFile);
    }
    std::printf("assetgen: %zu images, %zu sounds%s in %s\n", images.size(), sounds.size(),
                font.empty() ? "" : ", the font", out.c_str());
    return ok ? 0 : 1;
}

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
    const int cellW = 104, cellH = 84, pic = 64, cols = 18;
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
        if (label.size() > 17)
            label = label.substr(0, 17);
        drawText(sheet, x + 2, y + 72, label, rgb(230, 225, 210));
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
                         "       assetgen --contact-sheet FILE.png [--only PREFIX]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out, font, list, sheet, only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc)
                return false;
            v = argv[++i];
            return true;
        };
        bool ok = a == "--out" ? value(out) : a == "--font" ? value(font) : a == "--list" ? value(list)
                : a == "--contact-sheet" ? value(sheet) : a == "--only" ? value(only) : false;
        if (!ok)
            return usage();
    }
    if (!sheet.empty())
        return contactSheet(sheet, only);
    if (out.empty())
        return usage();
    return generate(out, font, list, only);
}
