// The words a person reads: the dialogs, the art-problem screen, --help and
// the messages on stderr, looked up in the program's catalogues (gettext's
// "crustling" domain). Without a catalogue for the language the English text
// itself is used.
#pragma once

#include <string>

namespace desk {

inline constexpr const char* kTextDomain = "crustling";

// The text in the language in use.
const char* tr(const char* english);
// One of two forms by `n` ("1 file", "2 files"), as the language counts.
const char* trn(const char* one, const char* many, unsigned long n);
// tr() of a printf format, filled in.
std::string trf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with a format already translated (e.g. from trn()).
std::string fillIn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Marks a text for the catalogue where it is translated later (a table).
#define N_(text) text

}  // namespace desk
