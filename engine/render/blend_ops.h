// GL blend-factor pairs as pixman operators, for premultiplied pixels.
#pragma once

#include <pixman.h>

#include <optional>

#include "engine/scene/renderer.h"

namespace eng {

// The Porter-Duff operator a (src, dst) factor pair amounts to. SRC_ALPHA as
// source factor counts as ONE, since the pixels already carry their alpha.
// nullopt for pairs that change nothing (ZERO, ONE); OVER for pairs with no
// exact operator.
std::optional<pixman_op_t> pixmanOperator(BlendFunc blend);

}  // namespace eng
