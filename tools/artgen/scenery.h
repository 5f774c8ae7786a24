// Background pieces (walls, floors, windows, counters) and the sizes that
// several groups must agree on.
#pragma once

#include <cairo.h>

#include "tools/artgen/draw.h"

namespace art {

// The pizza of levels 5-7: canvas and disc radius (the farthest level-7 check point
// lies 216 from the centre).
inline constexpr int kPizzaCanvas = 460;
inline constexpr double kPizzaR = 222;
// Raw and baked topping pieces on the pizza.
inline constexpr int kPieceCanvas = 56;
inline constexpr double kPieceR = 22;

// A wall with a soft vertical gradient and a wainscot band (horizontally uniform).
void wall(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
// A checkered floor between y0 and the bottom of the canvas, in perspective.
void checkerFloor(cairo_t* cr, double w, double h, double y0, Rgb a, Rgb b);
// A window with a sunny sky and curtains, frame at (x, y, ww, wh).
void window(cairo_t* cr, double x, double y, double ww, double wh);
// A wooden counter top from y0 down to the bottom.
void counter(cairo_t* cr, double w, double h, double y0, Rgb top, Rgb front);
// A row of bunting flags hanging along y.
void bunting(cairo_t* cr, double x0, double x1, double y, double sag);
// A wall tile pattern of soft squares between y0 and y1.
void tiles(cairo_t* cr, double w, double y0, double y1, double size, Rgb a, Rgb b);

// A big wooden worktop seen from above, from y0 down.
void worktop(cairo_t* cr, double w, double h, double y0, Rgb top);

// A checked tea towel centred on (cx, cy), turned by rotDeg.
void teaTowel(cairo_t* cr, double cx, double cy, double w, double h, double rotDeg);
// A small fan of basil leaves growing up from (cx, cy).
void herbs(cairo_t* cr, double cx, double cy, double s);
// A flame rising from (cx, base); `phase` (1 or 2) flips the flicker.
void flame(cairo_t* cr, double cx, double base, double w, double h, int phase);

// level4_bg.png: a kitchen worktop seen from above, shared by levels 4 and 5.
void counterBackground(cairo_t* cr, int w, int h);

}  // namespace art
