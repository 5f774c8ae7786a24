// Level 7, eating: the table, plate, cutlery, the "Tap to eat!" sign, the two bite
// shapes (only their alpha matters) and the "Tasty!" title.
#include <cmath>
#include <numbers>

#include "tools/artgen/manifest.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/ui.h"
#include "tools/artgen/words.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;

void diningTable(cairo_t* cr, int w, int h) {
    // The opaque white base matters: the stripes are translucent and would otherwise leave the
    // background see-through.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (int x = 0; x < w; x += 64) {
        cairo_rectangle(cr, x, 0, 32, h);
        cairo_set_source_rgba(cr, 0.36, 0.75, 0.92, 0.45);
        cairo_fill(cr);
    }
    // The second set of stripes crosses the first, and the overlap makes the gingham: 0.45 cover
    // on a single stripe, 1 - 0.55 * 0.55 = about 0.7 where two cross.
    for (int y = 0; y < h; y += 64) {
        cairo_rectangle(cr, 0, y, w, 32);
        cairo_set_source_rgba(cr, 0.36, 0.75, 0.92, 0.45);
        cairo_fill(cr);
    }
    // a placemat under the plate
    ellipse(cr, w / 2.0, h - 414, 330, 300);
    // The mat's centre is measured up from the bottom, 414 as for the plate, which is y 354 here.
    // Its radii of 330 x 300 leave a border around the 580 x 484 plate.
    fillShaded(cr, rgb(0xffe0a0), 0.3, 0.1);
    outline(cr);
    ellipse(cr, w / 2.0, h - 414, 310, 280);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgba(cr, 0.97, 0.58, 0.18, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Dashes stay set on the context, so they are switched off for whatever is stroked next.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void servingPlate(cairo_t* cr, int w, int h) {
    softShadow(cr, w / 2.0 + 8, h / 2.0 + 12, w / 2.0 - 6, h / 2.0 - 6, 0.35);
    ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6);
    solid(cr, pal::white);
    ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 22, h / 2.0 - 22);
    cairo_set_source_rgba(cr, 1, 0.56, 0.64, 0.7);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    shine(cr, w * 0.25, h * 0.2, w * 0.12, h * 0.05, 0.7);
}

void tableKnife(cairo_t* cr, int w, int h) {
    roundRect(cr, w / 2.0 - 16, h * 0.55, 32, h * 0.43, 16);
    solid(cr, pal::red);
    // The blade runs down to 0.56 of the height while the handle starts at 0.55. Painted second,
    // it covers the handle's rounded top and closes the joint.
    cairo_move_to(cr, w / 2.0 - 14, h * 0.56);
    cairo_line_to(cr, w / 2.0 - 14, 30);
    cairo_curve_to(cr, w / 2.0 - 14, 6, w / 2.0 + 18, 6, w / 2.0 + 18, 40);
    cairo_line_to(cr, w / 2.0 + 14, h * 0.56);
    cairo_close_path(cr);
    solid(cr, pal::steel);
    line(cr, w / 2.0 - 4, 40, w / 2.0 - 4, h * 0.5, 4, pal::white);
}

void tableSpoon(cairo_t* cr, int w, int h) {
    roundRect(cr, w / 2.0 - 12, h * 0.36, 24, h * 0.62, 12);
    solid(cr, pal::red);
    // At a height of 300 the bowl reaches down to y 114 and the handle starts at 108, so they
    // overlap by 6; the bowl is painted over the handle.
    ellipse(cr, w / 2.0, h * 0.2, w / 2.0 - 14, h * 0.18);
    solid(cr, pal::steel);
    ellipse(cr, w / 2.0 - 4, h * 0.18, w / 2.0 - 30, h * 0.12);
    fillFlat(cr, pal::white, 0.5);
    // Drops the highlight's ellipse, which fillFlat leaves as the current path.
    cairo_new_path(cr);
}

// A round bite with toothy scallops; only the alpha erases.
void bite(cairo_t* cr, int w, int h, int teeth, double squash, uint32_t seed) {
    Rng rng(seed);
    cairo_new_sub_path(cr);
    const int steps = 180;
    // Both ends are included, so the last point falls on the first and the outline closes without
    // a step. With 180 steps, 9 teeth get 20 points each and 12 teeth get 15.
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * kPi * i / steps;
        // The absolute sine makes exactly `teeth` humps in a full turn, odd counts included. The
        // power 0.6 fattens the humps and leaves narrow notches between them.
        const double tooth = std::pow(std::fabs(std::sin(teeth * a / 2)), 0.6);
        // The radius swings between 86 % and 100 % of w / 2 - 4. On a 130 canvas that is about
        // 52.5 to 61, which gives the 122 width stated in the manifest.
        const double r = (w / 2.0 - 4) * (0.86 + 0.14 * tooth);
        // Squash acts on y alone, so 0.9 flattens the bite without making it narrower.
        const double x = w / 2.0 + r * std::cos(a), y = h / 2.0 + r * squash * std::sin(a);
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillFlat(cr, rgb(0x8a5a2a));
    cairo_new_path(cr);
    (void)rng;
}

}  // namespace

void addLevel7(Manifest& m) {
    m.group("level7");
    m.add("level7_bg.png", 1024, 768, "Full screen, opaque everywhere (the bite probe hides behind it).",
          diningTable);
    m.add("Level7_plate.png", 580, 484,
          "An oval platter wider than the 444 pizza; at (512, 414) its top (656) stays below the sign's "
          "bottom (660).",
          servingPlate);
    m.add("Level7_knife.png", 90, 320, "w <= 224 at x 912.", tableKnife);
    m.add("Level7_spoon.png", 90, 300, "w <= 224 at x 112.", tableSpoon);
    m.add("Level7_tap_to_eat.png", 360, 100, "Anchor (0.5, 0.3) at y 690: top at 690 + 70 = 760 <= 768.",
          [](cairo_t* cr, int w, int h) {
              // A radius of half the height gives round ends: 40 for the 80-tall sign. The text
              // below is given this same rectangle, so the two must change together.
              roundRect(cr, 6, 10, w - 12, h - 20, (h - 20) / 2.0);
              solid(cr, pal::green);
              plateText(cr, word("Tap to eat!"), {6, 10, w - 12.0, h - 20.0}, 44, pal::white, 7, 6);
          });
    m.add("Level7_eat.png", 130, 130,
          "A 122-wide bite, about the 120 x 120 a 60 x 60 probe eats per tap (scaled 0.8-1.3 by 0.9-1.2).",
          [](cairo_t* cr, int w, int h) { bite(cr, w, h, 9, 1.0, 1); });
    m.add("eatting_img.png", 130, 130, "A second bite outline of the same size, slightly oval.",
          [](cairo_t* cr, int w, int h) { bite(cr, w, h, 12, 0.9, 2); });
    m.add("Pop_tasty.png", 460, 110, "Popup title at (512, 250), inside the panel below the stars.",
          [](cairo_t* cr, int w, int h) {
              titleText(cr, word("Tasty!"), w / 2.0, h / 2.0, 80, rgb(0xffe27a), pal::red);
          });
}

}  // namespace art
