// A node that draws a picture. Its content size is the picture's size; an
// empty sprite (missing picture) has size 0 and draws nothing.
#pragma once

#include <string>

#include "engine/picture/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/renderer.h"

namespace eng {

class Sprite : public Node {
  public:
    static Sprite* create();                         // empty
    static Sprite* create(const std::string& file);  // logs and stays empty if missing
    static Sprite* createWithTexture(TexturePtr tex);
    const char* kind() const override { return "Sprite"; }

    // Swaps the picture and resets the content size to the new picture's.
    void setTexture(const std::string& file);
    void setTexture(TexturePtr tex);
    const TexturePtr& getTexture() const { return texture_; }
    // The file name of the current picture, or empty.
    const std::string& getPictureName() const { return pictureName_; }

    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }

    void draw(Renderer& r, const AffineTransform& transform) override;

  protected:
    Sprite();

  private:
    TexturePtr texture_;
    std::string pictureName_;
    BlendFunc blend_ = BlendFunc::normal();
    bool flipX_ = false, flipY_ = false;
};

}  // namespace eng
