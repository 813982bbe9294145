// File writers of the generator: PNG, BMP and Ogg Vorbis, each byte for byte
// the same for the same input (no time stamps, a fixed stream serial).
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace assetgen {

// Creates the folders of `path` below it; false when that fails.
bool makeParentDirs(const std::string& path);

// Writes RGBA, or RGB when `alpha` is false (the picture is flattened on black).
bool writePng(const std::string& path, const Canvas& image, bool alpha);
// 24-bit uncompressed BMP.
bool writeBmp(const std::string& path, const Canvas& image);
// Mono samples in [-1, 1] at `rate` Hz, Vorbis VBR.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int rate);

bool copyFile(const std::string& from, const std::string& to);

} // namespace assetgen
