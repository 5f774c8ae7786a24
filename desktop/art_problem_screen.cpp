/*
 * Paints a list of text lines onto one full-size picture in memory and shows it in the game's
 * window. artProblemFrame builds the picture by blending a panel and then each rendered line over
 * a plain background; showArtProblems opens the window if needed, presents that picture and can
 * wait until the player closes it. The frame is built once and presented again when the window
 * needs it.
 */
#include "desktop/art_problem_screen.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "desktop/dialog_art.h"
#include "desktop/host_dialog.h"
#include "desktop/sdl_input.h"
#include "desktop/sdl_window.h"
#include "engine/text/text_raster.h"

namespace desk {
namespace {

constexpr int kW = 1024, kH = 768;

// `src` over the frame with its top left at (x, y) (top-down pixels).
void blend(eng::Texture& frame, const eng::Texture& src, int x, int y) {
    for (int r = 0; r < src.height; ++r) {
        const int fy = y + r;
        if (fy < 0 || fy >= frame.height) continue;
        for (int c = 0; c < src.width; ++c) {
            const int fx = x + c;
            if (fx < 0 || fx >= frame.width) continue;
            const uint32_t s = src.pixels()[size_t(r) * src.width + c];
            uint32_t& d = frame.pixels()[size_t(fy) * frame.width + fx];
            const uint32_t keep = 255 - (s >> 24);
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // The source colour is added unscaled, so `src` must have premultiplied alpha;
                // +127 rounds the division. With s = 64 at alpha 128 over d = 200, keep is 127 and
                // v = 64 + 100 = 164. Alpha goes the same way, so an opaque frame stays opaque.
                const uint32_t v = ((s >> shift) & 0xff) + (((d >> shift) & 0xff) * keep + 127) / 255;
                // The cap keeps a sum above 255 from spilling into the next channel.
                out |= std::min<uint32_t>(v, 255) << shift;
            }
            d = out;
        }
    }
}

std::string firstUsable(const std::vector<std::string>& fonts) {
    for (const std::string& f : fonts)
        if (eng::fontUsable(f)) return f;
    return {};
}

}  // namespace

eng::TexturePtr artProblemFrame(const std::vector<std::string>& lines,
                                const std::vector<std::string>& fonts) {
    auto frame = std::make_shared<eng::Texture>();
    frame->name = "art_problems";
    frame->width = kW;
    frame->height = kH;
    frame->pixels().assign(size_t(kW) * kH, 0xff4a2a18u);  // the dialogs' dark brown
    frame->setOpaque(true);
    const int panelW = 960, panelH = 704;
    const int px = (kW - panelW) / 2, py = (kH - panelH) / 2;
    blend(*frame,
          *roundedPicture(panelW, panelH,
                          {{255, 244, 222, 255}, {250, 226, 190, 255}, {200, 120, 60, 255}, 28, 6},
                          "art_problems_panel"),
          px, py);
    const std::string font = firstUsable(fonts);
    // Without a font no text can be drawn, so a centred badge with a cross stands in for the
    // lines.
    if (font.empty()) {
        blend(*frame,
              *roundedPicture(240, 240, {{230, 80, 60, 255}, {200, 50, 40, 255}, {140, 30, 20, 255}, 60, 8},
                              "art_problems_badge"),
              (kW - 240) / 2, (kH - 240) / 2);
        blend(*frame, *markPicture(140, 140, Mark::Cross, 26, "art_problems_cross"), (kW - 140) / 2,
              (kH - 140) / 2);
        return frame;
    }
    int y = py + 36;
    // Lines start at y = 68, and those that would start at 706 or lower are left out.
    for (size_t i = 0; i < lines.size() && y < py + panelH - 30; ++i) {
        float size = i == 0 ? 24.0f : 22.0f;
        eng::TextImage text = eng::renderText(font, lines[i], size, {90, 40, 20, 255});
        // A long line (a deep folder) is made smaller to fit the panel.
        const int room = panelW - 72;
        if (text.texture && text.texture->width > room) {
            size = std::max(10.0f, size * float(room) / float(text.texture->width));
            text = eng::renderText(font, lines[i], size, {90, 40, 20, 255});
        }
        if (text.texture) {
            blend(*frame, *text.texture, px + 36, y);
            y += text.texture->height + (i == 0 ? 18 : 6);
        }
    }
    return frame;
}

bool showArtProblems(SdlWindow& window, const std::vector<std::string>& lines, bool wait) {
    if (!window.isOpen() && !window.open("Crustling", kW, kH)) return false;
    const eng::TexturePtr frame = artProblemFrame(lines, HostDialog::systemFonts());
    window.present(*frame);
    SdlInput input;
    // Without `wait` the loop is skipped and the window is left showing the frame.
    bool done = !wait;
    while (!done) {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 250)) continue;
        int w = 0, h = 0;
        window.size(w, h);
        for (const StepEvent& in : input.convert(e, w, h))
            if (in.type == StepEvent::Type::Close || in.type == StepEvent::Type::KeyBack) done = true;
        if (e.type == SDL_WINDOWEVENT) window.present(*frame);
    }
    return true;
}

}  // namespace desk
