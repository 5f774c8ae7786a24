/*
 * Keeps typed settings in memory, loads them from an XML file on first use and merges them back
 * into it on flush. Reads and writes both go through values(), which triggers the load; writes
 * also go through changing(), which records the key so that flush() knows which values are this
 * run's own. Whatever cannot be read, or is damaged and cannot be copied aside, is not
 * overwritten.
 */
#include "engine/settings/settings_store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace fs = std::filesystem;

namespace eng {

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore store;
    return store;
}

// Once values are loaded the path is pinned to the file they came from; a new custom path counts
// only because setFilePath() drops the values.
std::string SettingsStore::filePath() const {
    if (values_) return loadedPath_;
    return customPath_.empty() ? getWritablePath() + "/" + kSettingsFileName : customPath_;
}

void SettingsStore::setFilePath(const std::string& path) {
    customPath_ = path;
    reload();
}

// Changes not yet flushed are lost here. Clearing memoryOnly_ gives a file that could not be read
// before another try.
void SettingsStore::reload() {
    values_.reset();
    onDisk_.reset();
    changed_.clear();
    memoryOnly_ = false;
}

SettingsMap& SettingsStore::values() {
    if (!values_) load();
    return *values_;
}

// The key is recorded even if the value ends up the same, so this run's choice wins over the
// file's at the next flush.
SettingsMap& SettingsStore::changing(const std::string& key) {
    SettingsMap& v = values();
    changed_.insert(key);
    return v;
}

namespace {
// Nothing there (a part of the path that is a plain file is no folder of it).
bool nothingThere(int error) {
    return error == ENOENT || error == ENOTDIR;
}

std::string reasonFor(int error) {
    if (error == EISDIR) return "it is a folder";
    if (error == EINVAL) return "it is not a regular file";
    return std::strerror(error);
}
}  // namespace

void SettingsStore::load() {
    // Must come before values_ is filled: from then on filePath() returns loadedPath_, which would
    // still be the previous path.
    loadedPath_ = filePath();
    // Starts as an empty map, so every early return below leaves a usable store that answers with
    // defaults.
    values_.emplace();
    const auto size = fileSize(loadedPath_);
    if (size && *size > kMaxSettingsBytes) {
        // Too big to be ours: kept aside unread.
        int number = 0;
        const std::string aside = nextDamagedName(number);
        const bool moved = ::rename(loadedPath_.c_str(), aside.c_str()) == 0;
        if (moved) dropOldDamaged(number);
        warn("settings: %s is damaged (%llu bytes, over the limit of %zu); %s; using defaults",
             loadedPath_.c_str(), static_cast<unsigned long long>(*size), kMaxSettingsBytes,
             moved ? ("moved aside to " + aside).c_str() : "could not move it aside");
        // Left where it is, it must not be written over.
        memoryOnly_ = !moved;
        return;
    }
    int error = 0;
    auto bytes = readFile(loadedPath_, error);
    if (!bytes) {
        if (nothingThere(error)) {
            log("settings: no %s yet; starting from defaults", loadedPath_.c_str());
        } else {
            memoryOnly_ = true;
            warn(
                "settings: cannot read %s (%s); it is left as it is, and this run keeps its settings in "
                "memory only",
                loadedPath_.c_str(), reasonFor(error).c_str());
        }
        return;
    }
    bool damaged = false;
    auto read = readKeepingDamage(*bytes, damaged);
    if (!read) {
        // Damaged, and no copy could be kept: left as it is.
        memoryOnly_ = true;
        return;
    }
    *values_ = std::move(*read);
    if (!damaged) {
        // The exact bytes are kept, not the parsed values, so flush() can tell by plain comparison
        // whether anyone has written the file since.
        onDisk_.emplace(bytes->begin(), bytes->end());
        return;
    }
    const std::string text = writeSettingsXml(*values_);
    // If this write fails, onDisk_ stays unset and the next flush reads the file's entries again.
    if (writeFileAtomically(loadedPath_, text.data(), text.size())) onDisk_ = text;
}

std::optional<SettingsMap> SettingsStore::readKeepingDamage(const std::vector<uint8_t>& bytes,
                                                            bool& damaged) {
    std::string problem;
    SettingsMap values = readSettingsXml(bytes, problem);
    damaged = !problem.empty();
    if (!damaged) return values;
    const int kept = static_cast<int>(values.size());
    const std::string aside = keepDamaged(bytes);
    warn("settings: %s is damaged (%s); kept %d readable entries; %s", loadedPath_.c_str(), problem.c_str(),
         kept,
         aside.empty() ? "it could not be copied aside, so it is left as it is"
                       : ("the old file is kept as " + aside).c_str());
    // Without a copy, the file holds the only trace of the damaged entries, so callers take
    // nullopt as an order not to write it.
    if (aside.empty()) return std::nullopt;
    return values;
}

// Collects N from each sibling named like the settings file plus the suffix and N. A folder that
// cannot be opened gives an empty list.
std::vector<int> SettingsStore::damagedNumbers() const {
    const fs::path file(loadedPath_);
    const std::string prefix = file.filename().string() + kDamagedSuffix;
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::vector<int> numbers;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        int n = 0;
        const char* digits = name.c_str() + prefix.size();
        auto [end, err] = std::from_chars(digits, name.c_str() + name.size(), n);
        // The number must run to the end of the name: "settings.xml.damaged-12" gives 12, while
        // "settings.xml.damaged-12b" or a number too big for int is passed over.
        if (err == std::errc() && *end == '\0' && end != digits) numbers.push_back(n);
    }
    return numbers;
}

std::string SettingsStore::nextDamagedName(int& number) const {
    const std::vector<int> numbers = damagedNumbers();
    // One above the highest, not the first gap: with 3 and 7 there, the next is 8. A higher number
    // thus means a later copy, which dropOldDamaged() relies on.
    number = numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
    return loadedPath_ + kDamagedSuffix + std::to_string(number);
}

void SettingsStore::dropOldDamaged(int newest) const {
    std::error_code ec;
    // With newest 8 and five copies kept, numbers up to 3 go and 4 to 8 stay. Failed removals are
    // ignored and come up again next time.
    for (int n : damagedNumbers())
        if (n <= newest - kDamagedCopies) fs::remove(loadedPath_ + kDamagedSuffix + std::to_string(n), ec);
}

std::string SettingsStore::keepDamaged(const std::vector<uint8_t>& bytes) {
    int number = 0;
    const std::string aside = nextDamagedName(number);
    // Older copies are dropped only once the new one is written, so a failed write costs none of
    // them.
    if (!writeFileAtomically(aside, bytes)) return {};
    dropOldDamaged(number);
    return aside;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    auto& v = values();
    // The getters look up with find() because operator[] would add the missing key, and the next
    // flush would write it out.
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    const bool* b = std::get_if<bool>(&it->second);
    return b ? *b : defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    // Assigning replaces the stored type along with the value, so a key that held an int becomes a
    // bool.
    changing(key)[key] = value;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    changing(key)[key] = value;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    if (const int* i = std::get_if<int>(&it->second)) return float(*i);
    return defaultValue;
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    changing(key)[key] = value;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : defaultValue;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    changing(key)[key] = value;
}

bool SettingsStore::hasKey(const std::string& key) {
    return values().count(key) != 0;
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    // The key is marked as changed even if it was absent, which keeps flush() from bringing it
    // back out of the file.
    changing(key).erase(key);
}

bool SettingsStore::flush() {
    // Comes first because it may load the file, and that load decides memoryOnly_.
    SettingsMap& mine = values();
    if (memoryOnly_) return false;  // said when it was read
    // Another copy of the game may have written since: what the file holds
    // now is kept, but for what this run set or removed.
    int error = 0;
    const auto bytes = readFile(loadedPath_, error);
    if (!bytes && !nothingThere(error)) {
        warn("settings: cannot read %s before writing it (%s); it is left as it is", loadedPath_.c_str(),
             reasonFor(error).c_str());
        return false;
    }
    // True only when the file was read and matches byte for byte; a missing file matches nothing,
    // so it gets written.
    const auto holds = [&bytes](const std::string& text) {
        return bytes && std::equal(bytes->begin(), bytes->end(), text.begin(), text.end());
    };
    if (bytes && !(onDisk_ && holds(*onDisk_))) {
        bool damaged = false;
        const auto theirs = readKeepingDamage(*bytes, damaged);
        if (!theirs) return false;
        // If the file now says 9 for a key loaded as 5 and this run only set another key, 9 is
        // taken and the other key keeps this run's value. Keys that vanished from the file are not
        // removed here.
        for (const auto& [key, value] : *theirs)
            if (!changed_.count(key)) mine[key] = value;
    }
    std::string text = writeSettingsXml(mine);
    if (!holds(text)) {
        // Forgotten before the write, so that after a failure the next flush merges from the file
        // again instead of trusting old contents.
        onDisk_.reset();
        // writeFileAtomically logs the reason when it fails.
        if (!writeFileAtomically(loadedPath_, text.data(), text.size())) return false;
    }
    onDisk_ = std::move(text);
    // Reached only when the file holds these values; after a failed write the keys stay marked and
    // still win next time.
    changed_.clear();
    return true;
}

}  // namespace eng
