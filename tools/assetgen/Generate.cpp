/*
 * Builds the asset files under an output directory: sounds as Ogg, images as BMP or PNG, and a
 * copied font if one is given. The job lists are first cut down to a wanted path prefix, then run
 * as one indexed batch through parallel(); the font and the sorted name list follow once that
 * returns. A failed write is reported on stderr, and the later steps still run.
 */
#include "Generate.h"

#include "Catalogue.h"
#include "Sound.h"
#include "Writers.h"

#include <utime.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace assetgen {

namespace {

// Fixed file times keep the packed archive the same from build to build.
void pinTime(const std::string& path)
{
    struct utimbuf t{};
    t.actime = t.modtime = 1577836800; // 2020-01-01
    utime(path.c_str(), &t);
}

} // namespace

bool generateData(const std::string& out, const std::string& font, const std::string& listFile, const std::string& only)
{
    std::vector<ImageJob> images = imageJobs();
    std::vector<SoundJob> sounds = soundJobs();
    // rfind from position 0 can match only at the start, so this is a prefix test: "a/" keeps
    // "a/b.png" and drops "c/a/b.png", while an empty prefix keeps everything.
    auto skip = [&](const std::string& path) { return path.rfind(only, 0) != 0; };
    images.erase(std::remove_if(images.begin(), images.end(), [&](const ImageJob& j) { return skip(j.path); }), images.end());
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(), [&](const SoundJob& j) { return skip(j.path); }), sounds.end());
    std::mutex errLock;
    // Returns false so that a job can report and fail in one statement.
    auto fail = [&](const std::string& path) {
        std::lock_guard<std::mutex> lock(errLock);
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    };
    // sounds are the slow jobs: start them first
    size_t total = sounds.size() + images.size();
    // One index range spans both lists: with 3 sounds and 5 images, i = 2 is the last sound and i
    // = 3 is images[0].
    bool ok = parallel(total, [&](size_t i) {
        if (i < sounds.size()) {
            std::string path = out + "/" + sounds[i].path;
            if (!writeOgg(path, synthesiseSound(sounds[i].id), kSampleRate))
                return fail(path);
            // Has to follow the write, which sets a new modification time.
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
    // Puts the list in an order that doesn't depend on how the jobs are arranged.
    std::sort(names.begin(), names.end());
    if (!listFile.empty()) {
        std::ofstream list(listFile);
        for (const auto& n : names)
            list << n << '\n';
        // Flushing here brings out buffered write errors while they can still be reported; a
        // failed open is caught by the same test.
        if (!list.flush())
            ok = fail(listFile);
    }
    std::printf("assetgen: %zu images, %zu sounds%s in %s\n", images.size(), sounds.size(),
                font.empty() ? "" : ", the font", out.c_str());
    return ok;
}

} // namespace assetgen
