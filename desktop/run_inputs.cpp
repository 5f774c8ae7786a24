#include "desktop/run_inputs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include "desktop/config_file.h"
#include "desktop/recorder.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"

#ifndef CRUSTLING_BUILD_ASSETS
#define CRUSTLING_BUILD_ASSETS ""
#endif

namespace desk {
namespace {

// Reads and checks the script before anything runs.
bool loadScript(const std::string& file, Script& script, std::string& error) {
    auto bytes = eng::readFile(file);
    if (!bytes) {
        error = "cannot read the script " + file;
        return false;
    }
    ParsedScript parsed =
        parseScript(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (parsed.error) {
        error = file + ": " + parsed.error->describe();
        return false;
    }
    script = std::move(parsed.script);
    return true;
}

// The autoplayer makes the input; a script beside it may only take shots and dumps, or quit.
bool onlyOutputs(const Script& script) {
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
    std::filesystem::create_directories(dataDir, made);
    const bool folder = std::filesystem::is_directory(dataDir, ec);
    // The system's reason when it gave one (a name too long, a parent locked).
    const std::error_code& why = ec ? ec : made;
    if (!folder) return "cannot use the data folder " + dataDir + (why ? ": " + why.message() : "");
    const std::filesystem::path whole = std::filesystem::absolute(dataDir, ec);
    if (ec) return "cannot use the data folder " + dataDir + ": " + ec.message();
    eng::setWritablePath(whole.string());
    return {};
}

// The recording's file is tried now, not after the child has played.
std::string tryRecording(const Options& o, uint32_t seed) {
    if (!o.recordFile.empty() && !Recorder(seed).save(o.recordFile))
        return "cannot write the recording to " + o.recordFile;
    return {};
}

std::string useAssetsFolder(const Options& o, std::string& assets) {
    assets = findAssets(o.assetsDir, programDir(), CRUSTLING_BUILD_ASSETS);
    if (assets.empty()) {
        if (!o.assetsDir.empty()) return "no assets folder at " + o.assetsDir;
        eng::warn("crustling: no assets folder beside the program; pass --assets DIR");
    }
    eng::setAssetsPath(assets);
    return {};
}

}  // namespace

DesktopSettings settingsForRun(const Options& o) {
    if (o.headless) return o.desktop;
    std::vector<std::string> problems;
    DesktopSettings s = resolveSettings(configFilePaths(std::getenv("CRUSTLING_SYSTEM_CONFIG"),
                                                        std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                                        o.desktop, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "crustling: %s\n", p.c_str());
    return s;
}

std::string readScript(const Options& o, Script& script) {
    std::string error;
    if (!o.scriptFile.empty() && !loadScript(o.scriptFile, script, error)) return error;
    if (o.headless && o.scriptFile.empty() && !o.frames && !o.autoplay)
        return "a headless run needs --frames N or --script FILE (or --autoplay)";
    if (o.autoplay && !onlyOutputs(script))
        return "with --autoplay a script may only hold shot, dump and quit lines";
    return {};
}

uint32_t chooseSeed(const Options& o, const Script& script) {
    uint32_t seed = o.seed ? *o.seed : script.seed ? *script.seed : std::random_device{}();
    if (o.seed && script.seed && *o.seed != *script.seed) {
        eng::log("crustling: --seed %u replaces the script's seed %u", *o.seed, *script.seed);
    }
    return seed;
}

std::string chooseFiles(const Options& o, uint32_t seed, std::string& assets) {
    if (std::string error = useDataFolder(o); !error.empty()) return error;
    if (std::string error = tryRecording(o, seed); !error.empty()) return error;
    return useAssetsFolder(o, assets);
}

}  // namespace desk
