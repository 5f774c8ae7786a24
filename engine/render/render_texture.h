// An offscreen picture that nodes can be drawn into, and that is itself a
// node showing that picture (centred on its position, like a sprite).
//
//   canvas->begin();            // or beginWithClear(0, 0, 0, 0)
//   stamp->visit(canvas->renderer());
//   canvas->end();
//
// By default design point (x, y) lands on target pixel (x, y), counted from
// the bottom left, so a window-sized target catches the window one to one.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/picture/picture.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/node.h"

namespace eng {

class RenderTexture : public Node {
  public:
    // A transparent target of width x height pixels, bound on the shared renderer.
    static RenderTexture* create(int width, int height);
    static RenderTexture* create(int width, int height, PixmanRenderer& renderer);
    const char* kind() const override { return "RenderTexture"; }

    // Binds the target: what is drawn until end() lands in it.
    void begin();
    // Binds it and clears it to the straight colour (components 0..1).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isBound() const { return bound_; }
    // Fills the target now (bound or not).
    void clear(float r, float g, float b, float a);

    // Keeps the window's projection at begin() instead of mapping design units
    // one to one onto the target's pixels.
    void setKeepMatrix(bool keep) { keepMatrix_ = keep; }
    // The target's pixel (0, 0) sits at `rtBegin` (design units) inside
    // `fullRect` (design units), which is shown across `fullViewport` pixels.
    // A 1x1 target with ((0,0), window rect, window rect) receives exactly the
    // window's bottom-left pixel.
    void setVirtualViewport(Vec2 rtBegin, Rect fullRect, Rect fullViewport);
    // When on, every visit redraws the children into the target (cleared to
    // the clear colour first if one is set) instead of drawing them on screen.
    void setAutoDraw(bool autoDraw) { autoDraw_ = autoDraw; }
    bool isAutoDraw() const { return autoDraw_; }
    void setClearColor(Color4F c) {
        clearColor_ = c;
        clearOnAutoDraw_ = true;
    }

    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    int getPixelWidth() const { return texture_->width; }
    int getPixelHeight() const { return texture_->height; }
    // The live picture; sprites made from it show later drawing too.
    TexturePtr getTexture() const { return texture_; }
    // A copy of the current pixels.
    TexturePtr copyTexture() const;
    PixmanRenderer& renderer() const { return *renderer_; }

    // Design units -> target pixels, as begin() would bind it now.
    AffineTransform designToPixel() const;
    // One pixel of this target (x, y from its bottom left) as R, G, B, A bytes.
    std::array<uint8_t, 4> readPixel(int x, int y) const;

    // Writes the picture as a PNG with alpha into the writable folder (or to
    // `name` if it is a full path), atomically. False and a log line on failure.
    // The game saves mid-play: zlib's fastest level by default (a larger file,
    // several times sooner), and with the writer thread on (picture_writer.h)
    // only the pixels are copied here, the rest done on that thread.
    bool saveToFile(const std::string& name, int compression = kPngFastCompression) const;

    void visit(Renderer& r, const AffineTransform& parentTransform) override;
    void draw(Renderer& r, const AffineTransform& transform) override;

    ~RenderTexture() override;

  protected:
    RenderTexture(int width, int height, PixmanRenderer& renderer);

  private:
    std::shared_ptr<Texture> texture_;
    PixmanRenderer* renderer_;
    bool bound_ = false;
    bool keepMatrix_ = false;
    bool autoDraw_ = false;
    bool clearOnAutoDraw_ = false;
    bool virtualViewport_ = false;
    Vec2 rtBegin_;
    Rect fullRect_, fullViewport_;
    Color4F clearColor_;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace eng
