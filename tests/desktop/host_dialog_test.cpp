/*
 * Drives a Yes/No dialog through its whole life: opened with a question, pressed and released at
 * chosen points, answered or closed, and drawn over a frame whose pixels are then read back. An
 * answer comes only from a release or the back key, and giving one closes the dialog. The assets
 * path is shared by the whole process, so the drawing tests set it before they build a dialog, and
 * the one that points it at a temporary folder sets it back at the end. The fixture drains the
 * autorelease pool after each test.
 */
#include "desktop/host_dialog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/files/file_utils.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/sprite.h"
#include "tests/media-support/temp_dir.h"

namespace desk {
namespace {

eng::Vec2 centre(const eng::Rect& r) {
    return {r.getMidX(), r.getMidY()};
}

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
    // Opening a dialog that is already open changes its question; no close is needed in between.
    d.open(HostDialog::Kind::BackToLevels);
    EXPECT_EQ(d.question(), "Back to the levels?");
    d.close();
    EXPECT_FALSE(d.isOpen());
}

TEST_F(HostDialogTest, AButtonAnswersWhenReleasedOnIt) {
    using A = HostDialog::Answer;
    HostDialog d;
    // The boxes can be asked for before the dialog is opened.
    const eng::Vec2 yes = centre(d.yesBox()), no = centre(d.noBox()), outside{40, 40};
    // If the boxes overlapped, a press on one and a release on the other could land on the same
    // button.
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
        // The same dialog serves all cases. A case without an answer leaves it open, so each one
        // starts by opening it afresh.
        d.open(HostDialog::Kind::Exit);
        d.touchDown(c.down);
        d.touchMove(c.up);
        // A button answers only if both the press and the release are on it; pressing Yes and
        // sliding to No gives nothing.
        EXPECT_EQ(d.touchUp(c.up), c.answer) << c.what;
        EXPECT_EQ(d.isOpen(), c.answer == A::None) << c.what << ": an answer closes the dialog";
    }
}

TEST_F(HostDialogTest, BackKeyAnswersNoAndAClosedDialogIgnoresInput) {
    using A = HostDialog::Answer;
    HostDialog d;
    EXPECT_EQ(d.keyBack(), A::None);
    // The tap falls where Yes would be, so only the dialog's being closed can keep it from
    // answering.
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
    // This corner was 255 before, so a value between 60 and 200 shows a veil that is neither
    // missing nor solid.
    auto veil = r.readPixel(5, 5);
    EXPECT_LT(veil[0], 200) << "the game is dimmed";
    EXPECT_GT(veil[0], 60) << "but still seen";
    auto panel = r.readPixel(512, 500);
    EXPECT_GT(panel[0], 240) << "the card is light";
    eng::Vec2 yes = centre(d.yesBox());
    // Away from the button's middle, where its white label would spoil the colour.
    auto button = r.readPixel(int(yes.x) - 80, int(yes.y) - 30);
    EXPECT_GT(button[1], button[0]) << "Yes is green";
}

}  // namespace
}  // namespace desk

namespace desk {
namespace {

// What the dialog's buttons carry when the game's font is missing or broken.
TEST_F(HostDialogTest, WithoutTheGamesFontTheButtonsStillSayWhatTheyDo) {
    eng::testing_support::TempDir art;
    std::ofstream(art.file("timerfont.ttf")) << "not a font";
    // From here on the game's font is a file that exists but cannot be used as a font.
    eng::setAssetsPath(art.path());
    const std::string systemFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    ASSERT_TRUE(eng::fileExists(systemFont)) << "fonts-comfortaa is part of the set-up";
    const struct {
        const char* what;
        // Tried when the game's font fails. The first list has a missing file ahead of a good one,
        // so the search must go past it; the second holds only the broken font again.
        std::vector<std::string> fallbacks;
        bool text;
    } cases[] = {
        {"a font of the system", {art.file("missing.ttf"), systemFont}, true},
        {"no font at all", {art.file("timerfont.ttf")}, false},
    };
    for (const auto& c : cases) {
        HostDialog d(c.fallbacks);
        EXPECT_EQ(d.hasText(), c.text) << c.what;
        d.open(HostDialog::Kind::Exit);
        eng::PixmanRenderer r;
        // Black, so the white counted below can only come from the dialog.
        r.clear({0, 0, 0, 255});
        d.draw(r);
        // White strokes (letters or a mark) in the middle of each button.
        for (const eng::Rect& box : {d.yesBox(), d.noBox()}) {
            // Looks at one row of 80 pixels across the button's middle. More than 4 nearly white
            // ones are enough for either letters or a mark.
            int white = 0;
            for (int x = int(box.getMidX()) - 40; x < int(box.getMidX()) + 40; ++x) {
                const auto px = r.readPixel(x, int(box.getMidY()));
                white += px[0] > 230 && px[1] > 230 && px[2] > 230;
            }
            EXPECT_GT(white, 4) << c.what;
        }
        // The mark must be there exactly when there is no text, never together with it.
        EXPECT_EQ(d.root()->getChildByName("Dialog_Yes")->getChildByName("Dialog_Yes_Mark") != nullptr,
                  !c.text)
            << c.what;
    }
    // The temporary folder goes away with this test, so the shared path must not keep pointing to
    // it.
    eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
}

}  // namespace
}  // namespace desk
