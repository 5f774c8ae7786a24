// After a scene change the pictures only the old scene showed are freed;
// during a fade they stay until the old scene is no longer drawn.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"
#include "tests/media-support/temp_dir.h"

namespace eng {
namespace {

// Writes three small pictures into a temporary assets folder for each test, shows scenes built
// from them and steps the director across a scene change. Textures are watched through weak
// pointers, which expire once the last owner lets go. Clearing the picture cache before and after
// each test keeps a texture loaded from one test's folder from answering for the same file name in
// another's.
struct SceneTrim : ::testing::Test {
    testing_support::TempDir dir;
    testing::Harness h;
    void SetUp() override {
        clearPictureCache();
        setAssetsPath(dir.path());
        std::vector<uint32_t> pixels(8 * 8, 0xff102030u);
        for (const char* name : {"old.png", "shared.png", "new.png"})
            ASSERT_TRUE(savePng(dir.file(name), 8, 8, pixels.data()));
    }
    void TearDown() override { clearPictureCache(); }
    Scene* sceneWith(std::initializer_list<const char*> pictures) {
        Scene* s = Scene::create();
        for (const char* p : pictures) s->addChild(Sprite::create(p));
        return s;
    }
};

TEST_F(SceneTrim, AReplacedScenesOwnPicturesAreFreedAfterTheStep) {
    h.run(sceneWith({"old.png", "shared.png"}));
    h.step();
    std::weak_ptr<const Texture> old = loadPicture("old.png");
    // This strong pointer keeps the shared texture alive, so the comparison at the end shows that
    // reloading finds the same object, not a new one at a reused address.
    TexturePtr shared = loadPicture("shared.png");
    Director::getInstance()->replaceScene(sceneWith({"new.png", "shared.png"}));
    EXPECT_FALSE(old.expired()) << "the old scene lives to the end of the step";
    h.step();
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(loadPicture("shared.png"), shared) << "still shown: still shared";
}

TEST_F(SceneTrim, DuringAFadeTheOldPicturesStayUntilItEnds) {
    h.run(sceneWith({"old.png"}));
    h.step();
    std::weak_ptr<const Texture> old = loadPicture("old.png");
    Director::getInstance()->replaceScene(sceneWith({"new.png"}), 0.5f);
    // A quarter second is the middle of the 0.5 s fade, and the second quarter brings it to its
    // end.
    h.stepSeconds(0.25f);
    EXPECT_FALSE(old.expired()) << "the first half draws the old scene";
    h.stepSeconds(0.25f);
    ASSERT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_TRUE(old.expired());
}

}  // namespace
}  // namespace eng
