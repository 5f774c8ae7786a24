// A renderer that keeps every quad it is given, in order.
#pragma once

#include <vector>

#include "engine/scene/renderer.h"

namespace eng::test {

struct RecordingRenderer : Renderer {
    std::vector<QuadDraw> quads;
    int frames = 0;
    void beginFrame() override {
        quads.clear();
        ++frames;
    }
    void drawQuad(const QuadDraw& q) override { quads.push_back(q); }
    void addCommand(std::function<void()> command) override { command(); }
};

// A w x h texture of one colour, named `name`.
inline TexturePtr solidTexture(int w, int h, const char* name = "solid", uint32_t argb = 0xFFFFFFFFu) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    t->pixels().assign(static_cast<size_t>(w * h), argb);
    t->setOpaque((argb >> 24) == 0xFF);
    return t;
}

}  // namespace eng::test
