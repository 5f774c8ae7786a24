// Pictures saved through the writer thread: the file is the one savePng()
// writes, the pixels are taken when asked (later changes are not saved),
// everything handed over is written before the thread stops, and a failure
// is one log line on the writer's side.
#include "engine/picture/picture_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "tests/media-support/temp_dir.h"

namespace {

using eng::testing_support::TempDir;

// Gives a texture the test may still change. Pixels 0, 4, 8 and so on have alpha 100, so the saved
// files contain partial transparency, and `seed` makes pictures differ.
std::shared_ptr<eng::Texture> picture(int w, int h, uint32_t seed) {
    auto t = std::make_shared<eng::Texture>();
    t->width = w;
    t->height = h;
    t->pixels().resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < t->pixels().size(); ++i)
        t->pixels()[i] =
            eng::premultiply(uint8_t(i * seed), uint8_t(i), uint8_t(seed), uint8_t(i % 4 ? 255 : 100));
    return t;
}

struct PictureWriterTest : ::testing::Test {
    // Stops the thread even when an ASSERT ended the test early, so the next test does not start
    // with it running. This happens before `dir` is destroyed.
    void TearDown() override { eng::setPictureWriterThread(false); }
    TempDir dir;
};

TEST_F(PictureWriterTest, TheThreadWritesTheFileSavePngWritesWithThePixelsAsAsked) {
    auto t = picture(64, 40, 3);
    ASSERT_TRUE(eng::savePng(dir.file("now.png"), *t, eng::kPngFastCompression));
    // A copy of its own, because t's pixels are cleared below before the comparison.
    const eng::Pixels asked = t->pixels();
    eng::setPictureWriterThread(true);
    ASSERT_TRUE(eng::savePngLater(dir.file("later.png"), *t, eng::kPngFastCompression));
    t->pixels().assign(t->pixels().size(), 0);  // changed after asking: not saved
    // Waits for the writer. Without it the file might not be there yet when it is read.
    eng::finishPictureWrites();
    EXPECT_EQ(eng::readFile(dir.file("later.png")), eng::readFile(dir.file("now.png")));
    const auto bytes = eng::readFile(dir.file("later.png")).value();
    const eng::TexturePtr back = eng::decodePng(bytes.data(), bytes.size(), "later.png");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->pixels() == asked);
}

TEST_F(PictureWriterTest, StoppingWritesEverythingHandedOver) {
    eng::setPictureWriterThread(true);
    // Each picture is a temporary that dies with its statement, so the writer must hold its own
    // pixels.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(eng::savePngLater(dir.file("p" + std::to_string(i) + ".png"),
                                      *picture(300, 200, uint32_t(i)), 1));
    // No finishPictureWrites() before this: stopping alone has to write what is still waiting.
    eng::setPictureWriterThread(false);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(std::filesystem::exists(dir.file("p" + std::to_string(i) + ".png"))) << i;
}

TEST_F(PictureWriterTest, WithoutTheThreadItIsSavePngAndSaysSo) {
    eng::LogCapture logs;
    auto t = picture(8, 8, 5);
    EXPECT_TRUE(eng::savePngLater(dir.file("now.png"), *t, 1));
    EXPECT_TRUE(std::filesystem::exists(dir.file("now.png")));
    // The save happens within the call here, so its result can report the failure.
    EXPECT_FALSE(eng::savePngLater(dir.file("no/such/folder/x.png"), *t, 1));
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(PictureWriterTest, OnTheThreadAFailureIsLoggedAndNothingIsLeft) {
    eng::LogCapture logs;
    eng::setPictureWriterThread(true);
    // True only means that the picture was handed over. The failure comes later and shows up in
    // the log alone.
    EXPECT_TRUE(eng::savePngLater(dir.file("no/such/folder/x.png"), *picture(8, 8, 5), 1));
    // The log line is written on the other thread, so it can be counted only after this wait.
    eng::finishPictureWrites();
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("x.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("no/such/folder")));
}

}  // namespace
