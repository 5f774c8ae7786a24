// Level 6 played by touches alone: a pizza decorated as level 5 leaves it,
// picked on the level select, baked, switched off and on to Next.
#include <cerrno>

#include "GameState.h"
#include "LevelScreen.h"
#include "Level_7.h"
#include "Screens.h"
#include "engine/base/log.h"
#include "engine/files/file_syscalls.h"
#include "engine/files/file_utils.h"
#include "engine/render/render_texture.h"
#include "level6_fixture.h"

namespace level6test {
namespace {

TEST_F(Level6Test, PlayedByTouchFromTheLevelSelectThroughBakingToNext) {
    fillRecord({{1, 15, {120, 240}}, {5, 100, {300, 310}}, {7, 250, {240, 120}}});
    for (int n = 1; n <= 6; ++n) game::setLevelUnlocked(n, true);
    h().run(LevelScreen::createScene());
    h().stepSeconds(3.0f);
    // The strip is dragged left until the sixth button is on screen.
    for (int i = 0; i < 6 && centreOnScreen("Level_Icon_6").x > 900; ++i) {
        h().drag({900, 400}, {300, 400}, 12);
        h().stepSeconds(0.2f);
    }
    const Vec2 icon = centreOnScreen("Level_Icon_6");
    ASSERT_GT(icon.x, 60);
    ASSERT_LT(icon.x, 960);
    h().tap(icon);
    ASSERT_TRUE(h().stepUntil([&] { return level() != nullptr; }, 2.0f));
    ASSERT_TRUE(settle());
    EXPECT_EQ(raw()->getChildren().size(), 3u);

    ASSERT_TRUE(h().stepUntil([&] { return sprite("Hint_Hand")->isVisible(); }, 2.0f));
    h().tap(centreOnScreen("Hint_Hand") + Vec2(-20, 30));  // where the hand points
    EXPECT_TRUE(sound().isPlaying("Ovan_Fair.mp3"));
    ASSERT_TRUE(h().stepUntil([&] { return sprite("Hint_Hand")->isVisible(); }, 10.0f));
    EXPECT_FLOAT_EQ(bar(), 100);
    h().tap(centreOnScreen("Hint_Hand") + Vec2(-20, 30));
    EXPECT_FALSE(sound().isPlaying("Ovan_Fair.mp3"));
    EXPECT_TRUE(game::isLevelUnlocked(7));
    const eng::TexturePtr saved = savedPicture();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->width, 1024);
    EXPECT_EQ(saved->height, 768);

    const size_t adsBefore = host().count("showFullAd");
    h().stepSeconds(0.5f);
    h().tap(centreOnScreen("Next_Btn"));
    EXPECT_EQ(host().count("showFullAd"), adsBefore + 1);
    ASSERT_TRUE(settle());
    EXPECT_NE(h().findNode("Level_7"), nullptr);
}

// A disk that takes no more: the picture cannot be saved, and the file of an
// earlier game is still there. Level 7 serves the pizza just baked, not that one.
TEST_F(Level6Test, WhenThePictureCannotBeSavedLevel7ServesThePizzaJustBaked) {
    const std::vector<uint32_t> red(size_t(1024) * 768, eng::premultiply(200, 40, 40, 255));
    ASSERT_TRUE(eng::savePng(picturePath(), 1024, 768, red.data()));
    const auto before = eng::readFile(picturePath());
    fillRecord({{1, 15, {120, 240}}, {5, 100, {300, 310}}});
    ASSERT_NO_FATAL_FAILURE(toBaked());

    eng::FileSyscalls full = eng::systemFileSyscalls();
    full.rename = [](const char*, const char*) {
        errno = ENOSPC;
        return -1;
    };
    eng::setFileSyscallsForTesting(&full);
    eng::LogCapture log;
    tapOff();
    eng::setFileSyscallsForTesting(nullptr);
    size_t mine = 0;
    for (const std::string& line : log.lines()) mine += line.rfind("Level_6:", 0) == 0;
    EXPECT_EQ(mine, 1u) << "the failed save is said once";
    EXPECT_EQ(eng::readFile(picturePath()), before) << "the earlier game's file is left as it was";

    h().stepSeconds(0.5f);
    h().tap(centreOnScreen("Next_Btn"));
    ASSERT_TRUE(settle());
    auto* eat = h().find<Level_7>("Level_7");
    ASSERT_NE(eat, nullptr);
    EXPECT_TRUE(eat->servesSavedPizza());
    auto* canvas = h().find<eng::RenderTexture>("Eat_Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->readPixel(20, 20)[3], 0) << "the surround is clear, not the old file's red";
    const auto middle = canvas->readPixel(512, 419);
    EXPECT_EQ(middle[3], 255);
    EXPECT_FALSE(middle[0] == 200 && middle[1] == 40 && middle[2] == 40);
}

}  // namespace
}  // namespace level6test
