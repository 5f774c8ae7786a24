// Writes and reads of paths that are not plain files: links, devices, FIFOs,
// and a read that fails on a file that is there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/base/log.h"
#include "engine/files/file_syscalls.h"
#include "engine/files/file_utils.h"
#include "tests/media-support/temp_dir.h"

namespace fs = std::filesystem;
using eng::testing_support::TempDir;

namespace {

void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const std::string& path) {
    auto bytes = eng::readFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

std::set<std::string> names(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

TEST(FileKinds, AWriteThroughALinkReplacesTheTargetAndKeepsTheLink) {
    struct Case {
        const char* name;
        std::string linkTo;  // what the link in "top" holds
        std::string target;  // the file that must end up written, relative to the folder
        bool targetExists;
    };
    const Case cases[] = {
        {"a link beside its target", "real.xml", "top/real.xml", true},
        {"a relative link into another folder", "../elsewhere/real.xml", "elsewhere/real.xml", true},
        {"a link to a link", "hop.xml", "top/hop-target.xml", true},
        {"a link whose target is not there yet", "../elsewhere/new.xml", "elsewhere/new.xml", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir.file("top"));
        fs::create_directories(dir.file("elsewhere"));
        if (c.targetExists) writeText(dir.file(c.target), "old");
        if (std::string(c.linkTo) == "hop.xml") fs::create_symlink("hop-target.xml", dir.file("top/hop.xml"));
        const std::string link = dir.file("top/settings.xml");
        fs::create_symlink(c.linkTo, link);
        const auto before = std::make_pair(names(dir.file("top")), names(dir.file("elsewhere")));

        eng::LogCapture logs;
        ASSERT_TRUE(eng::writeFileAtomically(link, bytesOf("new")));
        EXPECT_TRUE(logs.lines().empty());
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.linkTo);
        EXPECT_EQ(readText(dir.file(c.target)), "new");
        // No temporary is left in either folder, and nothing else appeared.
        auto expected = before;
        if (!c.targetExists) expected.second.insert("new.xml");
        EXPECT_EQ(std::make_pair(names(dir.file("top")), names(dir.file("elsewhere"))), expected);
    }
}

TEST(FileKinds, APathThatIsNotAFileIsWrittenDirectly) {
    TempDir dir;
    eng::LogCapture logs;
    // A FIFO: written straight into, and still a FIFO afterwards.
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The reader is there first, so the write neither waits nor blocks.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(eng::writeFileAtomically(fifo, bytesOf("through the pipe")));
    char got[64] = {};
    const ssize_t n = ::read(reader, got, sizeof got);
    ::close(reader);
    EXPECT_EQ(std::string(got, n > 0 ? size_t(n) : 0), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));

    // The null device takes anything; the full one refuses with ENOSPC, and
    // that is a failure. Both are written through a link to the real node.
    fs::create_symlink("/dev/null", dir.file("null-link"));
    fs::create_symlink("/dev/full", dir.file("full-link"));
    logs.clear();
    EXPECT_TRUE(eng::writeFileAtomically(dir.file("null-link"), bytesOf("gone")));
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_FALSE(eng::writeFileAtomically(dir.file("full-link"), bytesOf("no room")));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find(std::strerror(ENOSPC)), std::string::npos) << logs.lines()[0];
    EXPECT_TRUE(fs::is_symlink(dir.file("full-link")));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // A device node of our own (root may make one): the node stays.
    const std::string node = dir.file("full-node");
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        logs.clear();
        EXPECT_FALSE(eng::writeFileAtomically(node, bytesOf("no room")));
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(fs::is_character_file(node));
    }
    // A folder cannot be written as a file; it is left as it was.
    fs::create_directories(dir.file("folder/inside"));
    logs.clear();
    EXPECT_FALSE(eng::writeFileAtomically(dir.file("folder"), bytesOf("x")));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(dir.file("folder/inside")));
    // Only what the test made is in the folder: no temporaries.
    std::set<std::string> expected = {"pipe", "null-link", "full-link", "folder"};
    if (fs::exists(node)) expected.insert("full-node");
    EXPECT_EQ(names(dir.path()), expected);
}

// A read refused by the file layer, though the file is there: the reason is
// given, and it is not "no such file".
int refusedOpens = 0;
const eng::FileSyscalls kRefusingReads = [] {
    eng::FileSyscalls calls = eng::systemFileSyscalls();
    calls.open = [](const char* path, int flags, mode_t mode) {
        if ((flags & O_ACCMODE) == O_RDONLY && std::string(path).ends_with("/locked.xml")) {
            ++refusedOpens;
            return errno = EACCES, -1;
        }
        return ::open(path, flags, mode);
    };
    return calls;
}();

TEST(FileKinds, ReadFileTellsAMissingFileFromOneThatCannotBeRead) {
    TempDir dir;
    writeText(dir.file("locked.xml"), "kept");
    writeText(dir.file("open.xml"), "readable");
    fs::create_symlink("open.xml", dir.file("link.xml"));
    fs::create_symlink("nowhere.xml", dir.file("dangling.xml"));
    fs::create_directories(dir.file("folder.xml"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.xml").c_str(), 0644), 0);
    eng::setFileSyscallsForTesting(&kRefusingReads);
    const struct {
        const char* name;
        int error;
    } cases[] = {
        {"open.xml", 0},        {"link.xml", 0},        {"missing.xml", ENOENT}, {"dangling.xml", ENOENT},
        {"locked.xml", EACCES}, {"folder.xml", EISDIR}, {"pipe.xml", EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int error = -1;
        const auto bytes = eng::readFile(dir.file(c.name), error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(bytes.has_value(), c.error == 0);
    }
    EXPECT_EQ(refusedOpens, 1);
    eng::setFileSyscallsForTesting(nullptr);
    EXPECT_EQ(readText(dir.file("locked.xml")), "kept");
}

}  // namespace
