// The config files: /etc/crustling.conf for the whole machine, then
// $XDG_CONFIG_HOME/crustling/crustling.conf (~/.config/... by default) for
// one user. One "option = value" a line, '#' starts a comment, the option
// names as on the command line without the dashes. A bad line is reported
// and skipped; nothing in a file can stop the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/desktop_settings.h"

namespace desk {

// Applies the lines of `text` to `into`, the later line winning. Returns one
// message per bad line: "FILE: line N: what is wrong".
std::vector<std::string> applyConfig(std::string_view text, const std::string& file, DesktopSettings& into);

// Reads and applies the file at `path`. A missing file is no error; one that
// cannot be read gives one message.
std::vector<std::string> readConfigFile(const std::string& path, DesktopSettings& into);

// The system's file, then the user's (absent without a home). `systemFile`
// replaces /etc/crustling.conf when not empty; the rest comes from the
// environment's XDG_CONFIG_HOME and HOME.
std::vector<std::string> configFilePaths(const char* systemFile, const char* xdgConfigHome, const char* home);

// What the files at `paths` set, in that order, then `commandLine` over them.
// Problems are appended to `problems`.
DesktopSettings resolveSettings(const std::vector<std::string>& paths, const DesktopSettings& commandLine,
                                std::vector<std::string>& problems);

}  // namespace desk
