#include "desktop/options.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "desktop/i18n.h"
#include "desktop/language.h"
#include "engine/base/decimal.h"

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
    if (!wholeNumber(v, seed))
        return trf("--seed '%s' is not a whole number from 0 to 4294967295", v.c_str());
    o.seed = seed;
    return {};
}

std::string readFrames(Options& o, const std::string&, const std::string& v) {
    int64_t frames = 0;
    if (!wholeNumber(v, frames) || frames < 0)
        return trf("--frames '%s' is not a whole number of steps", v.c_str());
    o.frames = frames;
    return {};
}

std::string readAutoplaySpeed(Options& o, const std::string&, const std::string& v) {
    auto [end, ec] = eng::fromChars(v.data(), v.data() + v.size(), o.autoplaySpeed);
    const bool whole = ec == std::errc() && end == v.data() + v.size();
    if (!whole || !(o.autoplaySpeed >= 0.1 && o.autoplaySpeed <= 10))
        return trf("--autoplay-speed '%s' is not a number from 0.1 to 10", v.c_str());
    return {};
}

std::string readLanguage(Options& o, const std::string&, const std::string& v) {
    if (normaliseLanguage(v).empty())
        return trf("--lang '%s' is not a language code such as fr or pt_BR", v.c_str());
    o.desktop.lang = v;
    return {};
}

template <int Options::*field>
std::string readLevel(Options& o, const std::string& name, const std::string& v) {
    int level = 0;
    if (!wholeNumber(v, level) || level < 1 || level > 7)
        return trf("%s '%s' is not a level from 1 to 7", name.c_str(), v.c_str());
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
    {"--lang", true, readLanguage},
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
    if (!on) return trf("%s takes yes or no, got '%s'", name.c_str(), inlineValue->c_str());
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
            if (inlineValue) return trf("%s takes no value", name.c_str());
        } else {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            }
            if (value.empty()) return trf("%s needs a value", name.c_str());
        }
        return rule->apply(o, name, value);
    }
    if (name.rfind("--", 0) == 0 && setDesktopSetting(o.desktop, name.substr(2), true))
        return readDesktopSetting(o, name, inlineValue);
    return trf("unknown option '%s' (try --help)", args[i].c_str());
}

// What the options say together.
std::string checkAutoplayOptions(const Options& o) {
    if (!o.autoplay && (o.autoplaySpeed != 1 || o.autoplayFrom != 1 || o.autoplayTo != 7))
        return tr("--autoplay-speed, --autoplay-from and --autoplay-to go with --autoplay");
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
    if (out.error.empty()) out.error = checkAutoplayOptions(out.options);
    return out;
}

namespace {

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
    for (unsigned char c : s) n += (c & 0xc0) != 0x80;
    return n;
}

}  // namespace

std::string usageText() {
    const UsageLine lines[] = {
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
        {"--autoplay", "",
         N_("the game plays itself from the title screen, headless\n"
            "or in the window, and ends on the level select")},
        {"--autoplay-speed X", "", N_("in the window, X game seconds a second (0.1 to 10)")},
        {"--autoplay-from N, --autoplay-to M", "", N_("play only levels N to M")},
        {"--lang", N_("CODE"),
         N_("the language of the game (fr, de, pt_BR...; default: the\n"
            "desktop's; headless runs speak English)")},
        {"--fullscreen", "", N_("start in full screen (F11 still toggles)")},
        {"--windowed", "", N_("start in a window (the default)")},
        {"--noquit", "",
         N_("child lock: no leaving by the back key or by closing\n"
            "the window; hold Ctrl+Shift and press Q to quit")},
        {"--nosound", "", N_("music and effects off; no audio device is opened")},
        {"--hidecursor", "",
         N_("no mouse pointer over the window (touch screens)\n"
            "These five also read =yes or =no. They and --lang can be\n"
            "set in /etc/crustling.conf and ~/.config/crustling/crustling.conf")},
        {"--help", "", N_("this text")},
    };
    std::string out = std::string(tr("Usage: crustling [options]")) + "\n";
    for (const UsageLine& l : lines) {
        std::string head = std::string("  ") + l.option;
        if (*l.value) head = head + " " + tr(l.value);
        // A long option has its text after two spaces.
        const size_t width = shownWidth(head);
        head += std::string(width < kTextColumn ? kTextColumn - width : 2, ' ');
        std::string_view what = tr(l.what);
        bool first = true;
        while (!what.empty() || first) {
            const size_t nl = what.find('\n');
            out += first ? head : std::string(kTextColumn, ' ');
            out += what.substr(0, nl);
            out += '\n';
            what = nl == std::string_view::npos ? std::string_view() : what.substr(nl + 1);
            first = false;
        }
    }
    return out;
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
