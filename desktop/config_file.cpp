/*
 * Turns configuration text into settings plus a list of complaints. resolveSettings takes the
 * paths in order; a file that passes the checks on its type and size is cut into lines, and a line
 * either sets one value or yields a message. The same DesktopSettings object is handed down
 * through these calls, so a later line or file overwrites an earlier one, and the command line is
 * laid over the result last.
 */
#include "desktop/config_file.h"

#include <filesystem>
#include <system_error>

#include "desktop/i18n.h"
#include "engine/files/file_utils.h"

namespace desk {
namespace {

// Files bigger than this are not config files someone wrote by hand.
constexpr size_t kMaxBytes = 64 * 1024;
// After this many bad lines in one file the rest are only counted.
constexpr int kMaxReports = 20;

// '\r' counts as blank, so a file with Windows line ends reads the same; '\n' is missing from the
// set because applyConfig has already cut it off.
std::string_view trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\f\v");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\f\v");
    return s.substr(a, b - a + 1);
}

// A word from the file as it may be shown on a terminal: printable and short.
std::string shown(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 40)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (s.size() > 40) out += "...";
    return out;
}

bool commandLineOnly(std::string_view key) {
    for (const char* k :
         {"headless", "help", "version", "seed", "frames", "data-dir", "assets", "script", "record"}) {
        if (key == k) return true;
    }
    return false;
}

// Empty when the line is fine (or blank); otherwise what is wrong with it.
std::string applyLine(std::string_view line, DesktopSettings& into) {
    // Cut before '=' is looked for, so a '#' inside a value ends that value too: "lang = fr #
    // home" is read as "lang = fr".
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) return {};
    // The first '=' splits the line; "a=b=c" gives the option "a" and the value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return trf("expected 'option = value', got '%s'", shown(line).c_str());
    std::string key(trim(line.substr(0, eq)));
    std::string value(trim(line.substr(eq + 1)));
    if (key.empty()) return tr("no option before '='");
    if (key.rfind("--", 0) == 0)
        return trf("write the option without its dashes: '%s'", shown(key.substr(2)).c_str());
    // Asked before the table lookup, so that these names get their own message instead of "unknown
    // option".
    if (commandLineOnly(key)) return trf("'%s' is only for the command line", key.c_str());
    const DesktopSettingName* setting = findDesktopSetting(key);
    if (!setting) return trf("unknown option '%s' (%s)", shown(key).c_str(), desktopSettingList().c_str());
    if (setting->takesText) {
        // The message spells out 'lang', which holds while that is the one text setting in the
        // table.
        if (!setDesktopText(into, key, value))
            return trf("'lang' takes a language code such as fr or pt_BR, got '%s'", shown(value).c_str());
        return {};
    }
    std::optional<bool> on = parseSwitch(value);
    if (!on) return trf("'%s' takes yes or no, got '%s'", key.c_str(), shown(value).c_str());
    // The result can be dropped: the name was found above and is not a text setting, so there is a
    // switch behind it.
    setDesktopSetting(into, key, *on);
    return {};
}

}  // namespace

std::vector<std::string> applyConfig(std::string_view text, const std::string& file, DesktopSettings& into) {
    std::vector<std::string> problems;
    int lineNo = 0, unreported = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Without a last newline the rest of the text is the line and the loop ends; "a\nb\n" is
        // two lines, not three.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        // A bad line changes nothing.
        std::string what = applyLine(line, into);
        if (what.empty()) continue;
        if (int(problems.size()) < kMaxReports) {
            problems.push_back(trf("%s: line %d: %s; ignored", file.c_str(), lineNo, what.c_str()));
        } else {
            ++unreported;
        }
    }
    // With 23 bad lines the list holds 21 messages: 20 in full and one that counts the other 3.
    if (unreported) {
        problems.push_back(
            fillIn(trn("%s: %d more bad line ignored", "%s: %d more bad lines ignored", unreported),
                   file.c_str(), unreported));
    }
    return problems;
}

std::vector<std::string> readConfigFile(const std::string& path, DesktopSettings& into) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    // Tested before `ec`, which may be set for a missing file as well; the other way round, having
    // no config file would be reported.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (ec) return {trf("%s: cannot be read (%s); ignored", path.c_str(), ec.message().c_str())};
    if (!std::filesystem::is_regular_file(status)) return {trf("%s: not a file; ignored", path.c_str())};
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return {trf("%s: cannot be read (%s); ignored", path.c_str(), ec.message().c_str())};
    // Asked before reading, so a huge file is not loaded; exactly 65536 bytes still pass.
    if (size > kMaxBytes) return {trf("%s: bigger than 64 KiB; ignored", path.c_str())};
    auto bytes = eng::readFile(path);
    if (!bytes) return {trf("%s: cannot be read; ignored", path.c_str())};
    return applyConfig(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path,
                       into);
}

std::vector<std::string> configFilePaths(const char* systemFile, const char* xdgConfigHome,
                                         const char* home) {
    // The system's file comes first so that the user's, applied after it, wins.
    std::vector<std::string> paths{systemFile && *systemFile ? systemFile : "/etc/crustling.conf"};
    // The XDG rules: a relative XDG_CONFIG_HOME is to be ignored.
    if (xdgConfigHome && xdgConfigHome[0] == '/') {
        paths.push_back(std::string(xdgConfigHome) + "/crustling/crustling.conf");
    } else if (home && home[0] == '/') {
        paths.push_back(std::string(home) + "/.config/crustling/crustling.conf");
    }
    return paths;
}

DesktopSettings resolveSettings(const std::vector<std::string>& paths, const DesktopSettings& commandLine,
                                std::vector<std::string>& problems) {
    DesktopSettings s;
    for (const std::string& p : paths) {
        for (std::string& m : readConfigFile(p, s)) problems.push_back(std::move(m));
    }
    // Replaces what the command line set and keeps the rest: "noquit = yes" from a file stays when
    // the command line says nothing of it.
    s.overlay(commandLine);
    return s;
}

}  // namespace desk
