#include "desktop/canvas_fit.h"

#include <algorithm>
#include <cmath>

namespace desk {

CanvasFit fitCanvas(int windowW, int windowH, eng::Size design, bool letterbox) {
    if (!letterbox || windowW <= 0 || windowH <= 0 || design.width <= 0 || design.height <= 0)
        return {0, 0, windowW, windowH};
    const double scale = std::min(windowW / double(design.width), windowH / double(design.height));
    // The side that decides the scale fills the window exactly.
    const int w = std::min(windowW, int(std::lround(design.width * scale)));
    const int h = std::min(windowH, int(std::lround(design.height * scale)));
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

eng::Vec2 canvasToDesign(float x, float y, const CanvasFit& fit, eng::Size design) {
    // Stretched, the fit is the window at (0, 0): the same sums as the game always had.
    const float dx = fit.w > 0 ? (x - float(fit.x)) * design.width / float(fit.w) : x;
    const float dy = design.height - (fit.h > 0 ? (y - float(fit.y)) * design.height / float(fit.h) : y);
    return {std::round(dx * 64) / 64, std::round(dy * 64) / 64};
}

eng::Vec2 clampToCanvas(eng::Vec2 p, eng::Size design) {
    return {std::clamp(p.x, 0.f, design.width), std::clamp(p.y, 0.f, design.height)};
}

}  // namespace desk
