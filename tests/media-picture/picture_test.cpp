/*
 * Checks loading, saving and caching of PNG pictures against pixels worked out by hand. Most tests
 * write a file into a temporary asset folder, either with libspng directly, with savePng() or by
 * patching the bytes of a good file, and then call loadPicture(), which gives premultiplied ARGB
 * pixels or null with one log line. The cache and the search paths are shared between tests, so
 * the fixture resets them before each one. A LogCapture has to exist before the call whose lines
 * it counts.
 */
#include "engine/picture/picture.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "tests/media-support/png_chunks.h"
#include "tests/media-support/temp_dir.h"

using eng::testing_support::TempDir;

namespace {

// Writes straight RGBA bytes as a PNG with libspng directly, independent of
// the module's own encoder.
void writeRgbaPng(const std::string& path, uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // Lets libspng collect the output in memory. spng_get_png_buffer() below depends on this
    // option.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    // SPNG_FMT_PNG says the bytes are already laid out as the header describes, and FINALIZE also
    // writes the closing chunk. A failed ASSERT leaves only this helper; the calling test goes on
    // and then fails on the file it cannot load.
    ASSERT_EQ(spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), 0);
    size_t len = 0;
    int err = 0;
    void* buf = spng_get_png_buffer(ctx, &len, &err);
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // test reads it.
    std::ofstream(path, std::ios::binary).write(static_cast<char*>(buf), std::streamsize(len));
    // libspng hands this buffer over to the caller. It does not belong to the context, so freeing
    // the context alone would leak it.
    std::free(buf);
    spng_ctx_free(ctx);
}

// Writes raw image bytes in any colour type with libspng, optionally with a
// palette and transparency chunk.
void writePng(const std::string& path, uint32_t w, uint32_t h, uint8_t colorType, uint8_t depth,
              const std::vector<uint8_t>& data, const spng_plte* plte = nullptr,
              const spng_trns* trns = nullptr) {
    // Follows the same steps as writeRgbaPng(), but `data` has to match the given colour type and
    // depth, since libspng takes it without conversion.
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = depth;
    ihdr.color_type = colorType;
    spng_set_ihdr(ctx, &ihdr);
    // Set after the header, because the meaning of a transparency chunk depends on the colour
    // type: a list of alphas for a palette, a single key value for gray. The casts are needed as
    // libspng's setters take pointers to non-const.
    if (plte) spng_set_plte(ctx, const_cast<spng_plte*>(plte));
    if (trns) spng_set_trns(ctx, const_cast<spng_trns*>(trns));
    ASSERT_EQ(spng_encode_image(ctx, data.data(), data.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), 0);
    size_t len = 0;
    int err = 0;
    void* buf = spng_get_png_buffer(ctx, &len, &err);
    std::ofstream(path, std::ios::binary).write(static_cast<char*>(buf), std::streamsize(len));
    std::free(buf);
    spng_ctx_free(ctx);
}

// Bypasses the encoder, so a test can store damaged files. An empty vector gives a file of zero
// bytes.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class PictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::clearPictureCache();
        eng::setAssetsPath(dir_.path());
        eng::setSearchPaths({});
    }
    void TearDown() override { eng::clearPictureCache(); }
    TempDir dir_;
};

TEST_F(PictureTest, DecodesStraightAlphaIntoPremultipliedArgb) {
    // 2x2: opaque red, half-transparent white, fully transparent green, opaque blue.
    writeRgbaPng(dir_.file("p.png"), 2, 2,
                 {255, 0, 0, 255, 255, 255, 255, 128, 0, 255, 0, 0, 0, 0, 255, 255});
    // Premultiplying scales each colour by alpha / 255. White at alpha 128 becomes 128 in every
    // channel, 0x80808080, and green at alpha 0 loses its colour altogether and becomes 0.
    auto tex = eng::loadPicture("p.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 2);
    EXPECT_EQ(tex->height, 2);
    EXPECT_EQ(tex->name, "p.png");
    EXPECT_FALSE(tex->opaque());
    const eng::Pixels expected = {0xffff0000u, 0x80808080u, 0x00000000u, 0xff0000ffu};
    EXPECT_EQ(tex->pixels(), expected);
}

TEST_F(PictureTest, EveryColourTypeDecodesToPremultipliedArgb) {
    // 16-bit samples go to libspng in host byte order.
    auto words = [](std::initializer_list<uint16_t> w) {
        // Two bytes for each sample, copied as they lie in memory.
        std::vector<uint8_t> bytes(w.size() * 2);
        std::memcpy(bytes.data(), std::data(w), bytes.size());
        return bytes;
    };
    spng_plte plte{};
    plte.n_entries = 2;
    plte.entries[0] = {255, 0, 0, 0};
    // Blue in the palette, but paletteAlpha gives entry 1 alpha 0. It must come out as 0x00000000,
    // which shows that the transparency chunk is applied before premultiplying.
    plte.entries[1] = {0, 0, 255, 0};
    spng_trns paletteAlpha{};
    paletteAlpha.n_type3_entries = 2;
    paletteAlpha.type3_alpha[0] = 255;
    paletteAlpha.type3_alpha[1] = 0;
    spng_trns grayKey{};
    // Gray samples equal to 10 become fully transparent; the 200 beside it in the same case stays
    // opaque.
    grayKey.gray = 10;
    struct Case {
        const char* label;
        uint8_t type, depth;
        std::vector<uint8_t> data;
        const spng_plte* plte;
        const spng_trns* trns;
        eng::Pixels expected;
    };
    // Each case is two pixels side by side. In "gray alpha", 200 at alpha 128 gives 200 * 128 /
    // 255 = 100, or 0x64 in all three colours, while 50 at alpha 255 stays 0x32. In "rgba 16-bit",
    // alpha 0x8000 comes down to 0x80 and full red is scaled to the same 0x80.
    const Case cases[] = {
        {"gray", SPNG_COLOR_TYPE_GRAYSCALE, 8, {0, 200}, nullptr, nullptr, {0xff000000u, 0xffc8c8c8u}},
        {"gray with key",
         SPNG_COLOR_TYPE_GRAYSCALE,
         8,
         {10, 200},
         nullptr,
         &grayKey,
         {0x00000000u, 0xffc8c8c8u}},
        {"gray alpha",
         SPNG_COLOR_TYPE_GRAYSCALE_ALPHA,
         8,
         {200, 128, 50, 255},
         nullptr,
         nullptr,
         {0x80646464u, 0xff323232u}},
        {"rgb",
         SPNG_COLOR_TYPE_TRUECOLOR,
         8,
         {1, 2, 3, 250, 251, 252},
         nullptr,
         nullptr,
         {0xff010203u, 0xfffafbfcu}},
        {"palette", SPNG_COLOR_TYPE_INDEXED, 8, {0, 1}, &plte, &paletteAlpha, {0xffff0000u, 0x00000000u}},
        {"rgba 16-bit",
         SPNG_COLOR_TYPE_TRUECOLOR_ALPHA,
         16,
         words({0xffff, 0, 0, 0x8000, 0, 0, 0, 0xffff}),
         nullptr,
         nullptr,
         {0x80800000u, 0xff000000u}},
    };
    for (const auto& c : cases) {
        std::string name = std::string(c.label) + ".png";
        // The labels differ, so each case has a file name of its own and cannot be answered from
        // the cache by an earlier one.
        std::replace(name.begin(), name.end(), ' ', '_');
        writePng(dir_.file(name), 2, 1, c.type, c.depth, c.data, c.plte, c.trns);
        auto tex = eng::loadPicture(name);
        ASSERT_TRUE(tex) << c.label;
        EXPECT_EQ(tex->pixels(), c.expected) << c.label;
    }
}

TEST_F(PictureTest, OpaquePicturesAreMarked) {
    // A single pixel of alpha 255, so premultiplying leaves its colours as they are.
    writeRgbaPng(dir_.file("o.png"), 1, 1, {1, 2, 3, 255});
    auto tex = eng::loadPicture("o.png");
    ASSERT_TRUE(tex);
    EXPECT_TRUE(tex->opaque());
    EXPECT_EQ(tex->pixels()[0], 0xff010203u);
}

// PNG stores straight alpha, so saving divides by alpha and loading multiplies again. For
// 0x80402000 the red 64 at alpha 128 is stored as about 127.5; rounded either way, it comes back
// as 64. No colour here exceeds its alpha, as premultiplied pixels require.
TEST_F(PictureTest, SaveAndLoadRoundTripKeepsAlpha) {
    // Premultiplied values, including low alphas where rounding could drift.
    const eng::Pixels pixels = {0xff102030u, 0x80402000u, 0x00000000u, 0x01010001u,
                                0x7f7f7f7fu, 0xc0010203u, 0x33333333u, 0xfe00fe80u};
    std::string path = dir_.file("Pizza_Img.png");
    ASSERT_TRUE(eng::savePng(path, 4, 2, pixels.data()));
    // Loaded by its full path here, where most tests use the bare name.
    auto tex = eng::loadPicture(path);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 4);
    EXPECT_EQ(tex->height, 2);
    EXPECT_EQ(tex->pixels(), pixels);
}

TEST_F(PictureTest, EveryCompressionLevelDecodesToTheSamePixels) {
    // A frame-like picture: gradients, flat runs and soft edges.
    const int w = 64, h = 48;
    eng::Pixels pixels(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The left edge fades in: alpha is 0, 32 and so on up to 224 for columns 0 to 7, then
            // 255.
            uint32_t a = x < 8 ? uint32_t(x * 32) : 255u;
            // The products stay within a byte: at most 63 * 4 = 252, 47 * 5 = 235 and 63 * 3 =
            // 189.
            pixels[size_t(y * w + x)] =
                eng::premultiply(uint8_t(x * 4), uint8_t(y * 5), uint8_t((x ^ y) * 3), uint8_t(a));
        }
    size_t fastSize = 0, defaultSize = 0;
    // Compression is lossless, so the level may change only the size of the file and not a single
    // pixel.
    for (int level : {eng::kPngDefaultCompression, 0, eng::kPngFastCompression, 6, 9, 12}) {
        SCOPED_TRACE(level);
        auto png = eng::encodePng(w, h, pixels.data(), level);
        ASSERT_FALSE(png.empty());
        auto tex = eng::decodePng(png.data(), png.size(), "level");
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->pixels(), pixels);
        if (level == eng::kPngFastCompression) fastSize = png.size();
        if (level == eng::kPngDefaultCompression) defaultSize = png.size();
    }
    // The pixel checks alone would also pass if the level were ignored. Two sizes that differ rule
    // that out.
    EXPECT_NE(fastSize, defaultSize) << "the level reaches the encoder";
    std::string path = dir_.file("fast.png");
    // Repeats the check through savePng(), which has a level parameter of its own.
    ASSERT_TRUE(eng::savePng(path, w, h, pixels.data(), eng::kPngFastCompression));
    auto saved = eng::loadPicture(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pixels(), pixels);
}

TEST_F(PictureTest, ReloadsAPictureThatWasSavedAgain) {
    std::string path = dir_.file("Pizza_Img.png");
    uint32_t first = 0xff112233u, second = 0x80404040u;
    ASSERT_TRUE(eng::savePng(path, 1, 1, &first));
    auto a = eng::loadPicture("Pizza_Img.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(eng::loadPicture("Pizza_Img.png"), a) << "cached by name";
    // Same name and no call to removeCachedPicture(): the loader itself has to notice that the
    // file has changed.
    ASSERT_TRUE(eng::savePng(path, 1, 1, &second));
    auto b = eng::loadPicture("Pizza_Img.png");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->pixels()[0], second);
    // This is the first request for a's pixels, made after its file was replaced. A picture must
    // therefore keep what it needs for its decode and not go back to the disk.
    EXPECT_EQ(a->pixels()[0], first) << "sprites holding the old picture keep it";
}

TEST_F(PictureTest, RemovingACacheEntryForcesADecode) {
    writeRgbaPng(dir_.file("c.png"), 1, 1, {9, 9, 9, 255});
    auto a = eng::loadPicture("c.png");
    eng::removeCachedPicture("c.png");
    auto b = eng::loadPicture("c.png");
    ASSERT_TRUE(a && b);
    // `a` is still held, so the new picture cannot have been given its address, and comparing
    // pointers is reliable.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->pixels(), b->pixels());
}

TEST_F(PictureTest, WritableFolderShadowsThePackagedPicture) {
    TempDir rw;
    writeRgbaPng(dir_.file("s.png"), 1, 1, {0, 0, 255, 255});
    writeRgbaPng(rw.file("s.png"), 1, 1, {255, 0, 0, 255});
    // A search path is tried before the asset folder. Red comes from the writable folder and blue
    // from the packaged one, so the colour tells which file was used.
    eng::setSearchPaths({rw.path()});
    auto tex = eng::loadPicture("s.png");
    // Reset before the ASSERT, which may leave the test early, so the path to `rw` is gone before
    // that folder object is destroyed.
    eng::setSearchPaths({});
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->pixels()[0], 0xffff0000u);
}

TEST_F(PictureTest, BadFilesLogOneLineNamingThemAndGiveNothing) {
    writeRgbaPng(dir_.file("good.png"), 3, 3, std::vector<uint8_t>(36, 200));
    auto good = eng::readFile(dir_.file("good.png")).value();
    // Half of a valid file: the signature and header are whole, but the end is missing.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<uint8_t> badCrc = good;
    // The signature takes 8 bytes, the chunk's length and type 4 each and the header data 13, so
    // the checksum starts at byte 29.
    badCrc[29] ^= 0xff;  // inside the IHDR chunk's CRC
    std::vector<uint8_t> hugeHeader = good;
    // Byte 16 is the highest byte of the big-endian width, which turns 3 into 0x7f000003.
    hugeHeader[16] = 0x7f;  // width far over the limit

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated.png", truncated},
        {"bad_crc.png", badCrc},
        {"huge.png", hugeHeader},
    };
    for (const auto& c : cases) {
        writeBytes(dir_.file(c.name), c.bytes);
        // A new capture for every case, so that the count of one line belongs to this file alone.
        eng::LogCapture logs;
        EXPECT_EQ(eng::loadPicture(c.name), nullptr) << c.name;
        ASSERT_EQ(logs.lines().size(), 1u) << c.name;
        EXPECT_NE(logs.lines()[0].find(c.name), std::string::npos) << logs.lines()[0];
    }
    eng::LogCapture logs;
    EXPECT_EQ(eng::loadPicture("missing.png"), nullptr);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("missing.png"), std::string::npos);
}

// `png` claiming another size in its header, the header's checksum made right.
std::vector<uint8_t> withSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    using eng::testing_support::putBe32;
    // The header fields are big-endian: width in bytes 16 to 19, height in 20 to 23. `png` must
    // hold at least the signature and the whole header chunk, 33 bytes.
    putBe32(&png[16], w);
    putBe32(&png[20], h);
    // Has to come last, since the checksum covers the new size: 17 bytes from byte 12, the 4 of
    // the chunk type and the 13 of data.
    putBe32(&png[29], uint32_t(crc32(0, &png[12], 17)));
    return png;
}

TEST_F(PictureTest, PicturesLargerThanTheGameCanShowAreRefusedWithOneLine) {
    const int most = eng::kMaxPictureSide;
    ASSERT_GE(most, 1180) << "the art set's widest picture, level1_bg.png, must still load";
    // Strips one pixel thick reach the limit on one side while needing only 4 bytes for each pixel
    // of length.
    writeRgbaPng(dir_.file("wide.png"), uint32_t(most), 1, std::vector<uint8_t>(size_t(most) * 4, 9));
    writeRgbaPng(dir_.file("tall.png"), 1, uint32_t(most), std::vector<uint8_t>(size_t(most) * 4, 9));
    writeRgbaPng(dir_.file("small.png"), 2, 2, std::vector<uint8_t>(16, 9));
    const auto small = eng::readFile(dir_.file("small.png")).value();
    struct Case {
        const char* name;
        uint32_t w, h;
    };
    // The first two exceed the limit by one pixel on one side only, so width and height are each
    // tested alone. The third would need 16384 * 16384 * 4 bytes, 1 GiB, if it were decoded.
    for (const Case& c : {Case{"wider.png", uint32_t(most) + 1, 1}, Case{"taller.png", 1, uint32_t(most) + 1},
                          Case{"main_screenbg.png", 16384, 16384}}) {
        writeBytes(dir_.file(c.name), withSize(small, c.w, c.h));
        int w = 0, h = 0;
        // Shows that the file is sound as a PNG, so the refusal below is due to its size.
        // withSize() keeps the length, which is why small.size() still fits.
        ASSERT_EQ(eng::pngProblem(withSize(small, c.w, c.h).data(), small.size(), w, h), "") << c.name;
        eng::LogCapture logs;
        EXPECT_EQ(eng::loadPicture(c.name), nullptr) << c.name;
        ASSERT_EQ(logs.lines().size(), 1u) << c.name;
        EXPECT_NE(logs.lines()[0].find(c.name), std::string::npos) << logs.lines()[0];
        EXPECT_NE(logs.lines()[0].find("larger than"), std::string::npos) << logs.lines()[0];
    }
    for (const char* name : {"wide.png", "tall.png"}) {
        eng::TexturePtr tex = eng::loadPicture(name);
        ASSERT_TRUE(tex) << name;
        // Exactly the limit is still accepted; one pixel more was refused above.
        EXPECT_EQ(std::max(tex->width, tex->height), most);
    }
}

TEST_F(PictureTest, AFileLargerThanAnyPictureCanBeIsRefusedBeforeItIsRead) {
    // A whole picture followed by nothing but zeros, sparse on the disk.
    writeRgbaPng(dir_.file("Pizza_Img.png"), 2, 2, std::vector<uint8_t>(16, 200));
    // Copied while the original is still small. The copy then grows to exactly the limit and the
    // original to one byte more.
    std::filesystem::copy_file(dir_.file("Pizza_Img.png"), dir_.file("padded.png"));
    std::filesystem::resize_file(dir_.file("padded.png"), eng::kMaxPictureFileBytes);
    std::filesystem::resize_file(dir_.file("Pizza_Img.png"), eng::kMaxPictureFileBytes + 1);
    eng::LogCapture logs;
    EXPECT_EQ(eng::loadPicture("Pizza_Img.png"), nullptr);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("Pizza_Img.png"), std::string::npos) << logs.lines()[0];
    // The message speaks of bytes, which tells this refusal from the one about width and height.
    EXPECT_NE(logs.lines()[0].find("bytes"), std::string::npos) << logs.lines()[0];
    // The zeros after the end of the picture do not keep it from loading.
    EXPECT_TRUE(eng::loadPicture("padded.png")) << "up to the limit a file is read";
}

TEST_F(PictureTest, SavingIntoAMissingFolderFailsWithALogLine) {
    uint32_t px = 0xffffffffu;
    eng::LogCapture logs;
    EXPECT_FALSE(eng::savePng(dir_.file("none/x.png"), 1, 1, &px));
    // An empty picture is refused even though its folder exists, and the check below makes sure no
    // file is left behind.
    EXPECT_FALSE(eng::savePng(dir_.file("zero.png"), 0, 0, &px));
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_FALSE(eng::fileExists(dir_.file("zero.png")));
}

}  // namespace
