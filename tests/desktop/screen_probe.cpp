// A test helper for the kiosk checks: what the X screen itself shows, and
// measures of screenshots.
//   screen_probe rootshot FILE       writes the root window (the whole screen) as a PNG
//   screen_probe grabbed             prints "grabbed" if another client holds the
//                                    keyboard, else "free"
//   screen_probe differ A B          prints how many pixels of two same-size PNGs
//                                    differ by more than a rounding's worth
//   screen_probe blob FILE X Y       prints "W H", the bounding box of the patch of
//                                    the colour at (X, Y) that holds it
//   screen_probe pixel FILE X Y      prints the pixel at (X, Y) as RRGGBB
//   screen_probe count FILE RRGGBB   prints how many pixels are exactly that colour
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"

namespace {

int rootShot(const char* path) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fputs("screen_probe: no display\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a{};
    XGetWindowAttributes(d, root, &a);
    XImage* image = XGetImage(d, root, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(d);
        return 1;
    }
    std::vector<uint32_t> pixels(size_t(a.width) * size_t(a.height));
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const auto part = [&](unsigned long mask) {
                int shift = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return uint32_t((p >> shift) & 0xff);
            };
            pixels[size_t(y) * size_t(a.width) + size_t(x)] = 0xff000000u | part(image->red_mask) << 16 |
                                                              part(image->green_mask) << 8 |
                                                              part(image->blue_mask);
        }
    }
    XDestroyImage(image);
    XCloseDisplay(d);
    return eng::savePng(path, a.width, a.height, pixels.data()) ? 0 : 1;
}

int grabbed() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    const int r = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (r == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
    XCloseDisplay(d);
    std::puts(r == AlreadyGrabbed ? "grabbed" : "free");
    return 0;
}

eng::TexturePtr load(const char* path) {
    auto bytes = eng::readFile(path);
    if (!bytes) {
        std::fprintf(stderr, "screen_probe: cannot read %s\n", path);
        return nullptr;
    }
    return eng::decodePng(bytes->data(), bytes->size(), path);
}

int channel(uint32_t p, int shift) {
    return int((p >> shift) & 0xff);
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int s : {0, 8, 16}) {
        if (std::abs(channel(a, s) - channel(b, s)) > tolerance) return false;
    }
    return true;
}

int differ(const char* a, const char* b) {
    eng::TexturePtr x = load(a), y = load(b);
    if (!x || !y) return 1;
    if (x->width != y->width || x->height != y->height) {
        std::printf("%d\n", x->width * x->height);
        return 0;
    }
    const auto& p = x->pixels();
    const auto& q = y->pixels();
    long count = 0;
    for (size_t i = 0; i < p.size(); ++i) count += near(p[i], q[i], 8) ? 0 : 1;
    std::printf("%ld\n", count);
    return 0;
}

// The 4-connected patch within a small tolerance of the seed's colour.
int blob(const char* path, int sx, int sy) {
    eng::TexturePtr t = load(path);
    if (!t || sx < 0 || sy < 0 || sx >= t->width || sy >= t->height) return 1;
    const auto& p = t->pixels();
    const int w = t->width, h = t->height;
    const uint32_t seed = p[size_t(sy) * size_t(w) + size_t(sx)];
    std::vector<char> seen(p.size(), 0);
    std::vector<int> todo{sy * w + sx};
    seen[size_t(todo[0])] = 1;
    int x0 = sx, x1 = sx, y0 = sy, y1 = sy;
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int x = i % w, y = i / w;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
            const size_t j = size_t(n[1]) * size_t(w) + size_t(n[0]);
            if (seen[j] || !near(p[j], seed, 12)) continue;
            seen[j] = 1;
            todo.push_back(int(j));
        }
    }
    std::printf("%d %d\n", x1 - x0 + 1, y1 - y0 + 1);
    return 0;
}

int pixel(const char* path, int x, int y) {
    eng::TexturePtr t = load(path);
    if (!t || x < 0 || y < 0 || x >= t->width || y >= t->height) return 1;
    std::printf("%06x\n", t->pixels()[size_t(y) * size_t(t->width) + size_t(x)] & 0xffffffu);
    return 0;
}

int count(const char* path, const char* colour) {
    eng::TexturePtr t = load(path);
    if (!t) return 1;
    const uint32_t want = uint32_t(std::strtoul(colour, nullptr, 16)) & 0xffffffu;
    long n = 0;
    for (uint32_t p : t->pixels()) n += (p & 0xffffffu) == want ? 1 : 0;
    std::printf("%ld\n", n);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "rootshot" && argc == 3) return rootShot(argv[2]);
    if (what == "grabbed" && argc == 2) return grabbed();
    if (what == "differ" && argc == 4) return differ(argv[2], argv[3]);
    if (what == "blob" && argc == 5) return blob(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (what == "pixel" && argc == 5) return pixel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (what == "count" && argc == 4) return count(argv[2], argv[3]);
    std::fputs(
        "usage: screen_probe rootshot FILE | grabbed | differ A B | blob FILE X Y | pixel FILE X Y | "
        "count FILE RRGGBB\n",
        stderr);
    return 2;
}
