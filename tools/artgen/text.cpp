// Text through FreeType and cairo-ft: one rounded face for every label.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include "tools/artgen/draw.h"

namespace art {

namespace {

struct Font {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    bool tried = false;
    std::string path;
};

Font& font() {
    static Font f;
    return f;
}

// The face lives until the program ends; cairo keeps its own reference.
void selectFont(cairo_t* cr, double size) {
    Font& f = font();
    if (!f.tried) {
        f.tried = true;
        if (FT_Init_FreeType(&f.lib) == 0 && !f.path.empty() &&
            FT_New_Face(f.lib, f.path.c_str(), 0, &f.face) == 0) {
            f.cairoFace = cairo_ft_font_face_create_for_ft_face(f.face, 0);
        } else {
            std::fprintf(stderr, "artgen: cannot load font %s, using sans\n", f.path.c_str());
        }
    }
    if (f.cairoFace)
        cairo_set_font_face(cr, f.cairoFace);
    else
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    // Fixed hinting and antialiasing so the bytes do not depend on the desktop settings.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

void textPath(cairo_t* cr, const std::string& s, double cx, double cy, double size) {
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
}

void paintText(cairo_t* cr, cairo_pattern_t* fill, double outlineWidth) {
    cairo_path_t* path = cairo_copy_path(cr);
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
        cairo_stroke(cr);
        cairo_append_path(cr, path);
    }
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_path_destroy(path);
}

}  // namespace

void setFontFile(const std::string& path) {
    font().path = path;
}

double textWidth(cairo_t* cr, const std::string& s, double size) {
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.width;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          double outlineWidth) {
    textGradient(cr, s, cx, cy, size, fill, fill, outlineWidth);
}

void textGradient(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb top, Rgb bottom,
                  double outlineWidth) {
    Save keep(cr);
    textPath(cr, s, cx, cy, size);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    paintText(cr, p, outlineWidth);
    cairo_pattern_destroy(p);
}

}  // namespace art
