/*
 * Keeps a short log, per texture serial, of the box each revision changed, and joins those boxes
 * to answer what changed between two revisions. note() appends in rising revision order, which the
 * binary search in between() relies on. Gaps are never guessed over: they make the answer false.
 */
#include "engine/scene/texture_damage.h"

#include <algorithm>

namespace eng {

TextureDamage& TextureDamage::shared() {
    static TextureDamage log;
    return log;
}

void TextureDamage::note(const Texture& t, TexelBox b) {
    b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, t.width), std::min(b.y1, t.height)};
    // An empty box is still logged, since a missing revision would read as unknown.
    if (b.empty()) b = {};
    // Only a serial not yet logged pushes one out, the one noted longest ago; asking through
    // between() does not count as use.
    if (textures_.size() >= kKeptTextures && !textures_.count(t.serial)) {
        auto oldest = std::min_element(textures_.begin(), textures_.end(), [](const auto& a, const auto& c) {
            return a.second.lastUse < c.second.lastUse;
        });
        textures_.erase(oldest);
    }
    Log& log = textures_[t.serial];
    log.lastUse = ++clock_;
    auto& r = log.revisions;
    // Two texture objects may share a serial (a copy): the same revision then holds both boxes.
    if (!r.empty() && r.back().revision == t.revision) {
        TexelBox& u = r.back().box;
        if (u.empty()) {
            u = b;
        } else if (!b.empty()) {
            u = {std::min(u.x0, b.x0), std::min(u.y0, b.y0), std::max(u.x1, b.x1), std::max(u.y1, b.y1)};
        }
        return;
    }
    if (!r.empty() && r.back().revision > t.revision) r.clear();  // a copy behind the other: start again
    // Dropping the older 128 at once spares shifting the whole vector on every later note.
    if (r.size() >= kKeptRevisions) r.erase(r.begin(), r.begin() + kKeptRevisions / 2);
    r.push_back({t.revision, b});
}

bool TextureDamage::between(uint64_t serial, uint64_t from, uint64_t to, TexelBox& changed) const {
    changed = {};
    if (from == to) return true;
    if (from > to) return false;
    auto it = textures_.find(serial);
    if (it == textures_.end()) return false;
    const auto& r = it->second.revisions;
    // Every revision in (from, to] must be there, one entry each, in order.
    auto first = std::lower_bound(r.begin(), r.end(), from + 1,
                                  [](const Noted& n, uint64_t rev) { return n.revision < rev; });
    if (first == r.end() || first->revision != from + 1) return false;
    uint64_t expect = from + 1;
    for (auto i = first; i != r.end() && i->revision <= to; ++i, ++expect) {
        if (i->revision != expect) return false;
        const TexelBox& b = i->box;
        if (b.empty()) continue;
        if (changed.empty()) {
            changed = b;
        } else {
            changed = {std::min(changed.x0, b.x0), std::min(changed.y0, b.y0), std::max(changed.x1, b.x1),
                       std::max(changed.y1, b.y1)};
        }
    }
    // From 3 to 6, entries 4, 5 and 6 bring expect to 7, which is 6 + 1; a log ending at 5 leaves
    // it at 6, so the answer is false.
    return expect == to + 1;
}

}  // namespace eng
