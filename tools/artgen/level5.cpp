// Level 5, decorating: the side panel, the seven topping thumbnails and the white
// fade-out screen. The pizza, board and raw pieces are shared with level 6.
#include <string>

#include "tools/artgen/food.h"
#include "tools/artgen/manifest.h"
#include "tools/artgen/ui.h"

namespace art {

namespace {

// The rounded rectangle starts at x -30 and is w + 24 wide, so on the 160 canvas it ends at 154
// and its left corners fall outside. Only the right corners look round, as if the panel slid in
// from the screen edge. The dashed line follows the same idea and ends at w - 20 = 140, 14 inside
// the panel's edge.
void sidePanel(cairo_t* cr, int w, int h) {
    roundRect(cr, -30, 4, w + 24, h - 8, 36);
    solid(cr, pal::cream);
    roundRect(cr, -20, 16, w, h - 32, 28);
    cairo_set_source_rgba(cr, 0.97, 0.58, 0.18, 0.8);
    cairo_set_line_width(cr, 5);
    const double dash[] = {16, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // A dash pattern stays in the context's state until changed; a count of 0 brings back solid
    // lines.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void thumbTile(cairo_t* cr, int w, int h, Topping t) {
    roundRect(cr, 6, 6, w - 12, h - 12, 22);
    solid(cr, pal::white);
    const double pos[][2] = {{-0.22, 0.12}, {0.2, 0.14}, {0.0, -0.16}};
    // Positions are fractions of the tile measured from its centre, while the piece size 22 is
    // fixed. On 120 x 110 the first piece lands at 60 - 26.4 = 33.6 and 55 + 13.2 = 68.2.
    for (const auto& p : pos) toppingPiece(cr, t, w / 2.0 + p[0] * w, h / 2.0 + p[1] * h, 22, 0);
}

}  // namespace

void addLevel5(Manifest& m) {
    m.group("level5");
    m.add("Dec_side_panel.png", 160, 520,
          "At (80, 384): spans x 0-160 and y 124-644, so its border frames the 150 x 445 scroll view (y "
          "175-620).",
          sidePanel);
    for (int k = 1; k <= 7; ++k) {
        // The number in the file name is also the Topping value, so reordering that enum would
        // change which picture each name shows. The lambda copies t because the drawing runs after
        // this loop has ended.
        const Topping t = static_cast<Topping>(k);
        m.add("Dec_Thumb_" + std::to_string(k) + ".png", 120, 110,
              "<= 130 x 120: thumbnails are 120 apart in the 130-wide scroll container; shows the same "
              "topping as Dec_Use_" +
                  std::to_string(k) + ".png.",
              [t](cairo_t* cr, int w, int h) { thumbTile(cr, w, h, t); });
    }
    m.add("white_Bg.png", 1024, 768, "Full screen, opaque white: it whitens everything before level 6.",
          [](cairo_t* cr, int, int) {
              cairo_set_source_rgb(cr, 1, 1, 1);
              cairo_paint(cr);
          });
}

}  // namespace art
