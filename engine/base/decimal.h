// std::to_chars and std::from_chars for float and double, also where the
// standard library has only the integer ones (emscripten's libc++ 13): there
// the same text is made and read by portable code over printf and strtod.
#pragma once

#include <charconv>
#include <type_traits>

namespace eng {

// The shortest text that reads back as the same value, fixed or scientific as
// std::to_chars without a format picks (fixed on a tie).
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);

// Reads a decimal number (no leading space or '+', no hex) as std::from_chars
// does with chars_format::general; `value` is left alone on an error.
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);

// Integers go straight to the library, so one name reads every number.
template <typename T>
requires std::is_integral_v<T> std::from_chars_result fromChars(const char* first, const char* last,
                                                                T& value) {
    return std::from_chars(first, last, value);
}

// The portable versions, used where the library lacks them; open for the tests.
namespace portable {
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
}  // namespace portable

}  // namespace eng
