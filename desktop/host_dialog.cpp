/*
 * Builds a node tree for a yes/no question on first need and keeps it for later openings. open()
 * sets the question and shows the tree, touchDown() marks a button as pressed, and touchUp() or
 * keyBack() turns the input into an answer. An answer goes through close(), which hides the tree
 * without freeing it. The font picked in the constructor decides whether the buttons carry words
 * or marks.
 */
#include "desktop/host_dialog.h"

#include "desktop/dialog_art.h"
#include "desktop/i18n.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"

namespace desk {
namespace {

constexpr float kCentreX = 512, kCentreY = 384;
constexpr const char* kFont = "timerfont.ttf";

// The first font of the game's, then of `fallbacks`, that a label can use.
std::string usableFont(const std::vector<std::string>& fallbacks) {
    // The empty label is made just to ask whether its font loaded.
    if (eng::Label::createWithTTF("", kFont, 10)->hasFont()) return kFont;
    for (const std::string& f : fallbacks) {
        if (eng::fileExists(f) && eng::Label::createWithTTF("", f, 10)->hasFont()) {
            eng::warn("dialog: %s", trf("%s can't be used; the dialogs use %s", kFont, f.c_str()).c_str());
            return f;
        }
    }
    eng::warn("dialog: %s", tr("no font can be used; the dialogs' buttons show a tick and a cross"));
    return {};
}

// A longer word in another language is drawn smaller, to stay on its card.
void fitWidth(eng::Label* label, float room) {
    // The scale goes back to 1 when the text fits, so a reused label doesn't keep an earlier
    // shrink. With room for 570, a text 760 wide is scaled to 0.75.
    const float w = label->getContentSize().width;
    label->setScale(w > room ? room / w : 1.0f);
}

}  // namespace

std::vector<std::string> HostDialog::systemFonts() {
    return {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
            "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"};
}

// `mark` counts only without a font: 0 gives a tick, any other value a cross. The label or mark is
// a child of the button, placed in the button's own 210 by 100 space, where x = 105 is the middle.
eng::Sprite* HostDialog::button(const char* text, eng::Color4B top, eng::Color4B bottom, eng::Color4B rim,
                                const char* name, int mark) const {
    auto* b = eng::Sprite::createWithTexture(roundedPicture(210, 100, {top, bottom, rim, 46, 6}, name));
    b->setName(name);
    if (!font_.empty()) {
        auto* label = eng::Label::createWithTTF(text, font_, 46);
        label->setName(std::string(name) + "_Label");
        label->setTextColor({255, 255, 255, 255});
        label->setPosition(105, 52);
        fitWidth(label, 180);
        b->addChild(label);
    } else {
        const std::string markName = std::string(name) + "_Mark";
        auto* m = eng::Sprite::createWithTexture(
            markPicture(56, 56, mark == 0 ? Mark::Tick : Mark::Cross, 12, markName.c_str()));
        m->setName(markName);
        m->setPosition(105, 50);
        b->addChild(m);
    }
    return b;
}

bool HostDialog::hasText() const {
    return !font_.empty();
}

HostDialog::HostDialog(const std::vector<std::string>& fallbackFonts) : font_(usableFont(fallbackFonts)) {}

// The art is drawn when the dialog is first needed: most runs never open it.
void HostDialog::build() const {
    // root_ doubles as the sign that the tree is built, so callers can ask for it as often as they
    // like.
    if (root_) return;
    root_ = eng::Node::create();
    // Nothing here adds the root to a parent, so this reference holds it until the destructor's
    // release().
    root_->retain();
    root_->setName("Host_Dialog");

    auto* veil = eng::Sprite::createWithTexture(whitePicture(1024, 768));
    veil->setName("Dialog_Veil");
    veil->setPosition(kCentreX, kCentreY);
    veil->setColor({40, 20, 10});
    veil->setOpacity(150);
    root_->addChild(veil);

    // A soft shadow under the card lifts it off the game.
    auto* shadow = eng::Sprite::createWithTexture(roundedPicture(
        640, 350, {{30, 12, 4, 90}, {30, 12, 4, 90}, {30, 12, 4, 40}, 46, 8}, "dialog_shadow"));
    shadow->setPosition(kCentreX + 4, kCentreY + 2);
    root_->addChild(shadow);

    // A cream card with a tomato rim.
    auto* panel = eng::Sprite::createWithTexture(roundedPicture(
        620, 340, {{255, 248, 225, 255}, {255, 232, 190, 255}, {214, 72, 48, 255}, 40, 10}, "dialog_panel"));
    panel->setName("Dialog_Panel");
    panel->setPosition(kCentreX, kCentreY + 10);
    root_->addChild(panel);

    // Without a usable font the label is still made, with the game's font name, so open() has a
    // question_ to set.
    question_ = eng::Label::createWithTTF("", font_.empty() ? kFont : font_, 52);
    question_->setName("Dialog_Question");
    question_->setTextColor({110, 52, 24, 255});
    question_->setPosition(kCentreX, kCentreY + 85);
    root_->addChild(question_);

    yes_ = button(tr("Yes"), {128, 208, 96, 255}, {84, 170, 60, 255}, {52, 120, 40, 255}, "Dialog_Yes", 0);
    yes_->setPosition(kCentreX - 130, kCentreY - 50);
    root_->addChild(yes_);
    no_ = button(tr("No"), {255, 150, 110, 255}, {232, 98, 70, 255}, {170, 58, 40, 255}, "Dialog_No", 1);
    no_->setPosition(kCentreX + 130, kCentreY - 50);
    root_->addChild(no_);
    root_->setVisible(false);
}

HostDialog::~HostDialog() {
    if (root_) root_->release();
}

eng::Node* HostDialog::root() const {
    build();
    return root_;
}

void HostDialog::open(Kind kind) {
    // Must come first: question_ and the button sprites are null until the tree is built.
    build();
    kind_ = kind;
    open_ = true;
    question_->setString(question());
    fitWidth(question_, 570);
    // Drops a press left from before, so a touch begun under the old question can't answer the new
    // one.
    press(Button::None);
    root_->setVisible(true);
}

void HostDialog::close() {
    open_ = false;
    // A dialog that was never built has no sprites for press() to change.
    if (!root_) return;
    press(Button::None);
    root_->setVisible(false);
}

std::string HostDialog::question() const {
    return kind_ == Kind::Exit ? tr("Leave the game?") : tr("Back to the levels?");
}

eng::Rect HostDialog::yesBox() const {
    build();
    return yes_->getBoundingBox();
}
eng::Rect HostDialog::noBox() const {
    build();
    return no_->getBoundingBox();
}

// The button centres are 260 apart and the pictures 210 wide, so a touch in the 50 units between
// them hits neither.
HostDialog::Button HostDialog::buttonAt(eng::Vec2 p) const {
    if (yesBox().containsPoint(p)) return Button::Yes;
    if (noBox().containsPoint(p)) return Button::No;
    return Button::None;
}

// Sets both buttons on each call, so the one pressed before returns to its normal look; None
// resets both.
void HostDialog::press(Button b) {
    pressed_ = b;
    for (auto [sprite, which] : {std::pair{yes_, Button::Yes}, std::pair{no_, Button::No}}) {
        bool down = b == which;
        sprite->setScale(down ? 0.94f : 1.0f);
        sprite->setColor(down ? eng::Color3B{215, 215, 215} : eng::Color3B::white());
    }
}

void HostDialog::touchDown(eng::Vec2 p) {
    if (open_) press(buttonAt(p));
}

void HostDialog::touchMove(eng::Vec2 p) {
    (void)p;  // a press stays on its button until the touch ends
}

HostDialog::Answer HostDialog::touchUp(eng::Vec2 p) {
    if (!open_) return Answer::None;
    Button pressed = pressed_;
    // Runs before buttonAt() below, so the release point is tested with the button back at full
    // scale. The pressed button was saved first because this clears it.
    press(Button::None);
    if (pressed == Button::None || buttonAt(p) != pressed) return Answer::None;
    return answer(pressed == Button::Yes ? Answer::Yes : Answer::No);
}

HostDialog::Answer HostDialog::keyBack() {
    return open_ ? answer(Answer::No) : Answer::None;
}

HostDialog::Answer HostDialog::answer(Answer a) {
    close();
    return a;
}

void HostDialog::draw(eng::Renderer& r) {
    // root_ can't be null here, as open() builds the tree before it sets open_.
    if (open_) root_->visit(r);
}

}  // namespace desk
