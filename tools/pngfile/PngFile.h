#pragma once
// Writing 8-bit RGB or RGBA pixels as a PNG file, byte for byte the same for
// the same pixels (no time stamp, a fixed compression level).
#include <cstdint>
#include <string>

namespace pngfile {

enum class PngResult {
    written,
    cannotOpen,    // the file could not be created
    noMemory,      // libpng could not set up its state
    encodeFailed,  // libpng reported an error while encoding
    writeFailed,   // the bytes did not all reach the file
};

// pixels: height rows top to bottom, width * channels bytes each, channels 3
// (RGB) or 4 (RGBA).
PngResult writePngFile(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels);

}  // namespace pngfile
