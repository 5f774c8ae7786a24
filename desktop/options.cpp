#include "desktop/options.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/base/decimal.h"

#ifndef CRUSTLING_VERSION
#define CRUSTLING_VERSION "0.1"
#endif

namespace desk {
namespace {

template <typename T>
bool wholeNumber(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool isFolder(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

// Stores an option's value (empty for a flag); returns what is wrong with it,
// or nothing.
using ApplyOption = std::string (*)(Options& o, const std::string& name, const std::string& value);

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
    if (!wholeNumber(v, seed)) return "--seed '" + v + "' is not a whole number from 0 to 4294967295";
    o.seed = seed;
    return {};
}

std::string readFrames(Options& o, const std::string&, const std::string& v) {
    int64_t frames = 0;
    if (!wholeNumber(v, frames) || frames < 0) return "--frames '" + v + "' is not a whole number of steps";
    o.frames = frames;
    return {};
}

std::string readAutoplaySpeed(Options& o, const std::string&, const std::string& v) {
    auto [end, ec] = eng::fromChars(v.data(), v.data() + v.size(), o.autoplaySpeed);
    const bool whole = ec == std::errc() && end == v.data() + v.size();
    if (!whole || !(o.autoplaySpeed >= 0.1 && o.autoplaySpeed <= 10))
        return "--autoplay-speed '" + v + "' is not a number from 0.1 to 10";
    return {};
}

template <int Options::*field>
std::string readLevel(Options& o, const std::string& name, const std::string& v) {
    int level = 0;
    if (!wholeNumber(v, level) || level < 1 || level > 7)
        return name + " '" + v + "' is not a level from 1 to 7";
    o.*field = level;
    return {};
}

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
    {"--autoplay", false, setFlag<&Options::autoplay>},
    {"--autoplay-speed", true, readAutoplaySpeed},
    {"--autoplay-from", true, readLevel<&Options::autoplayFrom>},
    {"--autoplay-to", true, readLevel<&Options::autoplayTo>},
};

const OptionRule* findOption(const std::string& name) {
    for (const OptionRule& rule : kOptions) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

// A desktop setting alone turns it on; with "=yes" or "=no" it is set either way.
std::string readDesktopSetting(Options& o, const std::string& name,
                               const std::optional<std::string>& inlineValue) {
    if (!inlineValue) return {};
    std::optional<bool> on = parseSwitch(*inlineValue);
    if (!on) return name + " takes yes or no, got '" + *inlineValue + "'";
    setDesktopSetting(o.desktop, name.substr(2), *on);
    return {};
}

// Reads args[i] and, for an option with its value after it, the next one too
// (`i` is left on the last one read). Returns what is wrong, or nothing.
std::string readOption(const std::vector<std::string>& args, size_t& i, Options& o) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
    }
    if (const OptionRule* rule = findOption(name)) {
        std::string value;
        if (!rule->takesValue) {
            if (inlineValue) return name + " takes no value";
        } else {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            }
            if (value.empty()) return name + " needs a value";
        }
        return rule->apply(o, name, value);
    }
    if (name.rfind("--", 0) == 0 && setDesktopSetting(o.desktop, name.substr(2), true))
        return readDesktopSetting(o, name, inlineValue);
    return "unknown option '" + args[i] + "' (try --help)";
}

// What the options say together.
std::string checkAutoplayOptions(const Options& o) {
    if (!o.autoplay && (o.autoplaySpeed != 1 || o.autoplayFrom != 1 || o.autoplayTo != 7))
        return "--autoplay-speed, --autoplay-from and --autoplay-to go with --autoplay";
    if (o.autoplayFrom > o.autoplayTo) {
        return "--autoplay-from " + std::to_string(o.autoplayFrom) + " comes after --autoplay-to " +
               std::to_string(o.autoplayTo);
    }
    return {};
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    for (size_t i = 0; i < args.size() && out.error.empty(); ++i)
        out.error = readOption(args, i, out.options);
    if (out.error.empty()) out.error = checkAutoplayOptions(out.options);
    return out;
}

std::string usageText() {
    return "Usage: crustling [options]\n"
           "  --headless        no window and no audio device; steps as fast as it can\n"
           "  --seed N          seed of the random numbers (a recording carries its own)\n"
           "  --data-dir DIR    the writable folder (default $CRUSTLING_DATA_DIR, else\n"
           "                    $XDG_DATA_HOME/crustling, else ~/.local/share/crustling)\n"
           "  --assets DIR      the art set (default: assets beside the program, else\n"
           "                    ../share/crustling/assets)\n"
           "  --frames N        stop after N steps of 1/60 s\n"
           "  --script FILE     replay the timed input in FILE\n"
           "  --record FILE     write what the player did to FILE, for --script\n"
           "  --dump-at-end FILE  write the state dump to FILE when the run ends\n"
           "  --autoplay        the game plays itself from the title screen, headless\n"
           "                    or in the window, and ends on the level select\n"
           "  --autoplay-speed X  in the window, X game seconds a second (0.1 to 10)\n"
           "  --autoplay-from N, --autoplay-to M  play only levels N to M\n"
           "  --help            this text\n"
           "  --version         the program's name and version\n"
           "\n"
           "Settings for parents and schools. Each also reads =yes or =no, and can be\n"
           "set without its dashes in /etc/crustling.conf and\n"
           "~/.config/crustling/crustling.conf; the command line wins.\n"
           "  --fullscreen      start in full screen (F11 still toggles)\n"
           "  --windowed        start in a window (the default)\n"
           "  --noquit          child lock: no leaving by the back key or by closing\n"
           "                    the window; hold Ctrl+Shift and press Q to quit\n"
           "  --nosound         music and effects off; no audio device is opened\n"
           "  --hidecursor      no mouse pointer over the window (touch screens)\n"
           "  --unlock-all      every level open for this run; nothing is stored\n"
           "  --allowscreensaver  let the screensaver start while the game runs\n"
           "  --verbose         the game's diagnostic log on the terminal\n";
}

std::string versionText() {
    return "crustling " CRUSTLING_VERSION "\n";
}

std::string findAssets(const std::string& option, const std::string& programDir,
                       const std::string& fallback) {
    if (!option.empty()) return isFolder(option) ? option : std::string();
    for (const std::string& p :
         {programDir + "/assets", programDir + "/../share/crustling/assets", fallback}) {
        std::error_code ec;
        if (!isFolder(p)) continue;
        const std::filesystem::path whole = std::filesystem::weakly_canonical(p, ec);
        return ec ? p : whole.string();
    }
    return {};
}

std::string programDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

}  // namespace desk
