/*
 * Creates views through the installed factory, with a headless view as the fallback, and passes
 * the design size on to layers as their default.
 */
#include "engine/director/view.h"

#include "engine/scene/layer.h"

namespace eng {

namespace {
View::Factory& factory() {
    static View::Factory f;
    return f;
}
}  // namespace

View* View::create(const std::string& title) {
    if (factory()) {
        // A factory may decline by returning null; creation then falls through to the headless
        // view.
        if (View* v = factory()(title)) return v;
    }
    return createHeadless(title, {1024, 768});
}

View* View::createHeadless(const std::string& title, Size frameSize) {
    auto* v = new View(title, frameSize);
    v->autorelease();
    return v;
}

void View::setFactory(Factory f) {
    factory() = std::move(f);
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    design_ = {width, height};
    Layer::setDefaultSize(design_);
}

}  // namespace eng
