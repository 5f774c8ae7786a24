/*
 * Turns the language codes given by the user or the environment into the name of an available
 * catalogue, then points gettext at it. Matching goes by exact spelling, which is why requested
 * codes and folder names both pass through normaliseLanguage. chooseLanguage tries its codes in
 * order of preference and takes the first that match finds. The choice has no effect until
 * useLanguage runs: that changes process-wide state (the messages' locale, LANGUAGE, the text
 * domain) and stores the code currentLanguage returns.
 */
#include "desktop/language.h"

#include <libintl.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "desktop/i18n.h"
#include "engine/base/log.h"

namespace desk {
namespace {

std::string& current() {
    static std::string code = kEnglish;
    return code;
}

bool isEnglish(const std::string& code) {
    // Regional English counts as English too: "en_GB" gets kEnglish from match without a look at
    // the list.
    return code == kEnglish || code.rfind("en_", 0) == 0;
}

// The catalogue for `code`, or empty.
std::string match(const std::string& code, const std::vector<std::string>& available) {
    if (code.empty()) return {};
    if (isEnglish(code)) return kEnglish;
    if (std::find(available.begin(), available.end(), code) != available.end()) return code;
    // Without an underscore, find gives npos and this is the whole code. The test after the loop
    // uses that to tell a bare "pt" from "pt_PT", which does not take another country's catalogue.
    const std::string language = code.substr(0, code.find('_'));
    for (const std::string& a : available) {
        if (a == language) return a;
    }
    // "pt" alone takes the one country's catalogue there is.
    if (language == code) {
        for (const std::string& a : available) {
            if (a.rfind(language + "_", 0) == 0) return a;
        }
    }
    return {};
}

const char* set(const char* v) {
    // An empty variable counts as unset, so an empty LC_ALL lets LC_MESSAGES or LANG decide.
    return v && *v ? v : nullptr;
}

// The codes the environment asks for, in gettext's order.
std::vector<std::string> environmentCodes(const LanguageEnv& env) {
    const char* locale = set(env.lcAll);
    if (!locale) locale = set(env.lcMessages);
    if (!locale) locale = set(env.lang);
    const std::string_view loc = locale ? locale : "";
    // gettext reads LANGUAGE only outside the C locale.
    if (loc == "C" || loc == "POSIX") return {};
    std::vector<std::string> codes;
    if (const char* list = set(env.language)) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            if (std::string c = normaliseLanguage(rest.substr(0, colon)); !c.empty()) codes.push_back(c);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // The locale comes after the list: LANGUAGE "fr_CA:de" with LANG "it_IT.UTF-8" gives fr_CA,
    // de, it_IT.
    if (std::string c = normaliseLanguage(loc); !c.empty()) codes.push_back(c);
    return codes;
}

}  // namespace

std::string normaliseLanguage(std::string_view code) {
    code = code.substr(0, code.find_first_of(".@"));
    const size_t sep = code.find_first_of("_-");
    const std::string_view language = code.substr(0, sep);
    const std::string_view country =
        sep == std::string_view::npos ? std::string_view() : code.substr(sep + 1);
    auto letters = [](std::string_view s, size_t lo, size_t hi) {
        return s.size() >= lo && s.size() <= hi &&
               std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
    };
    if (!letters(language, 2, 3)) return {};
    // A separator must be followed by exactly two letters, so "fr_" is refused rather than read as
    // "fr".
    if (sep != std::string_view::npos && !letters(country, 2, 2)) return {};
    std::string out;
    for (char c : language) out += char(std::tolower(static_cast<unsigned char>(c)));
    if (!country.empty()) {
        out += '_';
        for (char c : country) out += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

LanguageEnv LanguageEnv::fromProcess() {
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

std::vector<std::string> catalogueLanguages(const std::string& localeDir) {
    std::vector<std::string> out{kEnglish};
    std::error_code ec;
    // With the error code, a missing folder gives an empty walk instead of an exception, which
    // leaves just English.
    for (const auto& entry : std::filesystem::directory_iterator(localeDir, ec)) {
        const std::string name = entry.path().filename().string();
        // The folder's name must already be in normalised form, since match compares exactly:
        // "pt_BR" is listed, "pt-br" is not.
        if (normaliseLanguage(name) == name &&
            std::filesystem::is_regular_file(
                entry.path() / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo"), ec))
            out.push_back(name);
    }
    // English stays first. Sorting the rest frees match from the directory's order: a bare "pt"
    // takes pt_BR before pt_PT.
    std::sort(out.begin() + 1, out.end());
    return out;
}

LanguageChoice chooseLanguage(const std::optional<std::string>& asked, bool headless, const LanguageEnv& env,
                              const std::vector<std::string>& available) {
    LanguageChoice choice;
    std::vector<std::string> codes;
    if (asked) {
        // An unusable request becomes an empty code, which match refuses; the choice stays English
        // and `unknown` keeps the text as typed.
        codes.push_back(normaliseLanguage(*asked));
        choice.unknown = *asked;
    } else if (!headless) {
        codes = environmentCodes(env);
        if (!codes.empty()) choice.unknown = codes.front();
    }
    for (const std::string& c : codes) {
        if (std::string found = match(c, available); !found.empty()) {
            choice.code = found;
            choice.unknown.clear();
            break;
        }
    }
    return choice;
}

std::string findLocaleDir(const std::string& programDir, const std::string& fallback) {
    std::error_code ec;
    for (const std::string& p : {programDir + "/locale", programDir + "/../share/locale", fallback}) {
        if (!p.empty() && std::filesystem::is_directory(p, ec))
            return std::filesystem::weakly_canonical(p, ec).string();
    }
    return {};
}

void useLanguage(const std::string& code, const std::string& localeDir) {
    // gettext reads LANGUAGE in any locale but "C"; C.UTF-8 is always there.
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8") && !std::setlocale(LC_MESSAGES, ""))
        eng::log("language: no UTF-8 locale for the messages");
    ::setenv("LANGUAGE", code.c_str(), 1);
    if (!localeDir.empty()) bindtextdomain(kTextDomain, localeDir.c_str());
    // Without this, gettext converts its text to the character set of LC_CTYPE, which the
    // setlocale calls above leave alone.
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    // Naming the domain again drops the translations looked up so far.
    textdomain(kTextDomain);
    current() = code;
}

const std::string& currentLanguage() {
    return current();
}

}  // namespace desk
