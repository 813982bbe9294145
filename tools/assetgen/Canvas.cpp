#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgba mix(Rgba a, Rgba b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t x, uint8_t y) { return int(std::lround(x + (y - x) * t)); };
    return rgb(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

Rgba shade(Rgba c, float f)
{
    if (f >= 0)
        return mix(c, rgb(255, 255, 255, c.a), f);
    return mix(c, rgb(0, 0, 0, c.a), -f);
}

Rgba withAlpha(Rgba c, int a)
{
    c.a = uint8_t(std::clamp(a, 0, 255));
    return c;
}

uint64_t hashText(const std::string& text)
{
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

Rng::Rng(const std::string& text) : Rng(hashText(text)) {}

uint64_t Rng::next()
{
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull); // splitmix64
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::range(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    return lo + int(next() % uint64_t(hi - lo + 1));
}

float Rng::unit()
{
    return float(next() >> 40) / float(1ull << 24);
}

static float lattice(uint64_t seed, int x, int y)
{
    uint64_t h = seed ^ (uint64_t(uint32_t(x)) * 0x8DA6B343ull) ^ (uint64_t(uint32_t(y)) * 0xD8163841ull << 1);
    h = (h ^ (h >> 31)) * 0x7FB5D329728EA185ull;
    h = (h ^ (h >> 27)) * 0x81DADEF4BC2DD44Dull;
    h ^= h >> 33;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float valueNoise(uint64_t seed, float x, float y, int period)
{
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = lattice(seed, wrap(x0), wrap(y0)), b = lattice(seed, wrap(x0 + 1), wrap(y0));
    float c = lattice(seed, wrap(x0), wrap(y0 + 1)), d = lattice(seed, wrap(x0 + 1), wrap(y0 + 1));
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

float fractalNoise(uint64_t seed, float x, float y, int period, int octaves)
{
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(seed + uint64_t(i) * 7919, x, y, period) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / norm;
}

Canvas::Canvas(int w, int h, Rgba fill) : w_(w), h_(h), px_(size_t(w) * size_t(h), fill) {}

void Canvas::blend(int x, int y, Rgba c, float cover)
{
    if (!inside(x, y))
        return;
    float sa = c.a / 255.0f * std::clamp(cover, 0.0f, 1.0f);
    if (sa <= 0)
        return;
    Rgba& d = px_[size_t(y) * w_ + x];
    float da = d.a / 255.0f;
    float oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t dd) { return int(std::lround((s * sa + dd * da * (1 - sa)) / oa)); };
    d = rgb(ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), int(std::lround(oa * 255)));
}

void Canvas::fill(Rgba c)
{
    std::fill(px_.begin(), px_.end(), c);
}

void Canvas::erase(int x, int y, int w, int h)
{
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx)
            px_[size_t(yy) * w_ + xx] = Rgba{0, 0, 0, 0};
}

void Canvas::eraseEllipse(float cx, float cy, float rx, float ry)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1)
                px_[size_t(y) * w_ + x] = Rgba{0, 0, 0, 0};
        }
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c)
{
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx)
            blend(xx, yy, c);
}

void Canvas::rect(int x, int y, int w, int h, Rgba c)
{
    fillRect(x, y, w, 1, c);
    fillRect(x, y + h - 1, w, 1, c);
    fillRect(x, y + 1, 1, h - 2, c);
    fillRect(x + w - 1, y + 1, 1, h - 2, c);
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba c)
{
    if (rx <= 0 || ry <= 0)
        return;
    int x0 = int(std::floor(cx - rx - 1)), x1 = int(std::ceil(cx + rx + 1));
    int y0 = int(std::floor(cy - ry - 1)), y1 = int(std::ceil(cy + ry + 1));
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d = std::sqrt(dx * dx + dy * dy);
            // distance to the edge in pixels, roughly
            float edge = (1 - d) * std::min(rx, ry);
            if (edge > -0.5f)
                blend(x, y, c, edge + 0.5f);
        }
}

void Canvas::ring(float cx, float cy, float r, float thickness, Rgba c)
{
    int x0 = int(cx - r - thickness - 1), x1 = int(cx + r + thickness + 1);
    int y0 = int(cy - r - thickness - 1), y1 = int(cy + r + thickness + 1);
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float cover = thickness / 2 + 0.5f - std::fabs(d - r);
            if (cover > 0)
                blend(x, y, c, cover);
        }
}

void Canvas::line(float x0, float y0, float x1, float y1, float thickness, Rgba c)
{
    float r = thickness / 2;
    int bx0 = int(std::min(x0, x1) - r - 1), bx1 = int(std::max(x0, x1) + r + 1);
    int by0 = int(std::min(y0, y1) - r - 1), by1 = int(std::max(y0, y1) + r + 1);
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = std::max(0, by0); y <= std::min(h_ - 1, by1); ++y)
        for (int x = std::max(0, bx0); x <= std::min(w_ - 1, bx1); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0;
            float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
            float cover = r + 0.5f - d;
            if (cover > 0)
                blend(x, y, c, cover);
        }
}

void Canvas::fillPolygon(const std::vector<float>& xy, Rgba c)
{
    size_t n = xy.size() / 2;
    if (n < 3)
        return;
    float miny = xy[1], maxy = xy[1];
    for (size_t i = 0; i < n; ++i) {
        miny = std::min(miny, xy[2 * i + 1]);
        maxy = std::max(maxy, xy[2 * i + 1]);
    }
    // 4x vertical and horizontal supersampling for smooth edges
    for (int y = std::max(0, int(miny)); y <= std::min(h_ - 1, int(maxy) + 1); ++y) {
        std::vector<float> cover(size_t(w_), 0.0f);
        for (int s = 0; s < 4; ++s) {
            float sy = y + (s + 0.5f) / 4;
            std::vector<float> xs;
            for (size_t i = 0; i < n; ++i) {
                float ax = xy[2 * i], ay = xy[2 * i + 1];
                float bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
                if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
                    xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2)
                for (int sx = std::max(0, int(xs[k] * 4) - 1); sx < std::min(w_ * 4, int(xs[k + 1] * 4) + 1); ++sx) {
                    float fx = (sx + 0.5f) / 4;
                    if (fx >= xs[k] && fx < xs[k + 1])
                        cover[size_t(sx / 4)] += 1.0f / 16;
                }
        }
        for (int x = 0; x < w_; ++x)
            if (cover[size_t(x)] > 0)
                blend(x, y, c, cover[size_t(x)]);
    }
}

void Canvas::gradient(Rgba top, Rgba bottom)
{
    for (int y = 0; y < h_; ++y) {
        Rgba c = mix(top, bottom, h_ > 1 ? float(y) / float(h_ - 1) : 0);
        for (int x = 0; x < w_; ++x)
            px_[size_t(y) * w_ + x] = c;
    }
}

void Canvas::grain(uint64_t seed, float amount)
{
    Rng rng(seed);
    for (auto& p : px_) {
        float f = (rng.unit() - 0.5f) * 2 * amount;
        if (p.a)
            p = shade(p, f);
    }
}

void Canvas::outline(Rgba c)
{
    std::vector<Rgba> old = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (old[size_t(y) * w_ + x].a > 100)
                continue;
            int best = 0;
            for (int d = 0; d < 4; ++d) {
                int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
                if (inside(nx, ny))
                    best = std::max(best, int(old[size_t(ny) * w_ + nx].a));
            }
            if (best > 100)
                blend(x, y, c, best / 255.0f);
        }
}

void Canvas::groundShadow(float cx, float cy, float rx, float ry)
{
    fillEllipse(cx, cy, rx, ry, rgb(0, 0, 0, 70));
}

void Canvas::blit(const Canvas& src, int dx, int dy)
{
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x)
            blend(dx + x, dy + y, src.get(x, y));
}

void Canvas::blitScaled(const Canvas& src, int dx, int dy, int dw, int dh)
{
    if (dw <= 0 || dh <= 0 || src.w_ == 0 || src.h_ == 0)
        return;
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
            blend(dx + x, dy + y, src.get(x * src.w_ / dw, y * src.h_ / dh));
}

Canvas Canvas::crop(int x, int y, int w, int h) const
{
    Canvas out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (inside(x + xx, y + yy))
                out.set(xx, yy, get(x + xx, y + yy));
    return out;
}

Canvas Canvas::flippedX() const
{
    Canvas out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            out.set(w_ - 1 - x, y, get(x, y));
    return out;
}

void Canvas::flatten(Rgba background)
{
    Canvas base(w_, h_, withAlpha(background, 255));
    base.blit(*this, 0, 0);
    px_ = base.px_;
}

// Classic 5x7 glyphs, one byte per column, bit 0 at the top.
static const uint8_t kFont[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x00, 0x08, 0x14, 0x22, 0x41}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x41, 0x22, 0x14, 0x08, 0x00}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x32}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x04, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x7F, 0x20, 0x18, 0x20, 0x7F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x00, 0x7F, 0x41, 0x41},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x41, 0x41, 0x7F, 0x00, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x20, 0x54, 0x54, 0x54, 0x78},
    {0x7F, 0x48, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20}, {0x38, 0x44, 0x44, 0x48, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02}, {0x08, 0x14, 0x54, 0x54, 0x3C},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x44, 0x3D, 0x00},
    {0x00, 0x7F, 0x10, 0x28, 0x44}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x18, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0x7C, 0x14, 0x14, 0x14, 0x08},
    {0x08, 0x14, 0x14, 0x18, 0x7C}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x20},
    {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x0C, 0x50, 0x50, 0x50, 0x3C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x7F, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x10, 0x08, 0x08, 0x10, 0x08},
};

void drawText(Canvas& c, int x, int y, const std::string& text, Rgba colour, int scale)
{
    for (unsigned char ch : text) {
        if (ch < 32 || ch > 126)
            ch = '?';
        const uint8_t* g = kFont[ch - 32];
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 7; ++row)
                if (g[col] & (1 << row))
                    c.fillRect(x + col * scale, y + row * scale, scale, scale, colour);
        x += 6 * scale;
    }
}

int textWidth(const std::string& text, int scale)
{
    return text.empty() ? 0 : int(text.size()) * 6 * scale - scale;
}

} // namespace assetgen
