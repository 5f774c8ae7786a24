// The settings file: one element per value, named for its type.
//
//   <?xml version="1.0"?>
//   <settings>
//     <bool key="Level_Compelet_1">true</bool>
//     <int key="plays">3</int>
//     <float key="volume">0.2</float>
//     <string key="name">Ana</string>
//   </settings>
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using SettingValue = std::variant<bool, int, float, std::string>;
using SettingsMap = std::map<std::string, SettingValue>;

inline constexpr const char* kSettingsFileName = "settings.xml";

// Nullopt when the document cannot be used at all, with the reason in
// `problem`. Otherwise the values; entries that cannot be read are left out
// and `problem` says how many (empty when none). A key given twice is damage
// too: a true bool wins over a false one, other values take the later.
std::optional<SettingsMap> parseSettingsXml(const std::vector<uint8_t>& bytes, std::string& problem);

// What can still be read of a damaged document: every whole entry (an
// element from its '<' to its end tag, closed) with a readable value,
// wherever it stands, each read on its own; keys given twice as above.
// `kept` is how many.
SettingsMap salvageSettingsXml(const std::vector<uint8_t>& bytes, int& kept);

// What the store reads of a file: the clean parse when the file is whole;
// else every entry either the parse or the salvage finds (keys met twice as
// above), with what is damaged in `problem` (empty when nothing is).
SettingsMap readSettingsXml(const std::vector<uint8_t>& bytes, std::string& problem);

std::string writeSettingsXml(const SettingsMap& values);

}  // namespace eng
