#include "desktop/host_dialog.h"

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "engine/render/pixman_renderer.h"

namespace desk {
namespace {

eng::Vec2 centre(const eng::Rect& r) { return {r.getMidX(), r.getMidY()}; }

// The director drains the autorelease pool after every step; these tests have no director.
struct HostDialogTest : testing::Test {
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }
};

TEST_F(HostDialogTest, AsksTheRightQuestion) {
    HostDialog d;
    EXPECT_FALSE(d.isOpen());
    d.open(HostDialog::Kind::Exit);
    EXPECT_TRUE(d.isOpen());
    EXPECT_EQ(d.question(), "Leave the game?");
    d.open(HostDialog::Kind::BackToLevels);
    EXPECT_EQ(d.question(), "Back to the levels?");
    d.close();
    EXPECT_FALSE(d.isOpen());
}

TEST_F(HostDialogTest, AButtonAnswersWhenReleasedOnIt) {
    using A = HostDialog::Answer;
    HostDialog d;
    const eng::Vec2 yes = centre(d.yesBox()), no = centre(d.noBox()), outside{40, 40};
    ASSERT_FALSE(d.yesBox().intersectsRect(d.noBox()));
    struct Case {
        const char* what;
        eng::Vec2 down, up;
        A answer;
    };
    const Case cases[] = {
        {"tap on Yes", yes, yes, A::Yes},
        {"tap on No", no, no, A::No},
        {"pressed on Yes, released on No", yes, no, A::None},
        {"pressed outside, released on Yes", outside, yes, A::None},
        {"a tap on the veil", outside, outside, A::None},
    };
    for (const auto& c : cases) {
        d.open(HostDialog::Kind::Exit);
        d.touchDown(c.down);
        d.touchMove(c.up);
        EXPECT_EQ(d.touchUp(c.up), c.answer) << c.what;
        EXPECT_EQ(d.isOpen(), c.answer == A::None) << c.what << ": an answer closes the dialog";
    }
}

TEST_F(HostDialogTest, BackKeyAnswersNoAndAClosedDialogIgnoresInput) {
    using A = HostDialog::Answer;
    HostDialog d;
    EXPECT_EQ(d.keyBack(), A::None);
    d.touchDown(centre(d.yesBox()));
    EXPECT_EQ(d.touchUp(centre(d.yesBox())), A::None);
    d.open(HostDialog::Kind::BackToLevels);
    EXPECT_EQ(d.keyBack(), A::No);
    EXPECT_FALSE(d.isOpen());
}

TEST_F(HostDialogTest, DrawsAVeilAndAPanelOverTheFrame) {
    eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
    eng::PixmanRenderer r;
    HostDialog d;
    r.clear({255, 255, 255, 255});
    d.draw(r);
    EXPECT_EQ(r.readPixel(5, 5)[0], 255) << "closed: nothing drawn";
    d.open(HostDialog::Kind::Exit);
    d.draw(r);
    auto veil = r.readPixel(5, 5);
    EXPECT_LT(veil[0], 200) << "the game is dimmed";
    EXPECT_GT(veil[0], 60) << "but still seen";
    auto panel = r.readPixel(512, 500);
    EXPECT_GT(panel[0], 240) << "the card is light";
    eng::Vec2 yes = centre(d.yesBox());
    auto button = r.readPixel(int(yes.x) - 80, int(yes.y) - 30);
    EXPECT_GT(button[1], button[0]) << "Yes is green";
}

}  // namespace
}  // namespace desk
