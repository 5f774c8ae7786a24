// crustling: the game in a window, or headless for replays and screenshots.
#include <SDL.h>
#include <locale.h>

#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/art_check.h"
#include "desktop/art_problem_screen.h"
#include "desktop/autoplay/player.h"
#include "desktop/frame_stats.h"
#include "desktop/game_link.h"
#include "desktop/headless.h"
#include "desktop/i18n.h"
#include "desktop/options.h"
#include "desktop/pictures_ahead.h"
#include "desktop/run_inputs.h"
#include "desktop/sdl_window.h"
#include "desktop/session.h"
#include "desktop/silent_sound.h"
#include "desktop/single_copy.h"
#include "desktop/startup_clock.h"
#include "desktop/stop_signals.h"
#include "desktop/window_loop.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture_writer.h"
#include "engine/sound/sdl/sdl_mixer_sound.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "engine/sound/sound_engine.h"

namespace {

// Exit codes beside 0 and 1 (the game did not launch, or a shot or a dump failed).
constexpr int kExitRefused = 2;  // the command line, the script or a file or folder it names
constexpr int kExitNoWindow = 3;
constexpr int kExitArtProblems = 4;
// 5 is the autoplayer's, 6 (another copy holds the data folder) single_copy.h's.

int fail(const std::string& message) {
    std::fprintf(stderr, "crustling: %s\n", message.c_str());
    return kExitRefused;
}

// The run's end: the dump asked for by --dump-at-end, if any.
int endRun(const desk::Session& session, const std::string& dumpFile, int code) {
    if (dumpFile.empty() || session.saveDump(dumpFile)) return code;
    std::fprintf(stderr, "crustling: %s\n",
                 desk::trf("cannot write the dump to %s", dumpFile.c_str()).c_str());
    return code ? code : 1;
}

// The script's events and the frame limit; with --autoplay, `autoplayer` gives the input.
desk::HeadlessPlan makePlan(const desk::Options& o, const desk::Script& script,
                            std::optional<desk::autoplay::Autoplayer>& autoplayer) {
    desk::HeadlessPlan plan{desk::ScriptEvents(script), o.frames, {}, o.autoplaySpeed};
    if (o.autoplay) {
        autoplayer.emplace(desk::autoplay::Course{o.autoplayFrom, o.autoplayTo});
        plan.driver = [player = &autoplayer](desk::Session& s) { return (*player)->beforeStep(s); };
    }
    return plan;
}

// Prints the art set's problems; returns the lines for the window.
std::vector<std::string> reportArtProblems(const std::string& assets,
                                           const std::vector<desk::ArtProblem>& problems) {
    std::vector<std::string> lines = desk::describeArtProblems(assets, problems);
    for (const std::string& line : lines) std::fprintf(stderr, "crustling: %s\n", line.c_str());
    return lines;
}

// What a run is made of, once the command line, the config files and the script are read.
struct Run {
    const desk::Options& options;
    const desk::DesktopSettings& settings;
    const std::string& assets;
    const desk::SessionSetup& setup;
    const desk::HeadlessPlan& plan;
};

int playHeadless(const Run& run) {
    if (const auto problems = desk::checkArtSet(run.assets); !problems.empty()) {
        reportArtProblems(run.assets, problems);
        return kExitArtProblems;
    }
    desk::Session session(run.setup);
    if (!session.launch()) return 1;
    return endRun(session, run.options.dumpAtEnd, desk::runHeadless(session, run.plan));
}

// Without sound nothing is played, decoded or opened. With it, the audio
// device opens once the first frame is on the screen: the mixer returned.
eng::SdlMixerSound* installSound(const desk::DesktopSettings& settings) {
    if (settings.soundOff()) {
        eng::SoundEngine::getInstance().setBackend(std::make_unique<desk::SilentSound>());
        return nullptr;
    }
    auto sound = std::make_unique<eng::SdlMixerSound>(eng::SdlMixerSound::Open::Later);
    eng::SdlMixerSound* mixer = sound.get();
    eng::SoundEngine::getInstance().setBackend(std::move(sound));
    return mixer;
}

// What the thread that starts the game beside the window's set-up found.
struct Started {
    std::vector<desk::ArtProblem> artProblems;
    bool launched = false;
};

// Opening the window and its renderer takes longest. Meanwhile another
// thread checks the art set and, if it is whole, starts the game (the
// title's pictures and fonts, the settings); none of that touches SDL.
std::future<Started> startBesideWindow(desk::Session& session, const std::string& assets,
                                       const desk::StartupClock& startup) {
    return std::async(std::launch::async, [&session, &assets, &startup] {
        // SDL sets the process's locale for a moment while it opens the
        // window: this thread reads its numbers the C way meanwhile (its
        // messages in UTF-8, for their translations).
        locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (c) {
            if (locale_t m = newlocale(LC_MESSAGES_MASK, "C.UTF-8", c)) c = m;
        }
        if (c) uselocale(c);
        Started s;
        s.artProblems = desk::checkArtSet(assets);
        startup.mark("art check");
        if (s.artProblems.empty()) {
            s.launched = session.launch();
            startup.mark("launch");
            // The title's pictures, decoded here rather than by its first frame.
            for (const auto& p : desk::undecodedPictures(eng::Director::getInstance()->getRunningScene()))
                p->pixels();
            startup.mark("pictures");
        }
        if (c) {
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(c);
        }
        return s;
    });
}

// The session in `window`, from opening it to the dump at the end.
int playSession(desk::SdlWindow& window, const desk::WindowLook& look, const Run& run,
                desk::StartupClock& startup) {
    desk::FrameStats stats;
    if (!run.options.frameStats.empty() && !stats.open(run.options.frameStats))
        return fail("cannot write the frame log to " + run.options.frameStats);
    desk::Session session(run.setup);
    eng::SdlMixerSound* mixer = installSound(run.settings);
    std::future<Started> started = startBesideWindow(session, run.assets, startup);
    const bool windowOpen = window.open("Crustling", 1024, 768, look);
    startup.mark("window");
    const Started s = started.get();
    // A level with a picture missing can't be finished: say which files, and stop.
    if (!s.artProblems.empty()) {
        const std::vector<std::string> lines = reportArtProblems(run.assets, s.artProblems);
        const desk::Options& o = run.options;
        if (windowOpen) desk::showArtProblems(window, lines, o.scriptFile.empty() && !o.frames);
        return kExitArtProblems;
    }
    if (!windowOpen) {
        fail(desk::tr("cannot open a window (no display?); try --headless"));
        return kExitNoWindow;
    }
    if (!s.launched) return 1;
    eng::log("crustling: seed %u, writable folder %s", run.setup.seed, eng::getWritablePath().c_str());
    window.afterNextPresent([&startup, mixer] {
        startup.firstFrameShown();
        if (mixer) mixer->openDevice();
        startup.mark("sound");
    });
    // Pictures the game saves mid-play are encoded and written beside the frames.
    eng::setPictureWriterThread(true);
    const int code =
        desk::runWindow(window, session, run.plan, eng::getWritablePath() + "/crustling-window.png",
                        stats.isOpen() ? &stats : nullptr);
    eng::setPictureWriterThread(false);
    return endRun(session, run.options.dumpAtEnd, code);
}

int playInWindow(const Run& run, desk::StartupClock& startup) {
    if (run.settings.childLock()) {
        // Closing the window must not quit, and SDL would make a signal look like a close.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        desk::catchStopSignals();
    }
    desk::SdlWindow window;
    const desk::WindowLook look{run.settings.isFullscreen(), run.settings.cursorHidden(),
                                run.settings.screensaverAllowed(), run.settings.letterboxed()};
    // The game's view is the window's canvas; the window itself is opened in playSession.
    eng::View::setFactory([](const std::string& title) -> eng::View* {
        return eng::View::createHeadless(title, {1024, 768});
    });
    const int code = playSession(window, look, run, startup);
    eng::View::setFactory({});
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    desk::StartupClock startup;
    startup.mark("main");
    const std::vector<std::string> args(argv + 1, argv + argc);
    desk::ParsedOptions parsed = desk::parseOptions(args);
    std::vector<std::string> problems;
    desk::DesktopSettings settings =
        parsed.error.empty() ? desk::settingsForRun(parsed.options, problems) : parsed.options.desktop;
    // What the command line and the config files said is read again in the language they chose.
    if (desk::speakLanguage(parsed.options, settings)) {
        problems.clear();
        parsed = desk::parseOptions(args);
        if (parsed.error.empty()) settings = desk::settingsForRun(parsed.options, problems);
    }
    if (!parsed.error.empty()) return fail(parsed.error + "\n" + desk::usageText());
    for (const std::string& p : problems) std::fprintf(stderr, "crustling: %s\n", p.c_str());
    const desk::Options& o = parsed.options;
    if (o.help || o.version) {
        std::fputs((o.help ? desk::usageText() : desk::versionText()).c_str(), stdout);
        return 0;
    }
    // A window run keeps the game's diagnostics off the terminal unless asked; a headless one logs them.
    if (!o.headless) eng::showDiagnostics(settings.isVerbose() || startup.enabled());
    startup.mark("settings");
    desk::Script script;
    if (std::string error = desk::readScript(o, script); !error.empty()) return fail(error);
    const uint32_t seed = desk::chooseSeed(o, script);
    std::string assets;
    if (std::string error = desk::chooseFiles(o, seed, assets); !error.empty()) return fail(error);
    if (const int refused = desk::claimDataFolder(o, settings)) return refused;

    std::optional<desk::autoplay::Autoplayer> autoplayer;
    const desk::HeadlessPlan plan = makePlan(o, script, autoplayer);
    std::unique_ptr<eng::Application> app = desk::createGame();
    const desk::SessionSetup setup{app.get(),  desk::openLevelSelect, desk::gameState, seed,
                                   o.headless, eng::sdlSoundLength,   o.recordFile,    settings.childLock()};
    if (settings.soundOff()) desk::muteGame();
    if (settings.allLevelsOpen()) desk::openAllLevels();

    const Run run{o, settings, assets, setup, plan};
    return o.headless ? playHeadless(run) : playInWindow(run, startup);
}
