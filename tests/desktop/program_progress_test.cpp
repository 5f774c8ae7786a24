// The real program and the files that keep progress: one copy per data
// folder, and the settings and the dump written through links and to
// devices without replacing them.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "tests/desktop/program_fixture.h"

namespace {

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    fs::create_directories(path("data"));
    // Whoever holds the folder's lock is the first copy.
    const int held = ::open(path("data/crustling.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    Outcome r = run("--frames 30", "data");
    EXPECT_EQ(r.code, 6) << r.output;
    EXPECT_NE(r.output.find("already running"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(path("data")), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(path("data/settings.xml"))) << "the refused copy wrote the settings";
    // Another folder is another game.
    EXPECT_EQ(run("--frames 30", "other").code, 0);
    ::close(held);
    r = run("--frames 30", "data");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(path("data/settings.xml")));
}

TEST_F(ProgramTest, SettingsAndDumpsGoThroughLinksToTheirTargets) {
    fs::create_directories(path("data"));
    fs::create_directories(path("kept"));
    fs::create_symlink("../kept/progress.xml", path("data/settings.xml"));
    fs::create_symlink("kept/dump.json", path("dump-link.json"));
    Outcome r = run("--frames 30 --dump-at-end " + path("dump-link.json"), "data");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::is_symlink(path("data/settings.xml")));
    EXPECT_NE(read("kept/progress.xml").find("Level_Compelet_1\">true"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(path("dump-link.json")));
    EXPECT_NE(read("kept/dump.json").find("\"state\""), std::string::npos);
}

TEST_F(ProgramTest, ADumpToAFullDeviceFailsAndLeavesTheDevice) {
    // A node of our own like /dev/full (root may make one), and a link to the real one.
    fs::create_symlink("/dev/full", path("full-link"));
    std::vector<std::string> targets = {path("full-link")};
    if (::mknod(path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) targets.push_back(path("full"));
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        Outcome r = run("--frames 30 --dump-at-end " + target, "data");
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find("cannot write the dump"), std::string::npos) << r.output;
    }
    EXPECT_TRUE(fs::is_symlink(path("full-link")));
    if (targets.size() > 1) {
        EXPECT_TRUE(fs::is_character_file(path("full")));
    }
}

}  // namespace
