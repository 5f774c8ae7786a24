// The key-value settings store: typed values by key, kept in memory and
// written on flush() to "settings.xml" in the writable folder.
//
//   auto& s = eng::SettingsStore::getInstance();
//   s.setBoolForKey("Level_Compelet_2", true);
//   s.flush();
//   bool open = s.getBoolForKey("Level_Compelet_2", false);
//
// The file is read on first use. A missing file reads as no values (every
// get gives its default) with one log line. A file that is there but cannot
// be read (no permission, a folder, a FIFO) is left exactly as it is for the
// rest of the run: the values live in memory only, flushes write nothing and
// return false, and one log line says so. A damaged file keeps every whole
// entry wherever it stands: its bytes are copied to "settings.xml.damaged-N"
// (N one more than the highest there; the kDamagedCopies most recent are
// kept) and the file is rewritten with what was kept. A file over
// kMaxSettingsBytes is moved aside unread under the same names.
//
// A flush reads the file again first and keeps what another copy of the game
// wrote meanwhile: every value this run has not set or removed since it last
// read or wrote the file is taken from the file. So an unlock stored there is
// never taken back, except by this run setting it false itself. A flush that
// cannot write logs and keeps the values in memory; the next flush tries
// again. A value read as another type than it was stored gives the default.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/settings/settings_xml.h"

namespace eng {

class SettingsStore {
  public:
    static constexpr size_t kMaxSettingsBytes = 1 << 20;
    // Damaged originals are kept as the file's name, this and a number.
    static constexpr const char* kDamagedSuffix = ".damaged-";
    static constexpr int kDamagedCopies = 5;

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

    // Writes every value to the file atomically, taking in what another
    // copy wrote meanwhile (above). False (and one log line) when it could
    // not; the values stay in memory either way.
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
    SettingsMap& changing(const std::string& key);
    void load();
    // The values in `bytes`; a damaged file's bytes are kept aside first.
    // Nullopt when they are damaged and could not be kept.
    std::optional<SettingsMap> readKeepingDamage(const std::vector<uint8_t>& bytes, bool& damaged);
    // Copies damaged bytes to the next numbered name and drops the oldest;
    // the copy's name, or empty when it could not be written.
    std::string keepDamaged(const std::vector<uint8_t>& bytes);
    std::vector<int> damagedNumbers() const;
    std::string nextDamagedName(int& number) const;
    void dropOldDamaged(int newest) const;

    std::string customPath_;
    std::string loadedPath_;
    std::optional<SettingsMap> values_;
    // What the file holds as far as this store knows (read or last written):
    // when it still holds that, nobody else wrote it.
    std::optional<std::string> onDisk_;
    // Keys set or removed since the file was last read or written.
    std::set<std::string> changed_;
    // The file is there but could not be read: it is never written this run.
    bool memoryOnly_ = false;
};

}  // namespace eng
