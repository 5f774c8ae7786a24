// A line (or lines) of text in a TTF font, drawn as a picture that is rebuilt
// when the text changes. Content size is the text's box; anchor at the centre.
#pragma once

#include <memory>
#include <string>

#include "engine/picture/texture.h"
#include "engine/scene/node.h"

namespace eng {

class Label : public Node {
  public:
    // `fontFile` is looked up through the asset search list. A font that
    // cannot be used is logged once and the label draws nothing.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    const char* kind() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Glyph colour (straight RGBA); the node colour and opacity apply on top.
    void setTextColor(Color4B c);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return fontFile_; }
    bool hasFont() const { return !fontPath_.empty(); }

    void draw(Renderer& r, const AffineTransform& transform) override;

  protected:
    Label() = default;

  private:
    void rebuild();

    std::string text_, fontFile_, fontPath_;
    float fontSize_ = 0;
    Color4B textColor_{255, 255, 255, 255};
    std::shared_ptr<Texture> texture_;
};

}  // namespace eng
