#include "desktop/options.h"

#include <charconv>
#include <filesystem>
#include <system_error>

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

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto value = [&](std::string& v) {
            if (inlineValue) {
                v = *inlineValue;
            } else if (i + 1 < args.size()) {
                v = args[++i];
            } else {
                out.error = name + " needs a value";
                return false;
            }
            if (v.empty()) out.error = name + " needs a value";
            return !v.empty();
        };
        auto flag = [&]() {
            if (inlineValue) out.error = name + " takes no value";
            return !inlineValue;
        };
        std::string v;
        if (name == "--headless") {
            if (!flag()) return out;
            o.headless = true;
        } else if (name == "--help" || name == "-h") {
            if (!flag()) return out;
            o.help = true;
        } else if (name == "--seed") {
            uint32_t seed = 0;
            if (!value(v)) return out;
            if (!wholeNumber(v, seed)) {
                out.error = "--seed '" + v + "' is not a whole number from 0 to 4294967295";
                return out;
            }
            o.seed = seed;
        } else if (name == "--frames") {
            int64_t frames = 0;
            if (!value(v)) return out;
            if (!wholeNumber(v, frames) || frames < 0) {
                out.error = "--frames '" + v + "' is not a whole number of steps";
                return out;
            }
            o.frames = frames;
        } else if (name == "--data-dir") {
            if (!value(o.dataDir)) return out;
        } else if (name == "--assets") {
            if (!value(o.assetsDir)) return out;
        } else if (name == "--script") {
            if (!value(o.scriptFile)) return out;
        } else if (name == "--record") {
            if (!value(o.recordFile)) return out;
        } else if (name == "--dump-at-end") {
            if (!value(o.dumpAtEnd)) return out;
        } else if (name == "--autoplay") {
            if (!flag()) return out;
            o.autoplay = true;
        } else if (name == "--autoplay-speed") {
            if (!value(v)) return out;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.autoplaySpeed);
            const bool whole = ec == std::errc() && end == v.data() + v.size();
            if (!whole || !(o.autoplaySpeed >= 0.1 && o.autoplaySpeed <= 10)) {
                out.error = "--autoplay-speed '" + v + "' is not a number from 0.1 to 10";
                return out;
            }
        } else if (name == "--autoplay-from" || name == "--autoplay-to") {
            int level = 0;
            if (!value(v)) return out;
            if (!wholeNumber(v, level) || level < 1 || level > 7) {
                out.error = name + " '" + v + "' is not a level from 1 to 7";
                return out;
            }
            (name == "--autoplay-from" ? o.autoplayFrom : o.autoplayTo) = level;
        } else if (name.rfind("--", 0) == 0 && setDesktopSetting(o.desktop, name.substr(2), true)) {
            if (!inlineValue) continue;
            std::optional<bool> on = parseSwitch(*inlineValue);
            if (!on) {
                out.error = name + " takes yes or no, got '" + *inlineValue + "'";
                return out;
            }
            setDesktopSetting(o.desktop, name.substr(2), *on);
        } else {
            out.error = "unknown option '" + args[i] + "' (try --help)";
            return out;
        }
    }
    if (!o.autoplay && (o.autoplaySpeed != 1 || o.autoplayFrom != 1 || o.autoplayTo != 7)) {
        out.error = "--autoplay-speed, --autoplay-from and --autoplay-to go with --autoplay";
    } else if (o.autoplayFrom > o.autoplayTo) {
        out.error = "--autoplay-from " + std::to_string(o.autoplayFrom) + " comes after --autoplay-to " +
                    std::to_string(o.autoplayTo);
    }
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
           "  --fullscreen      start in full screen (F11 still toggles)\n"
           "  --windowed        start in a window (the default)\n"
           "  --noquit          child lock: no leaving by the back key or by closing\n"
           "                    the window; hold Ctrl+Shift and press Q to quit\n"
           "  --nosound         music and effects off; no audio device is opened\n"
           "  --hidecursor      no mouse pointer over the window (touch screens)\n"
           "                    These five also read =yes or =no, and can be set in\n"
           "                    /etc/crustling.conf and ~/.config/crustling/crustling.conf\n"
           "  --help            this text\n";
}

std::string findAssets(const std::string& option, const std::string& programDir,
                       const std::string& fallback) {
    if (!option.empty()) return isFolder(option) ? option : std::string();
    for (const std::string& p :
         {programDir + "/assets", programDir + "/../share/crustling/assets", fallback}) {
        if (isFolder(p)) return std::filesystem::weakly_canonical(p).string();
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
