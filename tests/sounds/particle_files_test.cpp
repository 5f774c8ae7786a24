// The particle files parse as property lists, hold every key the particle
// system reads, and last as long as the screens need: the ring for ever, the
// sparkle and the crumbs once, briefly.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <string>

namespace {

// One plist entry kept as its element name plus raw text. Conversion waits until number() is
// called, so string entries such as the texture name can sit in the same map.
struct Value {
    std::string type;  // "real", "integer" or "string"
    std::string text;
    // std::stod throws when the text does not start with a number, so call this only on entries
    // expected to be numeric.
    double number() const { return std::stod(text); }
};

// The <dict> of a plist as key -> value; empty if the file does not parse.
std::map<std::string, Value> readPlist(const std::string& path) {
    // A failed load, a missing <plist> and a missing <dict> all end as an empty map. Tests assert
    // that the map is not empty first, because p.at() throws on an absent key.
    pugi::xml_document doc;
    std::map<std::string, Value> out;
    if (!doc.load_file(path.c_str())) return out;
    const pugi::xml_node dict = doc.child("plist").child("dict");
    // Keys and values are alternating siblings, so stepping by the name "key" jumps over the value
    // element in between. pugixml's null nodes make a missing dict run this loop zero times.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        // The value is whatever node directly follows the key. This relies on pugixml's default
        // parsing, which drops comments and whitespace-only text that would otherwise come in
        // between.
        const pugi::xml_node v = k.next_sibling();
        // Assignment through operator[] means the last of two duplicate keys wins.
        out[k.text().get()] = Value{v.name(), v.text().get()};
    }
    return out;
}

std::string assetPath(const std::string& name) {
    return std::string(CRUSTLING_ASSETS_DIR) + "/" + name;
}

// Required of each file whatever its emitterType, so a file must carry the radius keys even if it
// does not emit in a circle.
const char* const kNumericKeys[] = {"maxParticles",
                                    "duration",
                                    "emitterType",
                                    "particleLifespan",
                                    "particleLifespanVariance",
                                    "startParticleSize",
                                    "startParticleSizeVariance",
                                    "finishParticleSize",
                                    "finishParticleSizeVariance",
                                    "startColorRed",
                                    "startColorGreen",
                                    "startColorBlue",
                                    "startColorAlpha",
                                    "startColorVarianceRed",
                                    "startColorVarianceGreen",
                                    "startColorVarianceBlue",
                                    "startColorVarianceAlpha",
                                    "finishColorRed",
                                    "finishColorGreen",
                                    "finishColorBlue",
                                    "finishColorAlpha",
                                    "finishColorVarianceRed",
                                    "finishColorVarianceGreen",
                                    "finishColorVarianceBlue",
                                    "finishColorVarianceAlpha",
                                    "angle",
                                    "angleVariance",
                                    "speed",
                                    "speedVariance",
                                    "gravityx",
                                    "gravityy",
                                    "radialAcceleration",
                                    "radialAccelVariance",
                                    "tangentialAcceleration",
                                    "tangentialAccelVariance",
                                    "sourcePositionVariancex",
                                    "sourcePositionVariancey",
                                    "rotationStart",
                                    "rotationStartVariance",
                                    "rotationEnd",
                                    "rotationEndVariance",
                                    "blendFuncSource",
                                    "blendFuncDestination",
                                    "maxRadius",
                                    "maxRadiusVariance",
                                    "minRadius",
                                    "rotatePerSecond",
                                    "rotatePerSecondVariance"};

// The parameter is a bare file name; assetPath() adds the directory.
class ParticleFile : public ::testing::TestWithParam<const char*> {};

TEST_P(ParticleFile, HoldsEveryKeyWithAUsableValue) {
    const auto p = readPlist(assetPath(GetParam()));
    ASSERT_FALSE(p.empty()) << GetParam() << " does not parse";
    for (const char* key : kNumericKeys) {
        // Has to be an ASSERT: the at() below would throw on a missing key instead of naming it.
        ASSERT_TRUE(p.count(key)) << "missing " << key;
        const Value& v = p.at(key);
        EXPECT_TRUE(v.type == "real" || v.type == "integer") << key << " is <" << v.type << ">";
        // std::stod accepts "nan" and "inf" as numbers, so parsing alone does not prove a usable
        // value.
        EXPECT_TRUE(std::isfinite(v.number())) << key;
    }
    // The joined names, such as "startColor" + "Red", are all in kNumericKeys, so the loop above
    // has already proved that at() will find them. The colour variances get no range check here.
    for (const char* c : {"startColor", "finishColor"}) {
        for (const char* ch : {"Red", "Green", "Blue", "Alpha"}) {
            const double v = p.at(std::string(c) + ch).number();
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
        }
    }
    // GL blend factors: zero, one, or the 0x300 family.
    for (const char* key : {"blendFuncSource", "blendFuncDestination"}) {
        // Plist numbers are read as doubles; the cast gives the integer to compare. In decimal the
        // accepted range is 768 to 776, so 771 passes and 777 fails.
        const int f = static_cast<int>(p.at(key).number());
        EXPECT_TRUE(f == 0 || f == 1 || (f >= 0x300 && f <= 0x308)) << key << " " << f;
    }
    ASSERT_TRUE(p.count("textureFileName"));
    EXPECT_EQ(p.at("textureFileName").type, "string");
    const std::string tex = p.at("textureFileName").text;
    // More than four characters means there is a name in front of ".png". Only the name is tested,
    // not whether the picture exists.
    EXPECT_TRUE(tex.size() > 4 && tex.ends_with(".png")) << tex;
    EXPECT_GT(p.at("maxParticles").number(), 0.0);
    // Strictly greater, so a lifespan of 0.5 with a variance of 0.5 fails: such a particle could
    // be born with no time to live.
    EXPECT_GT(p.at("particleLifespan").number(), p.at("particleLifespanVariance").number());
}

INSTANTIATE_TEST_SUITE_P(AllParticles, ParticleFile,
                         ::testing::Values("Ring_Hint.plist", "ToolCompleteParticle.plist", "eatting.plist"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the text from the dot on is cut: "Ring_Hint.plist"
                             // becomes "Ring_Hint".
                             std::string n = info.param;
                             return n.substr(0, n.find('.'));
                         });

TEST(RingHint, CirclesForEverRoundTheSnapZone) {
    const auto p = readPlist(assetPath("Ring_Hint.plist"));
    ASSERT_FALSE(p.empty());
    // -1 marks endless emission; a positive duration would make the ring stop by itself.
    EXPECT_EQ(p.at("duration").number(), -1.0);
    EXPECT_EQ(p.at("emitterType").number(), 1.0);
    EXPECT_NE(p.at("rotatePerSecond").number(), 0.0);
    // Shown at scale 0.8: the ring line is 60-80 units across and stays
    // outside the 30-unit snap radius.
    const double scale = 0.8;
    // Twice the radius at the shown scale. The limits of 60 and 80 therefore allow a maxRadius
    // from 37.5 to 50.
    const double across = 2.0 * scale * p.at("maxRadius").number();
    EXPECT_GE(across, 60.0);
    EXPECT_LE(across, 80.0);
    // The innermost starting radius also has to clear the snap zone: 30 / 0.8 = 37.5 in file
    // units. A maxRadius of 45 thus leaves room for a variance of at most 7.5.
    EXPECT_GE(scale * (p.at("maxRadius").number() - p.at("maxRadiusVariance").number()), 30.0);
    // minRadius must clear the same 37.5, so particles that move towards it do not enter the snap
    // zone either.
    EXPECT_GE(scale * p.at("minRadius").number(), 30.0);
}

// One-shots: emission stops after `duration`; particles emitted over it at
// maxParticles / particleLifespan per second.
struct OneShot {
    const char* file;
    // Compared with duration plus the longest lifespan, not with the duration alone.
    double maxSeconds;  // the last particle is gone by then
    int minEmitted;
    int maxEmitted;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a failing
// parameter instead of the struct's raw bytes.
void PrintTo(const OneShot& o, std::ostream* os) {
    *os << o.file;
}

class OneShotFile : public ::testing::TestWithParam<OneShot> {};

TEST_P(OneShotFile, StopsByItselfSoon) {
    const auto p = readPlist(assetPath(GetParam().file));
    ASSERT_FALSE(p.empty());
    const double duration = p.at("duration").number();
    const double life = p.at("particleLifespan").number();
    EXPECT_GT(duration, 0.0);
    // Worst case: a particle emitted at the very end that lives its full lifespan plus variance.
    // For instance 0.1 + 0.5 + 0.1 gives 0.7 s, inside a limit of 1.0.
    EXPECT_LE(duration + life + p.at("particleLifespanVariance").number(), GetParam().maxSeconds);
    // Rate times duration. For instance 40 particles with a lifespan of 0.5 s are emitted at 80
    // per second, so 0.1 s yields 8, within the crumbs' 3 to 15.
    const double emitted = duration * p.at("maxParticles").number() / life;
    EXPECT_GE(emitted, GetParam().minEmitted);
    EXPECT_LE(emitted, GetParam().maxEmitted);
}

INSTANTIATE_TEST_SUITE_P(Bursts, OneShotFile,
                         // The sparkle must read before the level select fades (0.5 s); crumbs
                         // stay few because every bite adds a system.
                         ::testing::Values(OneShot{"ToolCompleteParticle.plist", 1.0, 30, 120},
                                           OneShot{"eatting.plist", 1.0, 3, 15}),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

TEST(PlistReader, GivesNothingForABrokenFile) {
    // Pins down the empty result that the other tests rely on to tell an unreadable file from one
    // that lacks a key.
    EXPECT_TRUE(readPlist(std::string(CRUSTLING_SOURCE_DIR) + "/no/such/file.plist").empty());
}

}  // namespace
