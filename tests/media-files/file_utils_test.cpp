/*
 * Runs the file helpers against real files in a temporary folder: which writable folder is picked,
 * where a bare name is looked up, what a read returns, and what stays on disk after a write or a
 * cleanup. The chosen locations and the environment belong to the whole process, so the fixture
 * saves the variables first and puts things back at the end. Files are prepared with a plain
 * stream, so a test of writing does not depend on the code it tests. Tests that count log lines
 * start their capture after the preparation and before the calls that log.
 */
#include "engine/files/file_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "tests/media-support/temp_dir.h"

namespace fs = std::filesystem;
using eng::testing_support::TempDir;

namespace {

// Makes the parent folders first, because a stream does not create them. The stream is a temporary
// that closes at the end of the statement, so the text is in the file before the caller goes on.
void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be read gives the marker text, which keeps it apart from an empty file.
std::string readText(const std::string& path) {
    auto bytes = eng::readFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// Restores the process environment and the module's locations after each test.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* v : {"CRUSTLING_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
            // The value is copied into a string, because a later setenv may invalidate the pointer
            // getenv gave. Null means the variable was not set at all, which is not the same as
            // set to empty.
            const char* s = std::getenv(v);
            saved_.push_back({v, s ? std::optional<std::string>(s) : std::nullopt});
        }
    }
    void TearDown() override {
        // A variable that was unset before the test has to be unset again; setting it to an empty
        // string would leave a different environment.
        for (auto& [k, v] : saved_) {
            if (v)
                ::setenv(k.c_str(), v->c_str(), 1);
            else
                ::unsetenv(k.c_str());
        }
        // An empty path takes the override away, as the table cases without an override also rely
        // on.
        eng::setWritablePath("");
        eng::setSearchPaths({});
    }
    TempDir dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A null input means that source is not set for the case. The folder names are joined to a base
// folder made from the label.
struct WritableCase {
    const char* label;
    const char* dataDir;   // CRUSTLING_DATA_DIR, or null
    const char* xdg;       // XDG_DATA_HOME, or null
    const char* override;  // setWritablePath, or null
    const char* expected;  // relative to the temp folder
};

// The override and CRUSTLING_DATA_DIR are used exactly as given, while XDG_DATA_HOME gets
// "/crustling" added and HOME gets "/.local/share/crustling".
TEST_F(FilesTest, WritablePathFollowsOverrideThenEnvironmentThenHome) {
    const WritableCase cases[] = {
        {"home only", nullptr, nullptr, nullptr, "home/.local/share/crustling"},
        {"xdg", nullptr, "xdg", nullptr, "xdg/crustling"},
        {"env beats xdg", "data", "xdg", nullptr, "data"},
        {"override beats env", "data", "xdg", "cli", "cli"},
        {"trailing slash dropped", nullptr, "xdg/", nullptr, "xdg/crustling"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each label gives its case a folder of its own, so the check that the folder exists
        // cannot pass on one made by an earlier case.
        std::string base = dir_.path() + "/" + c.label;
        ::setenv("HOME", (base + "/home").c_str(), 1);
        if (c.dataDir)
            ::setenv("CRUSTLING_DATA_DIR", (base + "/" + c.dataDir).c_str(), 1);
        else
            ::unsetenv("CRUSTLING_DATA_DIR");
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", (base + "/" + c.xdg).c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        // The empty string matters after the "cli" case: with that override still in force, the
        // trailing slash case would never reach its XDG folder.
        eng::setWritablePath(c.override ? base + "/" + c.override : "");

        std::string got = eng::getWritablePath();
        // Compared as text, so "xdg/" must give "xdg/crustling"; a doubled slash would name the
        // same folder but fail here.
        EXPECT_EQ(got, base + "/" + c.expected);
        EXPECT_TRUE(fs::is_directory(got)) << "created on first use";
    }
}

TEST_F(FilesTest, AWritableFolderThatCannotBeMadeIsLoggedOnce) {
    // A plain file standing where a parent folder is needed makes creation fail for root too,
    // unlike folder permissions.
    writeText(dir_.file("plain_file"), "x");
    eng::setWritablePath(dir_.file("plain_file/crustling"));
    eng::LogCapture logs;
    EXPECT_EQ(eng::getWritablePath(), dir_.file("plain_file/crustling"));
    eng::getWritablePath();
    // Counted before the write below, since a failed write logs a line of its own. The path is
    // returned both times even though the folder does not exist.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("plain_file/crustling"), std::string::npos);
    EXPECT_FALSE(
        eng::writeFileAtomically(eng::getWritablePath() + "/Pizza_Img.png", std::vector<uint8_t>{1}));
}

TEST_F(FilesTest, SearchListComesBeforeTheAssetsFolder) {
    std::string assets = dir_.file("assets"), writable = dir_.file("rw");
    writeText(assets + "/both.png", "asset");
    writeText(assets + "/asset_only.png", "asset");
    writeText(writable + "/both.png", "saved");
    eng::setAssetsPath(assets);
    eng::setSearchPaths({writable});

    struct Case {
        const char* name;
        std::string expected;
    };
    // "both.png" exists in both folders, so its result shows the order. An empty name must give an
    // empty path and not the folder it would be joined to.
    const Case cases[] = {
        {"both.png", writable + "/both.png"},
        {"asset_only.png", assets + "/asset_only.png"},
        {"nowhere.png", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::fullPathForFilename(c.name), c.expected) << c.name;
    }
    // A full path is taken as it is, if the file is there.
    EXPECT_EQ(eng::fullPathForFilename(writable + "/both.png"), writable + "/both.png");
    // The file name does exist in the assets folder, but a full path is not searched for elsewhere
    // by its last part.
    EXPECT_EQ(eng::fullPathForFilename(writable + "/asset_only.png"), "");
    // Replacing the list drops the old entries; the assets folder stays last.
    eng::setSearchPaths({});
    EXPECT_EQ(eng::fullPathForFilename("both.png"), assets + "/both.png");
}

TEST_F(FilesTest, ReadFileGivesBytesOrNothing) {
    // The length of 3 is needed: without it the string would end at the zero byte and hold just
    // "x".
    writeText(dir_.file("a.bin"), std::string("x\0y", 3));
    writeText(dir_.file("empty.bin"), "");
    auto a = eng::readFile(dir_.file("a.bin"));
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, (std::vector<uint8_t>{'x', 0, 'y'}));
    auto e = eng::readFile(dir_.file("empty.bin"));
    // An empty file gives a result that holds no bytes, so callers can tell it from a missing
    // file, which gives no result.
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->empty());
    EXPECT_FALSE(eng::readFile(dir_.file("missing.bin")));
    EXPECT_FALSE(eng::readFile(dir_.path())) << "a folder is not a file";
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaries) {
    std::string path = dir_.file("Pizza_Img.png");
    writeText(path, "old contents");
    ASSERT_TRUE(eng::writeFileAtomically(path, std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(readText(path), "new");
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir_.path())) {
        (void)e;
        ++entries;
    }
    // One entry means the temporary has taken the place of the old file and nothing else was left
    // in the folder.
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, AFileWrittenPieceByPieceIsReplacedOnlyWhenAllIsMade) {
    const std::string path = dir_.file("dump.json");
    writeText(path, "old contents");
    ASSERT_TRUE(eng::writeFileAtomically(path, [](const eng::WritePiece& write) {
        // The pieces have 1, 6, 0 and 1 bytes, 8 in all. The empty piece must report success, or
        // the chain would stop before the closing brace.
        return write("{", 1) && write("\"a\": 1", 6) && write("", 0) && write("}", 1);
    }));
    EXPECT_EQ(readText(path), "{\"a\": 1}");

    // Giving up half-way leaves the old file and no temporary.
    eng::LogCapture logs;
    // The piece itself is accepted; it is the callback's own false result that calls the write off
    // after a byte was already passed on.
    EXPECT_FALSE(
        eng::writeFileAtomically(path, [](const eng::WritePiece& write) { return write("{", 1) && false; }));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(readText(path), "{\"a\": 1}");
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir_.path())) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, FailedWriteLogsOnceAndKeepsTheOldFile) {
    std::string blocker = dir_.file("plain_file");
    writeText(blocker, "not a folder");
    std::string keep = dir_.file("keep.txt");
    writeText(keep, "kept");

    eng::LogCapture logs;
    EXPECT_FALSE(eng::writeFileAtomically(blocker + "/x.png", std::vector<uint8_t>{1}));
    // The write does not create missing parent folders; it fails and logs one line, as the blocked
    // path above does.
    EXPECT_FALSE(eng::writeFileAtomically(dir_.file("no/such/dir/x.png"), std::vector<uint8_t>{1}));
    ASSERT_EQ(logs.lines().size(), 2u);
    EXPECT_NE(logs.lines()[0].find("x.png"), std::string::npos);

    if (::geteuid() != 0) {  // root ignores folder permissions
        // The file itself stays writable. The write is refused because a new temporary cannot be
        // added to a folder without write permission; the execute bit still lets names in it be
        // looked up.
        fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(eng::writeFileAtomically(keep, std::vector<uint8_t>{'z'}));
        // Write permission is needed again before anything in the folder can be deleted.
        fs::permissions(dir_.path(), fs::perms::owner_all);
    }
    EXPECT_EQ(readText(keep), "kept");
}

}  // namespace

TEST_F(FilesTest, StaleTemporariesAreRemovedAndEverythingElseIsLeft) {
    TempDir dir;
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // The ".tmp-" form with six characters goes whatever the file is called, while the older form
    // goes just for names passed in. "damaged" has seven characters and "short" has five, so
    // neither fits a form.
    const struct {
        const char* name;
        bool old;
        bool removed;
    } files[] = {
        {"settings.xml.tmp-a1B2c3", true, true},  // a write of today's form, cut short
        {"Pizza_Img.png.tmp-zz9zz9", true, true},
        {"settings.xml.Ab12Cd", true, true},        // the older form, for a name the game writes
        {"settings.xml.tmp-q1w2e3", false, false},  // a write that may still be going on
        {"notes.backup", true, false},              // six characters, but not a name of ours
        {"settings.xml", true, false},
        {"settings.xml.damaged", true, false},
        {"settings.xml.tmp-short", true, false},
    };
    for (const auto& f : files) {
        writeText(dir.file(f.name), "x");
        // Set after the text is written, since writing would bring the time back to now. Five
        // minutes must lie beyond the default age limit and a fresh file within it.
        if (f.old) fs::last_write_time(dir.file(f.name), old);
    }
    eng::LogCapture logs;
    int expected = 0;
    // Each true adds 1, which gives 3 for this table; the same number is expected as the return
    // value and as the count of log lines.
    for (const auto& f : files) expected += f.removed;
    EXPECT_EQ(eng::removeStaleTempFiles(dir.path(), {"settings.xml", "Pizza_Img.png"}), expected);
    for (const auto& f : files) EXPECT_EQ(fs::exists(dir.file(f.name)), !f.removed) << f.name;
    EXPECT_EQ(logs.lines().size(), static_cast<size_t>(expected));
    // A folder that does not exist counts as nothing removed, not as an error.
    EXPECT_EQ(eng::removeStaleTempFiles(dir.file("no-such-folder"), {}), 0);
}
