#include "desktop/desktop_settings.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace desk {
namespace {

struct SettingRule {
    DesktopSettingName name;
    std::optional<bool> DesktopSettings::*field;
    bool inverted;  // on means the field false
};

constexpr SettingRule kSettings[] = {
    {{"fullscreen", false}, &DesktopSettings::fullscreen, false},
    {{"windowed", true}, &DesktopSettings::fullscreen, true},
    {{"noquit", false}, &DesktopSettings::noquit, false},
    {{"nosound", false}, &DesktopSettings::nosound, false},
    {{"hidecursor", false}, &DesktopSettings::hidecursor, false},
    {{"unlock-all", false}, &DesktopSettings::unlockAll, false},
    {{"allowscreensaver", false}, &DesktopSettings::allowScreensaver, false},
    {{"verbose", false}, &DesktopSettings::verbose, false},
};

constexpr auto kNames = [] {
    std::array<DesktopSettingName, std::size(kSettings)> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kSettings[i].name;
    return names;
}();

}  // namespace

void DesktopSettings::overlay(const DesktopSettings& over) {
    for (const SettingRule& rule : kSettings) {
        if (over.*rule.field) this->*rule.field = over.*rule.field;
    }
}

std::span<const DesktopSettingName> desktopSettingNames() {
    return kNames;
}

std::string desktopSettingList() {
    std::string out;
    for (const DesktopSettingName& n : kNames) out += (out.empty() ? "" : ", ") + std::string(n.name);
    return out;
}

bool setDesktopSetting(DesktopSettings& s, const std::string& name, bool on) {
    for (const SettingRule& rule : kSettings) {
        if (rule.name.name != name) continue;
        s.*rule.field = rule.inverted ? !on : on;
        return true;
    }
    return false;
}

std::optional<bool> parseSwitch(const std::string& word) {
    std::string w = word;
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (w == "yes" || w == "true" || w == "on" || w == "1") return true;
    if (w == "no" || w == "false" || w == "off" || w == "0") return false;
    return std::nullopt;
}

}  // namespace desk
