// Pictures from files decode on first use: the same pixels as decoding at
// once, nothing decoded before someone asks, one decode however many threads
// ask together, and a file whose data fails late shows as transparent.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "tests/media-support/png_chunks.h"
#include "tests/media-support/temp_dir.h"

namespace {

using eng::testing_support::TempDir;
using eng::testing_support::withIdat;

// Each test gets its own folder as the asset path. The picture cache and the paths outlive a test,
// so they are reset on both sides of it.
class LazyPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::clearPictureCache();
        eng::setAssetsPath(dir_.path());
        eng::setSearchPaths({});
    }
    // Runs while dir_ still exists: GoogleTest destroys the fixture, and the folder object with
    // it, only after TearDown().
    void TearDown() override {
        eng::clearPictureCache();
        eng::setAssetsPath("");
    }
    // A 40 x 30 picture with soft alpha, saved as `name`; its PNG bytes.
    std::vector<uint8_t> savePicture(const std::string& name) {
        // Every fifth pixel takes its alpha from its index: pixel 0 gets 0, pixel 5 gets 5, pixel
        // 260 gets 4. The picture is therefore not opaque, which the opaque() checks below rely
        // on.
        std::vector<uint32_t> px(40 * 30);
        for (size_t i = 0; i < px.size(); ++i)
            px[i] =
                eng::premultiply(uint8_t(i * 7), uint8_t(i * 3), uint8_t(i), uint8_t(i % 5 ? 255 : i % 256));
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile
        // in a function that returns the bytes.
        EXPECT_TRUE(eng::savePng(dir_.file(name), 40, 30, px.data()));
        return eng::readFile(dir_.file(name)).value();
    }
    TempDir dir_;
};

TEST_F(LazyPictureTest, EveryArtFileDecodesToTheSamePixelsAsAtOnce) {
    // Replaces the temporary folder set in SetUp(), so that loadPicture() finds the real art by
    // its bare file name.
    eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CRUSTLING_ASSETS_DIR)) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const auto bytes = eng::readFile(entry.path().string()).value();
        // The reference is decoded from bytes in memory, without the cache or the deferred path.
        eng::TexturePtr eager = eng::decodePng(bytes.data(), bytes.size(), name);
        eng::TexturePtr lazy = eng::loadPicture(name);
        ASSERT_TRUE(eager && lazy);
        EXPECT_EQ(lazy->width, eager->width);
        EXPECT_EQ(lazy->height, eager->height);
        // Must stay ahead of pixels() and opaque(), since either of them triggers the decode. The
        // size checks above have already shown that width and height come without one.
        EXPECT_FALSE(lazy->decoded());
        EXPECT_TRUE(lazy->pixels() == eager->pixels());
        EXPECT_EQ(lazy->opaque(), eager->opaque());
        ++pictures;
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(pictures, 100) << "the art set is there";
}

TEST_F(LazyPictureTest, LoadingReadsOnlyTheSizeUntilPixelsAreAskedFor) {
    savePicture("p.png");
    eng::TexturePtr tex = eng::loadPicture("p.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 40);
    EXPECT_EQ(tex->height, 30);
    EXPECT_FALSE(tex->empty());
    EXPECT_FALSE(tex->decoded());
    // 4 bytes for each pixel, 4800 in all, although nothing has been decoded yet. The cache's
    // total thus does not jump when pixels are first asked for.
    EXPECT_EQ(eng::pictureCacheStats().bytes, 40u * 30u * 4u) << "counted at its decoded size";
    EXPECT_EQ(eng::loadPicture("p.png"), tex);
    EXPECT_FALSE(tex->decoded()) << "neither the cache nor a second load decodes";
    // The answer depends on the alpha of the pixels, so this call is the first that has to decode.
    EXPECT_FALSE(tex->opaque()) << "asking whether it is opaque decodes";
    EXPECT_TRUE(tex->decoded());
    // An unchanged address shows that later calls hand out the same buffer and do not decode into
    // a new one.
    const uint32_t* first = tex->pixels().data();
    EXPECT_EQ(tex->pixels().data(), first) << "decoded once";
    EXPECT_EQ(tex->pixels().size(), 40u * 30u);
}

TEST_F(LazyPictureTest, AGeneratedCopyOfALoadedPictureOwnsItsPixels) {
    savePicture("p.png");
    eng::TexturePtr loaded = eng::loadPicture("p.png");
    ASSERT_TRUE(loaded);
    // The copy is taken before anything is decoded, so both objects start from the same undecoded
    // picture and the write below must not reach the original.
    auto copy = std::make_shared<eng::Texture>(*loaded);
    copy->pixels()[0] = 0x12345678u;  // writing needs the pixels of its own
    EXPECT_NE(loaded->pixels()[0], 0x12345678u);
    EXPECT_EQ(copy->pixels().size(), loaded->pixels().size());
    // Starts at pixel 1 because pixel 0 was just overwritten in the copy.
    EXPECT_TRUE(std::equal(copy->pixels().begin() + 1, copy->pixels().end(), loaded->pixels().begin() + 1));
}

TEST_F(LazyPictureTest, ThreadsAskingTogetherShareOneDecode) {
    const auto bytes = savePicture("p.png");
    const eng::TexturePtr eager = eng::decodePng(bytes.data(), bytes.size(), "p.png");
    for (int round = 0; round < 20; ++round) {
        // Without this the later rounds would get the cached picture that the first round already
        // decoded, and no thread would have to decode.
        eng::clearPictureCache();
        eng::TexturePtr tex = eng::loadPicture("p.png");
        // Checked before any thread starts: an ASSERT that returned past running threads would
        // destroy them unjoined, which ends the program.
        ASSERT_TRUE(tex && !tex->decoded());
        constexpr int kThreads = 8;
        std::atomic<int> ready{0};
        std::vector<const uint32_t*> seen(kThreads);
        std::vector<char> same(kThreads);  // not vector<bool>: each thread writes its own byte
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // `t` is captured by value because the loop goes on changing it. The rest is captured
            // by reference and outlives the threads, which are joined in this round.
            threads.emplace_back([&, t] {
                // A starting gate: each thread counts itself in and spins until all 8 are there,
                // so that their first calls to pixels() fall close together.
                ++ready;
                while (ready < kThreads) std::this_thread::yield();
                seen[size_t(t)] = tex->pixels().data();
                same[size_t(t)] = tex->pixels() == eager->pixels() && !tex->opaque();
            });
        }
        for (auto& th : threads) th.join();
        for (int t = 0; t < kThreads; ++t) {
            // One shared address means one decoded buffer. A second decode into another buffer
            // would show as a different pointer.
            EXPECT_EQ(seen[size_t(t)], seen[0]) << "round " << round << " thread " << t;
            EXPECT_TRUE(same[size_t(t)]) << "round " << round << " thread " << t;
        }
    }
}

TEST_F(LazyPictureTest, DataThatFailsLateShowsTransparentWithOneLogLine) {
    const auto good = savePicture("good.png");
    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>(std::vector<uint8_t>)> change;
    };
    const Case cases[] = {
        {"scrambled.png", eng::testing_support::scrambled},
        {"cut.png",
         [](std::vector<uint8_t> d) {
             // Keeps the first third of the compressed data, so decoding begins normally and runs
             // out partway.
             return std::vector<uint8_t>(d.begin(), d.begin() + long(d.size() / 3));
         }},
        {"emptied.png", [](std::vector<uint8_t>) { return std::vector<uint8_t>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = withIdat(good, c.change);
        int w = 0, h = 0;
        // Shows that the altered file still passes the structural check. What fails later is then
        // the image data and not the chunks around it.
        ASSERT_EQ(eng::pngProblem(bytes.data(), bytes.size(), w, h), "") << "whole to the chunk walk";
        eng::writeFileAtomically(dir_.file(c.name), bytes);
        eng::LogCapture logs;
        eng::TexturePtr tex = eng::loadPicture(c.name);
        ASSERT_TRUE(tex) << "a whole file loads";
        EXPECT_TRUE(logs.lines().empty());
        EXPECT_EQ(tex->width, 40);
        EXPECT_EQ(tex->height, 30);
        // The first request for pixels, so the decode fails here and the log line appears now, not
        // at load time.
        const eng::Pixels& px = tex->pixels();
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find(c.name), std::string::npos) << logs.lines()[0];
        EXPECT_EQ(px.size(), 40u * 30u);
        EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](uint32_t p) { return p == 0; })) << "transparent";
        EXPECT_FALSE(tex->opaque());
        tex->pixels();
        EXPECT_EQ(logs.lines().size(), 1u) << "said once";
        // Comes after the last count of log lines, so anything this call logs cannot upset it.
        EXPECT_EQ(eng::decodePng(bytes.data(), bytes.size(), c.name), nullptr)
            << "decoding at once refuses it";
    }
}

}  // namespace
