// The program in another language: --lang over the config file over the
// environment over English, and what it shows in it.
#include <map>

#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "tests/desktop/program_fixture.h"

namespace {

struct LanguageProgramTest : ProgramTest {
    // The window run's error, before any window opens (the script is missing).
    Outcome windowRun(const std::string& env, const std::string& args) const {
        // The config folder lies in the test's own folder and the system config names a file that
        // is not written, so no config file of the machine can choose the language. env comes
        // after the cleared variables, so a LANG in it counts.
        const std::string cmd = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG XDG_CONFIG_HOME='" +
                                path("config") + "' CRUSTLING_SYSTEM_CONFIG='" + path("none.conf") + "' " +
                                env + " '" + CRUSTLING_PROGRAM + "' --data-dir '" + path("data") +
                                "' --script '" + path("missing.txt") + "' " + args + " 2>&1";
        Outcome r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
        // Called once the output is read to its end; pclose then waits for the command and gives
        // its status.
        const int status = ::pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    // Title, level select, level 1 and the "Back to the levels?" dialog (as in
    // kToBackToLevelsQuestion), shot.
    std::map<std::string, eng::TexturePtr> shots(const std::string& lang) const {
        const std::string prefix = path(lang + "_");
        // Each picture is taken before the tap that leaves its screen: the title at 0.9 s, ahead
        // of the tap at 1 s. The dialog is shot at 8.6 s, after the tap that ends at 8.05 s has
        // opened it.
        write(lang + ".txt",
              "0.9 shot " + prefix + "title.png\n1 down 512 300\n1.05 up 512 300\n3.5 shot " + prefix +
                  "select.png\n4.5 down 250 240\n4.55 up 250 240\n5.8 shot " + prefix +
                  "level1.png\n6 down 40 722\n6.05 up 40 722\n8 down 128 722\n8.05 up 128 722\n"
                  "8.6 shot " +
                  prefix + "dialog.png\n8.6 quit\n");
        // The seed is the same for each language, so that chance does not make their pictures
        // differ.
        const Outcome r = run("--lang " + lang + " --seed 7 --script " + path(lang + ".txt"), "data_" + lang);
        EXPECT_EQ(r.code, 0) << r.output;
        std::map<std::string, eng::TexturePtr> out;
        for (const char* screen : {"title", "select", "level1", "dialog"}) {
            // A picture that was not written is left out of the map; the caller sees it in the
            // size.
            const auto bytes = eng::readFile(prefix + screen + ".png");
            if (bytes) out[screen] = eng::decodePng(bytes->data(), bytes->size(), screen);
        }
        return out;
    }
    void configLang(const std::string& code) const {
        fs::create_directories(dir / "config" / "crustling");
        write("config/crustling/crustling.conf", "lang = " + code + "\n");
    }
};

// The script asked for does not exist, so the program stops with exit code 2, and the words of its
// complaint tell which language was chosen.
TEST_F(LanguageProgramTest, TheCommandLineOverTheConfigOverTheEnvironmentOverEnglish) {
    const std::string en = "cannot read the script", fr = "impossible de lire le script", de = "das Skript",
                      ru = "не удалось прочитать сценарий";
    struct Case {
        const char* what;
        const char* config;  // lang in the user's config file, or null
        std::string env, args, expected;
    };
    const Case cases[] = {
        {"nothing set", nullptr, "", "", en},
        {"the environment", nullptr, "LANG=fr_FR.UTF-8", "", fr},
        {"LANGUAGE's list", nullptr, "LANGUAGE=ja:de LANG=fr_FR.UTF-8", "", de},
        {"the config file over the environment", "ru", "LANG=fr_FR.UTF-8", "", ru},
        {"--lang over the config file", "ru", "LANG=fr_FR.UTF-8", "--lang de", de},
        {"headless: English whatever the environment", nullptr, "LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8",
         "--headless", en},
        {"headless with --lang", nullptr, "", "--headless --lang fr", fr},
    };
    for (const Case& c : cases) {
        // A config file left from the row before would decide this one, as it beats the
        // environment.
        fs::remove_all(dir / "config");
        if (c.config) configLang(c.config);
        const Outcome r = windowRun(c.env, c.args);
        EXPECT_EQ(r.code, 2) << c.what << ": " << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.what << ": " << r.output;
        // The ja in LANGUAGE's list has no catalogue either, yet passing over it is not reported.
        EXPECT_EQ(r.output.find("no translation"), std::string::npos) << c.what << ": " << r.output;
    }
}

TEST_F(LanguageProgramTest, AnUnknownLanguageIsOneLineAndEnglish) {
    // tlh has the shape of a language code but no catalogue, so it gets through the option parser
    // and is turned down later.
    for (const std::string& args : {std::string("--lang tlh"), std::string("--headless --lang tlh")}) {
        const Outcome r = windowRun("LANG=fr_FR.UTF-8", args);
        EXPECT_NE(r.output.find("crustling: no translation for 'tlh'; the game speaks English\n"),
                  std::string::npos)
            << r.output;
        // English, not the French of LANG: an unknown --lang does not fall through to the
        // environment.
        EXPECT_NE(r.output.find("cannot read the script"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("no translation", r.output.find("no translation") + 1), std::string::npos)
            << "one line: " << r.output;
    }
}

TEST_F(LanguageProgramTest, TheScreensWithWordsChangeAndTheOthersStay) {
    const auto english = shots("en");
    ASSERT_EQ(english.size(), 4u);
    // The level select has no word in it; the others do.
    const std::map<std::string, bool> changes = {
        {"title", true}, {"select", false}, {"level1", true}, {"dialog", true}};
    // Listed by hand, so a new catalogue is compared only once it is added here.
    for (const std::string lang : {"de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru"}) {
        const auto local = shots(lang);
        ASSERT_EQ(local.size(), 4u) << lang;
        for (const auto& [screen, differs] : changes) {
            // One changed pixel is enough to differ. The check works both ways: a title that stays
            // the same in some language fails, and so does a level select that changes.
            const bool same = local.at(screen)->pixels() == english.at(screen)->pixels();
            EXPECT_EQ(!same, differs) << lang << " " << screen;
        }
    }
}

}  // namespace
