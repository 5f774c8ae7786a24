// The settings a parent or a school sets once: full screen, the child lock,
// no sound, no mouse pointer, the language. Each may come from the system's config file,
// the user's, or the command line; a later source replaces an earlier one
// setting by setting, and an unset one leaves it alone.
#pragma once

#include <optional>
#include <string>

namespace desk {

struct DesktopSettings {
    std::optional<bool> fullscreen;  // false: --windowed
    std::optional<bool> noquit;
    std::optional<bool> nosound;
    std::optional<bool> hidecursor;
    std::optional<std::string> lang;  // a language code ("fr", "pt_BR"), as written

    // The settings of `over` that are set replace these.
    void overlay(const DesktopSettings& over);

    bool isFullscreen() const { return fullscreen.value_or(false); }
    bool childLock() const { return noquit.value_or(false); }
    bool soundOff() const { return nosound.value_or(false); }
    bool cursorHidden() const { return hidecursor.value_or(false); }
};

// Sets the setting named `name` ("fullscreen", "windowed", "noquit",
// "nosound", "hidecursor"); "windowed" is fullscreen turned round.
// False if there is no setting of that name.
bool setDesktopSetting(DesktopSettings& s, const std::string& name, bool on);

// "yes", "true", "on", "1" and "no", "false", "off", "0", in any case.
std::optional<bool> parseSwitch(const std::string& word);

}  // namespace desk
