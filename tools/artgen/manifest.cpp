/*
 * Collects picture entries in call order, stamping each with the group name set last, so a group
 * function has to call group() before its add() calls; shadowOf turns one drawing function into
 * another.
 */
#include "tools/artgen/manifest.h"

#include <algorithm>
#include <set>

namespace art {

void Manifest::add(const std::string& name, int w, int h, const std::string& reason, DrawFn draw) {
    pictures_.push_back({group_, name, w, h, reason, std::move(draw)});
}

std::vector<std::string> Manifest::duplicates() const {
    std::set<std::string> seen;
    std::vector<std::string> dup;
    for (const Picture& p : pictures_)
        if (!seen.insert(p.name).second) dup.push_back(p.name);
    return dup;
}

DrawFn shadowOf(DrawFn draw, double dx, double dy, double alpha) {
    return [draw, dx, dy, alpha](cairo_t* cr, int w, int h) {
        cairo_push_group(cr);
        draw(cr, w, h);
        cairo_pattern_t* shape = cairo_pop_group(cr);
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, -dx, -dy);
        // A pattern matrix maps canvas points back to pattern points, hence the minus signs: with
        // dx 6, canvas x 10 samples the drawing at x 4, so the silhouette moves right by 6.
        cairo_pattern_set_matrix(shape, &shift);
        cairo_set_source_rgba(cr, 0.23, 0.1, 0.04, alpha);
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    };
}

Manifest buildManifest() {
    Manifest m;
    addShared(m);
    addMainScreen(m);
    addLevelSelect(m);
    addLevel1(m);
    addLevel2(m);
    addLevel3(m);
    addLevel4(m);
    addLevel5(m);
    addLevel6(m);
    addLevel7(m);
    return m;
}

}  // namespace art
