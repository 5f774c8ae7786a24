// The browser program: the game's frame loop stepped once an animation frame
// (emscripten_set_main_loop), each new frame shown on the page's canvas
// through SDL. The art set is preloaded at /assets; the writable folder is
// /data, which the page (page.js) loads from IndexedDB before main runs and
// saves there after each write. The page turns its URL into the command line
// (--autoplay, --autoplay-speed, --seed, --script).
#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/art_check.h"
#include "desktop/autoplay/player.h"
#include "desktop/autoplay/view.h"
#include "desktop/frame_loop.h"
#include "desktop/game_link.h"
#include "desktop/headless.h"
#include "desktop/options.h"
#include "desktop/run_inputs.h"
#include "desktop/sdl_window.h"
#include "desktop/session.h"
#include "desktop/state_dump.h"
#include "desktop/web/page_link.h"
#include "desktop/web/web_shell.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/files/file_utils.h"
#include "engine/sound/sdl/sdl_mixer_sound.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "engine/sound/sound_engine.h"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";

// Exit codes as on the desktop.
constexpr int kExitRefused = 2;
constexpr int kExitNoWindow = 3;
constexpr int kExitArtProblems = 4;

// Everything the frames need; it lives as long as the page.
struct WebRun {
    std::unique_ptr<eng::Application> app;
    std::unique_ptr<desk::Session> session;
    desk::SdlWindow window;
    std::optional<desk::autoplay::Autoplayer> autoplayer;
    desk::HeadlessPlan plan;
    std::optional<desk::WebShell> shell;
    std::optional<desk::FrameLoop> loop;
    long frames = 0;
    bool shown = false;
    bool ended = false;
};

WebRun* current = nullptr;

void frame(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    const double start = emscripten_get_now();
    const bool going = run.loop->step();
    if (going) {
        ++run.frames;
        desk::page::frameWork(emscripten_get_now() - start);
        if (!run.shown && run.shell->uploads() > 0) {
            run.shown = true;
            desk::page::ready();
        }
        return;
    }
    run.session->finish();
    run.ended = true;
    emscripten_cancel_main_loop();
    eng::log("crustling: the game has ended");
    desk::page::ended(run.loop->finish());
}

int refuse(int code, const std::string& why) {
    eng::warn("crustling: %s", why.c_str());
    desk::page::ended(code);
    return code;
}

desk::HeadlessPlan makePlan(const desk::Options& o, const desk::Script& script, WebRun& run) {
    desk::HeadlessPlan plan{desk::ScriptEvents(script), o.frames, {}, o.autoplaySpeed};
    if (o.autoplay) {
        run.autoplayer.emplace(desk::autoplay::Course{o.autoplayFrom, o.autoplayTo});
        plan.driver = [player = &run.autoplayer](desk::Session& s) { return (*player)->beforeStep(s); };
    }
    return plan;
}

}  // namespace

// The page's questions (window.crustling).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* crustling_scene() {
    static std::string name;
    name = desk::autoplay::SceneView::current().screen();
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* crustling_dump() {
    static std::string text;
    text = current && current->session ? desk::stateDumpText(current->session->dumpInputs()) : "{}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int crustling_frames() {
    return current ? int(current->frames) : 0;
}

EMSCRIPTEN_KEEPALIVE int crustling_uploads() {
    return current && current->shell ? int(current->shell->uploads()) : 0;
}

// The tab was hidden (1) or shown (0).
EMSCRIPTEN_KEEPALIVE void crustling_hidden(int hidden) {
    if (current && current->loop && !current->ended) current->shell->setHidden(*current->loop, hidden != 0);
}

}  // extern "C"

int main(int argc, char** argv) {
    const desk::ParsedOptions parsed = desk::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return refuse(kExitRefused, parsed.error);
    const desk::Options& o = parsed.options;
    // As in a window, the game's diagnostics stay off the console unless asked
    // (?verbose=1); the warnings always reach it.
    eng::showDiagnostics(o.desktop.isVerbose());
    eng::setWritablePath(kData);
    eng::setAssetsPath(kAssets);
    // Each file the game puts in place in /data is kept by the page.
    eng::setAfterWrite([](const std::string& path) {
        if (path.rfind(std::string(kData) + "/", 0) == 0) desk::page::saveFolder();
    });
    if (const auto problems = desk::checkArtSet(kAssets); !problems.empty()) {
        for (const std::string& line : desk::describeArtProblems(kAssets, problems))
            eng::warn("crustling: %s", line.c_str());
        return refuse(kExitArtProblems, "the art set is not whole");
    }
    desk::Script script;
    if (std::string error = desk::readScript(o, script); !error.empty()) return refuse(kExitRefused, error);
    const uint32_t seed = desk::chooseSeed(o, script);

    // Never freed: the page keeps running after main returns.
    auto* run = new WebRun;
    current = run;
    run->plan = makePlan(o, script, *run);
    eng::View::setFactory([](const std::string& title) -> eng::View* {
        return eng::View::createHeadless(title, {1024, 768});
    });
    run->app = desk::createGame();
    auto sound = std::make_unique<eng::SdlMixerSound>(eng::SdlMixerSound::Open::Later);
    eng::SdlMixerSound* mixer = sound.get();
    eng::SoundEngine::getInstance().setBackend(std::move(sound));
    // A page is left by the browser: on the title the back key asks nothing, as under --noquit.
    run->session = std::make_unique<desk::Session>(desk::SessionSetup{
        run->app.get(), desk::openLevelSelect, desk::gameState, seed, false, eng::sdlSoundLength, {}, true});
    if (!run->window.open("Crustling", 1024, 768)) return refuse(kExitNoWindow, "cannot draw on the page");
    // The canvas keeps the game's own 1024x768, which the page stretches over
    // itself; a resizable window would follow the page's size instead.
    if (SDL_Window* w = SDL_GetWindowFromID(run->window.id())) {
        SDL_SetWindowResizable(w, SDL_FALSE);
        SDL_SetWindowSize(w, 1024, 768);
    }
    if (!run->session->launch()) return refuse(1, "the game did not launch");
    eng::log("crustling: seed %u, writable folder %s", seed, kData);
    // The page resumes the browser's audio on its first touch or key.
    run->window.afterNextPresent([mixer] { mixer->openDevice(); });
    run->shell.emplace(run->window, eng::Director::getInstance()->getWinSize());
    run->loop.emplace(*run->session, run->plan, *run->shell, std::string());
    run->loop->start();
    emscripten_set_main_loop_arg(frame, run, 0, 1);
    return 0;
}
