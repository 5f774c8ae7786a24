// The generator writes the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/media-support/temp_dir.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundGenerator, RewritesIdenticalFiles) {
    eng::testing_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string cmd = std::string("\"") + SOUNDGEN_EXE + "\" --out \"" + dir.path() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        const std::string fresh = readAll(entry.path().string());
        ASSERT_FALSE(fresh.empty()) << name;
        EXPECT_TRUE(fresh == readAll(std::string(CRUSTLING_ASSETS_DIR) + "/" + name)) << name << " differs";
        ++compared;
    }
    EXPECT_EQ(compared, 22);
}

// Bad command lines fail with a message and leave no stamp behind, so the
// build does not take a half-made set for a finished one.
TEST(SoundGenerator, RefusesABadCommandLine) {
    eng::testing_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string exe = std::string("\"") + SOUNDGEN_EXE + "\"";
    const std::string stamp = dir.file("stamp");
    const std::string cases[] = {" --bogus x", " --stamp " + stamp,
                                 " --out " + dir.path() + " --only nope.mp3 --stamp " + stamp};
    for (const std::string& args : cases) {
        EXPECT_NE(std::system((exe + args + " > /dev/null 2>&1").c_str()), 0) << args;
        EXPECT_FALSE(std::filesystem::exists(stamp)) << args;
    }
}

}  // namespace
