// The desktop's modal dialogs for the host requests: a veil over the game,
// a panel with a question and a Yes and a No button. The dialog is not part
// of the running scene; the program draws it over the frame and hands it
// every touch while it is open.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/renderer.h"

namespace eng {
class Sprite;
class Label;
}  // namespace eng

namespace desk {

class HostDialog {
  public:
    enum class Kind { Exit, BackToLevels };
    enum class Answer { None, Yes, No };

    // The dialog's text is in the game's font; where that can't be used, in
    // the first of `fallbackFonts` that can; with none, the buttons show a
    // tick and a cross instead of words.
    explicit HostDialog(const std::vector<std::string>& fallbackFonts = systemFonts());
    // Fonts most desktops have, by path.
    static std::vector<std::string> systemFonts();
    ~HostDialog();
    HostDialog(const HostDialog&) = delete;
    HostDialog& operator=(const HostDialog&) = delete;

    // "Leave the game?" or "Back to the levels?"; reopening just changes the question.
    void open(Kind kind);
    void close();
    bool isOpen() const { return open_; }
    Kind kind() const { return kind_; }
    std::string question() const;

    // Touches in design units. A button answers when the touch that pressed
    // it is released on it; the dialog closes itself on an answer.
    void touchDown(eng::Vec2 p);
    void touchMove(eng::Vec2 p);
    Answer touchUp(eng::Vec2 p);
    // The back key answers No.
    Answer keyBack();

    // Where a button is, in design units (for tests and scripts).
    eng::Rect yesBox() const;
    eng::Rect noBox() const;

    // False when no font could be used and the buttons carry marks.
    bool hasText() const;

    void draw(eng::Renderer& r);
    eng::Node* root() const;

  private:
    enum class Button { None, Yes, No };
    void build() const;
    eng::Sprite* button(const char* text, eng::Color4B top, eng::Color4B bottom, eng::Color4B rim,
                        const char* name, int mark) const;
    Button buttonAt(eng::Vec2 p) const;
    void press(Button b);
    Answer answer(Answer a);

    // Made by build(), on first need.
    mutable eng::Node* root_ = nullptr;  // retained
    std::string font_;                   // empty: no usable font
    mutable eng::Label* question_ = nullptr;
    mutable eng::Sprite* yes_ = nullptr;
    mutable eng::Sprite* no_ = nullptr;
    bool open_ = false;
    Kind kind_ = Kind::Exit;
    Button pressed_ = Button::None;
};

}  // namespace desk
