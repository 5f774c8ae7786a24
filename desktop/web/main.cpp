// The browser program: the game's frame loop stepped once an animation frame
// (emscripten_set_main_loop), each new frame shown on the page's canvas
// through SDL. The art set is preloaded at /assets; what the game writes
// stays in the page's memory.
#include <SDL.h>
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "desktop/art_check.h"
#include "desktop/frame_loop.h"
#include "desktop/game_link.h"
#include "desktop/headless.h"
#include "desktop/sdl_window.h"
#include "desktop/session.h"
#include "desktop/window_loop.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/files/file_utils.h"
#include "engine/sound/sdl/sdl_mixer_sound.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "engine/sound/sound_engine.h"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/home/web_user/crustling";

// Everything the frames need; it lives as long as the page.
struct WebRun {
    std::unique_ptr<eng::Application> app;
    std::unique_ptr<desk::Session> session;
    desk::SdlWindow window;
    desk::HeadlessPlan plan;  // no script, no frame limit, no autoplayer
    std::optional<desk::WindowShell> shell;
    std::optional<desk::FrameLoop> loop;
};

void frame(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    if (run.loop->step()) return;
    run.session->finish();
    eng::log("crustling: the game has ended");
    emscripten_cancel_main_loop();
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
    const uint32_t seed = uint32_t(emscripten_random() * 4294967295.0);
    run->session = std::make_unique<desk::Session>(desk::SessionSetup{
        run->app.get(), desk::openLevelSelect, desk::gameState, seed, false, eng::sdlSoundLength, {}, false});
    if (!run->window.open("Crustling", 1024, 768)) return 3;
    if (!run->session->launch()) return 1;
    // The browser starts the sound once the page has been touched or a key pressed.
    run->window.afterNextPresent([mixer] { mixer->openDevice(); });
    run->shell.emplace(run->window, eng::Director::getInstance()->getWinSize());
    run->loop.emplace(*run->session, run->plan, *run->shell, std::string());
    run->loop->start();
    emscripten_set_main_loop_arg(frame, run, 0, 1);
    return 0;
}
