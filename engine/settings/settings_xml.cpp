/*
 * Converts between the settings map and its XML text, with a strict reader, a lenient one for
 * damaged input, and a writer. Both readers go through parseValue(), which picks the type from the
 * element name and stores nothing for a value it rejects. The strict reader gives up on malformed
 * XML, while the lenient one takes whatever tree the parser built before the error and keeps the
 * entries proven closed. The writer produces the same text for the same map, which lets a caller
 * compare texts to detect changes.
 */
#include "engine/settings/settings_xml.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

namespace eng {
namespace {

template <typename T>
std::optional<T> parseNumber(const char* text) {
    T v{};
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, v);
    // The whole text has to be the number: "12abc" fails because parsing stops at 'a', " 12"
    // because from_chars skips no white space, and an out-of-range value through `ec`.
    if (ec != std::errc() || p != end || p == text) return std::nullopt;
    return v;
}

// False when the element is not a value this file can hold.
bool parseValue(const pugi::xml_node& node, SettingsMap& into, const std::string& key) {
    std::string type = node.name();
    // An element without text gives "" here, which is a valid string but fails as a bool, int or
    // float.
    const char* text = node.child_value();
    if (type == "bool") {
        if (std::strcmp(text, "true") != 0 && std::strcmp(text, "false") != 0) return false;
        into[key].emplace<bool>(text[0] == 't');
    } else if (type == "int") {
        auto v = parseNumber<int>(text);
        if (!v) return false;
        // The map is touched only after the text has parsed, so a bad duplicate leaves the earlier
        // value of its key alone. A good duplicate replaces it.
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
        // Without a precision, to_chars gives the shortest text that reads back as the same float,
        // so 0.2f is written as "0.2", whatever the locale.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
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
    pugi::xml_document doc;
    // parse_ws_pcdata_single keeps white space that is an element's only content. Without it a
    // string value of two spaces would come back empty.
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
    SettingsMap values;
    int skipped = 0;
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const char* key = node.attribute("key").value();
        // A missing key attribute also reads as "", so entries with no key and with an empty key
        // are both counted as skipped.
        if (!*key || !parseValue(node, values, key)) ++skipped;
    }
    // Here `problem` is set although values are returned, so callers must test the optional, not
    // the text, to tell failure from partial success.
    if (skipped > 0) problem = "skipped " + std::to_string(skipped) + " unreadable entries";
    return values;
}

namespace {
// Whether the element starting at `offset` (its name) is closed before `limit`.
bool closedBefore(const std::vector<uint8_t>& bytes, size_t offset, size_t limit, const std::string& name) {
    // Cutting the view at `limit` keeps a closing tag beyond the damage from counting.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), std::min(limit, bytes.size()));
    // The start tag ends at the first '>' outside its attributes' quotes.
    size_t gt = offset;
    // Quotes are tracked because a key may contain '>': in <int key="a>b"> the first one belongs
    // to the key.
    for (char quote = 0; gt < text.size(); ++gt) {
        const char c = text[gt];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (gt >= text.size()) return false;
    // A self-closing element such as <string key="name"/> has no end tag to look for.
    if (gt > offset && text[gt - 1] == '/') return true;
    // "</name>", where XML allows white space before the '>'.
    const std::string end = "</" + name;
    // A match can be the start of a longer name: "</int" also begins "</integer>", where the next
    // character is 'e', not '>', so the search moves on.
    for (size_t at = text.find(end, gt); at != std::string_view::npos; at = text.find(end, at + 1)) {
        const size_t close = text.find_first_not_of(" \t\r\n", at + end.size());
        if (close != std::string_view::npos && text[close] == '>') return true;
    }
    return false;
}
}  // namespace

SettingsMap salvageSettingsXml(const std::vector<uint8_t>& bytes, int& kept) {
    kept = 0;
    SettingsMap values;
    pugi::xml_document doc;
    pugi::xml_parse_result r =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    // The parser stops on the last byte it read.
    const size_t limit =
        r ? bytes.size() : std::min(bytes.size(), static_cast<size_t>(std::max<ptrdiff_t>(r.offset, 0)) + 1);
    pugi::xml_node root = doc.child("settings");
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const ptrdiff_t at = node.offset_debug();
        // The parser can leave a node for an entry cut short. A file ending in <int key="plays">12
        // might have held 123, so the 12 is not trusted without its end tag. A negative offset
        // means the position is unknown, and the entry is dropped too.
        if (at < 0 || !closedBefore(bytes, static_cast<size_t>(at), limit, node.name())) continue;
        const char* key = node.attribute("key").value();
        if (*key) parseValue(node, values, key);
    }
    // A key given twice is one entry.
    kept = static_cast<int>(values.size());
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
