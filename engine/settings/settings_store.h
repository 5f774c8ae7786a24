// The key-value settings store: typed values by key, kept in memory and
// written on flush() to "settings.xml" in the writable folder.
//
//   auto& s = eng::SettingsStore::getInstance();
//   s.setBoolForKey("Level_Compelet_2", true);
//   s.flush();
//   bool open = s.getBoolForKey("Level_Compelet_2", false);
//
// The file is read on first use. A missing file reads as no values (every
// get gives its default) with one log line. A damaged one keeps every entry
// that can still be read: its bytes are copied to "settings.xml.damaged"
// and the file is rewritten with what was kept. A file over
// kMaxSettingsBytes is moved aside unread. A flush that
// cannot write logs and keeps the values in memory; the next flush tries
// again. A value read as another type than it was stored gives the default.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/settings/settings_xml.h"

namespace eng {

class SettingsStore {
  public:
    static constexpr size_t kMaxSettingsBytes = 1 << 20;
    static constexpr const char* kDamagedSuffix = ".damaged";

    static SettingsStore& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    // Integers read as floats too.
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    void setFloatForKey(const std::string& key, float value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    // Every value, by key (state dumps).
    const SettingsMap& allValues() { return values(); }
    void deleteValueForKey(const std::string& key);

    // Writes every value to the file atomically. False (and one log line)
    // when it could not; the values stay in memory either way.
    bool flush();

    // The file used from the next load on; empty means "settings.xml" in the
    // writable folder. Drops the values in memory, like reload().
    void setFilePath(const std::string& path);
    // The file the values came from (or will, once loaded).
    std::string filePath() const;
    // Forgets the values in memory; the next use reads the file again.
    void reload();

  private:
    SettingsStore() = default;
    SettingsMap& values();
    void load();
    void salvage(const std::vector<uint8_t>& bytes, const std::string& problem);

    std::string customPath_;
    std::string loadedPath_;
    std::optional<SettingsMap> values_;
    // What the file holds as far as this store knows (read or last written):
    // a flush that would write the same again is skipped.
    std::optional<std::string> onDisk_;
};

}  // namespace eng
