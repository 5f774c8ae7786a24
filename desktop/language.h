// Which language the program speaks: the one asked for (--lang, or "lang ="
// in a config file), else the environment's as gettext reads it (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG), else English. The catalogue is loaded even
// where the machine has no locale of that name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desk {

inline constexpr const char* kEnglish = "en";

// "fr_FR.UTF-8@euro" gives "fr_FR", "pt-br" "pt_BR", "DE" "de"; empty when
// `code` is not a language ("C", "POSIX", "x", "../fr").
std::string normaliseLanguage(std::string_view code);

// The environment's variables as gettext reads them (null when unset).
struct LanguageEnv {
    const char* language = nullptr;  // a list: "de_AT:de:en"
    const char* lcAll = nullptr;
    const char* lcMessages = nullptr;
    const char* lang = nullptr;

    static LanguageEnv fromProcess();
};

struct LanguageChoice {
    std::string code = kEnglish;
    std::string unknown;  // what was asked for, when no catalogue has it
};

// English and every language with a catalogue in `localeDir`
// (CODE/LC_MESSAGES/crustling.mo).
std::vector<std::string> catalogueLanguages(const std::string& localeDir);

// `asked` if given, else the environment's language for a window run (a
// headless run speaks English, so that replays read the same everywhere).
// A code matches a catalogue of that name, then one of its language
// ("fr_CA" takes "fr", "pt" takes "pt_BR"). None that matches is English,
// with `unknown` set.
LanguageChoice chooseLanguage(const std::optional<std::string>& asked, bool headless, const LanguageEnv& env,
                              const std::vector<std::string>& available);

// The catalogues' folder: "locale" beside the program (the build tree), else
// ../share/locale beside it (installed), else `fallback`.
std::string findLocaleDir(const std::string& programDir, const std::string& fallback);

// Makes tr() speak `code` from the catalogues in `localeDir` from now on,
// in UTF-8, whatever locales the machine has generated. Only the messages'
// locale changes: numbers keep the C format.
void useLanguage(const std::string& code, const std::string& localeDir);
// The code last given to useLanguage ("en" before).
const std::string& currentLanguage();

}  // namespace desk
