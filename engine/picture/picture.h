// PNG pictures in and out, and the picture cache behind loadPicture().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/picture/texture.h"

namespace eng {

// The largest picture the game takes: 2048 pixels a side, twice the 1024 x 768
// canvas's width (the art set's largest picture, level1_bg.png, is 1180 x 768),
// 16 MiB once decoded. Larger ones are refused when loaded, as damaged ones are.
inline constexpr int kMaxPictureSide = 2048;
// The largest file such a picture can be: 2048 rows of 2048 pixels stored
// uncompressed at 16 bits a channel take 32 MiB; the rest is room for chunk
// headers and other chunks. Larger files are refused before they are read.
inline constexpr size_t kMaxPictureFileBytes = size_t{36} << 20;

// Decodes PNG bytes into a premultiplied texture named `name`. On bad data it
// logs one line naming `name` and returns nullptr.
TexturePtr decodePng(const uint8_t* data, size_t size, const std::string& name);
// A texture for the PNG file bytes `bytes`: their chunks (lengths, checksums)
// and header are checked now and the pixels decoded on first use (see
// loadPicture()). On a damaged file it logs one line naming `name` and
// returns nullptr.
TexturePtr loadPng(std::vector<uint8_t> bytes, const std::string& name);
// Why PNG bytes are not whole, from their chunks alone (the signature, every
// chunk's length and checksum, an IHDR first, an IEND), or empty when they
// are; `width` and `height` then hold the header's size.
std::string pngProblem(const uint8_t* data, size_t size, int& width, int& height);

// Why PNG bytes do not decode, found by decoding them a row at a time (no
// picture is kept), or empty when they decode. Ask pngProblem() first.
std::string pngDecodeProblem(const uint8_t* data, size_t size);

// Straight (un-premultiplied) RGBA bytes of premultiplied ARGB pixels, and back.
std::vector<uint8_t> toStraightRgba(const uint32_t* pixels, size_t count);
uint32_t premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// zlib's levels: 0 stores, 1 is fastest, 9 smallest; -1 is zlib's default (6).
inline constexpr int kPngDefaultCompression = -1;
// Screenshots: larger files, several times faster to write (one row filter).
inline constexpr int kPngFastCompression = 1;

// PNG bytes (8-bit RGBA) of premultiplied pixels; empty on failure.
std::vector<uint8_t> encodePng(int width, int height, const uint32_t* pixels,
                               int compression = kPngDefaultCompression);

// Writes a PNG with alpha atomically (temporary file, fsync, rename) and drops
// any cached picture loaded from `path`. False and one log line on failure.
bool savePng(const std::string& path, int width, int height, const uint32_t* pixels,
             int compression = kPngDefaultCompression);
bool savePng(const std::string& path, const Texture& texture, int compression = kPngDefaultCompression);

// loadPicture() checks the file's size and time on every call and reloads a
// file that changed; these drop entries outright.
void removeCachedPicture(const std::string& name);
void clearPictureCache();

// The cache keeps every picture still in use (a sprite holds it) and, of
// those nobody holds, the most recently asked for up to a limit in bytes,
// checked each time a picture is read from its file.
inline constexpr size_t kPictureCacheIdleBytes = size_t{16} << 20;
void setPictureCacheIdleLimit(size_t bytes);
// Drops every picture nobody holds (the director does so after a scene change).
void trimPictureCache();

struct PictureCacheStats {
    size_t pictures = 0;
    size_t bytes = 0;      // pixels of every cached picture
    size_t idleBytes = 0;  // of those only the cache holds
};
PictureCacheStats pictureCacheStats();

}  // namespace eng
