/*
 * Encodes an 8-bit RGB or RGBA picture through libpng into a stdio file in one call, with every
 * outcome told by the result code. Checks, file, libpng state and row pointers come first, so that
 * everything owning memory exists before the jump point; the encoding follows, and the close
 * decides whether the bytes arrived.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace pngfile {

PngResult writePngFile(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels,
                       RowFilter filter)
{
    if (channels != 3 && channels != 4) return PngResult::encodeFailed;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return PngResult::cannotOpen;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null png leaves info null too, so one test covers both failures.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return PngResult::noMemory;
    }
    // Rows are packed without padding: at width 100 with 4 channels the stride is 400 and row 2
    // starts at byte 800.
    const std::size_t stride = std::size_t(width) * std::size_t(channels);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[std::size_t(y)] = const_cast<png_bytep>(pixels + std::size_t(y) * stride);
    // libpng reports errors by longjmp; nothing with a destructor is made after this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return PngResult::encodeFailed;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 6);
    if (filter == RowFilter::none) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // The smart pointer would discard the result of fclose, which flushes the last buffered bytes
    // and can fail there. ferror has to be asked first, as f is gone after the close.
    FILE* f = file.release();
    const bool ok = std::ferror(f) == 0;
    if (std::fclose(f) != 0 || !ok) return PngResult::writeFailed;
    return PngResult::written;
}

}  // namespace pngfile
