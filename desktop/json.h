// A small JSON value for writing state dumps: null, booleans, numbers,
// strings, arrays and objects that keep their keys in insertion order.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace desk {

class Json {
  public:
    Json() = default;  // null
    Json(bool b);
    Json(int v) : Json(int64_t(v)) {}
    Json(unsigned v) : Json(int64_t(v)) {}
    Json(int64_t v);
    // Written in the shortest form that reads back to the same value.
    Json(float v);
    Json(double v);
    Json(const char* s) : Json(std::string(s)) {}
    Json(std::string s);

    static Json array();
    static Json object();

    // Objects: adds the key, or replaces its value if it is already there.
    Json& set(const std::string& key, Json value);
    // Arrays.
    Json& push(Json value);

    bool isObject() const { return type_ == Type::Object; }
    bool isArray() const { return type_ == Type::Array; }
    size_t size() const { return items_.size(); }

    // Two-space indents; arrays of plain values stay on one line.
    std::string dump() const;
    // Appends the value as dump() writes it when it stands `depth` levels
    // deep (no newline after it).
    void write(std::string& out, int depth) const;

  private:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Type type_ = Type::Null;
    std::string text_;  // the number as written, the string's value, or the bool
    std::vector<std::string> keys_;
    std::vector<Json> items_;
    // Objects: where each key is in keys_, so set() stays constant time.
    std::unordered_map<std::string, size_t> index_;
};

// The string as a JSON literal, quotes included.
std::string jsonQuote(const std::string& s);

}  // namespace desk
