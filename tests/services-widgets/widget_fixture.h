// What the widget tests share: the headless harness with a running scene
// whose layer has the screen's own swallowing listener (claiming every
// touch) below the widgets, square pictures made on the spot, and a
// renderer that writes down what it is asked to draw.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/scene/layer.h"
#include "engine/scene/renderer.h"
#include "engine/testing/harness.h"
#include "tests/media-support/temp_dir.h"

namespace eng::testing_support {

class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setSearchPaths({dir_.path()});
        eng::clearPictureCache();
        scene_ = eng::Scene::create();
        layer_ = eng::Layer::create();
        scene_->addChild(layer_);
        auto* l = eng::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            layerTouches_.push_back("began");
            return true;
        };
        l->onTouchEnded = [this](eng::Touch*, eng::Event*) { layerTouches_.push_back("ended"); };
        h_.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer_);
        h_.run(scene_);
        h_.step();
    }
    void TearDown() override {
        eng::setSearchPaths({});
        eng::clearPictureCache();
    }

    // A w x h picture of one colour, written as a PNG the asset search finds.
    std::string picture(const std::string& name, int w, int h, uint32_t argb = 0xff20a040u) {
        std::vector<uint32_t> px(size_t(w) * size_t(h), argb);
        EXPECT_TRUE(eng::savePng(dir_.file(name), w, h, px.data()));
        return name;
    }

    TempDir dir_;
    eng::testing::Harness h_;
    eng::Scene* scene_ = nullptr;
    eng::Layer* layer_ = nullptr;
    std::vector<std::string> layerTouches_;
};

// Writes down drawing as lines: "quad <texture> <x0> <y0> <x1> <y1>" (the
// quad's box in target space), "clip <x0> <y0> <x1> <y1>" and "pop".
class RecordingRenderer : public eng::Renderer {
  public:
    void drawQuad(const eng::QuadDraw& q) override {
        eng::Rect box = q.transform.applyToRect(q.dst);
        ops.push_back("quad " + (q.texture ? q.texture->name : std::string("?")) + " " + box4(box));
    }
    void addCommand(std::function<void()> command) override { command(); }
    void pushClip(const eng::Rect& r) override { ops.push_back("clip " + box4(r)); }
    void popClip() override { ops.push_back("pop"); }

    static std::string box4(const eng::Rect& r) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%g %g %g %g", r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY());
        return buf;
    }
    std::vector<std::string> ops;
};

}  // namespace eng::testing_support
