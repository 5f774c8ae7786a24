/*
 * Draws one picture as a single textured quad. Either way of setting a picture ends in the texture
 * overload, which resets the content size to the picture's; draw() stretches the whole texture
 * over whatever the content size is by then. New sprites are autoreleased, so one that nobody
 * retains is gone after the next pool drain.
 */
#include "engine/scene/sprite.h"

namespace eng {

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    s->setTexture(file);
    return s;
}

Sprite* Sprite::createWithTexture(TexturePtr tex) {
    Sprite* s = create();
    s->setTexture(std::move(tex));
    return s;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(const std::string& file) {
    // loadPicture() logs a missing file itself; the sprite then stays empty.
    setTexture(loadPicture(file));
    // Has to follow the call above, which sets the name from the texture.
    pictureName_ = file;
}

void Sprite::setTexture(TexturePtr tex) {
    texture_ = std::move(tex);
    pictureName_ = texture_ ? texture_->name : std::string();
    if (texture_ && !texture_->empty()) {
        setContentSize({static_cast<float>(texture_->width), static_cast<float>(texture_->height)});
    } else {
        setContentSize({0, 0});
    }
}

void Sprite::draw(Renderer& r, const AffineTransform& transform) {
    if (!texture_ || texture_->empty()) return;
    const Size size = getContentSize();
    QuadDraw q;
    q.texture = texture_.get();
    q.src = {0, 0, static_cast<float>(texture_->width), static_cast<float>(texture_->height)};
    q.dst = {0, 0, size.width, size.height};
    q.transform = transform;
    // Flips mirror the content rectangle about its centre.
    if (flipX_ || flipY_) {
        // With width 100, a horizontal flip maps x to 100 - x, so the picture stays inside its own
        // rectangle.
        AffineTransform flip{flipX_ ? -1.0f : 1.0f,   0, 0, flipY_ ? -1.0f : 1.0f, flipX_ ? size.width : 0,
                             flipY_ ? size.height : 0};
        q.transform = transform * flip;
    }
    const Color3B c = getColor();
    q.color = {c.r, c.g, c.b, getOpacity()};
    q.blend = blend_;
    r.drawQuad(q);
}

}  // namespace eng
