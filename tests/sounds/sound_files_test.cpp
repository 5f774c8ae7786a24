// Every sound decodes with SDL2_mixer at a length the screens can use and
// with headroom under full scale, the ones a SoundAction cuts short are
// silent by the cut, and the loops join without a gap or a click.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "tests/sounds/decoded.h"

namespace {

using soundcheck::Decoded;

constexpr double kNone = -1.0;

struct Expect {
    const char* file;
    double minSeconds;
    double maxSeconds;
    double cutAt;        // a SoundAction stops it here, so nothing after may be audible
    double loopSeconds;  // exact length of a loop, or kNone
};

void PrintTo(const Expect& e, std::ostream* os) {
    *os << e.file;
}

const Expect kSounds[] = {
    {"BG_Sound.mp3", 30.0, 60.0, kNone, 48.0},
    {"Title_Snd.mp3", 2.05, 2.5, 2.05, kNone},
    {"click.mp3", 0.08, 0.3, kNone, kNone},
    {"tapbutton.mp3", 0.08, 0.3, kNone, kNone},
    {"object_tap_sparkle.mp3", 0.5, 1.05, kNone, kNone},
    {"Pimple_Rem.mp3", 0.1, 0.5, kNone, kNone},
    {"add_water.mp3", 2.56, 3.0, 2.56, kNone},
    {"sand_pouring.mp3", 1.3, 1.6, 1.3, kNone},
    {"Pellet_Falling.mp3", 1.6, 1.9, 1.6, kNone},
    {"salt_peppersprinkle.mp3", 0.3, 0.4, 0.3, kNone},
    {"sc7_clean_wool.mp3", 1.0, 1.3, 1.0, kNone},
    {"mixing.mp3", 1.0, 10.0, kNone, 3.2},
    {"nagative_2.mp3", 1.0, 2.5, kNone, kNone},
    {"bakingok.mp3", 1.44, 1.7, 1.44, kNone},
    {"Call_Rec_Cut.mp3", 0.5, 0.7, 0.5, kNone},
    {"sc3_kremica.mp3", 0.6, 0.8, 0.6, kNone},
    {"Rolling_Pin.mp3", 4.0, 10.0, kNone, kNone},
    {"Pizza_Applay.mp3", 1.0, 10.0, kNone, 2.4},
    {"cutting.mp3", 0.15, 0.6, kNone, kNone},
    {"selection.mp3", 0.1, 0.6, kNone, kNone},
    {"Ovan_Fair.mp3", 2.0, 10.0, kNone, 4.0},
    {"bite.mp3", 0.1, 0.4, kNone, kNone},
};

std::string assetPath(const std::string& name) {
    return std::string(CRUSTLING_ASSETS_DIR) + "/" + name;
}

std::vector<Expect> where(bool (*keep)(const Expect&)) {
    std::vector<Expect> out;
    for (const Expect& e : kSounds)
        if (keep(e)) out.push_back(e);
    return out;
}

std::string testName(const ::testing::TestParamInfo<Expect>& info) {
    std::string n = info.param.file;
    n = n.substr(0, n.find('.'));
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

class SoundFile : public ::testing::TestWithParam<Expect> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(soundcheck::openMixer()) << "no dummy audio device";
        d_ = soundcheck::decode(assetPath(GetParam().file));
        ASSERT_TRUE(d_.ok) << GetParam().file << " does not decode";
        ASSERT_EQ(d_.rate, 44100);
    }
    Decoded d_;
};

using CutSound = SoundFile;
using LoopSound = SoundFile;

TEST_P(SoundFile, DecodesAtItsStatedLength) {
    EXPECT_GE(d_.seconds, GetParam().minSeconds);
    EXPECT_LE(d_.seconds, GetParam().maxSeconds);
    EXPECT_GT(soundcheck::peakBetween(d_, 0.0, d_.seconds), 0.2f) << "next to silent";
}

// No clipping on any device: the decoded peak, encoder overshoot included,
// stays at least 1 dB under full scale.
TEST_P(SoundFile, LeavesOneDecibelOfHeadroom) {
    const double peakDb = 20.0 * std::log10(soundcheck::peakBetween(d_, 0.0, d_.seconds));
    EXPECT_LE(peakDb, -1.0) << GetParam().file << " peaks at " << peakDb << " dBFS";
}

TEST_P(CutSound, IsSilentFromTheCutOn) {
    const float peak = soundcheck::peakBetween(d_, 0.0, d_.seconds);
    // Below -40 dB of its own peak.
    EXPECT_LE(soundcheck::peakBetween(d_, GetParam().cutAt, d_.seconds), peak * 0.01f);
}

TEST_P(LoopSound, JoinsWithoutGapOrClick) {
    // Exactly the synthesized length: the decoder dropped the encoder delay and
    // the padding, which would otherwise play as a gap at every turn.
    EXPECT_NEAR(d_.seconds, GetParam().loopSeconds, 0.001);
    const double level = soundcheck::rmsHead(d_.mono, d_.seconds, d_.rate);
    EXPECT_GT(soundcheck::rmsHead(d_.mono, 0.01, d_.rate), level * 0.1);
    EXPECT_GT(soundcheck::rmsTail(d_.mono, 0.01, d_.rate), level * 0.1);
    EXPECT_LE(soundcheck::seamJumpRatio(d_.mono), 1.0)
        << "last " << d_.mono.back() << " first " << d_.mono.front();
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundFile, ::testing::ValuesIn(kSounds), testName);
INSTANTIATE_TEST_SUITE_P(CutShort, CutSound,
                         ::testing::ValuesIn(where([](const Expect& e) { return e.cutAt != kNone; })),
                         testName);
INSTANTIATE_TEST_SUITE_P(Loops, LoopSound,
                         ::testing::ValuesIn(where([](const Expect& e) { return e.loopSeconds != kNone; })),
                         testName);

// The music is streamed, not loaded whole; the streaming decoder must trim
// the encoder delay and padding as well, or every repeat starts with a gap.
TEST(BackgroundTune, StreamsAtItsExactLength) {
    ASSERT_TRUE(soundcheck::openMixer());
    Mix_Music* music = Mix_LoadMUS(assetPath("BG_Sound.mp3").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_NEAR(Mix_MusicDuration(music), 48.0, 0.001);
    Mix_FreeMusic(music);
}

TEST(SoundSet, HoldsExactlyTheGameSounds) {
    std::set<std::string> expected, found;
    for (const Expect& e : kSounds) expected.insert(e.file);
    for (const auto& entry : std::filesystem::directory_iterator(CRUSTLING_ASSETS_DIR)) {
        if (entry.path().extension() == ".mp3") found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(expected.size(), 22u);
    EXPECT_EQ(found, expected);
}

// The seam measure itself: a whole number of periods joins cleanly, a cut in
// the middle of a period is a step.
TEST(SeamJump, TellsAWholePeriodFromACutOne) {
    struct Case {
        double periods;
        bool clean;
    };
    for (const Case c : {Case{20.0, true}, Case{20.5, false}, Case{20.25, false}}) {
        const size_t n = static_cast<size_t>(c.periods * 441);
        std::vector<float> s(n);
        for (size_t i = 0; i < n; ++i)
            s[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * double(i) / 441.0));
        EXPECT_EQ(soundcheck::seamJumpRatio(s) <= 1.0, c.clean) << c.periods << " periods";
    }
}

}  // namespace
