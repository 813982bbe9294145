// Everything the generator makes, as a list of jobs.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct ImageJob {
    std::string path;            // inside the data, e.g. "untergrund/gras01.png"
    std::function<Canvas()> draw;
    bool alpha = true;           // false: written as RGB
    bool bmp = false;
};

std::vector<ImageJob> imageJobs();

// Sound files: "audio/" + base name + ".ogg", by sound id.
struct SoundJob {
    int id;
    std::string path;
};
std::vector<SoundJob> soundJobs();

} // namespace assetgen
