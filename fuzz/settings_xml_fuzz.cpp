// Any bytes through the settings reader and the salvage of damaged files.
// What parses writes back and parses to the same values; the store's read
// keeps every entry a clean parse found; and the bytes as damage inside a
// file, between two whole entries, take neither of them away.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/settings/settings_xml.h"
#include "fuzz/quiet_log.h"

namespace {

bool same(const eng::SettingsMap& a, const eng::SettingsMap& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        const auto* fa = std::get_if<float>(&ia->second);
        const auto* fb = std::get_if<float>(&ib->second);
        if (fa ? !(*fa == *fb || (std::isnan(*fa) && std::isnan(*fb))) : ia->second != ib->second)
            return false;
    }
    return true;
}

// The bytes as damage between two whole entries of a real file.
void checkEntriesAroundDamage(const std::vector<uint8_t>& damage) {
    const std::string before =
        "<?xml version=\"1.0\"?>\n<settings>\n  <bool key=\"fuzz.before\">true</bool>\n";
    const std::string after = "\n  <bool key=\"fuzz.after\">true</bool>\n</settings>\n";
    std::vector<uint8_t> doc(before.begin(), before.end());
    doc.insert(doc.end(), damage.begin(), damage.end());
    doc.insert(doc.end(), after.begin(), after.end());
    std::string problem;
    const eng::SettingsMap read = eng::readSettingsXml(doc, problem);
    for (const char* key : {"fuzz.before", "fuzz.after"}) {
        const auto it = read.find(key);
        if (it == read.end() || !std::holds_alternative<bool>(it->second) || !std::get<bool>(it->second))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::vector<uint8_t> bytes(data, data + size);
    checkEntriesAroundDamage(bytes);
    std::string problem;
    const auto parsed = eng::parseSettingsXml(bytes, problem);
    int kept = -1;
    const eng::SettingsMap salvaged = eng::salvageSettingsXml(bytes, kept);
    if (kept != int(salvaged.size())) std::abort();
    if (!parsed) return 0;
    const std::string written = eng::writeSettingsXml(*parsed);
    std::string again;
    const auto reread = eng::parseSettingsXml(std::vector<uint8_t>(written.begin(), written.end()), again);
    if (!reread || !again.empty() || !same(*parsed, *reread)) std::abort();
    // What the store reads keeps every entry the clean parse found.
    std::string readProblem;
    const eng::SettingsMap read = eng::readSettingsXml(bytes, readProblem);
    if (readProblem != problem) std::abort();
    if (problem.empty() && !same(read, *parsed)) std::abort();
    for (const auto& [key, value] : *parsed)
        if (!read.count(key)) std::abort();
    return 0;
}
