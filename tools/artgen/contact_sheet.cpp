/*
 * Lays the finished PNG files out on labelled pages, one series of pages per picture group.
 * writeContactSheets sorts the manifest's pictures into groups, cuts each group into pages and has
 * cell draw each slot, which picks its checkerboard by looking at the pixels. The pictures must
 * already be on disk; one that cannot be read leaves a bare checkerboard above its label. The
 * first page that cannot be written ends the run, and pages written before it stay.
 */
#include "tools/artgen/contact_sheet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>

#include "tools/artgen/draw.h"

namespace art {

namespace {

constexpr int kCols = 6, kRows = 5;
// The 40 units of a cell below kPicH hold the two label lines. A full page is 6 * 210 = 1260 wide
// and 44 + 5 * 190 = 994 high.
constexpr int kCellW = 210, kCellH = 190, kPicH = 150, kHeader = 44;

void checkerboard(cairo_t* cr, double x, double y, double w, double h, bool dark) {
    Save s(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Trims squares that overhang when a side is not a multiple of 10.
    cairo_clip(cr);
    for (int j = 0; j * 10 < h; ++j)
        for (int i = 0; i * 10 < w; ++i) {
            const double v = dark ? (((i + j) % 2) ? 0.22 : 0.3) : (((i + j) % 2) ? 0.78 : 0.92);
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            cairo_fill(cr);
        }
}

// Pictures drawn only in white (they are tinted in the game) would vanish on the light squares.
bool whiteOnly(cairo_surface_t* img) {
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(img);
    const unsigned char* d = cairo_image_surface_get_data(img);
    const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    const int stride = cairo_image_surface_get_stride(img);
    bool any = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // premultiplied ARGB: white at any alpha has all four bytes equal
            const uint32_t v = *reinterpret_cast<const uint32_t*>(d + y * stride + x * 4);
            // Half-transparent white has 128 in all four bytes. The slack of 2 absorbs rounding: a
            // channel of 126 still counts as white, 125 does not.
            const int a = static_cast<int>(v >> 24);
            if (a == 0) continue;
            any = true;
            for (int sh : {0, 8, 16})
                if (a - static_cast<int>((v >> sh) & 0xff) > 2) return false;
        }
    // A fully transparent picture gives false and so gets the light squares.
    return any;
}

void cell(cairo_t* cr, const Picture& p, const std::string& dir, double x, double y) {
    // Cairo returns an error surface rather than null on failure, so the status is tested, and the
    // destroy below is valid either way.
    cairo_surface_t* img = cairo_image_surface_create_from_png((dir + "/" + p.name).c_str());
    const bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
    checkerboard(cr, x + 5, y + 5, kCellW - 10, kPicH, ok && whiteOnly(img));
    if (ok) {
        const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        // tiny textures are shown four times their size
        const double most = std::max(iw, ih) <= 32 ? 4.0 : 1.0;
        // Fits the picture into 196 by 146 without passing the enlargement limit: 1000 x 500 is
        // scaled by 0.196, while 16 x 16 stops at 4.
        const double k = std::min({(kCellW - 14) / iw, (kPicH - 4) / ih, most});
        Save s(cr);
        cairo_translate(cr, x + kCellW / 2.0 - iw * k / 2, y + 5 + kPicH / 2.0 - ih * k / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, img, 0, 0);
        // The filter belongs to the current source pattern, so it must be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    }
    cairo_surface_destroy(img);
    char size[32];
    // The size comes from the manifest, not from the loaded file.
    std::snprintf(size, sizeof size, "%d x %d", p.w, p.h);
    // Shrinks long names in half steps down to 7; a name still too wide then is drawn anyway.
    double fs = 12;
    while (fs > 7 && textWidth(cr, p.name, fs) > kCellW - 8) fs -= 0.5;
    text(cr, p.name, x + kCellW / 2.0, y + kPicH + 17, fs, pal::ink, 0);
    text(cr, size, x + kCellW / 2.0, y + kPicH + 31, 10, darker(pal::grey, 0.3), 0);
}

}  // namespace

bool writeContactSheets(const Manifest& m, const std::string& assetsDir, const std::string& outDir) {
    // With an error code nothing is thrown; an unusable directory shows up when writePng fails.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    // Remembers the order of first appearance, which the sorted map would lose.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const Picture*>> groups;
    for (const Picture& p : m.pictures()) {
        if (!groups.count(p.group)) order.push_back(p.group);
        groups[p.group].push_back(&p);
    }
    const int perPage = kCols * kRows;
    for (const std::string& g : order) {
        const auto& list = groups[g];
        // Rounds up: 30 pictures make one page, 31 make two.
        const int pages = (static_cast<int>(list.size()) + perPage - 1) / perPage;
        for (int page = 0; page < pages; ++page) {
            const int first = page * perPage;
            const int count = std::min(perPage, static_cast<int>(list.size()) - first);
            // The last page is only as high as its rows: 8 pictures need 2 rows, so H is 424.
            const int rows = (count + kCols - 1) / kCols;
            const int W = kCols * kCellW, H = kHeader + rows * kCellH;
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
            cairo_t* cr = cairo_create(s);
            cairo_set_source_rgb(cr, 1, 0.97, 0.9);
            cairo_paint(cr);
            char title[128];
            std::snprintf(title, sizeof title, "%s  (%d/%d, %zu pictures)", g.c_str(), page + 1, pages,
                          list.size());
            text(cr, title, W / 2.0, kHeader / 2.0, 20, pal::ink, 0);
            for (int i = 0; i < count; ++i)
                cell(cr, *list[first + i], assetsDir, (i % kCols) * kCellW, kHeader + (i / kCols) * kCellH);
            cairo_destroy(cr);
            char name[160];
            std::snprintf(name, sizeof name, "/contact-sheet-%s-%d.png", g.c_str(), page + 1);
            // The result is held so that the surface is freed before a failure returns.
            const bool ok = writePng(s, outDir + name);
            cairo_surface_destroy(s);
            if (!ok) return false;
        }
    }
    return true;
}

}  // namespace art
