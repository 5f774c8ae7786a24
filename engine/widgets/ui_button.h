// A push button with a normal, a pressed and an optional disabled picture.
// It claims and swallows the touches that land on it and reports them to
// its touch callback; a touch that ends off the button (or that a scroll
// view took over) ends in the cancelled phase.
//
//   auto* b = eng::ui::Button::create("Dec_Thumb_1.png", "Dec_Thumb_1.png");
//   b->setPressedActionEnabled(false);
//   b->addTouchEventListener([](eng::Ref* s, eng::ui::Widget::TouchEventType t) { ... });
//
// The pressed zoom (off by default) draws the picture 1 + zoomScale times as
// large around its centre while pressed; the node's own scale is untouched.
#pragma once

#include <string>

#include "engine/picture/texture.h"
#include "engine/widgets/ui_widget.h"

namespace eng::ui {

enum class TextureResType { LOCAL, PLIST };

class Button : public Widget {
  public:
    static Button* create();
    // Empty names leave that look unset; a missing picture logs one line.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    const char* kind() const override { return "Button"; }

    // The content size follows the normal picture.
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled = "");

    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    // 0 turns the pressed zoom off as well.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    // Nine-slice scaling is not offered; the flag is kept for callers.
    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }

    // The picture drawn now (pressed, disabled or normal), or null.
    const Texture* currentTexture() const;
    const std::string& getNormalFile() const { return normalFile_; }

    void draw(Renderer& r, const AffineTransform& transform) override;

  private:
    Button();

    TexturePtr normal_, pressed_, disabled_;
    std::string normalFile_;
    bool zoomOnPress_ = false;
    float zoomScale_ = 0.1f;
    bool scale9_ = false;
};

}  // namespace eng::ui
