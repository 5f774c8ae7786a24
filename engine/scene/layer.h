// Layers and scenes: plain containers. A screen is a Scene holding one Layer
// subclass. Both start with the window's size as their content size but are
// treated as sizeless for bounding boxes, like a plain node.
#pragma once

#include "engine/scene/node.h"

namespace eng {

class Layer : public Node {
  public:
    static Layer* create();
    const char* kind() const override { return "Layer"; }
    // Creation step; subclasses build their content here and return false on failure.
    virtual bool init() { return true; }

    // The size new layers and scenes take (the director sets the design size here).
    static void setDefaultSize(Size size);
    static Size getDefaultSize();

  protected:
    Layer();
};

// new T, init(), autorelease: the usual create() of a Layer subclass. A failed
// init() deletes the layer and returns nullptr.
template <class T>
T* createLayer() {
    T* layer = new T();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

class Scene : public Node {
  public:
    static Scene* create();
    const char* kind() const override { return "Scene"; }

  protected:
    Scene();
};

}  // namespace eng
