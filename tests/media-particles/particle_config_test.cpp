/*
 * Checks how the text of a particle-editor plist becomes a ParticleConfig. A test fills a
 * PlistKeys, turns it into XML with plistText and hands the bytes to the parser, or writes the XML
 * by hand where the document itself is at fault. The tests draw a line between two kinds of bad
 * input: a number that does not fit its field is replaced or limited and the file still loads,
 * while a broken document or a missing maxParticles gives no config and a reason. Nothing is read
 * from disk and the tests share no state.
 */
#include "engine/particles/particle_config.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/media-particles/plist_fixture.h"

using namespace eng;
using namespace eng::testing_support;

namespace {

// The parser takes bytes, so the text is copied into a vector. The reason may be left out by
// callers that just want the result.
std::optional<ParticleConfig> parse(const std::string& text, std::string* why = nullptr) {
    return parseParticlePlist(std::vector<uint8_t>(text.begin(), text.end()), why);
}

TEST(ParticleConfigTest, ReadsTheEditorKeys) {
    PlistKeys k;
    // The spelling is not regular, and the keys have to match it: "radialAcceleration" goes with
    // "radialAccelVariance", and "gravityx" has a small x. Related numbers differ, such as 30, 5,
    // 4 and 1 for the sizes, so a value read into a neighbouring field shows.
    k.numbers = {{"maxParticles", 250},
                 {"duration", 0.5},
                 {"emitterType", 1},
                 {"emissionRate", 77},
                 {"particleLifespan", 2},
                 {"particleLifespanVariance", 0.25},
                 {"startParticleSize", 30},
                 {"startParticleSizeVariance", 5},
                 {"finishParticleSize", 4},
                 {"finishParticleSizeVariance", 1},
                 {"startColorRed", 1},
                 {"startColorGreen", 0.5},
                 {"startColorBlue", 0.25},
                 {"startColorAlpha", 0.75},
                 {"startColorVarianceRed", 0.1},
                 {"finishColorAlpha", 0},
                 {"finishColorVarianceBlue", 0.2},
                 {"rotationStart", 10},
                 {"rotationStartVariance", 2},
                 {"rotationEnd", 90},
                 {"rotationEndVariance", 3},
                 {"angle", 90},
                 {"angleVariance", 15},
                 {"speed", 120},
                 {"speedVariance", 12},
                 {"gravityx", 3},
                 {"gravityy", -200},
                 {"radialAcceleration", 7},
                 {"radialAccelVariance", 1},
                 {"tangentialAcceleration", -8},
                 {"tangentialAccelVariance", 2},
                 {"sourcePositionx", 160},
                 {"sourcePositiony", 240},
                 {"sourcePositionVariancex", 11},
                 {"sourcePositionVariancey", 12},
                 {"maxRadius", 100},
                 {"maxRadiusVariance", 9},
                 {"minRadius", 5},
                 {"minRadiusVariance", 1},
                 {"rotatePerSecond", 180},
                 {"rotatePerSecondVariance", 20},
                 {"blendFuncSource", 770},
                 {"blendFuncDestination", 1},
                 {"positionType", 2}};
    k.strings = {{"textureFileName", "spark.png"}, {"configName", "sparkle"}};
    std::string why;
    auto c = parse(plistText(k), &why);
    // Stops the test here, because the lines below dereference the result; the parser's reason is
    // printed with the failure.
    ASSERT_TRUE(c) << why;
    EXPECT_EQ(c->maxParticles, 250);
    EXPECT_FLOAT_EQ(c->duration, 0.5f);
    // From emitterType 1; the defaults test, which leaves the key out, gets Gravity.
    EXPECT_EQ(c->mode, ParticleConfig::Mode::Radius);
    EXPECT_EQ(c->positionType, ParticleConfig::PositionType::Grouped);
    EXPECT_FLOAT_EQ(c->emissionRate, 77);
    EXPECT_FLOAT_EQ(c->life, 2);
    EXPECT_FLOAT_EQ(c->lifeVar, 0.25f);
    EXPECT_FLOAT_EQ(c->startSize, 30);
    EXPECT_FLOAT_EQ(c->startSizeVar, 5);
    // What the file calls "finish" is called "end" in the config.
    EXPECT_FLOAT_EQ(c->endSize, 4);
    EXPECT_FLOAT_EQ(c->endSizeVar, 1);
    // Exact comparison works here because 1, 0.5, 0.25 and 0.75 have exact binary forms. The 0.1
    // and 0.2 below do not, so they need the tolerant check.
    EXPECT_EQ(c->startColor, (Color4F{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(c->startColorVar.r, 0.1f);
    EXPECT_FLOAT_EQ(c->endColor.a, 0);
    EXPECT_FLOAT_EQ(c->endColorVar.b, 0.2f);
    EXPECT_FLOAT_EQ(c->startSpin, 10);
    EXPECT_FLOAT_EQ(c->startSpinVar, 2);
    EXPECT_FLOAT_EQ(c->endSpin, 90);
    EXPECT_FLOAT_EQ(c->endSpinVar, 3);
    EXPECT_FLOAT_EQ(c->angle, 90);
    EXPECT_FLOAT_EQ(c->angleVar, 15);
    EXPECT_FLOAT_EQ(c->speed, 120);
    EXPECT_FLOAT_EQ(c->speedVar, 12);
    EXPECT_EQ(c->gravity, Vec2(3, -200));
    EXPECT_FLOAT_EQ(c->radialAccel, 7);
    EXPECT_FLOAT_EQ(c->radialAccelVar, 1);
    EXPECT_FLOAT_EQ(c->tangentialAccel, -8);
    EXPECT_FLOAT_EQ(c->tangentialAccelVar, 2);
    EXPECT_EQ(c->sourcePosition, Vec2(160, 240));
    EXPECT_EQ(c->posVar, Vec2(11, 12));
    // The names change their meaning on the way in: the file's maxRadius is the radius a particle
    // starts at and its minRadius the one it ends at.
    EXPECT_FLOAT_EQ(c->startRadius, 100);
    EXPECT_FLOAT_EQ(c->startRadiusVar, 9);
    EXPECT_FLOAT_EQ(c->endRadius, 5);
    EXPECT_FLOAT_EQ(c->endRadiusVar, 1);
    EXPECT_FLOAT_EQ(c->rotatePerSecond, 180);
    EXPECT_FLOAT_EQ(c->rotatePerSecondVar, 20);
    // The file holds the raw OpenGL numbers, here 770 for SRC_ALPHA and 1 for ONE.
    EXPECT_EQ(c->blend, (BlendFunc{gl::SRC_ALPHA, gl::ONE}));
    EXPECT_EQ(c->textureFile, "spark.png");
}

// Without an emissionRate the rate is the particle count divided by the lifespan, so 20 particles
// living 2 seconds give 10 per second. A lifespan of 0 cannot be divided by, and the rate is then
// the count itself, 20. A rate in the file wins over the derived one, but -1 is raised to 0.
TEST(ParticleConfigTest, DefaultsAndDerivedEmissionRate) {
    struct Case {
        double max, life;
        std::optional<double> rate;
        float expected;
    };
    const Case cases[] = {
        {20, 2, std::nullopt, 10},     {20, 0, std::nullopt, 20}, {20, 2, 3, 3}, {20, 2, -1, 0},
        {1e9, 1, std::nullopt, 10000},  // a runaway count is capped
    };
    for (const auto& c : cases) {
        PlistKeys k;
        k.numbers = {{"maxParticles", c.max}, {"particleLifespan", c.life}};
        // The key is left out altogether when there is no rate; writing a 0 would count as a rate
        // given by the file.
        if (c.rate) k.numbers["emissionRate"] = *c.rate;
        auto cfg = parse(plistText(k));
        ASSERT_TRUE(cfg);
        EXPECT_FLOAT_EQ(cfg->emissionRate, c.expected) << c.max << " " << c.life;
        EXPECT_EQ(cfg->mode, ParticleConfig::Mode::Gravity);
        EXPECT_EQ(cfg->blend, BlendFunc::normal());
        // The value -1 is a marker and not a size, so code that uses endSize has to test for it
        // first.
        EXPECT_EQ(cfg->endSize, -1) << "no finish size keeps the start size";
    }
}

TEST(ParticleConfigTest, IntegersBooleansAndUnknownKeysAreAccepted) {
    std::string text = plistText(fountain());
    // The replaced length is 0, so this is an insertion before the closing tag. It lands after the
    // fountain's own maxParticles of 100, and the 42 expected below shows that the later of two
    // equal keys wins and that an integer element is read like a real one.
    text.replace(text.find("</dict>"), 0,
                 "<key>rotationIsDir</key><true/><key>maxParticles</key><integer>42</integer>"
                 "<key>textureImageData</key><data>H4sI</data><key>extra</key><array/>");
    auto c = parse(text);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->rotationIsDir);
    EXPECT_EQ(c->maxParticles, 42);
}

TEST(ParticleConfigTest, NumbersOutOfRangeForTheirFieldTakeTheDefault) {
    struct Case {
        const char* label;
        const char* key;
        double value;
        // A check for each case, because the field to look at and the value it falls back to
        // differ from row to row.
        std::function<bool(const ParticleConfig&)> holds;
    };
    // Converting a double to an integer type that cannot hold it is undefined in C++, so the range
    // has to be tested before the cast. The particle count is limited instead of reset: 1e300
    // still gives more than 100, and -5 gives 0. A float ends near 3.4028e38, which is why 3.4e38
    // is kept while -3.5e38, 4e38 and 1e39 give the default.
    const Case cases[] = {
        {"negative source factor", "blendFuncSource", -1,
         [](const auto& c) { return c.blend.src == gl::ONE; }},
        {"huge destination factor", "blendFuncDestination", 1e20,
         [](const auto& c) { return c.blend.dst == gl::ONE_MINUS_SRC_ALPHA; }},
        {"huge position type", "positionType", 1e300,
         [](const auto& c) { return c.positionType == ParticleConfig::PositionType::Free; }},
        {"negative position type", "positionType", -3e12,
         [](const auto& c) { return c.positionType == ParticleConfig::PositionType::Free; }},
        {"huge particle count", "maxParticles", 1e300, [](const auto& c) { return c.maxParticles > 100; }},
        {"negative particle count", "maxParticles", -5, [](const auto& c) { return c.maxParticles == 0; }},
        // Past a float's range a number would become infinite.
        {"lifespan past a float", "particleLifespan", 1e39, [](const auto& c) { return c.life == 0; }},
        {"speed past a float", "speed", -3.5e38, [](const auto& c) { return c.speed == 0; }},
        {"duration past a float", "duration", 1e300, [](const auto& c) { return c.duration == -1; }},
        {"colour past a float", "startColorRed", 4e38, [](const auto& c) { return c.startColor.r == 0; }},
        {"largest float kept", "gravityx", 3.4e38, [](const auto& c) { return c.gravity.x == 3.4e38f; }},
    };
    for (const auto& c : cases) {
        PlistKeys k = fountain();
        // Takes the place of the fountain's value if it has one, so the key appears once and the
        // other numbers stay ordinary.
        k.numbers[c.key] = c.value;
        // Numbers are written without an exponent, so 1e300 reaches the parser as a run of 301
        // digits before the decimal point.
        std::string text = plistText(k);
        auto parsed = parse(text);
        // One unusable number must not cost the whole effect, so the file still has to load.
        ASSERT_TRUE(parsed) << c.label;
        EXPECT_TRUE(c.holds(*parsed)) << c.label;
    }
}

TEST(ParticleConfigTest, MalformedFilesAreRejectedWithAReason) {
    std::string good = plistText(fountain());
    // The cut text must occur in the fixture's output exactly, with its two-space indent and six
    // decimals. If it does not, find returns npos and erase throws, so a change of format cannot
    // quietly turn this into a test of an intact file.
    auto without = [&](const std::string& cut) {
        std::string s = good;
        s.erase(s.find(cut), cut.size());
        return s;
    };
    struct Case {
        const char* label;
        std::string text;
    };
    // The rows go from text that is no XML, through XML of the wrong shape, to a well-formed file
    // that lacks the one key shown to be required. "truncated" keeps the first half, so its
    // closing tags are gone.
    const Case cases[] = {
        {"empty", ""},
        {"not XML", "maxParticles = 10"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"no plist", "<dict><key>maxParticles</key><real>3</real></dict>"},
        {"key without value", "<plist><dict><key>maxParticles</key></dict></plist>"},
        {"not a number", "<plist><dict><key>maxParticles</key><real>lots</real></dict></plist>"},
        {"unknown value type", "<plist><dict><key>maxParticles</key><float>3</float></dict></plist>"},
        {"no maxParticles", without("  <key>maxParticles</key>\n  <real>100.000000</real>\n")},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a reason left by the previous one cannot satisfy the check.
        std::string why;
        EXPECT_FALSE(parse(c.text, &why)) << c.label;
        EXPECT_FALSE(why.empty()) << c.label;
    }
}

}  // namespace
