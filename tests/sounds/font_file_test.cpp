// The countdown font is a real TrueType file and travels with its licence.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TimerFont, IsTrueTypeWithItsLicenceBeside) {
    const std::string font = readAll(std::string(CRUSTLING_ASSETS_DIR) + "/timerfont.ttf");
    ASSERT_GE(font.size(), 12u);
    const std::string tag = font.substr(0, 4);
    EXPECT_TRUE(tag == std::string("\x00\x01\x00\x00", 4) || tag == "true") << "not TrueType";
    const std::string licence = readAll(std::string(CRUSTLING_ASSETS_DIR) + "/timerfont-LICENSE.txt");
    EXPECT_NE(licence.find("OPEN FONT LICENSE"), std::string::npos);
}

}  // namespace
