// A new scene's pictures are decoded on a thread of their own before the
// scene is first drawn: every one under the scene, to the pixels a draw would
// have decoded, once per scene and again only after a while for pictures
// added later.
#include "desktop/pictures_ahead.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/picture/picture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"

namespace desk {
namespace {

std::vector<uint8_t> pngOf(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = eng::premultiply(uint8_t(i * seed), uint8_t(i), 40, uint8_t(i % 3 ? 255 : 90));
    return eng::encodePng(w, h, px.data());
}

// A w x h picture from PNG bytes, its pixels not decoded yet.
eng::TexturePtr lazyPicture(int w, int h, uint32_t seed) {
    return eng::loadPng(pngOf(w, h, seed), "p" + std::to_string(seed) + ".png");
}

struct PicturesAheadTest : ::testing::Test {
    eng::testing::Harness h;
    eng::Scene* scene = nullptr;
    void SetUp() override {
        scene = eng::Scene::create();
        h.run(scene);
    }
    eng::Sprite* add(eng::Node* parent, eng::TexturePtr t) {
        eng::Sprite* s = eng::Sprite::createWithTexture(std::move(t));
        parent->addChild(s);
        return s;
    }
};

TEST_F(PicturesAheadTest, EveryPictureUnderTheSceneIsDecodedToTheSamePixels) {
    const eng::TexturePtr a = lazyPicture(64, 48, 7), b = lazyPicture(30, 20, 3);
    eng::Sprite* outer = add(scene, a);
    add(outer, b);  // nested
    add(scene, a);  // shared
    eng::Sprite* hidden = add(outer, lazyPicture(8, 8, 5));
    hidden->setVisible(false);  // shown later, perhaps
    ASSERT_EQ(undecodedPictures(scene).size(), 4u);

    PicturesAhead ahead;
    ahead.look(scene);
    ahead.waitUntilDone();
    EXPECT_TRUE(a->decoded());
    EXPECT_TRUE(b->decoded());
    EXPECT_TRUE(hidden->getTexture()->decoded());
    EXPECT_TRUE(undecodedPictures(scene).empty());
    const std::vector<uint8_t> bytes = pngOf(64, 48, 7);
    const eng::TexturePtr atOnce = eng::decodePng(bytes.data(), bytes.size(), "at-once.png");
    ASSERT_TRUE(atOnce);
    EXPECT_TRUE(atOnce->pixels() == a->pixels());
    EXPECT_EQ(atOnce->opaque(), a->opaque());
}

TEST_F(PicturesAheadTest, ASceneIsLookedAtWhenNewAndThenOnlyNowAndThen) {
    PicturesAhead ahead;
    ahead.look(scene);  // nothing to decode yet: no thread either
    const eng::TexturePtr later = lazyPicture(16, 16, 9);
    add(scene, later);
    int looks = 0;
    while (!later->decoded() && looks < 100) {
        ahead.look(scene);
        ahead.waitUntilDone();
        ++looks;
    }
    EXPECT_TRUE(later->decoded());
    EXPECT_GT(looks, 10) << "the same scene is not walked every step";
    EXPECT_LE(looks, 30);

    eng::Scene* next = eng::Scene::create();
    const eng::TexturePtr fresh = lazyPicture(16, 16, 11);
    add(next, fresh);
    next->retain();
    ahead.look(next);  // another scene: at once
    ahead.waitUntilDone();
    EXPECT_TRUE(fresh->decoded());
    next->release();
}

TEST_F(PicturesAheadTest, LeavingWithPicturesWaitingIsSafe) {
    for (int i = 0; i < 20; ++i) add(scene, lazyPicture(200, 150, uint32_t(i + 1)));
    {
        PicturesAhead ahead;
        ahead.look(scene);
    }  // joins after the picture in hand; the rest stay for their first draw
    for (eng::Node* child : scene->getChildren())
        EXPECT_EQ(static_cast<eng::Sprite*>(child)->getTexture()->pixels().size(), 200u * 150u);
}

}  // namespace
}  // namespace desk
