// Whether a point lies on a visible pixel of a sprite: the sprite is drawn
// alone into a 1x1 target, shifted so the point lands on that pixel, and the
// pixel is read back. Meant for single touches, not for every frame.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/node.h"

namespace eng {
class RenderTexture;
class Sprite;
class PixmanRenderer;
}  // namespace eng

class HitDetectHelper {
  public:
    // Reads one pixel of the bound target when the renderer reaches its draw.
    class HitDetectHelperNode : public eng::Node {
      public:
        static HitDetectHelperNode* create(eng::Vec2 pixelPoint);
        bool init(eng::Vec2 pixelPoint);
        const char* kind() const override { return "HitDetectHelperNode"; }

        void reset();
        // Byte 0 red, 1 green, 2 blue, 3 alpha; 0 and a log line before a read
        // or for an index of 4 or more.
        uint8_t getPixelValue(uint32_t index) const;
        void draw(eng::Renderer& r, const eng::AffineTransform& transform) override;
        void readPixel();

        bool getPixelRead() const { return pixelRead_; }
        void setPixelRead(bool read) { pixelRead_ = read; }
        eng::Vec2 getPixelPoint() const { return pixelPoint_; }
        void setPixelPoint(eng::Vec2 p) { pixelPoint_ = p; }

      private:
        HitDetectHelperNode() = default;
        std::array<uint8_t, 4> pixel_{};
        bool pixelRead_ = false;
        eng::Vec2 pixelPoint_;
        eng::PixmanRenderer* target_ = nullptr;  // the renderer of the queued read
    };

    // `point` is measured from the sprite's bottom-left corner, along its
    // unrotated axes; a scale s is kept, so the texture is sampled at point / s.
    // True unless the pixel there is fully transparent black. Not from a draw.
    static bool hitTest(eng::Sprite* sprite, eng::Vec2 point);

    static eng::RenderTexture* _sharedRenderTexture;
    static HitDetectHelperNode* _helperNode;
};
