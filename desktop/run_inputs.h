// What a run is made of before it starts: the settings, the script, the
// seed, the writable folder, the recording's file and the art set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/desktop_settings.h"
#include "desktop/options.h"
#include "desktop/script.h"

namespace desk {

// A window run takes the config files under the command line (their
// problems appended to `problems`); a headless run only the command line,
// so that a replay comes out the same on any machine.
DesktopSettings settingsForRun(const Options& o, std::vector<std::string>& problems);

// The language of the messages and of the pictures with words, from the
// settings' lang, else (for a window run) the environment. One line on
// stderr when the language asked for has no catalogue. False for English.
bool speakLanguage(const Options& o, const DesktopSettings& settings);

// The script of --script, if any, and whether the options can run with it.
// Returns what is wrong, or nothing.
std::string readScript(const Options& o, Script& script);

// --seed, else the script's seed, else a random one.
uint32_t chooseSeed(const Options& o, const Script& script);

// The writable folder, the recording's file and the art set's folder
// (`assets`, empty if there is none), in that order, each the engine's from
// now on. Returns what is wrong, or nothing.
std::string chooseFiles(const Options& o, uint32_t seed, std::string& assets);

}  // namespace desk
