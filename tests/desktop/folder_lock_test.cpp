// One copy of the game per data folder: the lock is held while its owner
// lives, refused to a second owner, and gone with a process that dies.
#include "desktop/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/media-support/temp_dir.h"

namespace fs = std::filesystem;
using desk::FolderLock;
using eng::testing_support::TempDir;

namespace {

TEST(FolderLock, OneHolderAtATimeUntilItLetsGo) {
    TempDir dir;
    std::optional<FolderLock> first(std::in_place, dir.path());
    EXPECT_EQ(first->state(), FolderLock::State::Held);
    EXPECT_TRUE(fs::is_regular_file(dir.file(desk::kFolderLockName)));
    {
        // Another open of the same file is another holder, even in this process.
        FolderLock second(dir.path());
        EXPECT_EQ(second.state(), FolderLock::State::Busy);
    }
    EXPECT_EQ(FolderLock(dir.path()).state(), FolderLock::State::Busy) << "a refused lock frees nothing";
    first.reset();
    EXPECT_EQ(FolderLock(dir.path()).state(), FolderLock::State::Held);
    // Another folder has its own lock.
    TempDir other;
    FolderLock here(dir.path());
    EXPECT_EQ(FolderLock(other.path()).state(), FolderLock::State::Held);
}

TEST(FolderLock, AHolderThatDiesLeavesNothingStuck) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock(dir.path());
        const char held = lock.state() == FolderLock::State::Held ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        ::pause();  // killed below, holding the lock
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(FolderLock(dir.path()).state(), FolderLock::State::Busy);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The file is still there; the lock is not.
    EXPECT_TRUE(fs::exists(dir.file(desk::kFolderLockName)));
    EXPECT_EQ(FolderLock(dir.path()).state(), FolderLock::State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FolderLock, AFolderThatCannotHoldTheFileIsNotLocked) {
    TempDir dir;
    std::ofstream(dir.file("plain")) << "x";
    const FolderLock lock(dir.file("plain"));
    EXPECT_EQ(lock.state(), FolderLock::State::Unavailable);
    EXPECT_FALSE(lock.problem().empty());
}

}  // namespace
