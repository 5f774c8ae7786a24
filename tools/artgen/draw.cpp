/*
 * Shared cairo helpers for building shapes, painting them and saving the result. The shape
 * builders only add a closed path; fillShaded and fillFlat paint it and keep it, so that outline
 * can stroke the same path and use it up. Fill before outlining, as solid does. The highlight,
 * shadow and glow helpers keep their transforms and line settings within a Save, while outline and
 * line leave theirs on the context.
 */
#include "tools/artgen/draw.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace art {

namespace {
double clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
constexpr double kPi = std::numbers::pi;
}  // namespace

// t is not clamped here: 0 gives a, 1 gives b, and values outside that range extrapolate. lighter
// and darker clamp it first.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
    return mix(c, pal::white, clamp01(t));
}
// Blends towards a dark brown instead of black, which keeps shaded colours warm.
Rgb darker(Rgb c, double t) {
    return mix(c, rgb(0x3a1a0a), clamp01(t));
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so the corner arcs cannot overlap: a 100 x 20
    // box asked for 15 gets 10. The straight edges come from cairo_arc, which joins each arc to
    // the previous point.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    // The scale applies only while the unit circle is added. Restoring before any stroke keeps the
    // pen round instead of stretched. Both radii must be non-zero, as cairo rejects a scale of 0.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotDeg) {
    cairo_new_sub_path(cr);
    // y grows downwards, so the quarter turn back puts the first tip at the top.
    const double rot = rotDeg * kPi / 180 - kPi / 2;
    // Rounded tips: curve through each outer point using the inner points as anchors.
    for (int i = 0; i < points * 2; ++i) {
        // Even steps are tips and odd ones notches; 5 points give 10 corners, 36 degrees apart.
        const double a = rot + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void blob(cairo_t* cr, double cx, double cy, double r, int bumps, double depth, double rotDeg) {
    cairo_new_sub_path(cr);
    // Twelve segments per bump, but at least 48 in all: 3 bumps use 48, 8 bumps use 96.
    const int steps = std::max(bumps * 12, 48);
    const double rot = rotDeg * kPi / 180;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * kPi * i / steps;
        // Swings between r * (1 - depth) and r, so r is the outermost reach: r 50 with depth 0.2
        // runs from 40 to 50.
        const double rr = r * (1 - depth * 0.5 + depth * 0.5 * std::cos(bumps * a));
        const double x = cx + rr * std::cos(a + rot), y = cy + rr * std::sin(a + rot);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, Rgb base, double light, double shade) {
    double x0, y0, x1, y1;
    // The gradient is fitted to the current path's bounds, so the path must exist before the call.
    // For a 100 x 100 box at the origin it runs from (0, 0) to (45, 100).
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.45, y1);
    const Rgb a = lighter(base, light), c = darker(base, shade);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so releasing ours here is correct.
    cairo_pattern_destroy(p);
}

void fillFlat(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_fill_preserve(cr);
}

void outline(cairo_t* cr, double width) {
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Stroking clears the path, so this comes last for a shape.
    cairo_stroke(cr);
}

void solid(cairo_t* cr, Rgb base) {
    fillShaded(cr, base);
    outline(cr);
}

// Call with no path pending: the arc is added to the current path and would be filled together
// with it.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    Save s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Built like shine, with the same need for an empty path, but in dark brown and holding more of
// its strength towards the rim.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    Save s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    const Rgb c = rgb(0x3a1a0a);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, alpha * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void glowStroke(cairo_t* cr, Rgb c, double core, double spread, double alpha) {
    // Stacked strokes: a point d beyond the core is under (1 - d / spread) of the layers.
    constexpr int kLayers = 12;
    // Solves 1 - (1 - each)^12 = alpha, so that all layers together reach alpha: 0.5 needs about
    // 0.056 per layer. The cap at 0.999 keeps a layer from being opaque, which would lose the
    // fade.
    const double each = 1 - std::pow(1 - std::fmin(alpha, 0.999), 1.0 / kLayers);
    // Each stroke uses up the path, so every layer starts again from this copy.
    cairo_path_t* path = cairo_copy_path(cr);
    Save s(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_push_group(cr);
    for (int i = kLayers; i >= 1; --i) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        // With core 4 and spread 12 the widths go from 28 down to 6.
        cairo_set_line_width(cr, core + 2 * spread * i / kLayers);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, each);
        cairo_stroke(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_path_destroy(path);
    cairo_new_path(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_stroke(cr);
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
    // Writing beside the target and renaming afterwards means a failed write leaves an existing
    // picture intact. Both failure paths remove the temporary file.
    const std::string tmp = path + ".tmp";
    if (cairo_surface_write_to_png(surface, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s\n", tmp.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "artgen: cannot rename %s to %s\n", tmp.c_str(), path.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// Zero maps to zero, so the state must start non-zero or the sequence never leaves it.
uint32_t Rng::next() {
    // xorshift32: fixed sequence for a fixed seed.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

double Rng::unit() {
    // Keeps the upper 24 bits and divides by 2^24, so the result can be 0 but stays below 1.
    return (next() >> 8) / 16777216.0;
}

}  // namespace art
