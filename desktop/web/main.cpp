// The browser program: the game's session stepped once an animation frame
// (emscripten_set_main_loop), each new frame shown on the page's canvas
// through SDL. The art set is preloaded at /assets; what the game writes
// stays in the page's memory.
#include <SDL.h>
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/art_check.h"
#include "desktop/frame_painter.h"
#include "desktop/game_link.h"
#include "desktop/sdl_input.h"
#include "desktop/sdl_window.h"
#include "desktop/session.h"
#include "desktop/window_loop.h"
#include "engine/base/log.h"
#include "engine/director/view.h"
#include "engine/files/file_utils.h"
#include "engine/render/pixman_renderer.h"
#include "engine/sound/sdl/sdl_mixer_sound.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "engine/sound/sound_engine.h"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/home/web_user/crustling";

// Everything one animation frame needs; it lives as long as the page.
struct WebRun {
    std::unique_ptr<eng::Application> app;
    std::unique_ptr<desk::Session> session;
    desk::SdlWindow window;
    desk::SdlInput input;
    desk::FramePainter painter;
    desk::FrameClock clock;
    Uint64 last = 0;
    bool redraw = true;
};

void pollEvents(WebRun& run) {
    using T = desk::StepEvent::Type;
    using W = desk::WindowInput::Type;
    desk::Session& session = *run.session;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        int w = 0, h = 0;
        run.window.size(w, h);
        for (const desk::WindowInput& in : run.input.convert(e, w, h)) {
            switch (in.type) {
                case W::TouchDown:
                case W::TouchMove:
                case W::TouchUp: {
                    T t = in.type == W::TouchDown ? T::Down : in.type == W::TouchMove ? T::Move : T::Up;
                    session.input({session.tick(), t, desk::windowToDesign(in.x, in.y, w, h), {}});
                    break;
                }
                case W::KeyBack:
                    session.input({session.tick(), T::KeyBack, {}, {}});
                    break;
                case W::Background:
                    session.input({session.tick(), T::Background, {}, {}});
                    break;
                case W::Foreground:
                    session.input({session.tick(), T::Foreground, {}, {}});
                    run.redraw = true;
                    break;
                default:  // full screen, screenshots and quitting are the page's
                    break;
            }
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) run.redraw = true;
    }
}

void frame(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    desk::Session& session = *run.session;
    const Uint64 now = SDL_GetPerformanceCounter();
    int due = run.clock.elapse(double(now - run.last) / double(SDL_GetPerformanceFrequency()));
    run.last = now;
    pollEvents(run);
    bool changed = run.redraw;
    for (; due > 0 && !session.quitRequested(); --due) {
        session.advance();
        changed = true;
    }
    if (session.quitRequested()) {
        eng::log("crustling: the game has ended");
        emscripten_cancel_main_loop();
        return;
    }
    if (session.inBackground() || !changed) return;
    desk::FramePainter::Painted p = run.painter.paint(session, run.redraw);
    if (p.drawn) run.window.present(eng::PixmanRenderer::shared().framebuffer());
    run.redraw = false;
}

}  // namespace

int main() {
    std::error_code ec;
    std::filesystem::create_directories(kData, ec);
    eng::setWritablePath(kData);
    eng::setAssetsPath(kAssets);
    if (const auto problems = desk::checkArtSet(kAssets); !problems.empty()) {
        for (const std::string& line : desk::describeArtProblems(kAssets, problems))
            eng::log("crustling: %s", line.c_str());
        return 4;
    }
    // Never freed: the page keeps running after main returns.
    auto* run = new WebRun;
    eng::View::setFactory([](const std::string& title) -> eng::View* {
        return eng::View::createHeadless(title, {1024, 768});
    });
    run->app = desk::createGame();
    auto sound = std::make_unique<eng::SdlMixerSound>(eng::SdlMixerSound::Open::Later);
    eng::SdlMixerSound* mixer = sound.get();
    eng::SoundEngine::getInstance().setBackend(std::move(sound));
    desk::SessionSetup setup{run->app.get(),
                             desk::openLevelSelect,
                             desk::gameState,
                             uint32_t(emscripten_random() * 4e9),
                             false,
                             eng::sdlSoundLength,
                             {},
                             false};
    run->session = std::make_unique<desk::Session>(setup);
    if (!run->window.open("Crustling", 1024, 768)) return 3;
    if (!run->session->launch()) return 1;
    // The browser starts the sound once the page has been touched or a key pressed.
    run->window.afterNextPresent([mixer] { mixer->openDevice(); });
    run->last = SDL_GetPerformanceCounter();
    emscripten_set_main_loop_arg(frame, run, 0, 1);
    return 0;
}
