// Text to pixels with FreeType: lays out UTF-8 text (lines split at '\n') in
// one font at one pixel size and renders it into a premultiplied texture.
#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/picture/texture.h"

namespace eng {

struct TextImage {
    std::shared_ptr<Texture> texture;  // null for empty text
    Size size;                         // the laid-out box; 0 x 0 for empty text
};

// True if the font file can be opened (faces are cached by path).
bool fontUsable(const std::string& fontPath);

// Renders `text` with `fontPath` at `pixelSize`, glyphs in `color`. Returns
// an empty image if the font cannot be used (the caller reports it).
TextImage renderText(const std::string& fontPath, const std::string& text, float pixelSize,
                     Color4B color = {255, 255, 255, 255});

}  // namespace eng
