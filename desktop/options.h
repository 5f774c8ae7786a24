// The program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop_settings.h"

namespace desk {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<uint32_t> seed;
    std::optional<int64_t> frames;  // stop after this many steps
    std::string dataDir;            // the writable folder (else $CRUSTLING_DATA_DIR, else the default)
    std::string assetsDir;
    std::string scriptFile;
    std::string recordFile;
    std::string dumpAtEnd;   // the state dump written when the run ends
    std::string frameStats;  // the window's frame log (frame_stats.h)
    // The game plays itself, levels autoplayFrom to autoplayTo, at autoplaySpeed in the window.
    bool autoplay = false;
    double autoplaySpeed = 1;
    int autoplayFrom = 1;
    int autoplayTo = 7;
    DesktopSettings desktop;  // only what the command line set
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the line was fine
};

// Accepts "--name VALUE" and "--name=VALUE". The desktop settings take an
// optional "=yes" or "=no", so that the command line can undo a config file.
ParsedOptions parseOptions(const std::vector<std::string>& args);

std::string usageText();
// "crustling VERSION" and a newline.
std::string versionText();

// The assets folder: `option` if given, else "assets" beside the program,
// else ../share/crustling/assets beside it, else `fallback` (the build's).
// Empty if none of them is a folder.
std::string findAssets(const std::string& option, const std::string& programDir, const std::string& fallback);

// The folder holding the running program.
std::string programDir();

}  // namespace desk
