/*
 * Checks how key and value settings travel between a process-wide store and its XML file,
 * including files that are damaged, unreadable or changed by another process. The usual path is to
 * set values in memory, flush them to the file, then reload so that the next access reads the file
 * afresh. The store is one shared instance, so the fixture points it at a new temporary folder for
 * each test. Log captures count messages as well as silence them, and because loading waits for
 * the first access, a capture opened after a reload still sees what the read reports.
 */
#include "engine/settings/settings_store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/base/log.h"
#include "engine/files/file_syscalls.h"
#include "engine/files/file_utils.h"
#include "tests/media-support/temp_dir.h"

namespace fs = std::filesystem;
using eng::testing_support::TempDir;

namespace {

// The temporary stream is destroyed at the end of the statement, so the text has reached the file
// before the store looks at it. Existing content is replaced.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be read gives the same empty string as an empty one, so callers that need the
// difference must check for it.
std::string readText(const std::string& path) {
    auto bytes = eng::readFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { point(dir_.file("settings.xml")); }
    // This runs before dir_ is destroyed, so the shared store does not go on pointing into a
    // deleted folder.
    void TearDown() override { store().setFilePath(""); }

    static eng::SettingsStore& store() { return eng::SettingsStore::getInstance(); }
    void point(const std::string& path) { store().setFilePath(path); }
    std::string path() const { return dir_.file("settings.xml"); }

    TempDir dir_;
};

TEST_F(SettingsTest, DefaultFileIsSettingsXmlInTheWritableFolder) {
    eng::setWritablePath(dir_.file("data"));
    store().setFilePath("");
    EXPECT_EQ(store().filePath(), dir_.file("data") + "/settings.xml");
    eng::LogCapture quiet;
    store().setBoolForKey("Level_Compelet_1", true);
    EXPECT_TRUE(store().flush());
    // The test does not create the data folder itself, so the calls above must have made it.
    EXPECT_TRUE(eng::fileExists(dir_.file("data/settings.xml")));
    eng::setWritablePath("");
}

TEST_F(SettingsTest, ValuesSurviveFlushAndReload) {
    {
        eng::LogCapture quiet;  // the file does not exist yet
        for (int i = 1; i <= 7; ++i) store().setBoolForKey("Level_Compelet_" + std::to_string(i), i % 2 == 1);
        // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has
        // no direct literal.
        store().setIntegerForKey("int.neg", -2147483647 - 1);
        store().setIntegerForKey("int.big", 2147483647);
        store().setFloatForKey("float", 0.2f);
        // Fixed notation with few decimals would turn this into 0. The exact comparisons after the
        // reload demand enough digits to rebuild the same float.
        store().setFloatForKey("float.tiny", 1e-30f);
        store().setStringForKey("str.xml", "<a & \"b\" 'c'>");
        store().setStringForKey("str.spaces", "   ");
        store().setStringForKey("str.empty", "");
        // XML 1.0 does not allow the bell character, not even as a character reference, so the
        // store needs its own way to carry it through the file.
        store().setStringForKey("str.control", "tab\tline\nbell\x07");
        store().setStringForKey("str.utf8", "pizza \xc3\xa0 la carte");
        store().setStringForKey("odd key <&>", "x");
        ASSERT_TRUE(store().flush());
    }
    store().reload();
    eng::LogCapture logs;
    for (int i = 1; i <= 7; ++i) {
        // The default is the opposite of the stored value, so a lost key fails the check instead
        // of passing by luck.
        EXPECT_EQ(store().getBoolForKey("Level_Compelet_" + std::to_string(i), i % 2 == 0), i % 2 == 1) << i;
    }
    EXPECT_EQ(store().getIntegerForKey("int.neg"), -2147483647 - 1);
    EXPECT_EQ(store().getIntegerForKey("int.big"), 2147483647);
    EXPECT_EQ(store().getFloatForKey("float"), 0.2f);
    EXPECT_EQ(store().getFloatForKey("float.tiny"), 1e-30f);
    EXPECT_EQ(store().getStringForKey("str.xml"), "<a & \"b\" 'c'>");
    EXPECT_EQ(store().getStringForKey("str.spaces"), "   ");
    EXPECT_EQ(store().getStringForKey("str.empty", "default"), "");
    EXPECT_EQ(store().getStringForKey("str.control"), "tab\tline\nbell\x07");
    EXPECT_EQ(store().getStringForKey("str.utf8"), "pizza \xc3\xa0 la carte");
    EXPECT_EQ(store().getStringForKey("odd key <&>"), "x");
    EXPECT_TRUE(logs.lines().empty());
    // Only the file itself is left behind, no temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsTest, GetsGiveTheDefaultForAbsentKeysAndOtherTypes) {
    eng::LogCapture quiet;
    store().setIntegerForKey("n", 3);
    store().setBoolForKey("b", true);
    // Asking with both defaults shows that the answer comes from the argument and not from some
    // fixed fallback.
    EXPECT_TRUE(store().getBoolForKey("absent", true));
    EXPECT_FALSE(store().getBoolForKey("absent", false));
    EXPECT_TRUE(store().getBoolForKey("n", true));   // an int is not a bool
    EXPECT_EQ(store().getIntegerForKey("b", 9), 9);  // nor a bool an int
    EXPECT_EQ(store().getStringForKey("n", "d"), "d");
    EXPECT_FLOAT_EQ(store().getFloatForKey("n"), 3.0f);  // ints read as floats
    EXPECT_EQ(store().allValues(), (eng::SettingsMap{{"b", true}, {"n", 3}}));
    store().deleteValueForKey("n");
    EXPECT_FALSE(store().hasKey("n"));
    EXPECT_TRUE(store().hasKey("b"));
}

TEST_F(SettingsTest, AMissingFileReadsAsDefaultsWithOneLogLine) {
    eng::LogCapture logs;
    // The two reads share one log line, so the store has to remember that the file was absent
    // instead of trying and reporting again.
    EXPECT_TRUE(store().getBoolForKey("Level_Compelet_3", true));
    EXPECT_FALSE(store().getBoolForKey("Level_Compelet_3", false));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_THAT(logs.lines()[0], testing::HasSubstr("settings.xml"));
    EXPECT_FALSE(eng::fileExists(path()));  // reading writes nothing
}

TEST_F(SettingsTest, ADamagedFileKeepsEveryWholeEntryAndIsCopiedAside) {
    const std::string good = "<bool key=\"Level_Compelet_2\">true</bool><int key=\"n\">7</int>";
    const struct {
        const char* name;
        std::string text;
        // False means that nothing could be recovered, and the reads below must then give their
        // defaults.
        bool kept;  // the two good entries survive
    } cases[] = {
        {"empty", "", false},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), false},
        {"plain text", "Level_Compelet_2=true\n", false},
        {"other root", "<prefs>" + good + "</prefs>", true},
        {"unclosed root", "<settings>" + good, true},
        {"cut in an element", "<settings>" + good + "<bool key=\"Level_Compelet_3\">tr", true},
        {"cut in a number", "<settings>" + good + "<int key=\"m\">12", true},
        {"cut in a tag", "<settings>" + good + "<bool key=\"Level_Comp", true},
        {"a stray root after a whole file", "<settings>" + good + "</settings>\n<settings>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(path(), c.text);
        // Copies from the previous case are cleared away so that this case's copy gets number 1
        // again.
        for (int n = 1; n <= 9; ++n) fs::remove(path() + ".damaged-" + std::to_string(n));
        store().reload();
        eng::LogCapture logs;
        // This first access finds the damage, keeps the original bytes aside and rewrites the
        // file, all without a flush.
        EXPECT_EQ(store().getBoolForKey("Level_Compelet_2", false), c.kept);
        EXPECT_EQ(store().getIntegerForKey("n", -1), c.kept ? 7 : -1);
        // The half-written entries are not guessed at.
        EXPECT_FALSE(store().hasKey("Level_Compelet_3"));
        // The text 12 may be the start of a longer number, so an entry without its closing tag is
        // dropped even when its value looks complete.
        EXPECT_FALSE(store().hasKey("m"));
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains("damaged"));
        // The old bytes are kept aside; the file now holds what was kept.
        EXPECT_EQ(readText(path() + ".damaged-1"), c.text);
        // Reading again shows that the rewritten file is well formed: the same values come back
        // and nothing is logged.
        store().reload();
        eng::LogCapture again;
        EXPECT_EQ(store().getBoolForKey("Level_Compelet_2", false), c.kept);
        EXPECT_TRUE(again.lines().empty());
    }
}

TEST_F(SettingsTest, EveryTruncationOfARealFileKeepsTheEntriesBeforeTheCut) {
    {
        eng::LogCapture quiet;
        for (int i = 1; i <= 7; ++i) store().setBoolForKey("Level_Compelet_" + std::to_string(i), true);
        ASSERT_TRUE(store().flush());
    }
    const std::string full = readText(path());
    ASSERT_FALSE(full.empty());
    // Covers each prefix from the empty file up to one byte short of the full one.
    for (size_t n = 0; n < full.size(); ++n) {
        const std::string cut = full.substr(0, n);
        writeText(path(), cut);
        store().reload();
        // Entries whose closing tag made it into the cut file.
        int whole = 0;
        // The count doubles as the highest level expected to survive, which relies on the file
        // listing levels 1 to 7 in that order. With three closing tags left, levels 1 to 3 read
        // true and 4 to 7 give the default.
        for (size_t at = cut.find("</bool>"); at != std::string::npos; at = cut.find("</bool>", at + 1))
            ++whole;
        eng::LogCapture logs;
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(store().getBoolForKey("Level_Compelet_" + std::to_string(i), false), i <= whole) << n;
        // A cut that loses only bytes after the closing root tag leaves a whole document, so no
        // damage is logged. Any shorter prefix logs once.
        EXPECT_EQ(logs.lines().size(), whole == 7 && cut.find("</settings>") != std::string::npos ? 0u : 1u)
            << n;
    }
}

TEST_F(SettingsTest, AFileOverTheLimitIsMovedAsideUnread) {
    std::string text = "<settings><bool key=\"Level_Compelet_2\">true</bool>";
    // The padding alone equals the limit, so the tags around it push the file over.
    text.append(eng::SettingsStore::kMaxSettingsBytes, ' ');
    text += "</settings>";
    writeText(path(), text);
    eng::LogCapture logs;
    EXPECT_FALSE(store().hasKey("Level_Compelet_2"));
    EXPECT_TRUE(logs.contains("over the limit"));
    // Unlike a damaged file, which is copied and then rewritten, this one is moved, and nothing
    // remains at the original path. Even the whole entry at its start is not recovered.
    EXPECT_FALSE(eng::fileExists(path()));
    EXPECT_EQ(eng::fileSize(path() + ".damaged-1"), text.size());
}

TEST_F(SettingsTest, UnreadableEntriesAreSkippedWithOneLogLine) {
    writeText(path(),
              "<settings>"
              "<bool key=\"good\">true</bool>"
              "<bool key=\"maybe\">yes</bool>"
              "<int key=\"n\">12x</int>"
              "<int key=\"huge\">99999999999</int>"
              "<float key=\"f\"></float>"
              "<colour key=\"c\">red</colour>"
              "<bool>true</bool>"
              "<bool key=\"\">true</bool>"
              "</settings>");
    eng::LogCapture logs;
    EXPECT_TRUE(store().getBoolForKey("good", false));
    EXPECT_TRUE(store().getBoolForKey("maybe", true));
    // Trailing characters spoil the whole number; the leading 12 is not used.
    EXPECT_EQ(store().getIntegerForKey("n", -1), -1);
    // 99999999999 exceeds the int range and must be rejected instead of wrapped or clamped.
    EXPECT_EQ(store().getIntegerForKey("huge", -1), -1);
    EXPECT_FALSE(store().hasKey("f"));
    EXPECT_FALSE(store().hasKey("c"));
    ASSERT_EQ(logs.lines().size(), 1u);
    // The seven are the yes, 12x, the oversized int, the empty float, the unknown colour tag, the
    // missing key and the empty key. The document itself is well formed, so the good entry is read
    // as usual.
    EXPECT_THAT(logs.lines()[0], testing::HasSubstr("skipped 7"));
}

TEST_F(SettingsTest, ADamagedFileIsReplacedByTheNextFlush) {
    writeText(path(), "<settings><bool key=\"Level_Compelet_4\">true</bool><bool key=");
    eng::LogCapture logs;
    // The damaged file must be read before it is replaced, otherwise level 4 would be lost when
    // the flush writes level 1.
    store().setBoolForKey("Level_Compelet_1", true);
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_TRUE(store().getBoolForKey("Level_Compelet_1", false));
    EXPECT_TRUE(store().getBoolForKey("Level_Compelet_4", false));
    EXPECT_EQ(logs.lines().size(), 1u);  // only the damaged read
}

// The file's identity: a write renames a new file over it.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(SettingsTest, AFlushWritesOnlyWhenTheFileWouldChange) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> before;  // done to the store or the file
        bool writes;
        // Once a file is removed, its inode number may be given to the next one, so an unchanged
        // number would not prove that nothing was written.
        bool tampers = false;  // the file itself changed: checked by its content, not its identity
    };
    const Case cases[] = {
        {"nothing changed", [](const std::string&) {}, false},
        {"a value set to what it was",
         [](const std::string&) { store().setBoolForKey("Level_Compelet_2", true); }, false},
        {"a value changed", [](const std::string&) { store().setBoolForKey("Level_Compelet_2", false); },
         true},
        {"a value added", [](const std::string&) { store().setIntegerForKey("n", 3); }, true},
        {"the file removed behind the store's back", [](const std::string& p) { fs::remove(p); }, true, true},
        {"the file cut short behind the store's back", [](const std::string& p) { fs::resize_file(p, 10); },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store may know the file's content from reading it or from having written it.
        // Skipping a needless write has to work from either.
        for (bool fromFile : {true, false}) {
            SCOPED_TRACE(fromFile ? "values read from the file" : "values just written");
            eng::LogCapture quiet;
            // Removing the file before the reload makes each round start without values left by
            // the previous case.
            fs::remove(path());
            store().reload();
            store().setBoolForKey("Level_Compelet_2", true);
            ASSERT_TRUE(store().flush());
            if (fromFile) store().reload();
            // The values must be loaded before the file is tampered with; otherwise the store
            // would simply read the tampered file and have nothing to restore.
            store().getBoolForKey("Level_Compelet_1", false);  // reads the file if reloaded
            const std::string whole = readText(path());
            const ino_t was = inodeOf(path());
            c.before(path());
            ASSERT_TRUE(store().flush());
            if (c.tampers) {
                EXPECT_EQ(readText(path()), whole) << "written again";
            } else {
                EXPECT_EQ(inodeOf(path()) != was, c.writes);
            }
            store().reload();
            // Comparing with a std::string compares the text and not the pointers. In the one
            // named case the stored value is false, which must win over the default of true.
            EXPECT_EQ(store().getBoolForKey("Level_Compelet_2", true),
                      c.name != std::string("a value changed"));
        }
    }
}

TEST_F(SettingsTest, SetBeforeAnyReadKeepsTheStoredValues) {
    writeText(path(), "<settings><bool key=\"Level_Compelet_4\">true</bool></settings>");
    // Setting a value on a store that has read nothing must not make the flush write that value
    // alone, which would erase level 4.
    store().setBoolForKey("Level_Compelet_5", true);
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_TRUE(store().getBoolForKey("Level_Compelet_4", false));
    EXPECT_TRUE(store().getBoolForKey("Level_Compelet_5", false));
}

TEST_F(SettingsTest, AFailedWriteLogsAndKeepsTheValuesInMemory) {
    // Tests run as root, so permissions do not stop writes: use places that
    // cannot hold the file at all.
    writeText(dir_.file("plain_file"), "x");
    // Both targets fail in the path above the file, so root rights do not help: one has a regular
    // file where a folder is needed, the other has no folder at all.
    const std::pair<const char*, std::string> cases[] = {
        {"parent is a regular file", dir_.file("plain_file/settings.xml")},
        {"parent does not exist", dir_.file("no/such/folder/settings.xml")},
    };
    for (const auto& [name, target] : cases) {
        SCOPED_TRACE(name);
        point(target);
        eng::LogCapture logs;
        store().setBoolForKey("Level_Compelet_2", true);
        logs.clear();  // the read of the absent file
        EXPECT_FALSE(store().flush());
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains("settings.xml"));
        // A failed flush must neither drop the value nor undo the change.
        EXPECT_TRUE(store().getBoolForKey("Level_Compelet_2", false));
        // The next flush tries again, and still fails cleanly.
        EXPECT_FALSE(store().flush());
        EXPECT_TRUE(store().getBoolForKey("Level_Compelet_2", false));
    }
    // The regular file standing in the way has not been overwritten or replaced.
    EXPECT_EQ(readText(dir_.file("plain_file")), "x");
}

// Another copy of the game on the same file, writing it whole, as it does.
void otherCopyWrites(const std::string& path, const eng::SettingsMap& values) {
    // This goes around the store under test, so its memory knows nothing of the change until it
    // looks at the file again. A failed assertion in this helper leaves the helper but not the
    // calling test.
    const std::string text = eng::writeSettingsXml(values);
    ASSERT_TRUE(eng::writeFileAtomically(path, text.data(), text.size()));
}

std::string level(int n) {
    return "Level_Compelet_" + std::to_string(n);
}

TEST_F(SettingsTest, AFlushKeepsWhatAnotherCopyWroteMeanwhile) {
    eng::LogCapture quiet;
    // This copy starts as the game does, then idles.
    store().setBoolForKey(level(1), true);
    store().setBoolForKey(level(6), false);
    store().setBoolForKey(level(7), false);
    ASSERT_TRUE(store().flush());
    // The other copy plays to level 4, and beyond level 6, and quits.
    otherCopyWrites(path(), {{level(1), true},
                             {level(2), true},
                             {level(3), true},
                             {level(4), true},
                             {level(6), false},
                             {level(7), true},
                             {"plays", 3}});
    // This one finishes level 1 and writes.
    store().setBoolForKey(level(2), true);
    // Level 2 is the one key set here since the last flush, so the other keys follow the file.
    // Level 7, flushed as false earlier, therefore turns true.
    ASSERT_TRUE(store().flush());
    // The first pass checks that the flush also brought the merged values into memory, and the
    // second that it wrote them to the file.
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "read again from the file" : "in memory");
        if (fromFile) store().reload();
        for (int i : {1, 2, 3, 4, 7}) EXPECT_TRUE(store().getBoolForKey(level(i), false)) << i;
        EXPECT_FALSE(store().getBoolForKey(level(6), true));
        EXPECT_EQ(store().getIntegerForKey("plays"), 3);
    }
    // What this copy itself writes wins over the file: the launch's lock of
    // levels 6 and 7, and a value it removes.
    otherCopyWrites(path(), {{level(1), true}, {level(5), true}, {level(6), true}, {"plays", 4}});
    // Memory already holds false for level 6, yet the set must count as a write of this copy, or
    // the file's true would win.
    store().setBoolForKey(level(6), false);
    // The removal has to be remembered until the flush, because the file still holds the key and
    // merging would bring it back.
    store().deleteValueForKey("plays");
    ASSERT_TRUE(store().flush());
    store().reload();
    // Levels 2, 3, 4 and 7 are absent from the other copy's last file but survive, so a key
    // missing there is not taken as a deletion.
    for (int i : {1, 2, 3, 4, 5, 7}) EXPECT_TRUE(store().getBoolForKey(level(i), false)) << i;
    EXPECT_FALSE(store().getBoolForKey(level(6), true));
    EXPECT_FALSE(store().hasKey("plays"));
}

TEST_F(SettingsTest, AFlushKeepsWhatItCanOfAFileDamagedMeanwhile) {
    eng::LogCapture logs;
    store().setBoolForKey(level(1), true);
    ASSERT_TRUE(store().flush());
    const std::string half = "<settings><bool key=\"Level_Compelet_5\">true</bool><bool key=\"Level_Co";
    writeText(path(), half);
    store().setBoolForKey(level(2), true);
    ASSERT_TRUE(store().flush());
    store().reload();
    // Three sources meet here: level 1 was flushed earlier, level 2 was waiting in memory and
    // level 5 was recovered from the damaged file.
    for (int i : {1, 2, 5}) EXPECT_TRUE(store().getBoolForKey(level(i), false)) << i;
    EXPECT_EQ(readText(path() + ".damaged-1"), half);
    EXPECT_TRUE(logs.contains("damaged"));
}

TEST_F(SettingsTest, EachDamagedOriginalIsKeptUpToTheMostRecentFive) {
    eng::LogCapture quiet;
    std::vector<std::string> damaged;
    for (int n = 1; n <= 7; ++n) {
        damaged.push_back("<settings><int key=\"try\">" + std::to_string(n) + "</int><bool key=");
        writeText(path(), damaged.back());
        store().reload();
        // This read is what triggers setting the copy aside, so it must happen before the next
        // round overwrites the file.
        EXPECT_EQ(store().getIntegerForKey("try"), n);
    }
    // The oldest two made room; the others are there as they were.
    std::set<std::string> aside;
    for (const auto& e : fs::directory_iterator(dir_.path())) aside.insert(e.path().filename().string());
    // Numbers go on rising and are not reused, so the lowest one is the oldest. After seven rounds
    // 1 and 2 are gone and 3 to 7 remain.
    EXPECT_EQ(aside, (std::set<std::string>{"settings.xml", "settings.xml.damaged-3",
                                            "settings.xml.damaged-4", "settings.xml.damaged-5",
                                            "settings.xml.damaged-6", "settings.xml.damaged-7"}));
    for (int n = 3; n <= 7; ++n)
        EXPECT_EQ(readText(path() + ".damaged-" + std::to_string(n)), damaged[n - 1]);
    // One changed letter in the root's name: every flag is kept, and so is the original.
    const std::string text =
        "<Settings><bool key=\"Level_Compelet_2\">true</bool><bool "
        "key=\"Level_Compelet_3\">true</bool></settings>";
    writeText(path(), text);
    store().reload();
    EXPECT_TRUE(store().getBoolForKey(level(2), false));
    EXPECT_TRUE(store().getBoolForKey(level(3), false));
    // The eighth original takes the next number and pushes out number 3, which keeps the total at
    // five.
    EXPECT_EQ(readText(path() + ".damaged-8"), text);
    EXPECT_FALSE(fs::exists(path() + ".damaged-3"));
}

// The file layer refuses to open the settings file for reading, as it would
// for a file of mode 000 when not run as root.
const eng::FileSyscalls kUnreadable = [] {
    eng::FileSyscalls calls = eng::systemFileSyscalls();
    // Replaces open alone; the other calls stay those of the system.
    calls.open = [](const char* path, int flags, mode_t mode) {
        // The access mode has to be masked out of the flags before comparing, since other flag
        // bits may be set too. Opens for writing and paths that end differently pass through.
        if ((flags & O_ACCMODE) == O_RDONLY && std::string(path).ends_with("/settings.xml"))
            return errno = EACCES, -1;
        return ::open(path, flags, mode);
    };
    return calls;
}();

TEST_F(SettingsTest, AFileThatIsThereButCannotBeReadIsLeftAsItIs) {
    const std::string stored = "<settings><bool key=\"Level_Compelet_4\">true</bool></settings>";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool refuseReads = false;
    };
    std::vector<Case> cases = {
        {"reads refused", [&](const std::string& p) { writeText(p, stored); }, true},
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    // Root can read a file of mode 000, so under root this case would not refuse anything.
    if (::geteuid() != 0)
        cases.push_back({"mode 000", [&](const std::string& p) {
                             writeText(p, stored);
                             fs::permissions(p, fs::perms::none);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case lets the entry count at the end show that no temporary
        // or set-aside copy was left.
        TempDir dir;
        const std::string file = dir.file("settings.xml");
        c.make(file);
        point(file);
        struct stat was {};
        ASSERT_EQ(::lstat(file.c_str(), &was), 0);
        if (c.refuseReads) eng::setFileSyscallsForTesting(&kUnreadable);
        eng::LogCapture logs;
        // The run plays on with its values in memory, and says so once.
        EXPECT_FALSE(store().getBoolForKey(level(4), false));
        store().setBoolForKey(level(2), true);
        // Writing would destroy stored progress that could not be read, so the flush must refuse
        // instead of replacing the file.
        EXPECT_FALSE(store().flush());
        store().setBoolForKey(level(3), true);
        EXPECT_FALSE(store().flush());
        EXPECT_TRUE(store().getBoolForKey(level(2), false));
        EXPECT_TRUE(store().getBoolForKey(level(3), false));
        // Two reads and two refused flushes together produce a single message.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_THAT(logs.lines()[0], testing::HasSubstr("cannot read"));
        EXPECT_THAT(logs.lines()[0], testing::HasSubstr("memory"));
        // The real calls must be back before readText below, whose open of settings.xml would
        // otherwise be refused as well.
        eng::setFileSyscallsForTesting(nullptr);
        // The file is the one that was there, untouched, and nothing was added.
        struct stat now {};
        ASSERT_EQ(::lstat(file.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, was.st_ino);
        EXPECT_EQ(now.st_mode, was.st_mode);
        // Folders and FIFOs have no text to compare. The permissions are restored only after the
        // mode was checked, so that the mode 000 file can be read.
        if (S_ISREG(was.st_mode)) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(readText(file), stored);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
        // The store must leave this path before the case's folder is deleted at the end of the
        // round.
        store().setFilePath(path());
    }
}

TEST_F(SettingsTest, AFlushWritesThroughALinkToItsTarget) {
    fs::create_directories(dir_.file("real"));
    writeText(dir_.file("real/progress.xml"),
              "<settings><bool key=\"Level_Compelet_3\">true</bool></settings>");
    const std::string link = dir_.file("settings-link.xml");
    // The relative target is resolved from the folder that holds the link, not from the working
    // directory.
    fs::create_symlink("real/progress.xml", link);
    point(link);
    store().setBoolForKey(level(2), true);
    ASSERT_TRUE(store().flush());
    // A rename onto the link's own path would have put a regular file in its place and left the
    // target stale.
    EXPECT_TRUE(fs::is_symlink(link));
    // Reading the target by its own path proves that the new value arrived there, next to the
    // level 3 it already held.
    store().setFilePath(dir_.file("real/progress.xml"));
    EXPECT_TRUE(store().getBoolForKey(level(2), false));
    EXPECT_TRUE(store().getBoolForKey(level(3), false));
}

}  // namespace
