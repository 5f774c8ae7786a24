// A small cartoon drawing kit over cairo: outlined rounded shapes with a soft
// top-left light, highlights, soft shadows, text and PNG writing.
// Picture code draws in cairo's own coordinates (y grows downwards).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb rgb(uint32_t hex) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);

// One warm palette for the whole set.
namespace pal {
inline constexpr Rgb ink = rgb(0x4a2a1a);  // every outline
inline constexpr Rgb cream = rgb(0xfff3d6);
inline constexpr Rgb white = rgb(0xffffff);
inline constexpr Rgb red = rgb(0xe8402a);
inline constexpr Rgb tomato = rgb(0xf04a32);
inline constexpr Rgb orange = rgb(0xf7932f);
inline constexpr Rgb yellow = rgb(0xffc93c);
inline constexpr Rgb mustard = rgb(0xf2b821);
inline constexpr Rgb cheese = rgb(0xffd75e);
inline constexpr Rgb crust = rgb(0xe6a24e);
inline constexpr Rgb dough = rgb(0xf6dca8);
inline constexpr Rgb green = rgb(0x5bb543);
inline constexpr Rgb leaf = rgb(0x3f9a3a);
inline constexpr Rgb olive = rgb(0x3d3a36);
inline constexpr Rgb wood = rgb(0xc98a4b);
inline constexpr Rgb darkWood = rgb(0x96602f);
inline constexpr Rgb pink = rgb(0xff8fa3);
inline constexpr Rgb meat = rgb(0xc9473d);
inline constexpr Rgb purple = rgb(0xb46ba8);
inline constexpr Rgb blue = rgb(0x5bc0eb);
inline constexpr Rgb sky = rgb(0xbfe8f7);
inline constexpr Rgb teal = rgb(0x3fb7a6);
inline constexpr Rgb wall = rgb(0xffe1b0);
inline constexpr Rgb grey = rgb(0xb9b2a8);
inline constexpr Rgb steel = rgb(0xc9d1d6);
inline constexpr Rgb mushroom = rgb(0xe9d6b8);
}  // namespace pal

// The one outline weight.
inline constexpr double kLine = 4.0;

// --- paths (they start a new sub-path and leave it for fill/stroke) ---
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotDeg = 0);
// A circle with `bumps` soft scallops of relative depth `depth` (0.1 = 10 %).
void blob(cairo_t* cr, double cx, double cy, double r, int bumps, double depth, double rotDeg = 0);

// --- painting the current path ---
// Gradient fill, light from the top-left; keeps the path.
void fillShaded(cairo_t* cr, Rgb base, double light = 0.3, double shade = 0.22);
void fillFlat(cairo_t* cr, Rgb c, double alpha = 1.0);  // keeps the path
void outline(cairo_t* cr, double width = kLine);        // strokes in ink, clears the path
// fillShaded + outline.
void solid(cairo_t* cr, Rgb base);

// A soft white gloss spot.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.6);
// A soft dark ellipse for cast shadows.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.3);
// A soft glow along the current path: widening strokes from `core` wide out to
// core + 2 * spread, `alpha` on the line fading to nothing at the rim; clears the path.
void glowStroke(cairo_t* cr, Rgb c, double core, double spread, double alpha = 1.0);
// A thick rounded line (stroke only), e.g. for handles and steam.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c);

// --- text (Comfortaa Bold) ---
// Centres the text's ink box on (cx, cy); a thick ink outline is drawn behind the fill.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          double outlineWidth = 6.0);
// Text filled with a vertical gradient from `top` to `bottom`.
void textGradient(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb top, Rgb bottom,
                  double outlineWidth = 6.0);
double textWidth(cairo_t* cr, const std::string& s, double size);
// The box (x0, y0, x1, y1) that text() would ink, its outline included.
void textInk(cairo_t* cr, const std::string& s, double cx, double cy, double size, double outlineWidth,
             double box[4]);
// How many of the characters of `s` the font has no glyph for (all, if no font loaded).
int missingGlyphs(const std::string& s);
// Uses the given font file (falls back to cairo's sans face if it cannot be read).
void setFontFile(const std::string& path);

// Writes under a temporary name, then renames; false (and one log line) on failure.
bool writePng(cairo_surface_t* surface, const std::string& path);

// Deterministic noise for sprinkles and grains.
class Rng {
  public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 1u) {}
    uint32_t next();
    double unit();  // [0, 1)
    double range(double a, double b) { return a + (b - a) * unit(); }

  private:
    uint32_t s_;
};

// Saves and restores the cairo state around a scope.
class Save {
  public:
    explicit Save(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~Save() { cairo_restore(cr_); }
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

  private:
    cairo_t* cr_;
};

}  // namespace art
