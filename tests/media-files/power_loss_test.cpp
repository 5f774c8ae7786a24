// writeFileAtomically when a step of it fails or the power goes at that step:
// the file on disk is always the old one or the new one, and a temporary left
// behind is one the launch's cleanup removes.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_syscalls.h"
#include "engine/files/file_utils.h"
#include "tests/media-support/temp_dir.h"

namespace fs = std::filesystem;
using eng::testing_support::TempDir;

namespace {

enum class Step { MakeTemp, Write, Fsync, Close, Rename, OpenDir, FsyncDir, CloseDir, None };
const char* stepName(Step s) {
    const char* names[] = {"mkstemp",  "write",     "fsync",     "close", "rename",
                           "open dir", "fsync dir", "close dir", "none"};
    return names[int(s)];
}

// Fail: the call reports an error (a write first writes a few bytes, as a
// full disk does). Cut: the power goes as the call starts, so nothing after it runs.
enum class Fault { Fail, Cut };
struct PowerCut {};

// What the layer was asked to do; only one write layer is live at a time.
struct Layer {
    Step step = Step::None;
    Fault fault = Fault::Fail;
    int dirFd = -1;
    bool dataSynced = false;
    bool renamedUnsynced = false;
    bool shortWriteDone = false;
    std::vector<Step> calls;
};
Layer layer;

// True when `s` is the faulty step and it fails; throws when the power goes there.
bool hits(Step s) {
    layer.calls.push_back(s);
    if (s != layer.step) return false;
    if (layer.fault == Fault::Cut) throw PowerCut{};
    return true;
}

const eng::FileSyscalls kFaulty = {
    [](char* pattern) {
        if (hits(Step::MakeTemp)) return errno = EIO, -1;
        return ::mkstemp(pattern);
    },
    [](int fd, const void* data, size_t size) -> ssize_t {
        // Small pieces, with an interruption, so the loop is exercised.
        if (layer.calls.empty() || layer.calls.back() != Step::Write) {
            layer.calls.push_back(Step::Write);
            return errno = EINTR, -1;
        }
        if (layer.step == Step::Write && layer.fault == Fault::Fail && !layer.shortWriteDone) {
            layer.shortWriteDone = true;
            return ::write(fd, data, size < 3 ? size : 3);
        }
        if (hits(Step::Write)) return errno = ENOSPC, -1;
        return ::write(fd, data, size < 4096 ? size : 4096);
    },
    [](int fd) {
        const bool dir = fd == layer.dirFd;
        if (hits(dir ? Step::FsyncDir : Step::Fsync)) return errno = EIO, -1;
        if (!dir) layer.dataSynced = true;
        return ::fsync(fd);
    },
    [](int fd) {
        const bool dir = fd == layer.dirFd;
        if (hits(dir ? Step::CloseDir : Step::Close)) {
            ::close(fd);  // close(2) frees the descriptor even when it reports an error
            return errno = EIO, -1;
        }
        return ::close(fd);
    },
    [](const char* from, const char* to) {
        if (hits(Step::Rename)) return errno = EIO, -1;
        if (!layer.dataSynced) layer.renamedUnsynced = true;
        return ::rename(from, to);
    },
    [](const char* path) { return ::unlink(path); },
    [](const char* path) {
        if (hits(Step::OpenDir)) return errno = EIO, -1;
        layer.dirFd = ::open(path, O_RDONLY | O_DIRECTORY);
        return layer.dirFd;
    },
    [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    ::read,
};

std::string readText(const std::string& path) {
    auto bytes = eng::readFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

std::set<std::string> names(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// Whether the power going at `s` comes after the new file took the old one's place.
bool afterRename(Step s) {
    return s == Step::OpenDir || s == Step::FsyncDir || s == Step::CloseDir;
}

class PowerLoss : public ::testing::Test {
  protected:
    void TearDown() override { eng::setFileSyscallsForTesting(nullptr); }
    TempDir dir_;
};

TEST_F(PowerLoss, EveryStepThatFailsLeavesTheOldOrTheNewFileAndNoTemporary) {
    const std::string newText(10000, 'n');
    const Step steps[] = {Step::MakeTemp, Step::Write,   Step::Fsync,    Step::Close,
                          Step::Rename,   Step::OpenDir, Step::FsyncDir, Step::CloseDir};
    for (const bool hadFile : {true, false}) {
        for (const Step step : steps) {
            for (const Fault fault : {Fault::Fail, Fault::Cut}) {
                const std::string label = std::string(stepName(step)) +
                                          (fault == Fault::Cut ? " cut" : " fails") +
                                          (hadFile ? ", over a file" : ", no file before");
                const std::string path = dir_.file("settings.xml");
                fs::remove_all(dir_.path());
                fs::create_directories(dir_.path());
                if (hadFile) std::ofstream(path) << "old";
                const std::string oldText = hadFile ? "old" : "<none>";

                layer = Layer{step, fault};
                eng::setFileSyscallsForTesting(&kFaulty);
                eng::LogCapture logs;
                bool ok = false, cut = false;
                try {
                    ok = eng::writeFileAtomically(path, newText.data(), newText.size());
                } catch (const PowerCut&) {
                    cut = true;
                }
                eng::setFileSyscallsForTesting(nullptr);
                if (layer.dirFd >= 0 && cut && step == Step::CloseDir) ::close(layer.dirFd);

                ASSERT_EQ(cut, fault == Fault::Cut) << label;
                EXPECT_FALSE(layer.renamedUnsynced) << label << ": renamed before the data was on disk";
                const bool isNew = afterRename(step);
                EXPECT_EQ(readText(path), isNew ? newText : oldText) << label;
                if (fault == Fault::Fail) {
                    EXPECT_EQ(ok, isNew) << label;
                    // Closing the folder's read-only handle has nothing to report.
                    EXPECT_EQ(logs.lines().size(), step == Step::CloseDir ? 0u : 1u) << label;
                    if (step != Step::CloseDir) {
                        EXPECT_TRUE(logs.contains(path)) << label;
                    }
                }
                // What is left beside the file goes at the next launch.
                eng::removeStaleTempFiles(dir_.path(), {}, 0);
                const std::set<std::string> expected =
                    hadFile || isNew ? std::set<std::string>{"settings.xml"} : std::set<std::string>{};
                EXPECT_EQ(names(dir_.path()), expected) << label;
            }
        }
    }
}

TEST_F(PowerLoss, FailuresBeforeTheRenameLeaveNoTemporaryEvenBeforeCleanup) {
    for (const Step step : {Step::MakeTemp, Step::Write, Step::Fsync, Step::Close, Step::Rename}) {
        const std::string path = dir_.file("Pizza_Img.png");
        std::ofstream(path) << "old";
        layer = Layer{step, Fault::Fail};
        eng::setFileSyscallsForTesting(&kFaulty);
        eng::LogCapture logs;
        const std::string text = "new contents";
        EXPECT_FALSE(eng::writeFileAtomically(path, text.data(), text.size())) << stepName(step);
        eng::setFileSyscallsForTesting(nullptr);
        EXPECT_EQ(names(dir_.path()), std::set<std::string>{"Pizza_Img.png"}) << stepName(step);
        EXPECT_TRUE(logs.contains("cannot write " + path)) << stepName(step);
    }
}

TEST_F(PowerLoss, WithoutAFaultTheStepsRunInTheirSafeOrder) {
    const std::string path = dir_.file("settings.xml");
    layer = Layer{Step::None, Fault::Fail};
    eng::setFileSyscallsForTesting(&kFaulty);
    const std::string text(9000, 'x');
    ASSERT_TRUE(eng::writeFileAtomically(path, text.data(), text.size()));
    eng::setFileSyscallsForTesting(nullptr);
    EXPECT_EQ(readText(path), text);
    // mkstemp, an interrupted write, three pieces, then fsync, close, rename and the folder's sync.
    const std::vector<Step> order = {Step::MakeTemp, Step::Write,    Step::Write,   Step::Write,
                                     Step::Write,    Step::Fsync,    Step::Close,   Step::Rename,
                                     Step::OpenDir,  Step::FsyncDir, Step::CloseDir};
    EXPECT_EQ(layer.calls, order);
}

// A shell that copies the writable folder elsewhere hears of each file once it
// is whole and in place, and of nothing a failed write left.
TEST_F(PowerLoss, TheAfterWriteHookHearsOnlyOfFilesInPlace) {
    const std::string path = dir_.file("settings.xml");
    std::vector<std::pair<std::string, std::string>> heard;  // path, its text when heard
    eng::setAfterWrite([&heard](const std::string& p) { heard.emplace_back(p, readText(p)); });
    const std::string text(9000, 'h');
    for (const Step step : {Step::None, Step::MakeTemp, Step::Write, Step::Fsync, Step::Close, Step::Rename,
                            Step::OpenDir, Step::FsyncDir}) {
        std::ofstream(path) << "old";
        heard.clear();
        layer = Layer{step, Fault::Fail};
        eng::setFileSyscallsForTesting(&kFaulty);
        eng::LogCapture logs;
        const bool ok = eng::writeFileAtomically(path, text.data(), text.size());
        eng::setFileSyscallsForTesting(nullptr);
        if (ok) {
            ASSERT_EQ(heard.size(), 1u) << stepName(step);
            EXPECT_EQ(heard[0].first, path) << stepName(step);
            EXPECT_EQ(heard[0].second, text) << stepName(step);
        } else {
            EXPECT_TRUE(heard.empty()) << stepName(step);
        }
        EXPECT_EQ(ok, step == Step::None || afterRename(step)) << stepName(step);
    }
    eng::setAfterWrite({});
    heard.clear();
    ASSERT_TRUE(eng::writeFileAtomically(path, text.data(), text.size()));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
