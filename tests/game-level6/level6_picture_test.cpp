// The saved picture of the baked pizza: its size, its pixels against the
// pizza's own picture and against the scene as drawn, and how it is written.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/render/pixman_renderer.h"
#include "level6_fixture.h"

namespace level6test {
namespace {

constexpr int kW = 1024, kH = 768;

// Pixel (x, y) from the top left of the window for a design point.
struct Px {
    int x, y;
};
Px pixelOf(Vec2 design) {
    return {static_cast<int>(design.x), kH - 1 - static_cast<int>(design.y)};
}

int channelGap(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    int gap = 0;
    for (int c = 0; c < 4; ++c) gap = std::max(gap, std::abs(a[c] - b[c]));
    return gap;
}

TEST_F(Level6Test, ABareBakedPizzaGivesAPictureOfThePizzaAloneCentredAbove) {
    ASSERT_NO_FATAL_FAILURE(toDone());
    // The file itself: a PNG of 8-bit RGBA (colour type 6), as level 7 expects.
    const auto bytes = eng::readFile(picturePath());
    ASSERT_TRUE(bytes && bytes->size() > 26);
    EXPECT_EQ((*bytes)[24], 8);
    EXPECT_EQ((*bytes)[25], 6);
    const eng::TexturePtr saved = savedPicture();
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->width, kW);
    ASSERT_EQ(saved->height, kH);
    const eng::TexturePtr pizza = eng::loadPicture("pizza_baked.png");
    ASSERT_NE(pizza, nullptr);

    // Every pixel: the pizza's own where it lies (centred at (512, 419)), clear elsewhere.
    const int left = 512 - pizza->width / 2, top = kH - 419 - pizza->height / 2;
    int worst = 0, opaque = 0, strayOutside = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const auto got = rgbaAt(*saved, x, y);
            const int px = x - left, py = y - top;
            if (px < 0 || py < 0 || px >= pizza->width || py >= pizza->height) {
                strayOutside += got[3] != 0;
                continue;
            }
            const auto want = rgbaAt(*pizza, px, py);
            if (want[3] == 255) ++opaque;
            if (want[3] > 0) worst = std::max(worst, channelGap(got, want));
        }
    }
    EXPECT_EQ(strayOutside, 0);
    EXPECT_LE(worst, 2);
    EXPECT_GT(opaque, 100000);  // a disc of about 410 across
    for (Px corner : {Px{0, 0}, Px{kW - 1, 0}, Px{0, kH - 1}, Px{kW - 1, kH - 1}, Px{left, top}})
        EXPECT_EQ(rgbaAt(*saved, corner.x, corner.y)[3], 0) << corner.x << "," << corner.y;
    EXPECT_EQ(rgbaAt(*saved, 512, kH - 1 - 419)[3], 255);
}

TEST_F(Level6Test, ThePictureMatchesTheSceneWithTheToppingsInTheirPlaces) {
    const std::vector<Topping> toppings = {{1, 40, {130, 300}}, {6, 200, {330, 180}}, {7, 90, {230, 230}}};
    fillRecord(toppings);
    h().director().setRenderer(&eng::PixmanRenderer::shared());
    ASSERT_NO_FATAL_FAILURE(toDone());
    h().step();
    const eng::TexturePtr screen = eng::PixmanRenderer::shared().snapshot();
    h().director().setRenderer(nullptr);
    const eng::TexturePtr saved = savedPicture();
    ASSERT_TRUE(screen && saved);
    ASSERT_EQ(screen->width, kW);
    ASSERT_EQ(saved->width, kW);

    // Wherever the picture is opaque, the screen shows the same: the pizza lies on top there.
    const eng::Rect box = baked()->getBoundingBox();
    int compared = 0, differing = 0;
    for (int y = kH - static_cast<int>(box.getMaxY()); y < kH - static_cast<int>(box.getMinY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const auto got = rgbaAt(*saved, x, y);
            if (got[3] != 255) continue;
            ++compared;
            differing += channelGap(got, rgbaAt(*screen, x, y)) > 2;
        }
    }
    EXPECT_GT(compared, 100000);
    EXPECT_EQ(differing, 0);

    // Each baked topping's centre (opaque in these kinds) shows in the picture at its place on the pizza,
    // over the bare crust.
    const eng::TexturePtr bare = eng::loadPicture("pizza_baked.png");
    const Vec2 origin{box.getMinX(), box.getMinY()};
    for (const Topping& t : toppings) {
        const eng::TexturePtr piece = eng::loadPicture("Back_Use_" + std::to_string(t.kind) + ".png");
        ASSERT_NE(piece, nullptr);
        const auto centre = rgbaAt(*piece, piece->width / 2, piece->height / 2);
        ASSERT_EQ(centre[3], 255) << t.kind;
        const Px at = pixelOf(origin + t.pos);
        const auto got = rgbaAt(*saved, at.x, at.y);
        EXPECT_LE(channelGap(got, centre), 3) << "kind " << t.kind;
        const auto crust =
            rgbaAt(*bare, static_cast<int>(t.pos.x), bare->height - 1 - static_cast<int>(t.pos.y));
        EXPECT_GT(channelGap(got, crust), 20) << "kind " << t.kind << " not distinct from the crust";
    }
    for (Px corner : {Px{0, 0}, Px{kW - 1, 0}, Px{0, kH - 1}, Px{kW - 1, kH - 1}})
        EXPECT_EQ(rgbaAt(*saved, corner.x, corner.y)[3], 0);
}

TEST_F(Level6Test, TheNewPictureReplacesAnOldFileWholeAndLeavesNothingElseBehind) {
    const std::string old = "not a picture";
    ASSERT_TRUE(eng::writeFileAtomically(picturePath(), old.data(), old.size()));
    ASSERT_NO_FATAL_FAILURE(toDone());
    const eng::TexturePtr saved = savedPicture();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->width, kW);
    EXPECT_EQ(saved->height, kH);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == Level_6::kPictureFile || name == "settings.xml") << name;
    }
}

TEST_F(Level6Test, APictureThatCannotBeWrittenIsLoggedAndTheLevelCarriesOn) {
    // A folder in the file's place: the rename over it fails.
    std::filesystem::create_directory(picturePath());
    ASSERT_NO_FATAL_FAILURE(toBaked());
    eng::LogCapture log;
    tapOff();
    EXPECT_TRUE(log.contains("Pizza_Img.png"));
    EXPECT_TRUE(std::filesystem::is_directory(picturePath()));
    EXPECT_TRUE(game::isLevelUnlocked(7));
    h().stepSeconds(0.3f);
    EXPECT_GT(next()->getScaleX(), 0.5f);
    EXPECT_FALSE(sound().isPlaying("Ovan_Fair.mp3"));
}

}  // namespace
}  // namespace level6test
