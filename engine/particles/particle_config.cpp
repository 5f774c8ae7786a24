/*
 * Turns the XML bytes of a plist into a ParticleConfig in two stages. readDict() flattens the top
 * dict into a map of typed Values and fails on broken structure or unreadable numbers.
 * parseParticlePlist() then looks the settings up by name through small lambdas, which put a
 * default in place of a number that is absent, stored as text or out of range. So damage to the
 * structure rejects the file, while an odd setting only falls back; the exception is maxParticles,
 * which must be there.
 */
#include "engine/particles/particle_config.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <pugixml.hpp>

namespace eng {
namespace {

// More than any editor preset uses; keeps a bad file from reserving gigabytes.
constexpr int kMaxParticles = 10000;

// `kind` tells which field counts: `text` for String, `number` for Number and, as 1 or 0, for
// Bool.
struct Value {
    enum class Kind { Number, String, Bool } kind;
    double number = 0;
    std::string text;
};

bool parseNumber(const char* s, double& out) {
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
    if (!*s) return false;
    char* end = nullptr;
    // strtod() stops at the first character it cannot use, so "12px" leaves `end` at the p and is
    // refused below. "1e999" overflows to infinity, which isfinite() turns down together with
    // "nan".
    out = std::strtod(s, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    return end && *end == '\0' && std::isfinite(out);
}

// Takes the dict's child elements in pairs, a key and then its value, without going into nested
// dicts or arrays. A key that comes twice keeps its last value. After a failure `out` still holds
// the pairs read so far, so it counts only when this returns true.
bool readDict(const pugi::xml_node& dict, std::map<std::string, Value>& out, std::string& err) {
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (std::string(n.name()) != "key") {
            err = std::string("unexpected <") + n.name() + "> in dict";
            return false;
        }
        std::string key = n.child_value();
        pugi::xml_node v = n.next_sibling();
        while (v && v.type() != pugi::node_element) v = v.next_sibling();
        if (!v) {
            err = "key " + key + " has no value";
            return false;
        }
        std::string kind = v.name();
        Value val{Value::Kind::Number};
        if (kind == "real" || kind == "integer") {
            if (!parseNumber(v.child_value(), val.number)) {
                err = "key " + key + " is not a number";
                return false;
            }
        } else if (kind == "string") {
            val.kind = Value::Kind::String;
            val.text = v.child_value();
        } else if (kind == "true" || kind == "false") {
            val.kind = Value::Kind::Bool;
            val.number = kind == "true" ? 1 : 0;
        } else if (kind != "data" && kind != "dict" && kind != "array" && kind != "date") {
            err = "key " + key + " has a value of unknown type <" + kind + ">";
            return false;
        } else {
            // Being a String, it makes num() treat the key as absent and use the default.
            val.kind = Value::Kind::String;  // kept but unused (embedded data and the like)
        }
        out[key] = val;
        // Steps onto the value, so that the loop's next_sibling() lands on the next key.
        n = v;
    }
    return true;
}

}  // namespace

std::optional<ParticleConfig> parseParticlePlist(const std::vector<uint8_t>& bytes, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<ParticleConfig> {
        if (error) *error = why;
        return std::nullopt;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(bytes.data(), bytes.size());
    if (!res) return fail(std::string("bad XML: ") + res.description());
    pugi::xml_node dict = doc.child("plist").child("dict");
    // child() of a null node is a null node again, so this one test covers a missing plist and a
    // missing dict.
    if (!dict) return fail("no <plist><dict>");
    std::map<std::string, Value> keys;
    std::string err;
    if (!readDict(dict, keys, err)) return fail(err);

    // Bools pass as 1 or 0, so a flag may be written as true or as the integer 1.
    auto num = [&keys](const char* k, double def = 0) {
        auto it = keys.find(k);
        return it != keys.end() && it->second.kind != Value::Kind::String ? it->second.number : def;
    };
    // Beyond a float's range, a number takes the default, as out-of-range ints do.
    auto f = [&num](const char* k, double def = 0) {
        // 1e39 is a finite double but too large for a float, and casting it would be undefined;
        // hence the test before the cast.
        const double v = num(k, def);
        return static_cast<float>(std::fabs(v) <= std::numeric_limits<float>::max() ? v : def);
    };
    auto color = [&f](const char* prefix) {
        // The channel names are appended to the prefix: "startColorVariance" reads
        // "startColorVarianceRed" and so on. A channel that is absent is 0.
        std::string p = prefix;
        return Color4F{f((p + "Red").c_str()), f((p + "Green").c_str()), f((p + "Blue").c_str()),
                       f((p + "Alpha").c_str())};
    };
    // Numbers that become ints: out of range, they take the default.
    auto whole = [&num](const char* k, double def, double lo, double hi) {
        // Checked while still a double, because casting a value the integer type cannot hold is
        // undefined. A positionType of 7 is outside 0 to 2 and becomes 0, which is Free.
        const double v = num(k, def);
        return v >= lo && v <= hi ? v : def;
    };
    if (!keys.count("maxParticles")) return fail("no maxParticles");

    ParticleConfig c;
    // Clamped before rounding: -5 gives 0, 10.6 gives 11 and 50000 gives 10000.
    c.maxParticles =
        static_cast<int>(std::lround(std::clamp(num("maxParticles"), 0.0, double(kMaxParticles))));
    c.mode = num("emitterType") == 1 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
    int pt = static_cast<int>(whole("positionType", 0, 0, 2));
    c.positionType = pt == 1   ? ParticleConfig::PositionType::Relative
                     : pt == 2 ? ParticleConfig::PositionType::Grouped
                               : ParticleConfig::PositionType::Free;
    c.duration = f("duration", -1);
    c.life = std::max(0.0f, f("particleLifespan"));
    c.lifeVar = f("particleLifespanVariance");
    c.startSize = f("startParticleSize");
    c.startSizeVar = f("startParticleSizeVariance");
    // The emitter compares with exactly -1 to mean "keep the start size", so an absent key has to
    // give -1 and not 0. endRadius below works the same way.
    c.endSize = f("finishParticleSize", -1);
    c.endSizeVar = f("finishParticleSizeVariance");
    c.startColor = color("startColor");
    c.startColorVar = color("startColorVariance");
    c.endColor = color("finishColor");
    c.endColorVar = color("finishColorVariance");
    c.startSpin = f("rotationStart");
    c.startSpinVar = f("rotationStartVariance");
    c.endSpin = f("rotationEnd");
    c.endSpinVar = f("rotationEndVariance");
    c.angle = f("angle");
    c.angleVar = f("angleVariance");
    c.sourcePosition = Vec2(f("sourcePositionx"), f("sourcePositiony"));
    c.posVar = Vec2(f("sourcePositionVariancex"), f("sourcePositionVariancey"));
    c.gravity = Vec2(f("gravityx"), f("gravityy"));
    c.speed = f("speed");
    c.speedVar = f("speedVariance");
    c.radialAccel = f("radialAcceleration");
    c.radialAccelVar = f("radialAccelVariance");
    c.tangentialAccel = f("tangentialAcceleration");
    c.tangentialAccelVar = f("tangentialAccelVariance");
    c.rotationIsDir = num("rotationIsDir") != 0;
    // Radius-mode particles travel from the maximum radius to the minimum, so the file's max is
    // the start and its min the end.
    c.startRadius = f("maxRadius");
    c.startRadiusVar = f("maxRadiusVariance");
    c.endRadius = f("minRadius", -1);
    c.endRadiusVar = f("minRadiusVariance");
    c.rotatePerSecond = f("rotatePerSecond");
    c.rotatePerSecondVar = f("rotatePerSecondVariance");
    // The default pair suits textures with premultiplied alpha, which is what the picture loader
    // makes.
    c.blend.src = static_cast<uint32_t>(whole("blendFuncSource", gl::ONE, 0, 0xFFFF));
    c.blend.dst = static_cast<uint32_t>(whole("blendFuncDestination", gl::ONE_MINUS_SRC_ALPHA, 0, 0xFFFF));
    if (keys.count("emissionRate")) {
        c.emissionRate = std::max(0.0f, f("emissionRate"));
    } else {
        // Without a rate of its own, the emitter gets the one that keeps about maxParticles alive:
        // 100 particles living 2 seconds need 50 a second. A life of 0 would divide by zero, so
        // the count itself serves as the rate.
        c.emissionRate = c.life > 0 ? float(c.maxParticles) / c.life : float(c.maxParticles);
    }
    if (auto it = keys.find("textureFileName"); it != keys.end() && it->second.kind == Value::Kind::String) {
        c.textureFile = it->second.text;
    }
    return c;
}

}  // namespace eng
