#include "engine/scene/ref.h"

#include <cassert>
#include <utility>

namespace eng {

void Ref::release() {
    assert(refs_ > 0 && "release of an object already freed");
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Destructors may autorelease more objects; keep going until nothing is left.
    while (!pending_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(pending_);
        for (Ref* r : batch) r->release();
    }
}

}  // namespace eng
