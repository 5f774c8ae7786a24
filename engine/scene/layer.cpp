#include "engine/scene/layer.h"

namespace eng {

namespace {
Size& defaultSize() {
    static Size size{1024, 768};
    return size;
}

// Layers and scenes cover the window, pivot about its centre, are placed
// by their bottom-left corner and box like a point.
void setUpFullWindow(Node& n) {
    n.setContentSize(defaultSize());
    n.setAnchorPoint({0.5f, 0.5f});
    n.setIgnoreAnchorPointForPosition(true);
}
}  // namespace

void Layer::setDefaultSize(Size size) {
    defaultSize() = size;
}
Size Layer::getDefaultSize() {
    return defaultSize();
}

Layer::Layer() {
    setUpFullWindow(*this);
    boxIsPoint_ = true;
}

Layer* Layer::create() {
    auto* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

Scene::Scene() {
    setUpFullWindow(*this);
    boxIsPoint_ = true;
}

Scene* Scene::create() {
    auto* s = new Scene();
    s->autorelease();
    return s;
}

}  // namespace eng
