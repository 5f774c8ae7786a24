#include "desktop/sdl_window.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "desktop/i18n.h"
#include "desktop/renderer_choice.h"
#include "desktop/x11_desktop.h"
#include "engine/base/log.h"
#include "engine/picture/picture.h"

namespace desk {
namespace {

// GL_RENDERER of the current OpenGL context, which an OpenGL renderer leaves
// current once made; empty if it cannot be read.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const unsigned char*(SDLCALL*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

}  // namespace

SdlWindow::~SdlWindow() {
    if (pointer_) SDL_DestroyTexture(pointer_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::open(const std::string& title, int width, int height, WindowLook look) {
    // Unless told otherwise, SDL holds the screensaver off from here on (SDL_VIDEO_ALLOW_SCREENSAVER wins).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, look.allowScreensaver ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::warn("window: %s", trf("cannot start video: %s", SDL_GetError()).c_str());
        return false;
    }
    ownsVideo_ = true;
    letterbox_ = look.letterbox;
    // What leaving full screen goes back to, when the window started in it.
    windowedW_ = width;
    windowedH_ = height;
    // With no display SDL falls back to drivers whose windows nobody sees;
    // that is no window, unless SDL_VIDEODRIVER asked for one of them.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") &&
        (!asked || std::string(asked).find(driver) == std::string::npos)) {
        eng::log("window: no display (SDL could only offer its %s driver)", driver.c_str());
        return false;
    }
    // Stretching the canvas to the window looks soft rather than blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches are read as fingers; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Hidden until the renderer is made: an OpenGL renderer re-creates the
    // window, and a shown one would hide and show again, which the game
    // would take for a trip to the background.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        eng::warn("window: %s", trf("cannot open a window: %s", SDL_GetError()).c_str());
        return false;
    }
    // One textured quad a frame needs none of the OpenGL renderer's shaders:
    // without them it compiles no programs, which on a software GL takes
    // time at start and megabytes for good. SDL_RENDER_OPENGL_SHADERS=1 wins.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_OPENGL_SHADERS, "0", SDL_HINT_DEFAULT);
    // The software renderer draws into the window's framebuffer; left to
    // itself SDL would back that with OpenGL too. SDL_FRAMEBUFFER_ACCELERATION wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (chooseRenderer(SDL_GetHint(SDL_HINT_RENDER_DRIVER)) == RendererChoice::Software) {
        eng::log("window: no GPU device, so OpenGL would draw in software: using SDL's software renderer");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        const std::string gl = renderer_ ? glRendererName(renderer_) : std::string();
        if (!gl.empty() &&
            chooseAfterGl(SDL_GetHint(SDL_HINT_RENDER_DRIVER), gl) == RendererChoice::Software) {
            eng::log("window: OpenGL draws in software here (%s): using SDL's software renderer", gl.c_str());
            SDL_DestroyRenderer(renderer_);
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        eng::log("window: no renderer: %s", SDL_GetError());
        return false;
    }
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(renderer_, &info) == 0) {
        eng::log("window: renderer %s", info.name);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    if (look.hideCursor) SDL_ShowCursor(SDL_DISABLE);
    // Full screen as F11 makes it, so that F11 leaves it for a window of
    // `width` x `height`; made before the window shows, so it shows full.
    if (look.fullscreen) enterFullscreen();
    SDL_ShowWindow(window_);
    if (covering_) takeKeyboardFocus(window_);
    return true;
}

void SdlWindow::present(const eng::Texture& frame, const std::string& screenshotPath,
                        const std::vector<SDL_Rect>* changed) {
    if (!renderer_ || frame.empty()) return;
    if (!texture_ || textureW_ != frame.width || textureH_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        // pixman's a8r8g8b8 is SDL's ARGB8888: one native uint32 per pixel.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        if (!texture_) {
            eng::warn("window: %s", trf("cannot make the frame texture: %s", SDL_GetError()).c_str());
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureW_ = frame.width;
        textureH_ = frame.height;
        changed = nullptr;  // a new texture takes the whole frame
    }
    const uint32_t* from = frame.pixels().data();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const CanvasFit canvas = outputCanvas(outW, outH);
    const SDL_Rect pointer = pointerRect(canvas);
    // SDL's software renderer draws into the window's own framebuffer: at
    // one pixel a pixel only the changed rectangles are copied and sent,
    // with where the pointer was (the frame shows there again) and is;
    // straight into it when it holds the frame's pixels as they are and no
    // pointer is drawn over them.
    const bool onlyChanged = changed && software_ && outW == frame.width && outH == frame.height &&
                             canvas == CanvasFit{0, 0, outW, outH};
    const bool direct =
        onlyChanged && pointer.w <= 0 && pointerDrawn_.w <= 0 && copyToWindow(frame, *changed);
    if (direct) {
        textureStale_ = true;  // the texture missed these rectangles
    } else {
        if (!changed || textureStale_) {
            SDL_UpdateTexture(texture_, nullptr, from, frame.width * 4);
        } else {
            for (const SDL_Rect& r : *changed)
                SDL_UpdateTexture(texture_, &r, from + size_t(r.y) * size_t(frame.width) + size_t(r.x),
                                  frame.width * 4);
        }
        textureStale_ = false;
    }
    std::vector<SDL_Rect> sent;
    if (onlyChanged) {
        sent = *changed;
        const SDL_Rect screen{0, 0, outW, outH};
        for (const SDL_Rect& r : {pointerDrawn_, pointer}) {
            SDL_Rect onScreen;
            if (SDL_IntersectRect(&r, &screen, &onScreen)) sent.push_back(onScreen);
        }
        if (!direct)
            for (const SDL_Rect& r : sent) SDL_RenderCopy(renderer_, texture_, &r, &r);
    } else {
        // The opaque frame covers the window unless bars are left beside it.
        if (canvas != CanvasFit{0, 0, outW, outH}) {
            SDL_SetRenderDrawColor(renderer_, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
            SDL_RenderClear(renderer_);
        }
        const SDL_Rect to{canvas.x, canvas.y, canvas.w, canvas.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    }
    if (pointer.w > 0) SDL_RenderCopy(renderer_, pointer_, nullptr, &pointer);
    pointerDrawn_ = pointer;
    if (onlyChanged) SDL_RenderFlush(renderer_);
    if (!screenshotPath.empty() && saveOutput(screenshotPath))
        eng::log("window: saved %s", screenshotPath.c_str());
    if (onlyChanged) {
        if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
    } else {
        SDL_RenderPresent(renderer_);
    }
    if (afterPresent_) std::exchange(afterPresent_, {})();
}

bool SdlWindow::copyToWindow(const eng::Texture& frame, const std::vector<SDL_Rect>& rects) {
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    // XRGB or ARGB, 4 bytes a pixel: pixman's a8r8g8b8 as it is (the frame is opaque).
    if (!out || out->w != frame.width || out->h != frame.height || SDL_MUSTLOCK(out) ||
        (out->format->format != SDL_PIXELFORMAT_RGB888 && out->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    const uint32_t* from = frame.pixels().data();
    auto* to = static_cast<uint8_t*>(out->pixels);
    for (const SDL_Rect& r : rects) {
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(to + size_t(y) * size_t(out->pitch) + size_t(r.x) * 4,
                        from + size_t(y) * size_t(frame.width) + size_t(r.x), size_t(r.w) * 4);
    }
    return true;
}

bool SdlWindow::saveOutput(const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        eng::warn("window: %s", trf("cannot read the window back: %s", SDL_GetError()).c_str());
        return false;
    }
    for (auto& p : pixels) p |= 0xff000000u;  // what the window shows is opaque
    return eng::savePng(path, w, h, pixels.data());
}

void SdlWindow::toggleFullscreen() {
    if (!window_) return;
    const bool full = isFullscreen();
    if (full ? leaveFullscreen() : enterFullscreen()) eng::log("window: full screen %s", full ? "off" : "on");
}

bool SdlWindow::isFullscreen() const {
    return window_ && (covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN));
}

bool SdlWindow::enterFullscreen() {
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (windowManagerRuns(window_)) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            eng::warn("window: %s", trf("cannot switch full screen: %s", SDL_GetError()).c_str());
            return false;
        }
    } else {
        // SDL asks the window manager (_NET_WM_STATE); with none to answer, the
        // window would stay as it is while SDL draws for the display's size.
        SDL_Rect display;
        const int index = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) {
            eng::warn("window: %s", trf("cannot switch full screen: %s", SDL_GetError()).c_str());
            return false;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_RaiseWindow(window_);
        takeKeyboardFocus(window_);
        covering_ = true;
        eng::log("window: no window manager: the window covers the display, %dx%d", display.w, display.h);
    }
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
    return true;
}

bool SdlWindow::leaveFullscreen() {
    SDL_SetWindowKeyboardGrab(window_, SDL_FALSE);
    if (covering_) {
        covering_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        if (windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        if (SDL_SetWindowFullscreen(window_, 0) != 0) {
            eng::warn("window: %s", trf("cannot switch full screen: %s", SDL_GetError()).c_str());
            return false;
        }
        // SDL can go on believing in the full-screen size after the window
        // went back; asking for the old size again brings its idea, the
        // drawing and the touches back to the window's real size.
        if (windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    }
    return true;
}

CanvasFit SdlWindow::outputCanvas(int outW, int outH) const {
    return fitCanvas(outW, outH, {float(textureW_), float(textureH_)}, letterbox_);
}

void SdlWindow::setPointerPicture(const eng::Texture& picture, int tipX, int tipY) {
    if (!renderer_ || picture.empty()) return;
    if (pointer_) SDL_DestroyTexture(pointer_);
    // SDL blends straight alpha; the engine's pixels are premultiplied.
    const std::vector<uint8_t> rgba = eng::toStraightRgba(picture.pixels().data(), picture.pixels().size());
    pointer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, picture.width,
                                 picture.height);
    if (!pointer_) {
        eng::warn("window: cannot make the pointer's texture: %s", SDL_GetError());
        return;
    }
    SDL_UpdateTexture(pointer_, nullptr, rgba.data(), picture.width * 4);
    SDL_SetTextureBlendMode(pointer_, SDL_BLENDMODE_BLEND);
    pointerW_ = picture.width;
    pointerH_ = picture.height;
    tipX_ = tipX;
    tipY_ = tipY;
}

void SdlWindow::placePointer(bool shown, float x, float y) {
    pointerShown_ = shown;
    pointerX_ = x;
    pointerY_ = y;
}

SDL_Rect SdlWindow::pointerRect(const CanvasFit& canvas) const {
    if (!pointer_ || !pointerShown_ || textureW_ <= 0 || textureH_ <= 0) return {};
    // The picture is in frame pixels, scaled with the frame.
    const float sx = float(canvas.w) / float(textureW_), sy = float(canvas.h) / float(textureH_);
    return {canvas.x + int(std::lround((pointerX_ - float(tipX_)) * sx)),
            canvas.y + int(std::lround((pointerY_ - float(tipY_)) * sy)), int(std::lround(pointerW_ * sx)),
            int(std::lround(pointerH_ * sy))};
}

void SdlWindow::size(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

}  // namespace desk
