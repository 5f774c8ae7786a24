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

TEST(SoundGenerator, RefusesAnUnknownOption) {
    const std::string cmd = std::string("\"") + SOUNDGEN_EXE + "\" --bogus x 2> /dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
