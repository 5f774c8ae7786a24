// Which pixels each drawing into a texture changed. Whoever bumps a
// texture's revision notes the box of pixels that bump changed; the frame
// signature asks what changed between two revisions, so that a canvas drawn
// into costs only the strokes, not the whole canvas. The last few revisions
// of each texture are kept; a revision never noted makes the answer unknown.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/picture/texture.h"

namespace eng {

struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1), rows from the top
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class TextureDamage {
  public:
    static constexpr size_t kKeptRevisions = 256;
    static constexpr size_t kKeptTextures = 256;

    static TextureDamage& shared();

    // `texture` was just changed under `box` and its revision bumped for it.
    void note(const Texture& texture, TexelBox box);
    // The pixels changed from revision `from` to revision `to`, clipped to the
    // texture: false when some revision between them was not noted.
    bool between(uint64_t serial, uint64_t from, uint64_t to, TexelBox& changed) const;
    void forget() { textures_.clear(); }

  private:
    struct Noted {
        uint64_t revision;
        TexelBox box;
    };
    struct Log {
        std::vector<Noted> revisions;  // oldest first
        uint64_t lastUse = 0;
    };
    std::unordered_map<uint64_t, Log> textures_;
    uint64_t clock_ = 0;
};

}  // namespace eng
