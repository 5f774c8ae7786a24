// The sound generator's encoder keeps every file 1 dB under full scale after
// decoding, trimming only what would overshoot.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/soundgen/dsp.h"
#include "tools/soundgen/encode.h"

namespace {

const double kMaxPeak = std::pow(10.0, -1.0 / 20.0);

// Half a second of a square wave at `level`: its edges ring past the level
// once the encoder has dropped the high partials.
snd::Buffer square(double level) {
    snd::Buffer b(snd::secondsToSamples(0.5));
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>((i / 50) % 2 ? level : -level);
    return b;
}

TEST(EncodeHeadroom, FullScaleIsTrimmedUnderTheLimit) {
    const snd::Buffer loud = square(1.0);
    const double plain = snd::decodedPeak(snd::encodeMp3(loud, 64));
    ASSERT_GT(plain, kMaxPeak) << "the fixture no longer overshoots";
    const double trimmed = snd::decodedPeak(snd::encodeMp3WithHeadroom(loud, 64, kMaxPeak, "square"));
    EXPECT_GT(trimmed, 0.5 * kMaxPeak) << "trimmed far more than the overshoot";
    EXPECT_LE(trimmed, kMaxPeak);
}

TEST(EncodeHeadroom, QuietSoundsAreLeftAlone) {
    const snd::Buffer quiet = square(0.5);
    const auto plain = snd::encodeMp3(quiet, 64);
    EXPECT_LT(snd::decodedPeak(plain), kMaxPeak);
    EXPECT_EQ(snd::encodeMp3WithHeadroom(quiet, 64, kMaxPeak, "square"), plain);
}

TEST(EncodeHeadroom, ReportsDataThatDoesNotDecode) {
    EXPECT_LT(snd::decodedPeak({}), 0.0);
    EXPECT_LT(snd::decodedPeak(std::vector<uint8_t>(3000, 0x55)), 0.0);
}

}  // namespace
