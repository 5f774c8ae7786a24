// The food every level shares: the seven toppings (whole and cut), and pizza
// bases. All take a centre and a size in cairo coordinates; `baked` (0..1)
// browns and darkens a piece for the oven pictures.
#pragma once

#include <cairo.h>

namespace art {

// Topping kinds, in the order the levels number them.
enum class Topping { Tomato = 1, Mushroom, Onion, Capsicum, Olive, Sausage, Meat };

// Whole pieces, as they lie on a shelf, plate or board (r = half the width).
void tomatoWhole(cairo_t* cr, double cx, double cy, double r);
void mushroomWhole(cairo_t* cr, double cx, double cy, double r);
void onionWhole(cairo_t* cr, double cx, double cy, double r);
void capsicumWhole(cairo_t* cr, double cx, double cy, double r);
void oliveWhole(cairo_t* cr, double cx, double cy, double r);
void sausageWhole(cairo_t* cr, double cx, double cy, double halfLen, double r);
void meatWhole(cairo_t* cr, double cx, double cy, double halfW, double halfH);
void drawWhole(cairo_t* cr, Topping t, double cx, double cy, double r);

// One cut piece as it lies on a pizza (r = radius of the piece).
void toppingPiece(cairo_t* cr, Topping t, double cx, double cy, double r, double baked);

// A round pizza: crust ring, sauce and cheese as asked; `baked` browns it.
struct PizzaLook {
    bool sauce = true;
    bool cheese = true;
    double baked = 0;
};
void pizza(cairo_t* cr, double cx, double cy, double r, PizzaLook look);
// Flat rolled dough (no sauce), an ellipse of radii rx, ry.
void doughSheet(cairo_t* cr, double cx, double cy, double rx, double ry);

// Clears a straight slit of the given width from (x0, y0) to (x1, y1): the knife cuts.
void cutSlit(cairo_t* cr, double x0, double y0, double x1, double y1, double width);

}  // namespace art
