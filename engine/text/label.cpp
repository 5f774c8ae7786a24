/*
 * Renders a string into one texture and draws it as a single quad. createWithTTF() settles the
 * font path once; after that, a changed text or glyph colour goes through rebuild(), which
 * replaces texture and content size together. With no usable font the path stays empty, so
 * rebuild() leaves no texture and draw() returns early.
 */
#include "engine/text/label.h"

#include <set>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/scene/renderer.h"
#include "engine/text/text_raster.h"

namespace eng {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* label = new Label();
    label->autorelease();
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    std::string path = fullPathForFilename(fontFile);
    if (!path.empty() && fontUsable(path)) {
        label->fontPath_ = path;
    } else {
        static std::set<std::string> reported;
        if (reported.insert(fontFile).second) warn("Label: cannot use font %s", fontFile.c_str());
    }
    label->text_ = text;
    label->rebuild();
    return label;
}

void Label::setString(const std::string& text) {
    // Rendering is the costly step, so an unchanged string keeps its texture.
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setTextColor(Color4B c) {
    if (c == textColor_) return;
    textColor_ = c;
    rebuild();
}

void Label::rebuild() {
    if (fontPath_.empty()) {
        // Dropping the texture and zeroing the size keep the two in agreement.
        texture_.reset();
        setContentSize(Size());
        return;
    }
    TextImage img = renderText(fontPath_, text_, fontSize_, textColor_);
    texture_ = img.texture;
    setContentSize(img.size);
}

void Label::draw(Renderer& r, const AffineTransform& transform) {
    if (!texture_ || texture_->empty()) return;
    QuadDraw q;
    q.texture = texture_.get();
    q.src = Rect(0, 0, float(texture_->width), float(texture_->height));
    q.dst = Rect(0, 0, float(texture_->width), float(texture_->height));
    q.transform = transform;
    Color3B c = getColor();
    // Node colour and opacity tint the finished texture at draw time, so a fade needs no rebuild,
    // while textColor_ is baked into the pixels.
    q.color = Color4B{c.r, c.g, c.b, getOpacity()};
    r.drawQuad(q);
}

}  // namespace eng
