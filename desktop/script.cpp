/*
 * Reads script text into commands sorted by time, or into the first error with its line number.
 * parseScript() cuts the text into lines, takes the seed out of comments and splits what is left
 * into words; parseCommand() checks those words against the kShapes table and fills a
 * ScriptCommand. stepAt() is the one rule for turning seconds into steps, which the event replay
 * uses for command times and drag lengths alike.
 */
#include "desktop/script.h"

#include <charconv>
#include <cmath>

#include "engine/base/decimal.h"

namespace desk {
namespace {

// The words are views into `s`, so they last only as long as its text does. A carriage return
// counts as blank, which lets files with Windows line ends through.
std::vector<std::string_view> splitWords(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The whole word has to be a finite number: "1.5x" fails because reading stops before its end, and
// an infinity or NaN fails the isfinite test.
std::optional<double> number(std::string_view w) {
    double v = 0;
    auto [end, ec] = eng::fromChars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Drops the decimals for messages, so the time limit reads 86400 and not 86400.000000.
std::string limit(double v) {
    return std::to_string(static_cast<long long>(v));
}

// The name must be longer than the tail: "a.png" passes, ".png" alone doesn't. Case matters too,
// so "a.PNG" is refused.
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// What parseCommand() needs to know of a command before it reads its values; `usage` is worded to
// follow "takes" in its messages.
struct Shape {
    std::string_view name;
    CommandKind kind;
    size_t values;      // words after the command name
    const char* usage;  // what the arguments should be
};

// A new row with numeric values also needs a case in parseCommand(), whose array holds five
// values, the number a drag takes.
constexpr Shape kShapes[] = {
    {"down", CommandKind::Down, 2, "X Y"},
    {"move", CommandKind::Move, 2, "X Y"},
    {"up", CommandKind::Up, 2, "X Y"},
    {"drag", CommandKind::Drag, 5, "X1 Y1 X2 Y2 SECONDS"},
    {"key", CommandKind::KeyBack, 1, "back"},
    {"background", CommandKind::Background, 0, "nothing"},
    {"foreground", CommandKind::Foreground, 0, "nothing"},
    {"shot", CommandKind::Shot, 1, "FILE.png"},
    {"dump", CommandKind::Dump, 1, "FILE.json"},
    {"quit", CommandKind::Quit, 0, "nothing"},
};

// Reads one command line (comment already cut off); an error message or empty.
std::string parseCommand(const std::vector<std::string_view>& w, ScriptCommand& c) {
    auto t = number(w[0]);
    if (!t) return "'" + std::string(w[0]) + "' is not a time in seconds";
    if (*t < 0) return "time " + std::string(w[0]) + " is negative";
    if (*t > kMaxScriptSeconds)
        return "time " + std::string(w[0]) + " is past the longest run (" + limit(kMaxScriptSeconds) + " s)";
    c.t = *t;
    if (w.size() < 2) return "a time without a command";
    const Shape* shape = nullptr;
    for (const auto& s : kShapes) {
        if (s.name == w[1]) shape = &s;
    }
    if (!shape) return "unknown command '" + std::string(w[1]) + "'";
    std::string name(shape->name);
    // The first two words are the time and the name, so "0.5 down 512 300" has 4 - 2 = 2 values.
    // Everything below relies on this check when it indexes `w`, up to w[6] for a drag.
    if (w.size() - 2 != shape->values) {
        return "'" + name + "' takes " + shape->usage + ", got " + std::to_string(w.size() - 2) + " value" +
               (w.size() - 2 == 1 ? "" : "s");
    }
    c.kind = shape->kind;
    switch (shape->kind) {
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
        case CommandKind::Drag: {
            double v[5] = {};
            for (size_t i = 0; i < shape->values; ++i) {
                auto n = number(w[2 + i]);
                if (!n)
                    return "'" + std::string(w[2 + i]) + "' is not a number ('" + name + "' takes " +
                           shape->usage + ")";
                // A drag's fifth value is its duration. It skips the coordinate limit here and is
                // held to its own range below.
                const bool isTime = shape->kind == CommandKind::Drag && i == 4;
                if (!isTime && std::fabs(*n) > kMaxCoordinate)
                    return "coordinate " + std::string(w[2 + i]) + " is outside -" + limit(kMaxCoordinate) +
                           " to " + limit(kMaxCoordinate);
                v[i] = *n;
            }
            // Narrowed to float only after the range check on the doubles.
            c.from = {float(v[0]), float(v[1])};
            if (shape->kind == CommandKind::Drag) {
                c.to = {float(v[2]), float(v[3])};
                if (v[4] < 0) return "drag time " + std::string(w[6]) + " is negative";
                if (v[4] > kMaxDragSeconds)
                    return "drag time " + std::string(w[6]) + " is longer than " + limit(kMaxDragSeconds) +
                           " s";
                c.seconds = v[4];
            }
            return {};
        }
        case CommandKind::KeyBack:
            if (w[2] != "back") return "unknown key '" + std::string(w[2]) + "' (only 'back' is known)";
            return {};
        case CommandKind::Shot:
        case CommandKind::Dump: {
            const char* ext = shape->kind == CommandKind::Shot ? ".png" : ".json";
            if (!endsWith(w[2], ext)) return "'" + name + "' needs a file name ending in " + ext;
            c.file = std::string(w[2]);
            return {};
        }
        default:
            return {};
    }
}

}  // namespace

std::string ScriptError::describe() const {
    return "line " + std::to_string(line) + ": " + message;
}

ParsedScript parseScript(std::string_view text) {
    ParsedScript out;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int lineNo = 0;
    size_t pos = 0;
    // Empties the script before returning, so a caller that overlooks the error doesn't replay the
    // lines before it.
    auto fail = [&](std::string message) {
        out.error = ScriptError{lineNo, std::move(message)};
        out.script = {};
        return out;
    };
    // The <= lets a last line without a newline through and still ends: for "4 quit", six
    // characters, eol is 6 and pos becomes 7. Text that ends in a newline gives one more, empty
    // line, which is skipped.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;

        std::string_view body = line;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) {
            body = line.substr(0, hash);
            auto comment = splitWords(line.substr(hash + 1));
            // Exactly two words make a seed line, so "# seed 42 again" is a plain comment. A
            // comment after a command is looked at as well: "4 quit # seed 42" sets the seed.
            if (comment.size() == 2 && comment[0] == "seed") {
                uint32_t seed = 0;
                auto [end, ec] =
                    std::from_chars(comment[1].data(), comment[1].data() + comment[1].size(), seed);
                // Refuses a minus sign, trailing letters and anything past 32 bits, such as
                // 4294967296.
                if (ec != std::errc() || end != comment[1].data() + comment[1].size())
                    return fail("seed '" + std::string(comment[1]) +
                                "' is not a whole number from 0 to 4294967295");
                // Refused even when it repeats the same number.
                if (out.script.seed) return fail("a second seed line");
                out.script.seed = seed;
            }
        }
        auto words = splitWords(body);
        if (words.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        if (std::string message = parseCommand(words, c); !message.empty()) return fail(message);
        // Equal times are allowed and keep the file's order. ScriptEvents stops at the first
        // command that starts too late, so it depends on this order.
        if (!out.script.commands.empty() && c.t < out.script.commands.back().t) {
            return fail("time " + std::string(words[0]) + " comes before the previous command's time");
        }
        out.script.commands.push_back(std::move(c));
    }
    return out;
}

int64_t stepAt(double seconds) {
    // Adding a half before floor rounds to the nearest step: 0.51 s is 30.6, then 31.1, so step
    // 31, while 0.504 s is 30.24, then 30.74, so step 30.
    return static_cast<int64_t>(std::floor(seconds * 60.0 + 0.5));
}

}  // namespace desk
