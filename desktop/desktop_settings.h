// The settings a parent or a school sets once: full screen, the child lock,
// no sound, no mouse pointer, every level open, the screensaver, the log on
// the terminal, the language. Each may come from the system's config file,
// the user's, or the command line; a later source replaces an earlier one
// setting by setting, and an unset one leaves it alone.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace desk {

struct DesktopSettings {
    std::optional<bool> fullscreen;  // false: --windowed
    std::optional<bool> noquit;
    std::optional<bool> nosound;
    std::optional<bool> hidecursor;
    std::optional<bool> unlockAll;  // every level open for this run; nothing stored
    std::optional<bool> allowScreensaver;
    std::optional<bool> verbose;      // the game's diagnostic lines on stderr
    std::optional<std::string> lang;  // a language code ("fr", "pt_BR"), as written

    // The settings of `over` that are set replace these.
    void overlay(const DesktopSettings& over);

    bool isFullscreen() const { return fullscreen.value_or(false); }
    bool childLock() const { return noquit.value_or(false); }
    bool soundOff() const { return nosound.value_or(false); }
    bool cursorHidden() const { return hidecursor.value_or(false); }
    bool allLevelsOpen() const { return unlockAll.value_or(false); }
    bool screensaverAllowed() const { return allowScreensaver.value_or(false); }
    bool isVerbose() const { return verbose.value_or(false); }
};

// One setting's name, as the command line spells it without the dashes and
// as the config files spell it. A switch takes yes or no and is `byDefault`
// when nothing sets it; a text setting takes a word (lang: a language code)
// and is unset by default.
struct DesktopSettingName {
    std::string_view name;
    bool byDefault;
    bool takesText = false;
};

// Every setting's name, in the order --help gives them.
std::span<const DesktopSettingName> desktopSettingNames();

// The setting of that name, or null.
const DesktopSettingName* findDesktopSetting(std::string_view name);

// The names joined by ", ", for messages.
std::string desktopSettingList();

// Sets the switch named `name` (a switch of desktopSettingNames());
// "windowed" is fullscreen turned round. False if there is no switch of
// that name.
bool setDesktopSetting(DesktopSettings& s, const std::string& name, bool on);

// Sets the text setting named `name` to `value`. False, changing nothing,
// if there is no text setting of that name or it does not take `value`.
bool setDesktopText(DesktopSettings& s, const std::string& name, const std::string& value);

// "yes", "true", "on", "1" and "no", "false", "off", "0", in any case.
std::optional<bool> parseSwitch(const std::string& word);

}  // namespace desk
