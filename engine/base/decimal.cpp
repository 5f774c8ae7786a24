/*
 * Writes floats and doubles as the shortest text that reads back the same, and reads them from
 * text. The outer toChars and fromChars call the standard library where it announces support, and
 * the portable versions elsewhere. Portable writing finds the digits by printing and reading back,
 * lays them out both ways and keeps the shorter. Portable reading checks the grammar by hand
 * first, then lets the C library work out the value.
 */
#include "engine/base/decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace eng {
namespace portable {
namespace {

// A float is read with strtof, since going through double rounds twice and can land on a
// neighbouring float.
template <typename T>
T readBack(const char* text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// The fewest significant digits that read back as `v` (finite, above zero),
// and the power of ten of the first one.
template <typename T>
std::string shortestDigits(T v, int& exponent) {
    char buf[48];
    // `decimals` counts the digits after the first, so the last pass prints max_digits10 in all: 9
    // for float, 17 for double. That many always read back the same, so buf is good even when the
    // loop runs out.
    for (int decimals = 0; decimals < std::numeric_limits<T>::max_digits10; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*e", decimals, double(v));
        if (readBack<T>(buf) == v) break;
    }
    // buf is "d.ddde+XX" (or "de+XX").
    const char* e = std::strchr(buf, 'e');
    exponent = std::atoi(e + 1);
    std::string digits(1, buf[0]);
    // The point is dropped: 1.25e+02 becomes digits "125" with exponent 2.
    if (buf[1] == '.') digits.append(buf + 2, size_t(e - (buf + 2)));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

std::string scientific(const std::string& digits, int exponent) {
    std::string s(1, digits[0]);
    if (digits.size() > 1) s += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return s + exp;
}

// A whole number is written out exactly, every digit (as long as the shortest
// digits padded with zeros, and nearer the value).
template <typename T>
std::string fixed(T v, const std::string& digits, int exponent) {
    // Digits "125" with exponent -3 need two zeros after the point: 0.00125.
    if (exponent < 0) return "0." + std::string(size_t(-exponent - 1), '0') + digits;
    const size_t whole = size_t(exponent) + 1;
    if (digits.size() <= whole) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", double(v));
        return buf;
    }
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

template <typename T>
std::to_chars_result shortest(char* first, char* last, T v) {
    std::string text;
    if (std::isnan(v)) {
        text = std::signbit(v) ? "-nan" : "nan";
    } else if (std::isinf(v)) {
        text = v < 0 ? "-inf" : "inf";
    } else if (v == 0) {
        text = std::signbit(v) ? "-0" : "0";
    } else {
        int exponent = 0;
        const std::string digits = shortestDigits(std::fabs(v), exponent);
        // Both forms leave out the sign, which would lengthen them equally. 100000 has six
        // characters against five for "1e+05", so scientific wins; 10000 ties with "1e+04" and
        // stays fixed.
        std::string f = fixed(std::fabs(v), digits, exponent), s = scientific(digits, exponent);
        text = (v < 0 ? "-" : "") + (f.size() <= s.size() ? f : s);
    }
    // Nothing is written when the text does not fit, and no terminating zero is added when it
    // does.
    if (last - first < std::ptrdiff_t(text.size())) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of `word` (lower case) when the text at p starts with it in any case.
const char* skipWord(const char* p, const char* last, const char* word) {
    // Setting bit 0x20 turns a capital letter into its small one, so `word` must hold letters
    // only.
    for (; *word; ++word, ++p) {
        if (p == last || (*p | 0x20) != *word) return nullptr;
    }
    return p;
}

template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (const char* end = skipWord(p, last, "inf")) {
        // The longer word is tried from where "inf" ended, so "infinit" matches only its first
        // three letters.
        if (const char* longer = skipWord(end, last, "inity")) end = longer;
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {end, std::errc()};
    }
    if (const char* end = skipWord(p, last, "nan")) {
        // nan(chars): letters, digits and '_' between the brackets.
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (isDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') end = q + 1;
        }
        value = std::copysign(std::numeric_limits<T>::quiet_NaN(), negative ? T(-1) : T(1));
        return {end, std::errc()};
    }
    // nonZero tells a true zero such as "0.00" from a number too small to hold.
    bool anyDigit = false, nonZero = false;
    auto digits = [&] {
        for (; p != last && isDigit(*p); ++p) anyDigit = true, nonZero |= *p != '0';
    };
    digits();
    if (p != last && *p == '.') {
        ++p;
        digits();
    }
    // "5." and ".5" pass, but "-" and "." have no digit and report the very start, sign included.
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        // The exponent counts only if it has a digit: "1e+" reads as 1 and stops at the 'e'.
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    // The text checked, strtod reads it (musl's and a "C" locale's decimal point is '.').
    const std::string text(first, p);
    // The copy ends at p, so strtod cannot run on into text the checks stopped at, such as the x
    // of "0x10".
    const T v = readBack<T>(text.c_str());
    const bool overflow = std::isinf(v), underflow = v == 0 && nonZero;
    // The end returned is past the number even here, so a caller can step over it.
    if (overflow || underflow) return {p, std::errc::result_out_of_range};
    value = v;
    return {p, std::errc()};
}

}  // namespace

std::to_chars_result toChars(char* first, char* last, double value) {
    return shortest(first, last, value);
}
// T comes from the overload: 0.1f is written "0.1", where widening it to double first would give
// "0.10000000149011612".
std::to_chars_result toChars(char* first, char* last, float value) {
    return shortest(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

}  // namespace portable

// libstdc++ and newer libc++ announce floating-point to_chars and from_chars.
#if defined(__cpp_lib_to_chars)
std::to_chars_result toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result toChars(char* first, char* last, double value) {
    return portable::toChars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return portable::toChars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return portable::fromChars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return portable::fromChars(first, last, value);
}
#endif

}  // namespace eng
