// PNG decoding and encoding through libspng.
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"

namespace eng {
namespace {

// Frees the spng context on every way out, so the functions below can return early on an error.
struct CtxDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

// Bounds what a header can make the decoder allocate: at the limit the output is 16384 * 16384
// pixels of four bytes, 1 GiB.
constexpr uint32_t kMaxSide = 16384;

}  // namespace

// Adding 127 before the division rounds to nearest: a channel of 200 at alpha 128 gives (25600 +
// 127) / 255 = 100. No channel can come out above the alpha, and alpha 0 gives a pixel of 0.
uint32_t premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (uint32_t{a} << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// Undoes premultiply() only approximately, since rounding has already lost detail: the 100 stored
// for 200 at alpha 128 comes back as (25500 + 64) / 128 = 199. The lower the alpha, the larger the
// loss.
std::vector<uint8_t> toStraightRgba(const uint32_t* pixels, size_t count) {
    std::vector<uint8_t> out(count * 4);
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = pixels[i];
        uint32_t a = p >> 24;
        uint8_t* o = &out[i * 4];
        // No colour survives at alpha 0, and the division below needs a nonzero alpha.
        if (a == 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        auto un = [a](uint32_t c) {
            // A channel larger than its alpha would pass 255 and wrap in the cast, so it is
            // capped: 200 at alpha 100 gives 510, stored as 255.
            uint32_t v = (c * 255 + a / 2) / a;
            return static_cast<uint8_t>(v > 255 ? 255 : v);
        };
        o[0] = un((p >> 16) & 0xff);
        o[1] = un((p >> 8) & 0xff);
        o[2] = un(p & 0xff);
        o[3] = static_cast<uint8_t>(a);
    }
    return out;
}

namespace {
// Straight RGBA bytes -> premultiplied pixels; clears `opaque` at the first
// pixel that is not.
void premultiplyRow(const uint8_t* rgba, uint32_t* out, size_t count, bool& opaque) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = rgba + i * 4;
        // Alpha 255 leaves the channels unchanged, so opaque pixels skip the multiplications and
        // divisions.
        out[i] = p[3] == 255 ? 0xff000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]
                             : premultiply(p[0], p[1], p[2], p[3]);
        // Never turns back to true, so one flag can run through all the rows of a picture; the
        // caller sets it before the first.
        opaque = opaque && p[3] == 255;
    }
}
}  // namespace

namespace {

// A decoder over the bytes with the size limits set, its header read into
// `ihdr` (spng checks its fields); null with `err` set when that fails.
Ctx openPng(const uint8_t* data, size_t size, int flags, spng_ihdr& ihdr, int& err) {
    Ctx ctx(spng_ctx_new(flags));
    if (!ctx) {
        err = SPNG_EMEM;
        return nullptr;
    }
    // Set before the header is read, so that a picture over the limit already fails in
    // spng_get_ihdr().
    spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
    spng_set_chunk_limits(ctx.get(), 64u << 20, 64u << 20);
    // spng reads from these bytes without copying them, so they must outlive the context.
    err = spng_set_png_buffer(ctx.get(), data, size);
    if (!err) err = spng_get_ihdr(ctx.get(), &ihdr);
    return err ? nullptr : std::move(ctx);
}

// Decodes into `out` (width * height pixels, each written once); the spng
// error, or 0.
int decodeInto(const uint8_t* data, size_t size, Pixels& out, bool& opaque, spng_ihdr& ihdr) {
    // Each chunk's CRC already guards the compressed data; zlib's own checksum
    // over the inflated bytes would only cost time.
    int err = 0;
    Ctx ctx = openPng(data, size, SPNG_CTX_IGNORE_ADLER32, ihdr, err);
    if (!ctx) return err;
    opaque = true;
    out.resize(size_t{ihdr.width} * ihdr.height);
    if (ihdr.interlace_method == SPNG_INTERLACE_NONE) {
        // Row by row: each row is premultiplied while it is still in the
        // cache, with no whole picture of straight bytes in between.
        err = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8,
                                SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
        std::vector<uint8_t> row(size_t{ihdr.width} * 4);
        spng_row_info info{};
        // The row number is asked for before the decode, while it still names the row about to
        // come. The last row arrives together with SPNG_EOI instead of 0, so that code must still
        // reach premultiplyRow() before it ends the loop. Any other error leaves `out` partly
        // written.
        while (!err) {
            err = spng_get_row_info(ctx.get(), &info);
            if (!err) err = spng_decode_row(ctx.get(), row.data(), row.size());
            if (err && err != SPNG_EOI) break;
            premultiplyRow(row.data(), out.data() + size_t{info.row_num} * ihdr.width, ihdr.width, opaque);
        }
        return err == SPNG_EOI ? 0 : err;
    }
    // Interlaced passes fill in a row bit by bit, so the whole picture is decoded to straight
    // bytes first and premultiplied once it is complete.
    size_t outSize = 0;
    err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &outSize);
    std::vector<uint8_t> rgba;
    if (!err) {
        rgba.resize(outSize);
        err = spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    }
    if (!err) premultiplyRow(rgba.data(), out.data(), out.size(), opaque);
    return err;
}

// The spng error decoding the bytes a row at a time into one row, or 0.
int decodeRows(const uint8_t* data, size_t size) {
    // Uses the same flags and pixel format as decodeInto(), but each row overwrites the last and
    // only the error is kept.
    spng_ihdr ihdr{};
    int err = 0;
    Ctx ctx = openPng(data, size, SPNG_CTX_IGNORE_ADLER32, ihdr, err);
    if (!ctx) return err;
    err =
        spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    // Interlaced pictures come a pass at a time, each row at its full width.
    std::vector<uint8_t> row(size_t{ihdr.width} * 4);
    while (!err) err = spng_decode_row(ctx.get(), row.data(), row.size());
    return err == SPNG_EOI ? 0 : err;
}

// A file's bytes, decoded on first use and then let go.
class PngSource : public PixelSource {
  public:
    // The size is kept beside the bytes so that a failed decode can still fill a picture of the
    // right dimensions.
    PngSource(std::vector<uint8_t> bytes, std::string name, int width, int height)
        : bytes_(std::move(bytes)), name_(std::move(name)), width_(width), height_(height) {}

  private:
    bool decode(Pixels& out, bool& opaque) const override {
        spng_ihdr ihdr{};
        const int err = decodeInto(bytes_.data(), bytes_.size(), out, opaque, ihdr);
        if (err) {
            warn("picture: cannot decode %s: %s; it shows as transparent", name_.c_str(), spng_strerror(err));
            // decodeInto() may fail before it sizes `out` or after some rows are written; assign()
            // covers both by setting the size and every pixel.
            out.assign(size_t(width_) * size_t(height_), 0u);
            opaque = false;
        }
        // Swapping with an empty vector gives the memory back, which clear() would not. A second
        // decode would find no bytes; PixelSource::pixels() rules that out by calling decode()
        // once.
        std::vector<uint8_t>().swap(bytes_);
        return err == 0;
    }

    mutable std::vector<uint8_t> bytes_;
    std::string name_;
    int width_, height_;
};

}  // namespace

// Decompresses every row, so it also finds bad compressed data inside chunks whose checksums are
// right, which pngProblem() does not look into.
std::string pngDecodeProblem(const uint8_t* data, size_t size) {
    const int err = decodeRows(data, size);
    return err ? spng_strerror(err) : std::string();
}

// Decodes at once, so bad data gives null here, where a picture from loadPng() would turn
// transparent later. Only kMaxSide limits the size, not kMaxPictureSide.
TexturePtr decodePng(const uint8_t* data, size_t size, const std::string& name) {
    Pixels pixels;
    bool opaque = true;
    spng_ihdr ihdr{};
    if (int err = decodeInto(data, size, pixels, opaque, ihdr)) {
        warn("picture: cannot decode %s: %s", name.c_str(), spng_strerror(err));
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->width = static_cast<int>(ihdr.width);
    tex->height = static_cast<int>(ihdr.height);
    tex->pixels() = std::move(pixels);
    tex->setOpaque(opaque);
    return tex;
}

TexturePtr loadPng(std::vector<uint8_t> bytes, const std::string& name) {
    int width = 0, height = 0;
    if (std::string why = pngProblem(bytes.data(), bytes.size(), width, height); !why.empty()) {
        warn("picture: cannot decode %s: it %s", name.c_str(), why.c_str());
        return nullptr;
    }
    // pngProblem() has filled in both sides from the header by now, so an oversized picture is
    // turned away before any spng context is made.
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        warn("picture: %s is %d x %d, larger than the %d x %d the game can show; left out", name.c_str(),
             width, height, kMaxPictureSide, kMaxPictureSide);
        return nullptr;
    }
    spng_ihdr ihdr{};
    int err = 0;
    // pngProblem() does not look at header fields such as the bit depth, so spng checks them here.
    // The context is a temporary, gone before the bytes it points to are moved into the source
    // below.
    if (!openPng(bytes.data(), bytes.size(), 0, ihdr, err)) {
        warn("picture: cannot decode %s: %s", name.c_str(), spng_strerror(err));
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->width = static_cast<int>(ihdr.width);
    tex->height = static_cast<int>(ihdr.height);
    tex->setSource(std::make_shared<PngSource>(std::move(bytes), name, tex->width, tex->height));
    return tex;
}

// An empty vector stands for every failure, bad arguments included; savePng() relies on that.
std::vector<uint8_t> encodePng(int width, int height, const uint32_t* pixels, int compression) {
    if (width <= 0 || height <= 0 || !pixels) return {};
    std::vector<uint8_t> rgba = toStraightRgba(pixels, size_t(width) * size_t(height));
    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return {};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // A negative level keeps spng's default, and one above 9 counts as 9.
    if (compression >= 0) spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, std::min(compression, 9));
    // At the fast levels, trying every row filter costs more than zlib does;
    // level 1 compresses unfiltered rows fastest, level 0 keeps one filter.
    if (compression == 0) spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
    if (compression == 1) spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    // SPNG_FMT_PNG below takes the pixels in the header's own layout, so depth and colour type
    // must match the four bytes per pixel from toStraightRgba().
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int err = spng_set_ihdr(ctx.get(), &ihdr);
    if (!err)
        err = spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    if (err) {
        warn("picture: cannot encode PNG: %s", spng_strerror(err));
        return {};
    }
    size_t len = 0;
    // The buffer passes to the caller here and comes from malloc, so it is copied out and freed,
    // on the error path too.
    void* buf = spng_get_png_buffer(ctx.get(), &len, &err);
    if (!buf || err) {
        std::free(buf);
        warn("picture: cannot encode PNG: %s", spng_strerror(err));
        return {};
    }
    std::vector<uint8_t> out(static_cast<uint8_t*>(buf), static_cast<uint8_t*>(buf) + len);
    std::free(buf);
    return out;
}

bool savePng(const std::string& path, int width, int height, const uint32_t* pixels, int compression) {
    std::vector<uint8_t> png = encodePng(width, height, pixels, compression);
    if (png.empty()) {
        warn("picture: cannot save %s: nothing to encode", path.c_str());
        return false;
    }
    bool ok = writeFileAtomically(path, png);
    // Runs after the write and even when that failed; an encoding failure returns earlier and
    // leaves the cache alone.
    removeCachedPicture(path);
    return ok;
}

bool savePng(const std::string& path, const Texture& texture, int compression) {
    // This is the const pixels(), so a texture still waiting in its source is decoded now, without
    // getting a copy of its own.
    return savePng(path, texture.width, texture.height, texture.pixels().data(), compression);
}

}  // namespace eng
