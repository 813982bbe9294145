/*
 * Turns pictures and sound samples held in memory into PNG, BMP and Ogg Vorbis files, and copies
 * finished files. Each writer creates the missing parent folders first and reports failure through
 * its bool result, without throwing for file errors. The BMP and Ogg writers share one path: open
 * through `openForWrite`, write without checking each call, then let `finish` decide whether all
 * of it succeeded. PNG encoding is handed to `pngfile`, and the copy to the standard library.
 */
#include "Writers.h"

#include "PngFile.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace assetgen {

namespace {

struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForWrite(const std::string& path)
{
    if (!makeParentDirs(path))
        return File{};
    return File{std::fopen(path.c_str(), "wb")};
}

// Closes and reports whether everything reached the file.
bool finish(File& f)
{
    // The stream's error flag is sticky, so one check here covers every earlier `fwrite`.
    bool ok = std::ferror(f.get()) == 0;
    // `fclose` writes out the last buffered bytes and can itself fail, on a full disk for example.
    // It stands left of `&&` so that it runs even after an earlier error, and `release` keeps the
    // deleter from closing the file again.
    ok = std::fclose(f.release()) == 0 && ok;
    return ok;
}

void put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// Little-endian whatever the host's byte order: 0x01020304 is appended as 04 03 02 01.
void put32(std::vector<uint8_t>& b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

} // namespace

bool makeParentDirs(const std::string& path)
{
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name such as "a.png" has no parent, so there is nothing to create.
    if (parent.empty())
        return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    // `create_directories` also returns false when the folders already exist, so only the error
    // code tells a failure.
    return !ec;
}

bool writePng(const std::string& path, const Canvas& image, bool alpha)
{
    if (!makeParentDirs(path))
        return false;
    const int w = image.width(), h = image.height(), channels = alpha ? 4 : 3;
    std::vector<uint8_t> rows(size_t(w) * size_t(h) * size_t(channels));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = image.get(x, y);
            uint8_t* p = &rows[(size_t(y) * w + x) * channels];
            if (alpha) {
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            } else { // flatten on black
                p[0] = uint8_t(c.r * c.a / 255), p[1] = uint8_t(c.g * c.a / 255), p[2] = uint8_t(c.b * c.a / 255);
            }
        }
    // The game decodes these while the player waits (the title's picture before
    // its first frame); unfiltered rows decode in about half the time.
    return pngfile::writePngFile(path, w, h, channels, rows.data(), pngfile::RowFilter::none) ==
           pngfile::PngResult::written;
}

bool writeBmp(const std::string& path, const Canvas& image)
{
    const int w = image.width(), h = image.height();
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a
    // stride of 16.
    const uint32_t stride = (uint32_t(w) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * uint32_t(h);
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    // The pixels start after 54 bytes, the 14 of the file header and the 40 of the info header.
    put32(b, 54 + dataSize);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, uint32_t(w));
    put32(b, uint32_t(h));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, dataSize);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    // A positive height in the header means the bottom row is stored first.
    for (int y = h - 1; y >= 0; --y) {
        size_t start = b.size();
        for (int x = 0; x < w; ++x) {
            Rgba c = image.get(x, y);
            // Channels go in the order blue, green, red, flattened on black: 200 at alpha 128
            // becomes 100.
            b.push_back(uint8_t(c.b * c.a / 255));
            b.push_back(uint8_t(c.g * c.a / 255));
            b.push_back(uint8_t(c.r * c.a / 255));
        }
        b.resize(start + stride, 0);
    }
    File f = openForWrite(path);
    if (!f)
        return false;
    std::fwrite(b.data(), 1, b.size(), f.get());
    return finish(f);
}

bool writeOgg(const std::string& path, const std::vector<float>& samples, int rate)
{
    File f = openForWrite(path);
    if (!f)
        return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.1f) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x56454C54); // a fixed serial keeps the files reproducible
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    auto writePage = [&](const ogg_page& p) {
        std::fwrite(p.header, 1, size_t(p.header_len), f.get());
        std::fwrite(p.body, 1, size_t(p.body_len), f.get());
    };
    // Vorbis wants the audio to begin on a fresh page, so the three header packets are forced out
    // before any sound is encoded.
    while (ogg_stream_flush(&os, &page))
        writePage(page);

    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        const size_t chunk = 1024;
        size_t n = std::min(chunk, samples.size() - pos);
        if (n == 0) {
            // Submitting zero samples marks the end of the stream; an empty `samples` gets here on
            // the first pass.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buf[0], samples.data() + pos, n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        // One chunk may complete no block or several, so every stage is drained before more
        // samples go in. A page points into the stream's own buffers and must be written before
        // the next call on `os`.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            // the end-of-stream packet has been written; flush what is left
            while (ogg_stream_flush(&os, &page)) {
                writePage(page);
                if (ogg_page_eos(&page))
                    eos = true;
            }
            eos = true;
        }
    }
    // Cleared in reverse order of set-up, as the block refers to `vd` and `vd` to `vi`.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return finish(f);
}

bool copyFile(const std::string& from, const std::string& to)
{
    if (!makeParentDirs(to))
        return false;
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

} // namespace assetgen
