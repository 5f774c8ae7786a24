// Level 6, baking: the oven, its flames and heating pipes, the dial panel, the
// ON / OFF switches and the baked toppings.
#include <cmath>
#include <string>

#include "tools/artgen/food.h"
#include "tools/artgen/manifest.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/ui.h"
#include "tools/artgen/words.h"

namespace art {

namespace {

void ovenInside(cairo_t* cr, int w, int h) {
    cairo_set_source_rgb(cr, 0.55, 0.2, 0.12);
    cairo_paint(cr);
    // brick courses
    for (int row = 0; row * 48 < h; ++row)
        for (int col = -1; col * 110 < w; ++col) {
            const double x = col * 110 + (row % 2) * 55, y = row * 48;
            roundRect(cr, x + 4, y + 4, 102, 40, 8);
            cairo_set_source_rgb(cr, 0.72 + 0.04 * ((row + col) % 3), 0.32, 0.18);
            cairo_fill(cr);
        }
    // warm glow in the middle
    cairo_pattern_t* p = cairo_pattern_create_radial(460, 350, 40, 460, 350, 520);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.75, 0.35, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.05, 0.02, 0.5);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // the oven door frame around the chamber, and the control strip on the right
    cairo_rectangle(cr, 0, 0, w, h);
    roundRect(cr, 40, 40, 840, h - 80, 60);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, pal::red, 0.25, 0.25);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    roundRect(cr, 40, 40, 840, h - 80, 60);
    outline(cr, 8);
    // clear of the screen's right edge, so the dial and switches sit inside it
    roundRect(cr, 888, 40, 124, h - 80, 30);
    solid(cr, darker(pal::red, 0.2));
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 120 + i * 340, 20, 12, 12);
        solid(cr, pal::steel);
    }
}

// A serpentine heating element; `hot` makes it glow.
void pipes(cairo_t* cr, int w, int h, bool hot) {
    const int rows = 5;
    // Rows are spread evenly between the margins. At h 440 the step is 360 / 4 = 90, so they lie
    // at y 40, 130, 220, 310 and 400, and each bend has a radius of 45.
    const double x0 = 40, x1 = w - 40, top = 40, step = (h - 80.0) / (rows - 1);
    cairo_move_to(cr, 10, top);
    for (int r = 0; r < rows; ++r) {
        const double y = top + r * step;
        const bool right = r % 2 == 0;
        // Even rows run to the right and odd rows to the left. Each line stops exactly where the
        // next half circle starts, directly above that arc's centre, so the element stays one
        // unbroken path. Left bends use the negative arc to bulge outwards, from three quarters of
        // a turn back to one quarter.
        cairo_line_to(cr, right ? x1 : x0, y);
        if (r + 1 < rows)
            right ? cairo_arc(cr, x1, y + step / 2, step / 2, -1.5708, 1.5708)
                  : cairo_arc_negative(cr, x0, y + step / 2, step / 2, 4.7124, 1.5708);
    }
    // With an odd number of rows the last one runs to the right, so the tail leaves there; an even
    // number would bring it out on the left.
    cairo_line_to(cr, rows % 2 ? w - 10 : 10, top + (rows - 1) * step);
    // A stroke clears the current path, so the copy is appended again before each further pass. It
    // belongs to this function and is destroyed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (hot) {
        // The glow must go down first, because the later passes are narrower and lie on top: 44
        // glow, 26 ink, 18 colour, 5 highlight. The ink shows as a rim of (26 - 18) / 2 = 4 on
        // each side.
        cairo_set_line_width(cr, 44);
        cairo_set_source_rgba(cr, 1, 0.45, 0.1, 0.35);
        cairo_stroke(cr);
        cairo_append_path(cr, path);
    }
    cairo_set_line_width(cr, 26);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    const Rgb c = hot ? rgb(0xff6a2a) : rgb(0x8a8f96);
    cairo_set_line_width(cr, 18);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    const Rgb hi = hot ? rgb(0xffd27a) : rgb(0xd6dbe0);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, hi.r, hi.g, hi.b);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

// At (959, 424) the canvas would reach x 1019; the panel is drawn in its left
// 106 columns (to x 1005), with the switches' well from design y 438 down to 282.
constexpr double kMeterRight = 106;

void meter(cairo_t* cr, int w, int h) {
    (void)w;
    const double cx = (6 + kMeterRight) / 2;
    roundRect(cr, 6, 6, kMeterRight - 6, h - 12, 24);
    solid(cr, pal::steel);
    ellipse(cr, cx, 64, 42, 42);
    solid(cr, pal::white);
    for (int i = 0; i < 7; ++i) {
        const double a = 3.1416 * (0.85 + i * 0.217);
        line(cr, cx + 30 * std::cos(a), 64 + 30 * std::sin(a), cx + 38 * std::cos(a), 64 + 38 * std::sin(a),
             3, i > 4 ? pal::red : pal::ink);
    }
    line(cr, cx, 64, cx + 25, 45, 5, pal::red);
    ellipse(cr, cx, 64, 6, 6);
    solid(cr, pal::ink);
    roundRect(cr, 14, 136, kMeterRight - 18, 156, 16);
    fillFlat(cr, darker(pal::steel, 0.25));
    outline(cr, 3);
}

// At x 979 the canvas would reach the screen's edge; the pill is drawn in its
// left 64 columns (to x 1001), over the dial's well, and the box stays the target.
constexpr double kSwitchRight = 64;

void switchButton(cairo_t* cr, int w, int h, bool on) {
    (void)w;
    const double pw = kSwitchRight - 4;
    roundRect(cr, 4, 6, pw, h - 12, (h - 12) / 2.0);
    solid(cr, on ? pal::green : pal::red);
    // TRANSLATORS: the oven's switch, on and off (a narrow pill: keep them short).
    plateText(cr, on ? word("ON") : word("OFF"), {4, 6, pw, h - 12.0}, 22, pal::white, 4, 5);
    roundRect(cr, 14, 10, pw - 20, 9, 4.5);
    fillFlat(cr, pal::white, 0.35);
    cairo_new_path(cr);
}

}  // namespace

void addLevel6(Manifest& m) {
    m.group("level6");
    m.add("level6_bg.png", 1024, 768,
          "Full screen, opaque oven front; a control strip on the right for the dial.", ovenInside);
    for (int f = 1; f <= 2; ++f)
        m.add("Level6_fire" + std::to_string(f) + ".png", 100, 150,
              "100 wide: the flames at x 790 stay clear of the 444 pizza (right edge 734); both frames one "
              "canvas.",
              [f](cairo_t* cr, int w, int h) { flame(cr, w / 2.0, h - 8, w - 16, h - 18, f); });
    m.add("oven_pipes.png", 700, 440,
          "Under the board and pizza at (512, 424); the coil ends show beside them.",
          [](cairo_t* cr, int w, int h) { pipes(cr, w, h, false); });
    m.add("Fair_pipes.png", 700, 440, "Same canvas as oven_pipes.png, glowing.",
          [](cairo_t* cr, int w, int h) { pipes(cr, w, h, true); });
    m.add("Level6_meter.png", 120, 300,
          "At (959, 424), w <= 130; drawn in its left 106 columns (to x 1005), its lower panel under the "
          "switches at y 384 and 319.",
          meter);
    m.add("Level6_on.png", 84, 60,
          "w <= 90 at x 979; h <= 65 keeps its box clear of OFF's; the pill is drawn in the left 64 columns "
          "(to x 1001), clear of the edge and the hint hand.",
          [](cairo_t* cr, int w, int h) { switchButton(cr, w, h, true); });
    m.add("Level6_off.png", 84, 60, "As the ON switch.",
          [](cairo_t* cr, int w, int h) { switchButton(cr, w, h, false); });
    for (int k = 1; k <= 7; ++k) {
        const Topping t = static_cast<Topping>(k);
        m.add("Back_Use_" + std::to_string(k) + ".png", kPieceCanvas, kPieceCanvas,
              "Same canvas, centre and shape as Dec_Use_" + std::to_string(k) + ".png (covers it), browned.",
              [t](cairo_t* cr, int w, int h) { toppingPiece(cr, t, w / 2.0, h / 2.0, kPieceR, 1); });
    }
}

}  // namespace art
