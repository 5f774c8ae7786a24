/*
 * Holds a JSON value as a tree and writes it out as text. Numbers and booleans become their final
 * text when constructed, while strings are escaped only on output. An object keeps keys_ and
 * items_ in step, slot by slot, with index_ leading from a key to its slot. set() and push()
 * return the object itself, so calls can be chained.
 */
#include "desktop/json.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/base/decimal.h"

namespace desk {
namespace {

// A template so that a float is converted as a float: 0.1f gives 0.1, where widening it to double
// first would give 0.10000000149011612.
template <typename T>
std::string shortest(T v) {
    if (!std::isfinite(v)) return "null";  // JSON has no infinities
    if (v == 0) return "0";                // also folds -0
    char buf[40];
    auto [end, ec] = eng::toChars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

}  // namespace

Json::Json(bool b) : type_(Type::Bool), text_(b ? "true" : "false") {}
Json::Json(int64_t v) : type_(Type::Number), text_(std::to_string(v)) {}
Json::Json(float v) : type_(Type::Number), text_(shortest(v)) {}
Json::Json(double v) : type_(Type::Number), text_(shortest(v)) {}
Json::Json(std::string s) : type_(Type::String), text_(std::move(s)) {}

Json Json::array() {
    Json j;
    j.type_ = Type::Array;
    return j;
}

Json Json::object() {
    Json j;
    j.type_ = Type::Object;
    return j;
}

Json& Json::set(const std::string& key, Json value) {
    assert(type_ == Type::Object);
    // Offers the key the next free slot. If the key is known, nothing is added and `at` leads to
    // its old slot, so a replaced value keeps its place in the order.
    const auto [at, added] = index_.try_emplace(key, keys_.size());
    if (!added) {
        items_[at->second] = std::move(value);
        return *this;
    }
    keys_.push_back(key);
    items_.push_back(std::move(value));
    return *this;
}

Json& Json::push(Json value) {
    assert(type_ == Type::Array);
    items_.push_back(std::move(value));
    return *this;
}

std::string jsonQuote(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so the bytes of UTF-8 text, 0x80 and up, aren't taken for control characters and
    // pass through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

std::string Json::dump() const {
    std::string out;
    write(out, 0);
    out += "\n";
    return out;
}

void Json::write(std::string& out, int depth) const {
    switch (type_) {
        case Type::Null:
            out += "null";
            return;
        case Type::Bool:
        case Type::Number:
            out += text_;
            return;
        case Type::String:
            out += jsonQuote(text_);
            return;
        case Type::Array:
        case Type::Object:
            break;
    }
    bool object = type_ == Type::Object;
    char open = object ? '{' : '[', close = object ? '}' : ']';
    if (items_.empty()) {
        out += open;
        out += close;
        return;
    }
    // An object is never flat, and an array is flat only while no item is an array or object: [1,
    // 2] stays on one line, but [[1], [2]] puts each inner array on its own.
    bool flat = !object;
    for (const auto& i : items_) flat = flat && i.type_ != Type::Array && i.type_ != Type::Object;
    out += open;
    // Items stand one level deeper than the closing bracket: at depth 1, four spaces against two.
    std::string indent(size_t(depth + 1) * 2, ' ');
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i) out += flat ? ", " : ",";
        if (!flat) out += "\n" + indent;
        if (object) out += jsonQuote(keys_[i]) + ": ";
        items_[i].write(out, depth + 1);
    }
    if (!flat) out += "\n" + std::string(size_t(depth) * 2, ' ');
    out += close;
}

}  // namespace desk
