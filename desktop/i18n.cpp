/*
 * Looks texts up through gettext and fills printf formats into strings. trf() translates its
 * format first and fillIn() takes it as given; both leave the filling to vformat().
 */
#include "desktop/i18n.h"

#include <libintl.h>

#include <cstdarg>
#include <cstdio>

namespace desk {
namespace {

std::string vformat(const char* format, va_list args) {
    // The measuring call uses up `args`, so the writing call needs its own copy.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    std::string out;
    if (n > 0) {
        // One byte more for the null vsnprintf writes, cut off again below.
        out.resize(size_t(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(size_t(n));
    }
    va_end(again);
    return out;
}

}  // namespace

const char* tr(const char* english) {
    return dgettext(kTextDomain, english);
}

const char* trn(const char* one, const char* many, unsigned long n) {
    return dngettext(kTextDomain, one, many, n);
}

std::string trf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vformat(tr(format), args);
    va_end(args);
    return out;
}

std::string fillIn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vformat(format, args);
    va_end(args);
    return out;
}

}  // namespace desk
