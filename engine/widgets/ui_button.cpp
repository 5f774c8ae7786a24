/*
 * Loads up to three pictures for a push button and draws the one that fits its state, stretched
 * over the content size. The enabled and highlighted flags come from the widget base and are read
 * at each draw, so a press needs no call here to change the look. The normal picture alone decides
 * the content size.
 */
#include "engine/widgets/ui_button.h"

#include "engine/scene/renderer.h"

namespace eng::ui {

Button::Button() = default;

Button* Button::create() {
    auto* b = new Button();
    b->autorelease();
    b->setTouchEnabled(true);
    return b;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

void Button::loadTextureNormal(const std::string& file) {
    normalFile_ = file;
    normal_ = file.empty() ? nullptr : loadPicture(file);
    // A missing or empty normal picture gives a zero size, whatever the other two pictures
    // measure.
    setContentSize(normal_ && !normal_->empty() ? Size(float(normal_->width), float(normal_->height))
                                                : Size());
}

void Button::loadTexturePressed(const std::string& file) {
    pressed_ = file.empty() ? nullptr : loadPicture(file);
}

void Button::loadTextureDisabled(const std::string& file) {
    disabled_ = file.empty() ? nullptr : loadPicture(file);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

const Texture* Button::currentTexture() const {
    // Disabled wins over pressed, and a look without a picture falls through to the normal one.
    if (!isEnabled() && disabled_) return disabled_.get();
    if (isHighlighted() && pressed_) return pressed_.get();
    return normal_.get();
}

void Button::draw(Renderer& r, const AffineTransform& transform) {
    const Texture* tex = currentTexture();
    if (!tex || tex->empty()) return;
    const Size size = getContentSize();
    float zoom = isHighlighted() && zoomOnPress_ ? 1 + zoomScale_ : 1;
    // With a size of 100 x 40 and a zoom scale of 0.1 the picture is drawn 110 x 44 at (-5, -2),
    // so it grows evenly around the centre.
    float w = size.width * zoom, h = size.height * zoom;
    QuadDraw q;
    q.texture = tex;
    q.src = {0, 0, float(tex->width), float(tex->height)};
    q.dst = {(size.width - w) / 2, (size.height - h) / 2, w, h};
    q.transform = transform;
    const Color3B c = getColor();
    q.color = {c.r, c.g, c.b, getOpacity()};
    r.drawQuad(q);
}

}  // namespace eng::ui
