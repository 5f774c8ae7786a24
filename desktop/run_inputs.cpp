/*
 * Turns the parsed options into what a run needs, reporting problems as text for the caller to
 * show. The steps depend on each other: speakLanguage() takes the settings from settingsForRun(),
 * chooseSeed() needs the script filled by readScript(), and chooseFiles() needs the seed because
 * the trial recording writes it. The language and the folders are set globally in the engine, so
 * these calls belong before anything that loads files.
 */
#include "desktop/run_inputs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include "desktop/config_file.h"
#include "desktop/i18n.h"
#include "desktop/language.h"
#include "desktop/recorder.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"

#ifndef CRUSTLING_BUILD_ASSETS
#define CRUSTLING_BUILD_ASSETS ""
#endif
#ifndef CRUSTLING_BUILD_LOCALE
#define CRUSTLING_BUILD_LOCALE ""
#endif

namespace desk {
namespace {

// Reads and checks the script before anything runs.
bool loadScript(const std::string& file, Script& script, std::string& error) {
    auto bytes = eng::readFile(file);
    if (!bytes) {
        error = trf("cannot read the script %s", file.c_str());
        return false;
    }
    // The parser gets a view of the bytes, which stay alive in `bytes` until this function
    // returns.
    ParsedScript parsed =
        parseScript(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (parsed.error) {
        error = file + ": " + parsed.error->describe();
        return false;
    }
    // The caller's script is replaced only on success; after an error it is as it was.
    script = std::move(parsed.script);
    return true;
}

// The autoplayer makes the input; a script beside it may only take shots and dumps, or quit.
bool onlyOutputs(const Script& script) {
    // A script with no commands passes, so --autoplay works without --script.
    for (const ScriptCommand& c : script.commands) {
        using K = CommandKind;
        if (c.kind != K::Shot && c.kind != K::Dump && c.kind != K::Quit) return false;
    }
    return true;
}

// The writable folder, made if need be. Named by the option or by the
// environment, a folder that can't be one is refused the same way.
std::string useDataFolder(const Options& o) {
    const std::string dataDir = o.dataDir.empty() ? eng::getWritablePath() : o.dataDir;
    std::error_code made, ec;
    // An error here doesn't decide anything by itself. The is_directory() test below does, and
    // this error is kept to explain a failure.
    std::filesystem::create_directories(dataDir, made);
    const bool folder = std::filesystem::is_directory(dataDir, ec);
    // The system's reason when it gave one (a name too long, a parent locked).
    const std::error_code& why = ec ? ec : made;
    if (!folder) {
        return why ? trf("cannot use the data folder %s: %s", dataDir.c_str(), why.message().c_str())
                   : trf("cannot use the data folder %s", dataDir.c_str());
    }
    // Made absolute so that a later change of the working directory doesn't move the folder.
    const std::filesystem::path whole = std::filesystem::absolute(dataDir, ec);
    if (ec) return trf("cannot use the data folder %s: %s", dataDir.c_str(), ec.message().c_str());
    eng::setWritablePath(whole.string());
    return {};
}

// The recording's file is tried now, not after the child has played.
std::string tryRecording(const Options& o, uint32_t seed) {
    // Saves a recording that holds just the header, which replaces a file already at that path. An
    // empty recordFile means no recording and skips the trial.
    if (!o.recordFile.empty() && !Recorder(seed).save(o.recordFile))
        return trf("cannot write the recording to %s", o.recordFile.c_str());
    return {};
}

std::string useAssetsFolder(const Options& o, std::string& assets) {
    assets = findAssets(o.assetsDir, programDir(), CRUSTLING_BUILD_ASSETS);
    if (assets.empty()) {
        // A folder named by the option must exist, or the run is refused. Without the option a
        // missing folder gets a warning, and the empty path is still handed to the engine.
        if (!o.assetsDir.empty()) return trf("no assets folder at %s", o.assetsDir.c_str());
        eng::warn("crustling: %s", tr("no assets folder beside the program; pass --assets DIR"));
    }
    eng::setAssetsPath(assets);
    return {};
}

}  // namespace

DesktopSettings settingsForRun(const Options& o, std::vector<std::string>& problems) {
    if (o.headless) return o.desktop;
    return resolveSettings(configFilePaths(std::getenv("CRUSTLING_SYSTEM_CONFIG"),
                                           std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                           o.desktop, problems);
}

bool speakLanguage(const Options& o, const DesktopSettings& settings) {
    const std::string localeDir = findLocaleDir(programDir(), CRUSTLING_BUILD_LOCALE);
    const LanguageChoice choice =
        chooseLanguage(settings.lang, o.headless, LanguageEnv::fromProcess(), catalogueLanguages(localeDir));
    // Messages and pictures get the same code, so the two can't end up in different languages.
    useLanguage(choice.code, localeDir);
    eng::setAssetsLanguage(choice.code);
    if (!choice.unknown.empty()) {
        std::fprintf(stderr, "crustling: no translation for '%s'; the game speaks English\n",
                     choice.unknown.c_str());
    }
    return choice.code != kEnglish;
}

std::string readScript(const Options& o, Script& script) {
    std::string error;
    // With no script file the caller's script stays untouched, and the checks below work on
    // whatever it holds.
    if (!o.scriptFile.empty() && !loadScript(o.scriptFile, script, error)) return error;
    if (o.headless && o.scriptFile.empty() && !o.frames && !o.autoplay)
        return tr("a headless run needs --frames N or --script FILE (or --autoplay)");
    if (o.autoplay && !onlyOutputs(script))
        return tr("with --autoplay a script may only hold shot, dump and quit lines");
    return {};
}

uint32_t chooseSeed(const Options& o, const Script& script) {
    // The optionals are tested for presence, not value, so --seed 0 counts as a seed. The random
    // device is used only when neither source gives one.
    uint32_t seed = o.seed ? *o.seed : script.seed ? *script.seed : std::random_device{}();
    // Logged only when the two differ: --seed 42 over a script with "# seed 42" says nothing.
    if (o.seed && script.seed && *o.seed != *script.seed) {
        eng::log("crustling: --seed %u replaces the script's seed %u", *o.seed, *script.seed);
    }
    return seed;
}

std::string chooseFiles(const Options& o, uint32_t seed, std::string& assets) {
    // The first failure ends the sequence, and what came before it stays in effect: if the
    // recording can't be written, the writable path is already set while `assets` is unchanged.
    if (std::string error = useDataFolder(o); !error.empty()) return error;
    if (std::string error = tryRecording(o, seed); !error.empty()) return error;
    return useAssetsFolder(o, assets);
}

}  // namespace desk
