/*
 * Paints pizza food as layered vector shapes: whole toppings, cut pieces and the base they lie on.
 * A shape is built as a cairo path, then filled and usually inked; later shapes cover earlier
 * ones, so the order of calls is the depth order. drawWhole and toppingPiece pick a drawing by
 * Topping value, while pizza paints just the base, so toppings have to be drawn after it.
 * Scattered details use fixed seeds, so repeated runs give the same picture.
 */
#include "tools/artgen/food.h"

#include <cmath>
#include <numbers>

#include "tools/artgen/draw.h"

namespace art {

namespace {
constexpr double kPi = std::numbers::pi;

// Browning is applied twice, first towards a baked brown and then darker, both with weight baked *
// 0.25. At baked 0.8 both weights are 0.2, so a piece keeps most of its own hue.
Rgb bake(Rgb c, double baked) {
    return darker(mix(c, rgb(0xb5651d), baked * 0.25), baked * 0.25);
}

// Scatters n dots over a disc of radius r. The square root spreads them evenly by area: a draw of
// 0.25 lands at half the radius, whose disc holds a quarter of the area, while the raw value would
// crowd the centre. r bounds the dot centres, so a dot can stick out a little.
void seedDots(cairo_t* cr, double cx, double cy, double r, int n, Rgb c, double dot, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        const double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.unit()) * r;
        ellipse(cr, cx + d * std::cos(a), cy + d * std::sin(a), dot, dot * 0.7);
        fillFlat(cr, c);
        // fillFlat keeps the path, so without this the next fill would paint the earlier dots
        // again.
        cairo_new_path(cr);
    }
}
}  // namespace

void tomatoWhole(cairo_t* cr, double cx, double cy, double r) {
    blob(cr, cx, cy + r * 0.05, r, 5, 0.06, 10);
    solid(cr, pal::tomato);
    shine(cr, cx - r * 0.4, cy - r * 0.35, r * 0.28, r * 0.18);
    star(cr, cx, cy - r * 0.78, r * 0.38, r * 0.14, 5, 0);
    solid(cr, pal::green);
    line(cr, cx, cy - r * 0.8, cx + r * 0.08, cy - r * 1.0, r * 0.1, pal::leaf);
}

// The stem goes first because the cap has to cover its top. The stem starts at cy - 0.1 r, and the
// cap's curved underside sags to about cy + 0.2 r in the middle.
void mushroomWhole(cairo_t* cr, double cx, double cy, double r) {
    roundRect(cr, cx - r * 0.32, cy - r * 0.1, r * 0.64, r * 0.95, r * 0.25);
    solid(cr, pal::cream);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + r * 0.05, r, kPi, 2 * kPi);
    cairo_curve_to(cr, cx + r, cy + r * 0.25, cx - r, cy + r * 0.25, cx - r, cy + r * 0.05);
    cairo_close_path(cr);
    solid(cr, rgb(0xc98b5a));
    shine(cr, cx - r * 0.4, cy - r * 0.5, r * 0.3, r * 0.16);
    seedDots(cr, cx + r * 0.1, cy - r * 0.4, r * 0.45, 5, lighter(pal::cream, 0.3), r * 0.07, 7);
}

void onionWhole(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r * 1.05);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 0.7, cx + r * 1.05, cy - r * 0.45, cx + r, cy + r * 0.2);
    cairo_curve_to(cr, cx + r * 0.95, cy + r * 0.85, cx - r * 0.95, cy + r * 0.85, cx - r, cy + r * 0.2);
    cairo_curve_to(cr, cx - r * 1.05, cy - r * 0.45, cx - r * 0.2, cy - r * 0.7, cx, cy - r * 1.05);
    cairo_close_path(cr);
    solid(cr, pal::purple);
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, cx + i * r * 0.1, cy - r * 0.75);
        cairo_curve_to(cr, cx + i * r * 0.6, cy - r * 0.3, cx + i * r * 0.55, cy + r * 0.4, cx + i * r * 0.3,
                       cy + r * 0.62);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, r * 0.06);
        cairo_stroke(cr);
    }
    shine(cr, cx - r * 0.45, cy - r * 0.15, r * 0.2, r * 0.3);
}

// The halves meet in a dip at cy - 0.62 r above and cy + 0.72 r below. The crease stops at 0.65 r
// to stay inside the outline, and the stem comes last so that it covers the upper dip.
void capsicumWhole(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.62);
    cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.95, cx + r * 1.08, cy - r * 0.5, cx + r * 0.92, cy + r * 0.3);
    cairo_curve_to(cr, cx + r * 0.8, cy + r * 0.95, cx + r * 0.25, cy + r * 0.9, cx, cy + r * 0.72);
    cairo_curve_to(cr, cx - r * 0.25, cy + r * 0.9, cx - r * 0.8, cy + r * 0.95, cx - r * 0.92, cy + r * 0.3);
    cairo_curve_to(cr, cx - r * 1.08, cy - r * 0.5, cx - r * 0.6, cy - r * 0.95, cx, cy - r * 0.62);
    cairo_close_path(cr);
    solid(cr, pal::green);
    cairo_move_to(cr, cx, cy - r * 0.5);
    cairo_curve_to(cr, cx + r * 0.12, cy, cx + r * 0.08, cy + r * 0.4, cx, cy + r * 0.65);
    cairo_set_source_rgba(cr, 0.1, 0.3, 0.05, 0.35);
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
    shine(cr, cx - r * 0.5, cy - r * 0.25, r * 0.16, r * 0.3);
    roundRect(cr, cx - r * 0.1, cy - r * 1.0, r * 0.2, r * 0.42, r * 0.08);
    solid(cr, pal::leaf);
}

void oliveWhole(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r * 0.78);
    solid(cr, pal::olive);
    shine(cr, cx - r * 0.38, cy - r * 0.32, r * 0.3, r * 0.18, 0.7);
}

void sausageWhole(cairo_t* cr, double cx, double cy, double halfLen, double r) {
    roundRect(cr, cx - halfLen, cy - r, 2 * halfLen, 2 * r, r);
    solid(cr, rgb(0xd9604a));
    shine(cr, cx - halfLen * 0.3, cy - r * 0.45, halfLen * 0.45, r * 0.2, 0.5);
    for (int side = -1; side <= 1; side += 2) {
        // The tips start 2 out, half of kLine, where the body's outline ends. They reach 0.35 r
        // beyond halfLen, so a picture needs that extra width.
        line(cr, cx + side * (halfLen + 2), cy, cx + side * (halfLen + r * 0.35), cy - r * 0.2, r * 0.22,
             pal::ink);
    }
}

void meatWhole(cairo_t* cr, double cx, double cy, double halfW, double halfH) {
    roundRect(cr, cx - halfW, cy - halfH, 2 * halfW, 2 * halfH, std::fmin(halfW, halfH) * 0.45);
    solid(cr, pal::meat);
    // fat marbling
    cairo_move_to(cr, cx - halfW * 0.7, cy - halfH * 0.2);
    cairo_curve_to(cr, cx - halfW * 0.2, cy - halfH * 0.6, cx + halfW * 0.2, cy + halfH * 0.3,
                   cx + halfW * 0.7, cy - halfH * 0.1);
    cairo_set_source_rgba(cr, 1, 0.9, 0.88, 0.8);
    cairo_set_line_width(cr, std::fmin(halfW, halfH) * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    shine(cr, cx - halfW * 0.55, cy - halfH * 0.55, halfW * 0.3, halfH * 0.18, 0.5);
}

// Sausage and meat derive their second size from r: r 50 gives a sausage body 100 long and 38
// thick, and meat 100 by 70. There is no default case, so a new topping needs a case here and in
// toppingPiece.
void drawWhole(cairo_t* cr, Topping t, double cx, double cy, double r) {
    switch (t) {
        case Topping::Tomato:
            tomatoWhole(cr, cx, cy, r);
            break;
        case Topping::Mushroom:
            mushroomWhole(cr, cx, cy, r);
            break;
        case Topping::Onion:
            onionWhole(cr, cx, cy, r);
            break;
        case Topping::Capsicum:
            capsicumWhole(cr, cx, cy, r);
            break;
        case Topping::Olive:
            oliveWhole(cr, cx, cy, r);
            break;
        case Topping::Sausage:
            sausageWhole(cr, cx, cy, r, r * 0.38);
            break;
        case Topping::Meat:
            meatWhole(cr, cx, cy, r, r * 0.7);
            break;
    }
}

void toppingPiece(cairo_t* cr, Topping t, double cx, double cy, double r, double baked) {
    switch (t) {
        case Topping::Tomato:
            ellipse(cr, cx, cy, r, r);
            solid(cr, bake(pal::tomato, baked));
            ellipse(cr, cx, cy, r * 0.72, r * 0.72);
            fillFlat(cr, bake(rgb(0xff7a5c), baked));
            cairo_new_path(cr);
            for (int i = 0; i < 4; ++i) {
                const double a = i * kPi / 2 + 0.4;
                ellipse(cr, cx + r * 0.4 * std::cos(a), cy + r * 0.4 * std::sin(a), r * 0.13, r * 0.09);
                fillFlat(cr, bake(pal::yellow, baked));
                cairo_new_path(cr);
            }
            break;
        case Topping::Mushroom:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
            cairo_line_to(cr, cx + r * 0.35, cy);
            cairo_line_to(cr, cx + r * 0.3, cy + r * 0.8);
            cairo_line_to(cr, cx - r * 0.3, cy + r * 0.8);
            cairo_line_to(cr, cx - r * 0.35, cy);
            cairo_close_path(cr);
            solid(cr, bake(pal::mushroom, baked));
            break;
        case Topping::Onion:
            ellipse(cr, cx, cy, r, r);
            ellipse(cr, cx, cy, r * 0.62, r * 0.62);
            // Both ellipses are in one path, and the even-odd rule turns the inner one into a hole
            // that shows the pizza below. The rule stays on the context, so it is put back to
            // winding, cairo's default, afterwards.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            solid(cr, bake(rgb(0xd9a1d0), baked));
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Topping::Capsicum:
            blob(cr, cx, cy, r, 4, 0.12, 45);
            blob(cr, cx, cy, r * 0.66, 4, 0.12, 45);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            solid(cr, bake(pal::green, baked));
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Topping::Olive:
            ellipse(cr, cx, cy, r, r);
            ellipse(cr, cx, cy, r * 0.4, r * 0.4);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            solid(cr, bake(pal::olive, baked * 0.5));
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Topping::Sausage:
            ellipse(cr, cx, cy, r, r);
            solid(cr, bake(rgb(0xd9604a), baked));
            seedDots(cr, cx, cy, r * 0.7, 7, bake(rgb(0xffd0c0), baked), r * 0.1, 11);
            break;
        case Topping::Meat:
            roundRect(cr, cx - r, cy - r * 0.8, 2 * r, 1.6 * r, r * 0.35);
            solid(cr, bake(pal::meat, baked));
            line(cr, cx - r * 0.5, cy - r * 0.1, cx + r * 0.5, cy + r * 0.15, r * 0.16,
                 bake(rgb(0xffd9d2), baked));
            break;
    }
    if (baked > 0) {
        // toasted edge spots
        softShadow(cr, cx + r * 0.35, cy + r * 0.3, r * 0.35, r * 0.25, 0.18 * baked);
    }
    shine(cr, cx - r * 0.4, cy - r * 0.45, r * 0.3, r * 0.16, 0.45);
}

void pizza(cairo_t* cr, double cx, double cy, double r, PizzaLook look) {
    ellipse(cr, cx, cy, r, r);
    solid(cr, mix(pal::crust, rgb(0xd08a3a), look.baked * 0.6));
    if (look.sauce) {
        blob(cr, cx, cy, r * 0.86, 14, 0.04, 5);
        fillShaded(cr, bake(pal::red, look.baked * 0.4), 0.2, 0.15);
        cairo_new_path(cr);
    }
    if (look.cheese) {
        const Rgb ch = mix(pal::cheese, rgb(0xf4b23c), look.baked);
        blob(cr, cx, cy, r * 0.8, 11, 0.11, 20);
        fillShaded(cr, ch, 0.35, 0.1);
        cairo_new_path(cr);
        if (look.baked > 0) {
            // golden bubbles in the melted cheese
            Rng rng(21);
            // The seed does not depend on look.baked, so the bubbles keep their places and just
            // grow stronger from one baking stage to the next. Centres stay within 0.7 r and a
            // bubble reaches at most 0.06 r further, which ends at 0.76 r, inside the cheese's
            // nominal 0.8 r.
            for (int i = 0; i < 22; ++i) {
                const double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.unit()) * r * 0.7;
                const double x = cx + d * std::cos(a), y = cy + d * std::sin(a),
                             s = r * rng.range(0.035, 0.06);
                ellipse(cr, x, y, s, s * 0.8);
                fillFlat(cr, rgb(0xd9862e), 0.55 * look.baked);
                cairo_new_path(cr);
                ellipse(cr, x - s * 0.3, y - s * 0.3, s * 0.35, s * 0.25);
                fillFlat(cr, pal::white, 0.5 * look.baked);
                cairo_new_path(cr);
            }
        }
    }
    // crust rim shine, top-left
    cairo_new_sub_path(cr);
    // The angles run from just above the left edge to just before the top. The stroke covers 0.905
    // r to 0.955 r, which is bare crust outside the sauce.
    cairo_arc(cr, cx, cy, r * 0.93, kPi * 1.05, kPi * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, r * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void doughSheet(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipse(cr, cx, cy, rx, ry);
    solid(cr, pal::dough);
    ellipse(cr, cx, cy, rx * 0.86, ry * 0.84);
    cairo_set_source_rgba(cr, 0.85, 0.65, 0.4, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    shine(cr, cx - rx * 0.35, cy - ry * 0.4, rx * 0.3, ry * 0.15, 0.5);
}

// CLEAR makes pixels transparent whatever the source colour, so a slit has to be cut after the
// thing it goes through is painted. Save puts the operator back, as otherwise later drawing would
// erase too. It does not cover the path, so a path left over on entry would be erased along with
// the slit.
void cutSlit(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    Save s(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
}

}  // namespace art
