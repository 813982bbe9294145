// A small RGBA raster with the drawing operations the art is made of.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr float kPi = 3.14159265f;

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba rgb(int r, int g, int b, int a = 255)
{
    auto c = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return Rgba{c(r), c(g), c(b), c(a)};
}

// Mixes two colours, t = 0 gives a, t = 1 gives b.
Rgba mix(Rgba a, Rgba b, float t);
// Lighter (f > 0) or darker (f < 0) by the fraction f.
Rgba shade(Rgba c, float f);
Rgba withAlpha(Rgba c, int a);

// Deterministic generator for the art: every picture seeds its own from its
// name, so a picture never depends on the order in which others are drawn.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    explicit Rng(const std::string& text);
    uint64_t next();
    int range(int lo, int hi); // inclusive
    float unit();              // [0, 1)
    bool chance(int percent) { return range(0, 99) < percent; }

private:
    uint64_t state_;
};

uint64_t hashText(const std::string& text);

// Smooth value noise in [0, 1], periodic over `period` cells so tiles repeat
// without seams.
float valueNoise(uint64_t seed, float x, float y, int period);
float fractalNoise(uint64_t seed, float x, float y, int period, int octaves);

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h, Rgba fill = Rgba{0, 0, 0, 0});

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgba get(int x, int y) const { return px_[size_t(y) * w_ + x]; }
    void set(int x, int y, Rgba c)
    {
        if (inside(x, y))
            px_[size_t(y) * w_ + x] = c;
    }
    // Source-over blending; `cover` scales the colour's alpha (antialiasing).
    void blend(int x, int y, Rgba c, float cover = 1.0f);
    const std::vector<Rgba>& pixels() const { return px_; }

    void fill(Rgba c);
    // Makes pixels fully transparent again.
    void erase(int x, int y, int w, int h);
    void eraseEllipse(float cx, float cy, float rx, float ry);
    void fillRect(int x, int y, int w, int h, Rgba c);
    void rect(int x, int y, int w, int h, Rgba c); // outline
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void fillCircle(float cx, float cy, float r, Rgba c) { fillEllipse(cx, cy, r, r, c); }
    void ring(float cx, float cy, float r, float thickness, Rgba c);
    void line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
    void fillPolygon(const std::vector<float>& xy, Rgba c);
    // Vertical gradient over the whole canvas.
    void gradient(Rgba top, Rgba bottom);
    // Adds brightness noise to every opaque pixel.
    void grain(uint64_t seed, float amount);
    // Dark outline around the opaque shape (for sprites on varied ground).
    void outline(Rgba c);
    // A soft shadow ellipse on the ground under a sprite.
    void groundShadow(float cx, float cy, float rx, float ry);
    void blit(const Canvas& src, int dx, int dy);
    void blitScaled(const Canvas& src, int dx, int dy, int dw, int dh);
    Canvas crop(int x, int y, int w, int h) const;
    Canvas flippedX() const;
    // Every pixel made opaque (for pictures written without alpha).
    void flatten(Rgba background);

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

// A 5x7 pixel font for labels (upper and lower case, digits, punctuation).
void drawText(Canvas& c, int x, int y, const std::string& text, Rgba colour, int scale = 1);
int textWidth(const std::string& text, int scale = 1);

} // namespace assetgen
