/*
 * Lays out UTF-8 text and renders it into one texture using FreeType faces that stay cached for
 * the whole run. renderText() works in two passes: the first places glyphs line by line and finds
 * the widest line, the second renders them into a coverage buffer of that size. Coverage is then
 * turned into premultiplied pixels. Faces are shared and changed by each call, and nothing here
 * locks them, so calls must not overlap between threads.
 */
#include "engine/text/text_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace eng {
namespace {

// Owns the library and its faces. Faces are released before the library, since FT_Done_FreeType
// also destroys faces that are still open.
struct Fonts {
    FT_Library lib = nullptr;
    std::unordered_map<std::string, FT_Face> faces;  // null face: failed to open
    Fonts() {
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    }
    ~Fonts() {
        for (auto& [path, face] : faces) {
            if (face) FT_Done_Face(face);
        }
        if (lib) FT_Done_FreeType(lib);
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

FT_Face faceFor(const std::string& path) {
    Fonts& f = fonts();
    if (!f.lib || path.empty()) return nullptr;
    auto it = f.faces.find(path);
    if (it != f.faces.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(f.lib, path.c_str(), 0, &face) != 0) face = nullptr;
    // A failure is stored too, as null, so a bad path is tried once and later calls get null from
    // the cache.
    f.faces[path] = face;
    return face;
}

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<std::vector<char32_t>> splitLines(const std::string& s) {
    std::vector<std::vector<char32_t>> lines(1);
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one,
        // such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            len = 1;
        } else if (len == 1) {
            cp = c;
        } else {
            // The mask strips the length bits. For the bytes C3 A9, 0xC3 & 0x1F is 3, and (3 << 6)
            // | 0x29 gives 0xE9.
            cp = c & (0x7F >> len);
            bool ok = true;
            for (int k = 1; k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                ok = ok && (cc >> 6) == 2;
                cp = (cp << 6) | (cc & 0x3F);
            }
            if (!ok) {
                cp = 0xFFFD;
                // Step past the lead byte alone, so a valid character right after a broken
                // sequence is still decoded.
                len = 1;
            }
        }
        i += size_t(len);
        if (cp == U'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(cp);
        }
    }
    return lines;
}

constexpr float kMaxPixelSize = 1024;
constexpr int kMaxSide = 8192;

struct Placed {
    FT_UInt glyph;
    long x26;  // pen position, 26.6
};

}  // namespace

bool fontUsable(const std::string& fontPath) {
    return faceFor(fontPath) != nullptr;
}

TextImage renderText(const std::string& fontPath, const std::string& text, float pixelSize, Color4B color) {
    FT_Face face = faceFor(fontPath);
    // Written as !(pixelSize > 0) so that NaN is rejected along with zero and negative sizes.
    if (!face || text.empty() || !(pixelSize > 0)) return {};
    FT_UInt px = static_cast<FT_UInt>(std::clamp(std::round(pixelSize), 1.0f, kMaxPixelSize));
    // The cached face serves every size, so the size is set on each call, before the metrics are
    // read.
    if (FT_Set_Pixel_Sizes(face, 0, px) != 0) return {};

    const FT_Size_Metrics& m = face->size->metrics;
    // Metrics are in 1/64 pixel; adding 63 before the shift rounds up, so 65 units become 2
    // pixels. The descender is negative below the baseline, hence the sign change on the next
    // line.
    int ascender = int((m.ascender + 63) >> 6);
    int descender = int((-m.descender + 63) >> 6);
    int lineHeight = std::max(int((m.height + 63) >> 6), ascender + descender);

    auto lines = splitLines(text);
    std::vector<std::vector<Placed>> placed(lines.size());
    long widest26 = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        long pen = 0;
        FT_UInt prev = 0;
        for (char32_t cp : lines[li]) {
            FT_UInt g = FT_Get_Char_Index(face, cp);
            // Glyph 0 means the font lacks the character, and such a glyph takes no part in
            // kerning.
            if (prev && g && FT_HAS_KERNING(face)) {
                FT_Vector k;
                if (FT_Get_Kerning(face, prev, g, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
            }
            placed[li].push_back({g, pen});
            if (FT_Load_Glyph(face, g, FT_LOAD_DEFAULT) == 0) pen += face->glyph->advance.x;
            prev = g;
        }
        widest26 = std::max(widest26, pen);
    }
    // Capped while still long, so the cast to int cannot overflow; the extra 1 lets an oversized
    // text fail the check below. A widest line of 1000 units gives 1063 >> 6 = 16 pixels.
    int width = int(std::min<long>((widest26 + 63) >> 6, kMaxSide + 1));
    int height = int(std::min<long>(long(lineHeight) * long(lines.size()), kMaxSide + 1));
    if (width > kMaxSide || height > kMaxSide) return {};  // far more text than a screen holds
    // Text with no advance, such as a lone newline, has a height but no texture.
    if (width <= 0 || height <= 0) return {{}, Size(float(std::max(width, 0)), float(height))};

    auto tex = std::make_shared<Texture>();
    tex->name = "label";
    tex->width = width;
    tex->height = height;
    tex->pixels().assign(size_t(width) * size_t(height), 0u);
    std::vector<uint8_t> cover(size_t(width) * size_t(height), 0);
    for (size_t li = 0; li < placed.size(); ++li) {
        int baseline = int(li) * lineHeight + ascender;
        for (const Placed& p : placed[li]) {
            if (FT_Load_Glyph(face, p.glyph, FT_LOAD_RENDER) != 0) continue;
            const FT_Bitmap& bm = face->glyph->bitmap;
            if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
            // bitmap_left may be negative, so a glyph can start left of its pen; the bounds checks
            // below clip what falls outside the box.
            int ox = int(p.x26 >> 6) + face->glyph->bitmap_left;
            int oy = baseline - face->glyph->bitmap_top;
            for (unsigned r = 0; r < bm.rows; ++r) {
                int y = oy + int(r);
                if (y < 0 || y >= height) continue;
                const uint8_t* row = bm.buffer + long(r) * bm.pitch;
                for (unsigned c = 0; c < bm.width; ++c) {
                    int x = ox + int(c);
                    if (x < 0 || x >= width) continue;
                    uint8_t& dst = cover[size_t(y) * size_t(width) + size_t(x)];
                    // Neighbouring glyph boxes can overlap; taking the maximum stops an empty
                    // corner from erasing the glyph before it.
                    dst = std::max(dst, row[c]);
                }
            }
        }
    }
    for (size_t i = 0; i < cover.size(); ++i) {
        // Adding 127 rounds the division by 255 to the nearest value. Coverage 128 with colour
        // alpha 255 gives a = 128, and a red of 200 is then stored as 25727 / 255 = 100.
        uint32_t a = (uint32_t{cover[i]} * color.a + 127) / 255;
        auto ch = [a](uint32_t c) { return (c * a + 127) / 255; };
        tex->pixels()[i] = (a << 24) | (ch(color.r) << 16) | (ch(color.g) << 8) | ch(color.b);
    }
    return {tex, Size(float(width), float(height))};
}

}  // namespace eng
