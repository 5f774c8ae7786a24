/*
 * Holds settings in an optional map that is filled from disk the first time a value is needed and
 * written back only by flush(). Getters, setters and flush() all reach the map through values(),
 * which runs load() when the optional is empty. load() parses the file, salvages a damaged one, or
 * leaves an empty map. The path is fixed at load time, so a flush goes to the file the values came
 * from until reload() or setFilePath() drops them.
 */
#include "engine/settings/settings_store.h"

#include <cstdio>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace eng {

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore store;
    return store;
}

std::string SettingsStore::filePath() const {
    // Once values are loaded their own path wins over customPath_.
    if (values_) return loadedPath_;
    return customPath_.empty() ? getWritablePath() + "/" + kSettingsFileName : customPath_;
}

void SettingsStore::setFilePath(const std::string& path) {
    customPath_ = path;
    // Without dropping the loaded values, filePath() would go on returning the old path. Changes
    // not yet flushed are lost here.
    reload();
}

void SettingsStore::reload() {
    values_.reset();
    onDisk_.reset();
}

SettingsMap& SettingsStore::values() {
    if (!values_) load();
    return *values_;
}

void SettingsStore::load() {
    // Must come before values_ is filled: from then on filePath() just returns loadedPath_.
    loadedPath_ = filePath();
    // An empty map is put in place first, so each early return below still leaves values()
    // something to dereference and doesn't trigger another load.
    values_.emplace();
    if (!fileExists(loadedPath_)) {
        log("settings: no %s yet; starting from defaults", loadedPath_.c_str());
        return;
    }
    const auto size = fileSize(loadedPath_);
    if (size && *size > kMaxSettingsBytes) {
        // Too big to be ours: kept aside unread.
        const std::string aside = loadedPath_ + kDamagedSuffix;
        const bool moved = ::rename(loadedPath_.c_str(), aside.c_str()) == 0;
        log("settings: %s is damaged (%llu bytes, over the limit of %zu); %s; using defaults",
            loadedPath_.c_str(), static_cast<unsigned long long>(*size), kMaxSettingsBytes,
            moved ? ("moved aside to " + aside).c_str() : "could not move it aside");
        return;
    }
    auto bytes = readFile(loadedPath_);
    if (!bytes) {
        log("settings: cannot read %s; using defaults", loadedPath_.c_str());
        return;
    }
    std::string problem;
    auto parsed = parseSettingsXml(*bytes, problem);
    if (!parsed) {
        // This path leaves onDisk_ empty, so the next flush() writes the file even if no value has
        // changed since.
        salvage(*bytes, problem);
        return;
    }
    if (!problem.empty()) log("settings: %s: %s", loadedPath_.c_str(), problem.c_str());
    *values_ = std::move(*parsed);
    // These are the bytes as read, not as this store would format them. A file with other spacing
    // or key order therefore differs from the generated text and is rewritten by the first flush.
    onDisk_.emplace(bytes->begin(), bytes->end());
}

void SettingsStore::salvage(const std::vector<uint8_t>& bytes, const std::string& problem) {
    int kept = 0;
    *values_ = salvageSettingsXml(bytes, kept);
    // The damaged bytes are copied aside before the file is rewritten, so
    // nothing is lost whichever write fails.
    const std::string aside = loadedPath_ + kDamagedSuffix;
    const bool copied = writeFileAtomically(aside, bytes);
    bool rewritten = false;
    // The original is overwritten only once its copy exists; otherwise the damaged file is still
    // the sole record of the lost entries.
    if (copied) {
        const std::string text = writeSettingsXml(*values_);
        rewritten = writeFileAtomically(loadedPath_, text.data(), text.size());
    }
    log("settings: %s is damaged (%s); kept %d readable entries; %s", loadedPath_.c_str(), problem.c_str(),
        kept,
        copied
            ? (rewritten ? ("the old file is kept as " + aside).c_str() : "the file could not be rewritten")
            : "it could not be copied aside, so it is left as it is");
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    // The stored type must match exactly: an int 1 read as a bool gives the default, not true.
    const bool* b = std::get_if<bool>(&it->second);
    return b ? *b : defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    // Assigning replaces the type along with the value, so a key that held a string becomes a
    // bool.
    values()[key] = value;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    values()[key] = value;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    // A whole number stored as int 3 comes back as 3.0 instead of the default. The reverse doesn't
    // hold: getIntegerForKey() gives its default for a stored float.
    if (const int* i = std::get_if<int>(&it->second)) return float(*i);
    return defaultValue;
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    values()[key] = value;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : defaultValue;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    values()[key] = value;
}

bool SettingsStore::hasKey(const std::string& key) {
    return values().count(key) != 0;
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    values().erase(key);
}

bool SettingsStore::flush() {
    // values() has to run before loadedPath_ is used below, since on a fresh or reloaded store it
    // is the call that sets the path.
    std::string text = writeSettingsXml(values());
    // Unchanged, and the file still there at that size: nothing to write.
    if (onDisk_ == text && fileSize(loadedPath_) == text.size()) return true;
    // Forgotten before the write, so that after a failure the next flush() doesn't take the file
    // for up to date and skips nothing.
    onDisk_.reset();
    // writeFileAtomically logs the reason when it fails.
    if (!writeFileAtomically(loadedPath_, text.data(), text.size())) return false;
    onDisk_ = std::move(text);
    return true;
}

}  // namespace eng
