// Text through FreeType and cairo-ft: one rounded face for every label.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include "tools/artgen/draw.h"

namespace art {

namespace {

// The one loaded font. cairoFace is set only when both FreeType and the face opened, so a null
// there selects the fallback.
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
    // Loading is tried once, at the first text drawn or measured. The flag is set before the
    // attempt, so a failure is reported once and not repeated, and a path set later has no effect.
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

// Leaves the text's outline as the current path, with its ink box centred on (cx, cy). For cx =
// 100, a width of 40 and a bearing of 2, the pen starts at 78 and the ink spans 80 to 120.
void textPath(cairo_t* cr, const std::string& s, double cx, double cy, double size) {
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
}

// Stroking clears the path, hence the copy. The fill comes second and covers the inner half of the
// outline, so a width of 8 shows 4 outside the letters.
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

// Measures without painting, returning left, top, right and bottom in box. The width and round
// joins must match paintText or the box would differ from the drawn ink.
void textInk(cairo_t* cr, const std::string& s, double cx, double cy, double size, double outlineWidth,
             double box[4]) {
    Save keep(cr);
    textPath(cr, s, cx, cy, size);
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke_extents(cr, &box[0], &box[1], &box[2], &box[3]);
    } else {
        cairo_fill_extents(cr, &box[0], &box[1], &box[2], &box[3]);
    }
    // Save does not cover the path, as cairo keeps it outside the saved state.
    cairo_new_path(cr);
}

// Without a loaded face every byte counts as missing, so some text must be drawn or measured
// first.
int missingGlyphs(const std::string& s) {
    Font& f = font();
    if (!f.face) return int(s.size());
    int missing = 0;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // Masks the length bits off the UTF-8 lead byte: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        unsigned long code = len == 1 ? c : c & (0x3f >> (len - 1));
        for (int k = 1; k < len && i + k < s.size(); ++k) code = (code << 6) | (s[i + k] & 0x3f);
        i += len;
        if (code >= 0x20 && FT_Get_Char_Index(f.face, code) == 0) ++missing;
    }
    return missing;
}

// This is the ink width, so trailing spaces add nothing; the font stays selected on cr.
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
    // The gradient spans the letters' own ink, not the outline.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    paintText(cr, p, outlineWidth);
    cairo_pattern_destroy(p);
}

}  // namespace art
