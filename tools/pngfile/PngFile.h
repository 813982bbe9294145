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

// How each row is stored. `adaptive` (libpng's choice per row) makes the
// smaller file for photographs; `none` stores the rows as they are, which the
// reader undoes fastest (Paeth rows cost it about twice the time) and which
// for flat, generated pictures compresses as well or better.
enum class RowFilter { adaptive, none };

// pixels: height rows top to bottom, width * channels bytes each, channels 3
// (RGB) or 4 (RGBA).
PngResult writePngFile(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels,
                       RowFilter filter = RowFilter::adaptive);

}  // namespace pngfile
