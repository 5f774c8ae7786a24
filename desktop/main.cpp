// crustling: the game in a window, or headless for replays and screenshots.
#include <SDL.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "desktop/art_check.h"
#include "desktop/art_problem_screen.h"
#include "desktop/autoplay/player.h"
#include "desktop/config_file.h"
#include "desktop/game_link.h"
#include "desktop/headless.h"
#include "desktop/options.h"
#include "desktop/recorder.h"
#include "desktop/sdl_window.h"
#include "desktop/session.h"
#include "desktop/silent_sound.h"
#include "desktop/startup_clock.h"
#include "desktop/stop_signals.h"
#include "desktop/window_loop.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/sound/sdl/sdl_mixer_sound.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "engine/sound/sound_engine.h"

#ifndef CRUSTLING_BUILD_ASSETS
#define CRUSTLING_BUILD_ASSETS ""
#endif

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "crustling: %s\n", message.c_str());
    return 2;
}

// Reads and checks the script before anything runs.
bool loadScript(const std::string& file, desk::Script& script, std::string& error) {
    auto bytes = eng::readFile(file);
    if (!bytes) {
        error = "cannot read the script " + file;
        return false;
    }
    desk::ParsedScript parsed =
        desk::parseScript(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (parsed.error) {
        error = file + ": " + parsed.error->describe();
        return false;
    }
    script = std::move(parsed.script);
    return true;
}

// The autoplayer makes the input; a script beside it may only take shots and dumps, or quit.
bool onlyOutputs(const desk::Script& script) {
    for (const desk::ScriptCommand& c : script.commands) {
        using K = desk::CommandKind;
        if (c.kind != K::Shot && c.kind != K::Dump && c.kind != K::Quit) return false;
    }
    return true;
}

// The run's end: the dump asked for by --dump-at-end, if any.
int endRun(const desk::Session& session, const std::string& dumpFile, int code) {
    if (dumpFile.empty() || session.saveDump(dumpFile)) return code;
    std::fprintf(stderr, "crustling: cannot write the dump to %s\n", dumpFile.c_str());
    return code ? code : 1;
}

// A window run takes the config files under the command line; a headless run
// only the command line, so that a replay comes out the same on any machine.
desk::DesktopSettings desktopSettings(const desk::Options& o) {
    if (o.headless) return o.desktop;
    std::vector<std::string> problems;
    desk::DesktopSettings s =
        desk::resolveSettings(desk::configFilePaths(std::getenv("CRUSTLING_SYSTEM_CONFIG"),
                                                    std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                              o.desktop, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "crustling: %s\n", p.c_str());
    return s;
}

// Prints the art set's problems; returns the lines for the window.
std::vector<std::string> reportArtProblems(const std::string& assets,
                                           const std::vector<desk::ArtProblem>& problems) {
    std::vector<std::string> lines = desk::describeArtProblems(assets, problems);
    for (const std::string& line : lines) std::fprintf(stderr, "crustling: %s\n", line.c_str());
    return lines;
}

// What the thread that starts the game beside the window's set-up found.
struct Started {
    std::vector<desk::ArtProblem> artProblems;
    bool launched = false;
};

}  // namespace

int main(int argc, char** argv) {
    desk::StartupClock startup;
    startup.mark("main");
    desk::ParsedOptions parsed = desk::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(parsed.error + "\n" + desk::usageText());
    const desk::Options& o = parsed.options;
    if (o.help) {
        std::fputs(desk::usageText().c_str(), stdout);
        return 0;
    }

    const desk::DesktopSettings settings = desktopSettings(o);
    startup.mark("settings");
    desk::Script script;
    std::string error;
    if (!o.scriptFile.empty() && !loadScript(o.scriptFile, script, error)) return fail(error);
    if (o.headless && o.scriptFile.empty() && !o.frames && !o.autoplay)
        return fail("a headless run needs --frames N or --script FILE (or --autoplay)");
    if (o.autoplay && !onlyOutputs(script))
        return fail("with --autoplay a script may only hold shot, dump and quit lines");

    uint32_t seed = o.seed ? *o.seed : script.seed ? *script.seed : std::random_device{}();
    if (o.seed && script.seed && *o.seed != *script.seed) {
        eng::log("crustling: --seed %u replaces the script's seed %u", *o.seed, *script.seed);
    }

    {
        // Named by the option or by the environment, a folder that can't be one is refused the same way.
        const std::string dataDir = o.dataDir.empty() ? eng::getWritablePath() : o.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (!std::filesystem::is_directory(dataDir)) return fail("cannot use the data folder " + dataDir);
        eng::setWritablePath(std::filesystem::absolute(dataDir).string());
    }
    // The recording's file is tried now, not after the child has played.
    if (!o.recordFile.empty() && !desk::Recorder(seed).save(o.recordFile))
        return fail("cannot write the recording to " + o.recordFile);
    std::string assets = desk::findAssets(o.assetsDir, desk::programDir(), CRUSTLING_BUILD_ASSETS);
    if (assets.empty()) {
        if (!o.assetsDir.empty()) return fail("no assets folder at " + o.assetsDir);
        eng::log("crustling: no assets folder beside the program; pass --assets DIR");
    }
    eng::setAssetsPath(assets);
    desk::HeadlessPlan plan{desk::expandScript(script), o.frames, {}, o.autoplaySpeed};
    std::optional<desk::autoplay::Autoplayer> autoplayer;
    if (o.autoplay) {
        autoplayer.emplace(desk::autoplay::Course{o.autoplayFrom, o.autoplayTo});
        plan.driver = [&autoplayer](desk::Session& s) { return autoplayer->beforeStep(s); };
    }
    std::unique_ptr<eng::Application> app = desk::createGame();
    desk::SessionSetup setup{app.get(),  desk::openLevelSelect, desk::gameState, seed,
                             o.headless, eng::sdlSoundLength,   o.recordFile,    settings.childLock()};
    if (settings.soundOff()) desk::muteGame();

    if (o.headless) {
        if (const auto problems = desk::checkArtSet(assets); !problems.empty()) {
            reportArtProblems(assets, problems);
            return 4;
        }
        desk::Session session(setup);
        if (!session.launch()) return 1;
        return endRun(session, o.dumpAtEnd, desk::runHeadless(session, plan));
    }

    if (settings.childLock()) {
        // Closing the window must not quit, and SDL would make a signal look like a close.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        desk::catchStopSignals();
    }
    desk::SdlWindow window;
    const desk::WindowLook look{settings.isFullscreen(), settings.cursorHidden()};
    // The game's view is the window's canvas; the window itself is opened below.
    eng::View::setFactory([](const std::string& title) -> eng::View* {
        return eng::View::createHeadless(title, {1024, 768});
    });
    int code = 0;
    {
        desk::Session session(setup);
        // Without sound nothing is played, decoded or opened. With it, the
        // audio device opens once the first frame is on the screen.
        eng::SdlMixerSound* mixer = nullptr;
        if (settings.soundOff()) {
            eng::SoundEngine::getInstance().setBackend(std::make_unique<desk::SilentSound>());
        } else {
            auto sound = std::make_unique<eng::SdlMixerSound>(eng::SdlMixerSound::Open::Later);
            mixer = sound.get();
            eng::SoundEngine::getInstance().setBackend(std::move(sound));
        }
        // Opening the window and its renderer takes longest. Meanwhile another
        // thread checks the art set and, if it is whole, starts the game (the
        // title's pictures and fonts, the settings); none of that touches SDL.
        std::future<Started> started = std::async(std::launch::async, [&] {
            // SDL sets the process's locale for a moment while it opens the
            // window: this thread reads its numbers the C way meanwhile.
            const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
            if (c) uselocale(c);
            Started s;
            s.artProblems = desk::checkArtSet(assets);
            startup.mark("art check");
            if (s.artProblems.empty()) {
                s.launched = session.launch();
                startup.mark("launch");
            }
            if (c) {
                uselocale(LC_GLOBAL_LOCALE);
                freelocale(c);
            }
            return s;
        });
        const bool windowOpen = window.open("Crustling", 1024, 768, look);
        startup.mark("window");
        const Started s = started.get();
        // A level with a picture missing can't be finished: say which files, and stop.
        if (!s.artProblems.empty()) {
            const std::vector<std::string> lines = reportArtProblems(assets, s.artProblems);
            if (windowOpen) desk::showArtProblems(window, lines, o.scriptFile.empty() && !o.frames);
            return 4;
        }
        if (!windowOpen) {
            fail("cannot open a window (no display?); try --headless");
            return 3;
        }
        if (!s.launched) return 1;
        eng::log("crustling: seed %u, writable folder %s", seed, eng::getWritablePath().c_str());
        window.afterNextPresent([&startup, mixer] {
            startup.firstFrameShown();
            if (mixer) mixer->openDevice();
            startup.mark("sound");
        });
        code = desk::runWindow(window, session, plan, eng::getWritablePath() + "/crustling-window.png");
        code = endRun(session, o.dumpAtEnd, code);
    }
    eng::View::setFactory({});
    return code;
}
