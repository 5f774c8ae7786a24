#include "engine/settings/settings_xml.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

#include "engine/base/decimal.h"

namespace eng {
namespace {

template <typename T>
std::optional<T> parseNumber(const char* text) {
    T v{};
    const char* end = text + std::strlen(text);
    auto [p, ec] = fromChars(text, end, v);
    if (ec != std::errc() || p != end || p == text) return std::nullopt;
    return v;
}

// A key given twice (only damage does that): an open level stays open
// whichever of the two is the damaged one; other values take the later one.
void putBool(SettingsMap& into, const std::string& key, bool value) {
    auto [it, added] = into.try_emplace(key, value);
    if (added) return;
    const bool* was = std::get_if<bool>(&it->second);
    it->second.emplace<bool>(value || (was && *was));
}

// False when the element is not a value this file can hold.
bool parseValue(const pugi::xml_node& node, SettingsMap& into, const std::string& key) {
    std::string type = node.name();
    const char* text = node.child_value();
    if (type == "bool") {
        if (std::strcmp(text, "true") != 0 && std::strcmp(text, "false") != 0) return false;
        putBool(into, key, text[0] == 't');
    } else if (type == "int") {
        auto v = parseNumber<int>(text);
        if (!v) return false;
        into[key].emplace<int>(*v);
    } else if (type == "float") {
        auto v = parseNumber<float>(text);
        if (!v) return false;
        into[key].emplace<float>(*v);
    } else if (type == "string") {
        into[key].emplace<std::string>(text);
    } else {
        return false;
    }
    return true;
}

struct TextOf {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
        char buf[32];
        auto [p, ec] = toChars(buf, buf + sizeof buf, f);
        return std::string(buf, ec == std::errc() ? p : buf);
    }
    std::string operator()(const std::string& s) const { return s; }
};

struct TypeOf {
    const char* operator()(bool) const { return "bool"; }
    const char* operator()(int) const { return "int"; }
    const char* operator()(float) const { return "float"; }
    const char* operator()(const std::string&) const { return "string"; }
};

}  // namespace

std::optional<SettingsMap> parseSettingsXml(const std::vector<uint8_t>& bytes, std::string& problem) {
    problem.clear();
    // The parser ends the document at a zero byte, and what follows would be lost unread.
    if (const auto zero = std::find(bytes.begin(), bytes.end(), uint8_t(0)); zero != bytes.end()) {
        problem = "a zero byte at byte " + std::to_string(zero - bytes.begin());
        return std::nullopt;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result r =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!r) {
        problem = std::string(r.description()) + " at byte " + std::to_string(r.offset);
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "settings") != 0) {
        problem = "no <settings> element";
        return std::nullopt;
    }
    // Entries in a second top-level element are read by the salvage.
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) problem = "more than one top-level element";
    SettingsMap values;
    int skipped = 0, twice = 0;
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const char* key = node.attribute("key").value();
        twice += *key && values.count(key);
        if (!*key || !parseValue(node, values, key)) ++skipped;
    }
    if (skipped > 0)
        problem +=
            (problem.empty() ? "" : "; ") + ("skipped " + std::to_string(skipped) + " unreadable entries");
    if (twice > 0)
        problem += (problem.empty() ? "" : "; ") + std::to_string(twice) + " keys given more than once";
    return values;
}

namespace {
// The end of the entry whose '<' is at `at` (one past its end tag's '>'), or
// npos when there is none whole there.
size_t entryEnd(std::string_view text, size_t at) {
    size_t i = at + 1;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
    const std::string_view name = text.substr(at + 1, i - at - 1);
    if (name.empty()) return std::string_view::npos;
    // The start tag ends at the first '>' outside its attributes' quotes.
    for (char quote = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        } else if (c == '<') {
            return std::string_view::npos;
        }
    }
    if (i >= text.size()) return std::string_view::npos;
    if (text[i - 1] == '/') return i + 1;
    // Then text, and "</name>", where XML allows white space before the '>'.
    const size_t close = text.find('<', i);
    if (close == std::string_view::npos || text.substr(close, 2) != "</" ||
        text.substr(close + 2, name.size()) != name)
        return std::string_view::npos;
    const size_t gt = text.find_first_not_of(" \t\r\n", close + 2 + name.size());
    return gt != std::string_view::npos && text[gt] == '>' ? gt + 1 : std::string_view::npos;
}
}  // namespace

SettingsMap salvageSettingsXml(const std::vector<uint8_t>& bytes, int& kept) {
    kept = 0;
    SettingsMap values;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Each entry is read on its own, wherever it stands, from every '<': damage
    // before it, or a damaged quote that seems to take it in, does not take it away.
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const size_t end = entryEnd(text, at);
        if (end == std::string_view::npos) continue;
        pugi::xml_document doc;
        if (doc.load_buffer(text.data() + at, end - at, pugi::parse_default | pugi::parse_ws_pcdata_single)) {
            const pugi::xml_node node = doc.document_element();
            const char* key = node.attribute("key").value();
            if (*key) parseValue(node, values, key);
        }
    }
    // A key given twice is one entry.
    kept = static_cast<int>(values.size());
    return values;
}

SettingsMap readSettingsXml(const std::vector<uint8_t>& bytes, std::string& problem) {
    auto parsed = parseSettingsXml(bytes, problem);
    if (parsed && problem.empty()) return std::move(*parsed);
    int kept = 0;
    SettingsMap values = salvageSettingsXml(bytes, kept);
    if (parsed) {
        for (const auto& [key, value] : *parsed) {
            if (const bool* b = std::get_if<bool>(&value))
                putBool(values, key, *b);
            else
                values[key] = value;
        }
    }
    return values;
}

std::string writeSettingsXml(const SettingsMap& values) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("settings");
    // The map iterates in key order, so the output doesn't depend on the order in which values
    // were set.
    for (const auto& [key, value] : values) {
        pugi::xml_node node = root.append_child(std::visit(TypeOf{}, value));
        node.append_attribute("key").set_value(key.c_str());
        std::string text = std::visit(TextOf{}, value);
        // An empty string gets no text node and reads back as "" through child_value().
        if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

}  // namespace eng
