// Writes small particle-editor plist files for the particle tests.
#pragma once

#include <fstream>
#include <map>
#include <string>

namespace eng::testing_support {

// Keys with numeric values become <real>, those given as strings <string>.
struct PlistKeys {
    // A map holds each key once and in sorted order, so the text does not depend on the order of
    // filling. A test that needs a repeated key has to add it to the text.
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> strings;
};

// Keys and strings go in unescaped, so they must not contain "&" or "<".
inline std::string plistText(const PlistKeys& keys) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : keys.numbers) {
        // std::to_string gives six decimals, so 100 becomes 100.000000 and anything under half a
        // millionth becomes zero.
        s += "  <key>" + k + "</key>\n  <real>" + std::to_string(v) + "</real>\n";
    }
    for (const auto& [k, v] : keys.strings) {
        s += "  <key>" + k + "</key>\n  <string>" + v + "</string>\n";
    }
    return s + "</dict>\n</plist>\n";
}

// The folder must already exist; an existing file is overwritten.
inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A steady fountain: 10 per second, 1 s lives, room for 100.
inline PlistKeys fountain() {
    PlistKeys k;
    // About 10 particles are alive at once, well below 100, so the limit does not hold back the
    // rate.
    k.numbers = {{"maxParticles", 100},     {"emissionRate", 10},         {"particleLifespan", 1},
                 {"duration", -1},          {"emitterType", 0},           {"startParticleSize", 8},
                 {"finishParticleSize", 8}, {"startColorRed", 1},         {"startColorGreen", 1},
                 {"startColorBlue", 1},     {"startColorAlpha", 1},       {"finishColorRed", 1},
                 {"finishColorGreen", 1},   {"finishColorBlue", 1},       {"finishColorAlpha", 1},
                 {"blendFuncSource", 1},    {"blendFuncDestination", 771}};
    return k;
}

}  // namespace eng::testing_support
