/*
 * Maps a blend pair to a compositing operator by normalising the source factor, then searching a
 * small table.
 */
#include "engine/render/blend_ops.h"

namespace eng {

std::optional<pixman_op_t> pixmanOperator(BlendFunc blend) {
    // So (SRC_ALPHA, ONE) is looked up as (ONE, ONE) and gives ADD.
    uint32_t s = blend.src == gl::SRC_ALPHA ? gl::ONE : blend.src;
    uint32_t d = blend.dst;
    struct Pair {
        uint32_t src, dst;
        pixman_op_t op;
    };
    static constexpr Pair table[] = {
        {gl::ONE, gl::ONE_MINUS_SRC_ALPHA, PIXMAN_OP_OVER},
        {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA, PIXMAN_OP_OUT_REVERSE},
        {gl::ONE, gl::ONE, PIXMAN_OP_ADD},
        {gl::ONE, gl::ZERO, PIXMAN_OP_SRC},
        {gl::ZERO, gl::ZERO, PIXMAN_OP_CLEAR},
        {gl::ONE_MINUS_DST_ALPHA, gl::ONE, PIXMAN_OP_OVER_REVERSE},
        {gl::DST_ALPHA, gl::ZERO, PIXMAN_OP_IN},
        {gl::ZERO, gl::SRC_ALPHA, PIXMAN_OP_IN_REVERSE},
        {gl::ONE_MINUS_DST_ALPHA, gl::ZERO, PIXMAN_OP_OUT},
        {gl::DST_ALPHA, gl::ONE_MINUS_SRC_ALPHA, PIXMAN_OP_ATOP},
        {gl::ONE_MINUS_DST_ALPHA, gl::SRC_ALPHA, PIXMAN_OP_ATOP_REVERSE},
        {gl::ONE_MINUS_DST_ALPHA, gl::ONE_MINUS_SRC_ALPHA, PIXMAN_OP_XOR},
        {gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA, PIXMAN_OP_MULTIPLY},
        {gl::ONE, gl::ONE_MINUS_SRC_COLOR, PIXMAN_OP_SCREEN},
    };
    // Must come before the search: the pair is not in the table, so it would fall through to OVER
    // and draw.
    if (s == gl::ZERO && d == gl::ONE) return std::nullopt;
    for (const auto& p : table) {
        if (p.src == s && p.dst == d) return p.op;
    }
    // Unlisted pairs still draw, as ordinary alpha blending, so a caller can't tell this fallback
    // from a real match.
    return PIXMAN_OP_OVER;
}

}  // namespace eng
