// The picture cache: pictures in use are always shared, pictures nobody
// holds are kept only up to a limit and all go when trimmed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "tests/media-support/temp_dir.h"

namespace {

using eng::testing_support::TempDir;

// 1024 bytes: four for each pixel of the 16 x 16 test pictures.
constexpr size_t kPictureBytes = 16 * 16 * 4;

// Provides four pictures of equal size, so that limits can be given as a number of pictures.
class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::clearPictureCache();
        eng::setAssetsPath(dir_.path());
        eng::setSearchPaths({});
        std::vector<uint32_t> pixels(16 * 16, 0xff336699u);
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
            ASSERT_TRUE(eng::savePng(dir_.file(name), 16, 16, pixels.data()));
    }
    void TearDown() override {
        // The limit is shared by the whole process and the tests change it, so the default is put
        // back for those that follow.
        eng::setPictureCacheIdleLimit(eng::kPictureCacheIdleBytes);
        eng::clearPictureCache();
    }
    // Loads and lets go: only the cache may still hold it.
    std::weak_ptr<const eng::Texture> touch(const char* name) { return eng::loadPicture(name); }
    TempDir dir_;
};

TEST_F(PictureCacheTest, TrimmingDropsWhatNobodyHoldsAndKeepsWhatIsShown) {
    eng::TexturePtr held = eng::loadPicture("a.png");
    // A weak pointer watches the picture without counting as a holder, so expired() tells when the
    // cache has dropped it.
    auto idle = touch("b.png");
    EXPECT_FALSE(idle.expired()) << "kept for the next asker";
    EXPECT_EQ(eng::pictureCacheStats().idleBytes, kPictureBytes);
    eng::trimPictureCache();
    EXPECT_TRUE(idle.expired());
    EXPECT_EQ(eng::loadPicture("a.png"), held) << "a picture in use stays shared";
    eng::PictureCacheStats s = eng::pictureCacheStats();
    EXPECT_EQ(s.pictures, 1u);
    EXPECT_EQ(s.bytes, kPictureBytes);
    EXPECT_EQ(s.idleBytes, 0u);
}

TEST_F(PictureCacheTest, IdlePicturesAreBoundedLeastRecentlyAskedForFirst) {
    // Room for two idle pictures; the third one pushes out the oldest.
    eng::setPictureCacheIdleLimit(2 * kPictureBytes);
    auto a = touch("a.png");
    auto b = touch("b.png");
    auto c = touch("c.png");
    EXPECT_TRUE(a.expired()) << "the oldest went";
    EXPECT_FALSE(b.expired());
    EXPECT_FALSE(c.expired());
    // The order of use is now c, then b, so loading d must drop c although b was first loaded
    // earlier.
    touch("b.png");  // asked for again: now newer than c
    auto d = touch("d.png");
    EXPECT_TRUE(c.expired());
    EXPECT_FALSE(b.expired());
    EXPECT_FALSE(d.expired());
    EXPECT_LE(eng::pictureCacheStats().idleBytes, 2 * kPictureBytes);
}

TEST_F(PictureCacheTest, PicturesInUseNeverCountAgainstTheLimit) {
    // Nothing idle may stay, so whatever survives does so because `held` has it.
    eng::setPictureCacheIdleLimit(0);
    std::vector<eng::TexturePtr> held;
    for (const char* name : {"a.png", "b.png", "c.png"}) held.push_back(eng::loadPicture(name));
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(eng::loadPicture(std::string(1, char('a' + i)) + ".png"), held[i]);
    eng::PictureCacheStats s = eng::pictureCacheStats();
    EXPECT_EQ(s.bytes, 3 * kPictureBytes);
    EXPECT_EQ(s.idleBytes, 0u);
    // Taken before pop_back(), which gives up the last strong pointer outside the cache.
    std::weak_ptr<const eng::Texture> c = held.back();
    held.pop_back();
    EXPECT_FALSE(c.expired()) << "the limit is checked when a file is read";
    // Reading a new file is what applies the limit, and c goes then.
    eng::TexturePtr d = eng::loadPicture("d.png");
    EXPECT_TRUE(c.expired()) << "let go, with a limit of 0";
    EXPECT_EQ(eng::loadPicture("a.png"), held[0]);
}

}  // namespace
