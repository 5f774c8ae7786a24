// crustling_icon: one square icon for the hicolor theme, drawn from a picture of the art set.
// Usage: crustling_icon SOURCE.png SIZE OUT.png
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: crustling_icon SOURCE.png SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "crustling_icon: bad size %s\n", argv[2]);
        return 2;
    }
    cairo_surface_t* src = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(src) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "crustling_icon: cannot read %s\n", argv[1]);
        cairo_surface_destroy(src);
        return 1;
    }
    const double w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    // Fitted into the square, but never enlarged: a blown-up picture only
    // gets blurred and heavier.
    const double fit = size / (w > h ? w : h);
    const double scale = fit < 1 ? fit : 1;

    // The picture centred in the square, on a clear background.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(out);
    cairo_translate(cr, (size - w * scale) / 2, (size - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, src, 0, 0);
    // Downscaling by a lot needs the averaging filter, or small icons alias.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);

    // Written under a temporary name and renamed, so a failed run leaves no half icon.
    const std::string tmp = std::string(argv[3]) + ".tmp";
    const bool ok = cairo_surface_write_to_png(out, tmp.c_str()) == CAIRO_STATUS_SUCCESS &&
                    std::rename(tmp.c_str(), argv[3]) == 0;
    cairo_surface_destroy(out);
    cairo_surface_destroy(src);
    if (!ok) {
        std::fprintf(stderr, "crustling_icon: cannot write %s\n", argv[3]);
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
