/*
 * One table, kSettings, ties the spelled names to members of DesktopSettings, and lookup,
 * assignment, merging and the list of names all work from it. The members are optionals, so
 * "unset" stays distinct from "no", and that is how a merge knows what to leave alone. parseSwitch
 * stands apart and makes the bool that setDesktopSetting takes.
 */
#include "desktop/desktop_settings.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "desktop/language.h"

namespace desk {
namespace {

// A row has either `field` or `text`, and a row with `text` needs `accepts` too, since
// setDesktopText calls it without a null check.
struct SettingRule {
    DesktopSettingName name;
    std::optional<bool> DesktopSettings::*field;        // a switch's, else null
    std::optional<std::string> DesktopSettings::*text;  // a text setting's, else null
    bool inverted;                                      // on means the field false
    bool (*accepts)(const std::string& value);          // a text setting's values
};

bool languageCode(const std::string& value) {
    return !normaliseLanguage(value).empty();
}

// "fullscreen" and "windowed" share one field, so whichever is set later decides. The order here
// is the order in which the names are listed.
constexpr SettingRule kSettings[] = {
    {{"fullscreen", false}, &DesktopSettings::fullscreen, nullptr, false, nullptr},
    {{"windowed", true}, &DesktopSettings::fullscreen, nullptr, true, nullptr},
    {{"noquit", false}, &DesktopSettings::noquit, nullptr, false, nullptr},
    {{"nosound", false}, &DesktopSettings::nosound, nullptr, false, nullptr},
    {{"hidecursor", false}, &DesktopSettings::hidecursor, nullptr, false, nullptr},
    {{"unlock-all", false}, &DesktopSettings::unlockAll, nullptr, false, nullptr},
    {{"allowscreensaver", false}, &DesktopSettings::allowScreensaver, nullptr, false, nullptr},
    {{"verbose", false}, &DesktopSettings::verbose, nullptr, false, nullptr},
    {{"lang", false, true}, nullptr, &DesktopSettings::lang, false, languageCode},
};

// The names lie inside larger rows, so they are copied into an array of their own for the span to
// cover.
constexpr auto kNames = [] {
    std::array<DesktopSettingName, std::size(kSettings)> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kSettings[i].name;
    return names;
}();

const SettingRule* findRule(std::string_view name) {
    for (const SettingRule& rule : kSettings) {
        if (rule.name.name == name) return &rule;
    }
    return nullptr;
}

}  // namespace

void DesktopSettings::overlay(const DesktopSettings& over) {
    for (const SettingRule& rule : kSettings) {
        // Copies the stored value as it is; `inverted` matters only when a name is set.
        if (rule.field && over.*rule.field) this->*rule.field = over.*rule.field;
        if (rule.text && over.*rule.text) this->*rule.text = over.*rule.text;
    }
}

std::span<const DesktopSettingName> desktopSettingNames() {
    return kNames;
}

const DesktopSettingName* findDesktopSetting(std::string_view name) {
    const SettingRule* rule = findRule(name);
    // Points into the static table, so it stays valid for the whole run.
    return rule ? &rule->name : nullptr;
}

std::string desktopSettingList() {
    std::string out;
    for (const DesktopSettingName& n : kNames) out += (out.empty() ? "" : ", ") + std::string(n.name);
    return out;
}

bool setDesktopSetting(DesktopSettings& s, const std::string& name, bool on) {
    const SettingRule* rule = findRule(name);
    if (!rule || !rule->field) return false;
    // "windowed = no" arrives as on = false and stores fullscreen = true.
    s.*rule->field = rule->inverted ? !on : on;
    return true;
}

bool setDesktopText(DesktopSettings& s, const std::string& name, const std::string& value) {
    const SettingRule* rule = findRule(name);
    if (!rule || !rule->text || !rule->accepts(value)) return false;
    s.*rule->text = value;
    return true;
}

std::optional<bool> parseSwitch(const std::string& word) {
    std::string w = word;
    // Through unsigned char, because tolower is undefined for negative values other than EOF.
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (w == "yes" || w == "true" || w == "on" || w == "1") return true;
    if (w == "no" || w == "false" || w == "off" || w == "0") return false;
    return std::nullopt;
}

}  // namespace desk
