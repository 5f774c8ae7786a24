#include "desktop/desktop_settings.h"

#include <algorithm>
#include <cctype>

namespace desk {

void DesktopSettings::overlay(const DesktopSettings& over) {
    if (over.fullscreen) fullscreen = over.fullscreen;
    if (over.noquit) noquit = over.noquit;
    if (over.nosound) nosound = over.nosound;
    if (over.hidecursor) hidecursor = over.hidecursor;
    if (over.lang) lang = over.lang;
}

bool setDesktopSetting(DesktopSettings& s, const std::string& name, bool on) {
    if (name == "fullscreen") {
        s.fullscreen = on;
    } else if (name == "windowed") {
        s.fullscreen = !on;
    } else if (name == "noquit") {
        s.noquit = on;
    } else if (name == "nosound") {
        s.nosound = on;
    } else if (name == "hidecursor") {
        s.hidecursor = on;
    } else {
        return false;
    }
    return true;
}

std::optional<bool> parseSwitch(const std::string& word) {
    std::string w = word;
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (w == "yes" || w == "true" || w == "on" || w == "1") return true;
    if (w == "no" || w == "false" || w == "off" || w == "0") return false;
    return std::nullopt;
}

}  // namespace desk
