// Buttons, icons and labels shared by the menus and popups.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/artgen/draw.h"

namespace art {

// A glossy round button filling most of a w x h canvas, with a soft shadow below.
void roundButton(cairo_t* cr, int w, int h, Rgb face);
// Icons drawn centred on (cx, cy) at size s (about the icon's height).
void iconArrowRight(cairo_t* cr, double cx, double cy, double s);
void iconSpeaker(cairo_t* cr, double cx, double cy, double s, bool muted);
void iconNote(cairo_t* cr, double cx, double cy, double s, bool muted);
void iconGear(cairo_t* cr, double cx, double cy, double s);
void iconHouse(cairo_t* cr, double cx, double cy, double s);
void iconGrid(cairo_t* cr, double cx, double cy, double s);
void iconCamera(cairo_t* cr, double cx, double cy, double s);
void iconReplay(cairo_t* cr, double cx, double cy, double s);
void iconLock(cairo_t* cr, double cx, double cy, double s);
void iconPlay(cairo_t* cr, double cx, double cy, double s);
// The red "no" bar across a muted icon.
void crossOut(cairo_t* cr, double cx, double cy, double s);
// A rounded star with outline and gloss.
void shinyStar(cairo_t* cr, double cx, double cy, double r, Rgb face);
// A big title word: gradient letters, thick ink outline, soft shadow.
void titleText(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb top, Rgb bottom);
// A pointing hand, fingertip at the upper left of the canvas, near (0.2w, 0.16h).
void pointingHand(cairo_t* cr, int w, int h, Rgb cuff = pal::blue);
// A vertical glass bottle or jar body with a label band (x, y = top-left of the body).
void bottle(cairo_t* cr, double x, double y, double w, double h, double neckW, double neckH, Rgb glass,
            Rgb cap, Rgb label);
// A baking-powder tin (x, y = top-left of the lid): a yellow tin whose label
// shows a risen cupcake, so it reads as "for baking" without words.
void bakingPowderTin(cairo_t* cr, double x, double y, double w, double h);

}  // namespace art
