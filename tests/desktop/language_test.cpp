// Which language the program speaks, and its catalogues in the build tree.
#include "desktop/language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "desktop/config_file.h"
#include "desktop/host_dialog.h"
#include "desktop/i18n.h"
#include "desktop/options.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"

namespace desk {
namespace {

// A fixed list, so the cases below do not change when the build gains a language. pt_BR is its
// only entry with a country, which the "pt" and "pt_PT" cases rely on.
const std::vector<std::string> kAvailable = {"en", "de", "fr", "pt_BR", "ru"};

// An empty result means the text is no language code. The encoding and the @ part are cut off, and
// dash and letter case are put right, so "pt-br" gives "pt_BR". Anything with a slash in it is
// refused, and so are the names of the C locale.
TEST(Language, CodesAreNormalised) {
    const std::map<std::string, std::string> cases = {
        {"fr", "fr"},
        {"fr_FR.UTF-8", "fr_FR"},
        {"de_DE@euro", "de_DE"},
        {"pt-br", "pt_BR"},
        {"DE", "de"},
        {"ast", "ast"},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"x", ""},
        {"../fr", ""},
        {"fr_FRA", ""},
        {"fr/LC_MESSAGES", ""},
        {"f1", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(normaliseLanguage(in), out) << in;
}

TEST(Language, ChosenFromTheAskedTheEnvironmentThenEnglish) {
    struct Case {
        const char* what;
        std::optional<std::string> asked;
        bool headless;
        // Filled in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG; a null pointer stands for a
        // variable that is not set.
        LanguageEnv env;
        const char* code;
        // The code to report as having no catalogue, empty when there is nothing to tell.
        // LANG=ja_JP.UTF-8 gives "en" with "ja_JP" here: the encoding is gone, the country stays.
        const char* unknown;
    };
    // A language in LANGUAGE without a catalogue is passed over and not reported: "ja:pt_BR:de"
    // skips ja and stops at pt_BR. A country falls back to its language, fr_CA to fr, and a bare
    // pt takes pt_BR, but pt_PT does not borrow pt_BR.
    const Case cases[] = {
        {"nothing set", {}, false, {}, "en", ""},
        {"LANG", {}, false, {nullptr, nullptr, nullptr, "fr_FR.UTF-8"}, "fr", ""},
        {"LC_MESSAGES over LANG", {}, false, {nullptr, nullptr, "de_DE.UTF-8", "fr_FR.UTF-8"}, "de", ""},
        {"LC_ALL over LC_MESSAGES", {}, false, {nullptr, "ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR"}, "ru", ""},
        {"LANGUAGE's first known", {}, false, {"ja:pt_BR:de", nullptr, nullptr, "fr_FR.UTF-8"}, "pt_BR", ""},
        {"LANGUAGE without a locale", {}, false, {"de", nullptr, nullptr, nullptr}, "de", ""},
        {"the C locale ignores LANGUAGE", {}, false, {"de", nullptr, nullptr, "C"}, "en", ""},
        {"English is no unknown language", {}, false, {nullptr, nullptr, nullptr, "en_GB.UTF-8"}, "en", ""},
        {"a country of a known language", {}, false, {nullptr, nullptr, nullptr, "fr_CA.UTF-8"}, "fr", ""},
        {"an unknown language", {}, false, {nullptr, nullptr, nullptr, "ja_JP.UTF-8"}, "en", "ja_JP"},
        {"asked over the environment", "de", false, {"fr", "fr_FR", "fr_FR", "fr_FR"}, "de", ""},
        {"a language alone takes its country's", "pt", false, {}, "pt_BR", ""},
        {"another country has no catalogue", "pt_PT", false, {}, "en", "pt_PT"},
        {"asked for an unknown one", "xx", false, {nullptr, nullptr, nullptr, "fr_FR"}, "en", "xx"},
        {"headless leaves the environment alone", {}, true, {"fr", "fr_FR", "fr_FR", "fr_FR"}, "en", ""},
        {"headless takes what is asked", "ru", true, {}, "ru", ""},
    };
    for (const Case& c : cases) {
        const LanguageChoice got = chooseLanguage(c.asked, c.headless, c.env, kAvailable);
        EXPECT_EQ(got.code, c.code) << c.what;
        EXPECT_EQ(got.unknown, c.unknown) << c.what;
    }
}

TEST(Language, TheBuildsCataloguesAreFound) {
    const std::vector<std::string> found = catalogueLanguages(CRUSTLING_LOCALE_DIR);
    // English is put in by hand and goes first, as catalogueLanguages gives it even for a folder
    // that does not exist. A LINGUAS line for it would make two.
    std::vector<std::string> expected{"en"};
    std::ifstream linguas(CRUSTLING_SOURCE_DIR "/po/LINGUAS");
    for (std::string l; std::getline(linguas, l);)
        if (!l.empty() && l[0] != '#') expected.push_back(l);
    // Sorting starts after the first entry, or "de" would move in front of "en".
    std::sort(expected.begin() + 1, expected.end());
    EXPECT_EQ(found, expected);
    // If LINGUAS could not be opened and no catalogue were built, both lists would be just "en"
    // and agree; the floor of nine catches that.
    EXPECT_GE(found.size(), 9u) << "English and at least eight more";
    EXPECT_EQ(catalogueLanguages("/nonexistent"), std::vector<std::string>{"en"});
}

TEST(Language, TheCommandLineAndTheConfigFileNameIt) {
    ParsedOptions p = parseOptions({"--lang", "fr"});
    EXPECT_EQ(p.options.desktop.lang, "fr");
    p = parseOptions({"--lang=pt_BR"});
    EXPECT_EQ(p.options.desktop.lang, "pt_BR");
    p = parseOptions({"--lang", "../x"});
    EXPECT_NE(p.error.find("--lang '../x' is not a language code"), std::string::npos) << p.error;
    for (const auto& args : {std::vector<std::string>{"--lang"}, {"--lang="}, {"--nosound", "--lang"}}) {
        p = parseOptions(args);
        EXPECT_EQ(p.error, "--lang needs a value") << args.back();
        EXPECT_FALSE(p.options.desktop.lang);
    }

    DesktopSettings s;
    EXPECT_TRUE(applyConfig("lang = de\nnosound = yes\n", "c.conf", s).empty());
    EXPECT_EQ(s.lang, "de");
    const auto problems = applyConfig("lang = 12\n", "c.conf", s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'lang' takes a language code"), std::string::npos) << problems[0];
    EXPECT_EQ(s.lang, "de") << "a bad line changes nothing";
    // The table keeps the text setting and the switches apart.
    EXPECT_FALSE(setDesktopSetting(s, "lang", true));
    // Each setter refuses a name of the other kind by returning false, and the values read from
    // the config text above must still be there.
    EXPECT_FALSE(setDesktopText(s, "nosound", "fr"));
    EXPECT_EQ(s.nosound, std::optional<bool>(true));
    EXPECT_EQ(s.lang, "de");

    DesktopSettings commandLine;
    commandLine.lang = "ru";
    s.overlay(commandLine);
    EXPECT_EQ(s.lang, "ru");
}

// The language set by useLanguage outlasts a test, so English is put back each time; otherwise the
// next test would start in the last language used here. The shared pool is drained so that nothing
// left in it reaches the next test.
struct Speaking : testing::Test {
    void TearDown() override {
        useLanguage(kEnglish, CRUSTLING_LOCALE_DIR);
        eng::AutoreleasePool::shared().drain();
    }
};

std::string buttonText(HostDialog& d, const char* name) {
    // The label is named after its button: "Dialog_Yes" holds "Dialog_Yes_Label". The dialog must
    // have a child called name; a missing label, or one of another type, gives null here.
    auto* label = dynamic_cast<eng::Label*>(
        d.root()->getChildByName(name)->getChildByName(std::string(name) + "_Label"));
    return label ? label->getString() : "(no label)";
}

// Every catalogue gives the dialogs their own words; the numbers in a message stay.
TEST_F(Speaking, TheDialogsSpeakEveryLanguage) {
    const std::map<std::string, std::vector<std::string>> known = {
        {"fr", {"Quitter le jeu ?", "Retour aux niveaux ?", "Oui", "Non"}},
        {"de", {"Spiel beenden?", "Zurück zu den Levels?", "Ja", "Nein"}},
        {"ru", {"Выйти из игры?", "Вернуться к уровням?", "Да", "Нет"}},
    };
    const std::vector<std::string> english = {"Leave the game?", "Back to the levels?", "Yes", "No"};
    for (const std::string& code : catalogueLanguages(CRUSTLING_LOCALE_DIR)) {
        useLanguage(code, CRUSTLING_LOCALE_DIR);
        HostDialog d;
        d.open(HostDialog::Kind::Exit);
        const std::string leave = d.question();
        d.open(HostDialog::Kind::BackToLevels);
        const std::vector<std::string> shown = {leave, d.question(), buttonText(d, "Dialog_Yes"),
                                                buttonText(d, "Dialog_No")};
        if (code == kEnglish) {
            EXPECT_EQ(shown, english);
            continue;
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            // "No" is "No" in Spanish and Italian.
            if (english[i] == "No" && (code == "es" || code == "it")) continue;
            EXPECT_NE(shown[i], english[i]) << code;
            EXPECT_FALSE(shown[i].empty()) << code;
        }
        if (known.count(code)) {
            EXPECT_EQ(shown, known.at(code)) << code;
        }
        // The value must still be in the translated message, which fails for a catalogue that lost
        // the %s.
        EXPECT_NE(trf("--frames '%s' is not a whole number of steps", "x7").find("x7"), std::string::npos)
            << code;
    }
}

TEST_F(Speaking, PluralsFollowTheLanguage) {
    useLanguage("pl", CRUSTLING_LOCALE_DIR);
    const char* one = "%s: %d more bad line ignored";
    const char* many = "%s: %d more bad lines ignored";
    // The count goes in twice: trn picks the plural form by it and fillIn prints it. Polish has
    // one form for 1, one for numbers ending in 2 to 4 except 12 to 14, and one for the rest, so
    // 22 reads like 3 and not like 5.
    EXPECT_EQ(fillIn(trn(one, many, 1), "f", 1), "f: pominięto jeszcze 1 błędny wiersz");
    EXPECT_EQ(fillIn(trn(one, many, 3), "f", 3), "f: pominięto jeszcze 3 błędne wiersze");
    EXPECT_EQ(fillIn(trn(one, many, 5), "f", 5), "f: pominięto jeszcze 5 błędnych wierszy");
    EXPECT_EQ(fillIn(trn(one, many, 22), "f", 22), "f: pominięto jeszcze 22 błędne wiersze");
    useLanguage("fr", CRUSTLING_LOCALE_DIR);
    // French treats 0 as singular, where English would say "0 more bad lines".
    EXPECT_EQ(fillIn(trn(one, many, 0), "f", 0), "f : 0 autre ligne erronée ignorée");
    EXPECT_EQ(currentLanguage(), "fr");
}

TEST_F(Speaking, TheHelpKeepsItsColumnsInEveryLanguage) {
    for (const std::string& code : catalogueLanguages(CRUSTLING_LOCALE_DIR)) {
        useLanguage(code, CRUSTLING_LOCALE_DIR);
        const std::string help = usageText();
        EXPECT_EQ(help.find("--lang") != std::string::npos, true) << code;
        if (code != kEnglish) {
            // Both phrases have to match the wording of the English help, or finding none proves
            // nothing.
            EXPECT_EQ(help.find("Settings for parents"), std::string::npos) << code;
            EXPECT_EQ(help.find("every level open"), std::string::npos) << code;
        }
        // Each line: an option, or text under the descriptions' column, but
        // for the settings' paragraph after the one blank line.
        size_t at = help.find('\n') + 1;
        int blank = 0;
        bool paragraph = false;
        // The help has to end in a newline: the last step then lands on help.size() and ends the
        // loop.
        while (at < help.size()) {
            const size_t nl = help.find('\n', at);
            const std::string line = help.substr(at, nl - at);
            if (line.empty()) {
                ++blank;
                paragraph = true;
            } else if (line.rfind("  --", 0) == 0) {
                paragraph = false;
            } else {
                // rfind from position 0 tests the start only. A line that carries on a description
                // needs at least 20 spaces in front; the paragraph is let off until the next
                // option clears the flag.
                EXPECT_TRUE(paragraph || line.rfind(std::string(20, ' '), 0) == 0) << code << ": " << line;
            }
            at = nl + 1;
        }
        EXPECT_EQ(blank, 1) << code;
    }
}

}  // namespace
}  // namespace desk
