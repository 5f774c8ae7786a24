// Intrusive reference counting with an autorelease pool, so the scene graph
// owns nodes and screens keep plain pointers. The director drains the pool
// after every step; objects nobody retained by then are deleted.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release();  // deletes at zero
    Ref* autorelease();
    uint32_t getReferenceCount() const { return refs_; }

  private:
    uint32_t refs_ = 1;
};

class AutoreleasePool {
  public:
    static AutoreleasePool& shared();
    void add(Ref* r) { pending_.push_back(r); }
    // Releases everything added so far (once each).
    void drain();

  private:
    std::vector<Ref*> pending_;
};

}  // namespace eng
