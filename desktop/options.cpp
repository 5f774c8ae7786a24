/*
 * Reads the command line into Options, writes the help and version texts, and finds the art
 * folder. parseOptions walks the arguments through readOption, which looks in the kOptions table
 * first and among the desktop settings second; the handler it finds stores the value or returns a
 * message. An empty string means success throughout, and the first message ends the parsing.
 * Messages and help are translated when they are built, so they come out in the language in effect
 * at that moment, and a caller that changes the language has to ask for them again.
 */
#include "desktop/options.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "desktop/i18n.h"
#include "engine/base/decimal.h"

#ifndef CRUSTLING_VERSION
// Stands in when the build defines no version. It has to be a string literal, because versionText
// joins it to its neighbours at compile time.
#define CRUSTLING_VERSION "0.1"
#endif

namespace desk {
namespace {

// The whole text must be the number: from_chars skips no leading space and takes no plus sign, and
// "12x" fails because `end` stops at the x. A value too large for T fails through `ec`, as
// 4294967296 does for a uint32_t. On failure `out` keeps its value when nothing could be parsed or
// the number did not fit.
template <typename T>
bool wholeNumber(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// The error code keeps a path that can't be examined from throwing; it just counts as no folder.
bool isFolder(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

// Stores an option's value (empty for a flag); returns what is wrong with it,
// or nothing.
using ApplyOption = std::string (*)(Options& o, const std::string& name, const std::string& value);

// The field is a template argument, so each instance is a plain function that fits ApplyOption and
// can sit in the constexpr table.
template <bool Options::*field>
std::string setFlag(Options& o, const std::string&, const std::string&) {
    o.*field = true;
    return {};
}

template <std::string Options::*field>
std::string setText(Options& o, const std::string&, const std::string& value) {
    o.*field = value;
    return {};
}

std::string readSeed(Options& o, const std::string&, const std::string& v) {
    uint32_t seed = 0;
    if (!wholeNumber(v, seed))
        return trf("--seed '%s' is not a whole number from 0 to 4294967295", v.c_str());
    o.seed = seed;
    return {};
}

std::string readFrames(Options& o, const std::string&, const std::string& v) {
    int64_t frames = 0;
    // The type is signed, so "-5" parses and has to be refused here; readSeed needs no such test,
    // as from_chars takes no minus sign for an unsigned type. Zero is accepted.
    if (!wholeNumber(v, frames) || frames < 0)
        return trf("--frames '%s' is not a whole number of steps", v.c_str());
    o.frames = frames;
    return {};
}

std::string readAutoplaySpeed(Options& o, const std::string&, const std::string& v) {
    // This parses straight into the options, so a number out of range is already stored when the
    // message is returned; parseOptions reads no further after that.
    auto [end, ec] = eng::fromChars(v.data(), v.data() + v.size(), o.autoplaySpeed);
    const bool whole = ec == std::errc() && end == v.data() + v.size();
    // Written as "not inside the range" so that a NaN, which fails both comparisons, is refused as
    // well.
    if (!whole || !(o.autoplaySpeed >= 0.1 && o.autoplaySpeed <= 10))
        return trf("--autoplay-speed '%s' is not a number from 0.1 to 10", v.c_str());
    return {};
}

template <int Options::*field>
std::string readLevel(Options& o, const std::string& name, const std::string& v) {
    int level = 0;
    // Both level options share this reader, hence the option's name in the message. Which of the
    // two levels comes first is checked later, in checkAutoplayOptions, since they may be given in
    // either order.
    if (!wholeNumber(v, level) || level < 1 || level > 7)
        return trf("%s '%s' is not a level from 1 to 7", name.c_str(), v.c_str());
    o.*field = level;
    return {};
}

// One row per spelling, so "-h" and "--help" are two rows with the same handler. `takesValue`
// makes readOption insist on a value that isn't empty before it calls `apply`.
struct OptionRule {
    std::string_view name;
    bool takesValue;
    ApplyOption apply;
};

// Every option but the desktop settings, which desktop_settings.cpp names.
constexpr OptionRule kOptions[] = {
    {"--headless", false, setFlag<&Options::headless>},
    {"--help", false, setFlag<&Options::help>},
    {"-h", false, setFlag<&Options::help>},
    {"--version", false, setFlag<&Options::version>},
    {"--seed", true, readSeed},
    {"--frames", true, readFrames},
    {"--data-dir", true, setText<&Options::dataDir>},
    {"--assets", true, setText<&Options::assetsDir>},
    {"--script", true, setText<&Options::scriptFile>},
    {"--record", true, setText<&Options::recordFile>},
    {"--dump-at-end", true, setText<&Options::dumpAtEnd>},
    {"--frame-stats", true, setText<&Options::frameStats>},
    {"--autoplay", false, setFlag<&Options::autoplay>},
    {"--autoplay-speed", true, readAutoplaySpeed},
    {"--autoplay-from", true, readLevel<&Options::autoplayFrom>},
    {"--autoplay-to", true, readLevel<&Options::autoplayTo>},
};

// The name must match exactly, without any "=value". The pointer goes into the static table, so it
// stays valid for the whole run.
const OptionRule* findOption(const std::string& name) {
    for (const OptionRule& rule : kOptions) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

// A desktop switch alone turns it on; with "=yes" or "=no" it is set either
// way. A text setting takes its value like any other option.
std::string readDesktopSetting(const DesktopSettingName& setting, Options& o, const std::string& name,
                               const std::optional<std::string>& value) {
    // The setting is stored under its name without dashes, while messages show `name` as it was
    // typed.
    const std::string bare(setting.name);
    if (setting.takesText) {
        if (!value || value->empty()) return trf("%s needs a value", name.c_str());
        if (!setDesktopText(o.desktop, bare, *value))
            return trf("--lang '%s' is not a language code such as fr or pt_BR", value->c_str());
        return {};
    }
    // "--fullscreen" alone counts as yes and "--fullscreen=no" turns it off; a word parseSwitch
    // can't read leaves `on` empty.
    std::optional<bool> on = value ? parseSwitch(*value) : std::optional<bool>(true);
    if (!on) return trf("%s takes yes or no, got '%s'", name.c_str(), value->c_str());
    setDesktopSetting(o.desktop, bare, *on);
    return {};
}

// Reads args[i] and, for an option with its value after it, the next one too
// (`i` is left on the last one read). Returns what is wrong, or nothing.
std::string readOption(const std::vector<std::string>& args, size_t& i, Options& o) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Just names with two dashes are split, at the first '=': "--data-dir=a=b" gives the value
    // "a=b", while "-h=x" stays whole and ends up as an unknown option.
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
    }
    // The value after '=', else the next argument.
    auto takeValue = [&]() -> std::optional<std::string> {
        // A value after '=' wins even when it is empty, so "--seed=" is reported as lacking a
        // value instead of swallowing the next argument.
        if (inlineValue || i + 1 >= args.size()) return inlineValue;
        // Moves the caller's index too, so the loop in parseOptions doesn't read the value again
        // as an option.
        return args[++i];
    };
    if (const OptionRule* rule = findOption(name)) {
        std::string value;
        if (!rule->takesValue) {
            if (inlineValue) return trf("%s takes no value", name.c_str());
        } else {
            value = takeValue().value_or("");
            if (value.empty()) return trf("%s needs a value", name.c_str());
        }
        return rule->apply(o, name, value);
    }
    const DesktopSettingName* setting =
        name.rfind("--", 0) == 0 ? findDesktopSetting(name.substr(2)) : nullptr;
    // A switch gets just its inline value, so in "--fullscreen --nosound" the second word is still
    // read as an option. A text setting may use up the next argument.
    if (setting) return readDesktopSetting(*setting, o, name, setting->takesText ? takeValue() : inlineValue);
    // Nothing has moved `i` on this path, so the message shows the argument as typed, with any
    // "=value".
    return trf("unknown option '%s' (try --help)", args[i].c_str());
}

// What the options say together.
std::string checkAutoplayOptions(const Options& o) {
    // Whether these options were given is judged by their values, so 1, 1 and 7 must equal the
    // starting values in Options; otherwise a run without --autoplay would be refused.
    if (!o.autoplay && (o.autoplaySpeed != 1 || o.autoplayFrom != 1 || o.autoplayTo != 7))
        return tr("--autoplay-speed, --autoplay-from and --autoplay-to go with --autoplay");
    // Equal levels are fine: from 3 to 3 plays the one level.
    if (o.autoplayFrom > o.autoplayTo) {
        return trf("--autoplay-from %d comes after --autoplay-to %d", o.autoplayFrom, o.autoplayTo);
    }
    return {};
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    for (size_t i = 0; i < args.size() && out.error.empty(); ++i)
        out.error = readOption(args, i, out.options);
    // Comparing options with each other waits until each has been read without error.
    if (out.error.empty()) out.error = checkAutoplayOptions(out.options);
    return out;
}

namespace {

// The texts are marked with N_ and kept untranslated here; usageLine passes them to tr when it
// prints them.
struct UsageLine {
    const char* option;
    const char* value;  // translated, or empty
    const char* what;   // translated; a line break goes on under the same column
};

// Where the descriptions start.
constexpr size_t kTextColumn = 20;

// Characters on a terminal, not bytes.
size_t shownWidth(std::string_view s) {
    size_t n = 0;
    // In UTF-8 each byte after a character's first has the form 10xxxxxx and is not counted, so
    // "é", two bytes, is one column wide.
    for (unsigned char c : s) n += (c & 0xc0) != 0x80;
    return n;
}

// One option's lines, its text in the column of kTextColumn.
std::string usageLine(const UsageLine& l) {
    std::string head = std::string("  ") + l.option;
    // An empty value is skipped rather than translated: gettext answers an empty string with the
    // catalogue's header.
    if (*l.value) head = head + " " + tr(l.value);
    // A long option has its text after two spaces.
    const size_t width = shownWidth(head);
    // "  --headless" is 12 wide and gets 8 spaces; "  --allowscreensaver" is exactly 20 wide, so
    // its text starts two spaces later, at 22.
    head += std::string(width < kTextColumn ? kTextColumn - width : 2, ' ');
    std::string out;
    std::string_view what = tr(l.what);
    bool first = true;
    // `first` makes sure the option itself is printed even if its description is empty.
    while (!what.empty() || first) {
        const size_t nl = what.find('\n');
        out += first ? head : std::string(kTextColumn, ' ');
        out += what.substr(0, nl);
        out += '\n';
        what = nl == std::string_view::npos ? std::string_view() : what.substr(nl + 1);
        first = false;
    }
    return out;
}

}  // namespace

std::string usageText() {
    // Help is separate from parsing: an option added to kOptions needs a line here as well to be
    // shown.
    const UsageLine options[] = {
        {"--headless", "", N_("no window and no audio device; steps as fast as it can")},
        {"--seed N", "", N_("seed of the random numbers (a recording carries its own)")},
        {"--data-dir", N_("DIR"),
         N_("the writable folder (default $CRUSTLING_DATA_DIR, else\n"
            "$XDG_DATA_HOME/crustling, else ~/.local/share/crustling)")},
        {"--assets", N_("DIR"),
         N_("the art set (default: assets beside the program, else\n"
            "../share/crustling/assets)")},
        {"--frames N", "", N_("stop after N steps of 1/60 s")},
        {"--script", N_("FILE"), N_("replay the timed input in FILE")},
        {"--record", N_("FILE"), N_("write what the player did to FILE, for --script")},
        {"--dump-at-end", N_("FILE"), N_("write the state dump to FILE when the run ends")},
        {"--frame-stats", N_("FILE"),
         N_("in the window, one line per frame shown: game seconds,\n"
            "scene, milliseconds of work")},
        {"--autoplay", "",
         N_("the game plays itself from the title screen, headless\n"
            "or in the window, and ends on the level select")},
        {"--autoplay-speed X", "", N_("in the window, X game seconds a second (0.1 to 10)")},
        {"--autoplay-from N, --autoplay-to M", "", N_("play only levels N to M")},
        {"--help", "", N_("this text")},
        {"--version", "", N_("the program's name and version")},
    };
    const UsageLine settings[] = {
        {"--fullscreen", "", N_("start in full screen (F11 still toggles)")},
        {"--windowed", "", N_("start in a window (the default)")},
        {"--noquit", "",
         N_("child lock: no leaving by the back key or by closing\n"
            "the window; hold Ctrl+Shift and press Q to quit")},
        {"--nosound", "", N_("music and effects off; no audio device is opened")},
        {"--hidecursor", "", N_("no mouse pointer over the window (touch screens)")},
        {"--letterbox", "",
         N_("keep the picture's shape, with bars beside it, instead\n"
            "of stretching it to the screen")},
        {"--unlock-all", "", N_("every level open for this run; nothing is stored")},
        {"--allowscreensaver", "", N_("let the screensaver start while the game runs")},
        {"--verbose", "", N_("the game's diagnostic log on the terminal")},
        {"--lang", N_("CODE"),
         N_("the language of the game (fr, de, pt_BR...; default: the\n"
            "desktop's; headless runs speak English)")},
    };
    std::string out = std::string(tr("Usage: crustling [options]")) + "\n";
    for (const UsageLine& l : options) out += usageLine(l);
    out += "\n";
    out +=
        tr("Settings for parents and schools. Each can be set without its dashes in\n"
           "/etc/crustling.conf and ~/.config/crustling/crustling.conf; the command\n"
           "line wins. All but --lang also read =yes or =no.\n");
    for (const UsageLine& l : settings) out += usageLine(l);
    return out;
}

std::string versionText() {
    return "crustling " CRUSTLING_VERSION "\n";
}

std::string findAssets(const std::string& option, const std::string& programDir,
                       const std::string& fallback) {
    // A folder that was asked for is used or refused; the usual places are not tried in its stead.
    if (!option.empty()) return isFolder(option) ? option : std::string();
    for (const std::string& p :
         {programDir + "/assets", programDir + "/../share/crustling/assets", fallback}) {
        std::error_code ec;
        if (!isFolder(p)) continue;
        const std::filesystem::path whole = std::filesystem::weakly_canonical(p, ec);
        // Resolving turns "/usr/bin/../share/crustling/assets" into "/usr/share/crustling/assets";
        // if that fails, the path is still good as it stands.
        return ec ? p : whole.string();
    }
    return {};
}

std::string programDir() {
    std::error_code ec;
    // On Linux this link names the running executable, whatever the current folder or the way it
    // was started. If it can't be read, the current folder takes its place.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

}  // namespace desk
