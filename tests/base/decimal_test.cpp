// The portable decimal text of floats and doubles, held to the standard
// library's own to_chars and from_chars where the library has them.
#include "engine/base/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace eng {
namespace {

#if defined(__cpp_lib_to_chars)

// The library's shortest form of a double takes at most 24 characters, so with 64 bytes an error
// here is never for want of room. The check is an EXPECT because ASSERT needs a function that
// returns void.
template <typename T>
std::string portableText(T v) {
    char buf[64];
    auto [end, ec] = portable::toChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(ec, std::errc());
    return std::string(buf, end);
}

template <typename T>
std::string libraryText(T v) {
    char buf[64];
    // Given neither format nor precision, the library picks the shortest digits that read back
    // exactly, in fixed or scientific form, whichever is shorter, and fixed on a tie: 100000
    // becomes 1e+05, while 1200000 stays fixed because 1.2e+06 is just as long.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// Compares bytes so that 0.0 and -0.0 count as different, which == would miss. NaNs match on sign
// alone, because their remaining bits may differ without changing what was read.
template <typename T>
bool sameValue(T a, T b) {
    return (std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b)) ||
           std::memcmp(&a, &b, sizeof a) == 0;
}

// The end pointer is checked as well as the value, so a reader that stops before the last
// character fails even if the number comes out right.
template <typename T>
void expectReadsBack(T v, const std::string& text) {
    T back = 0;
    auto [end, ec] = portable::fromChars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(ec, std::errc()) << text;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    EXPECT_TRUE(sameValue(back, v)) << text;
}

// Mixes zeros of both signs, values near the switch between fixed and scientific form, and the
// ends of the range down to the subnormals. 9007199254740993 is 2^53 + 1, which no double holds,
// so the literal itself rounds to 9007199254740992 and that is what both writers see.
constexpr double kDoubles[] = {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               0.1,
                               0.5,
                               1.0 / 3.0,
                               2.0 / 3.0,
                               10.0,
                               100.0,
                               1200000.0,
                               123456789.0,
                               1e15,
                               1e16,
                               1e20,
                               1e21,
                               1e22,
                               1e23,
                               1e-4,
                               1e-5,
                               1e-7,
                               0.000123,
                               5e-324,
                               2.2250738585072014e-308,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(),
                               9007199254740993.0,
                               0.30000000000000004,
                               60.0,
                               1.0 / 60.0,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               -std::numeric_limits<double>::quiet_NaN()};

// 16777217 is 2^24 + 1 and rounds to 16777216 as a float, the same trap as 2^53 + 1 for doubles.
constexpr float kFloats[] = {0.0f,
                             -0.0f,
                             1.0f,
                             0.1f,
                             0.7f,
                             1.0f / 3.0f,
                             16.66667f,
                             1e10f,
                             1e-10f,
                             1200000.0f,
                             16777217.0f,
                             1e-45f,
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::quiet_NaN()};

TEST(DecimalText, ChosenValuesReadAsTheLibraryWritesThem) {
    for (double v : kDoubles) {
        EXPECT_EQ(portableText(v), libraryText(v)) << "double " << libraryText(v);
        // Infinities and NaNs are compared as text only; reading back is asked of finite values.
        if (std::isfinite(v)) expectReadsBack(v, portableText(v));
    }
    for (float v : kFloats) {
        EXPECT_EQ(portableText(v), libraryText(v)) << "float " << libraryText(v);
        if (std::isfinite(v)) expectReadsBack(v, portableText(v));
    }
}

// Every bit pattern is as likely: all exponents, subnormals, long and short digits.
TEST(DecimalText, RandomValuesReadAsTheLibraryWritesThemAndBack) {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937_64 rng(20240611);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = rng();
        const double d = std::bit_cast<double>(bits);
        // The upper half of the same draw serves as the float, so one number feeds both types.
        const float f = std::bit_cast<float>(uint32_t(bits >> 32));
        if (std::isfinite(d)) {
            // ASSERT ends the test at the first mismatch instead of printing thousands, and the
            // bits in the message are enough to rebuild the value exactly.
            ASSERT_EQ(portableText(d), libraryText(d)) << "double bits " << bits;
            expectReadsBack(d, portableText(d));
            ++compared;
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(portableText(f), libraryText(f)) << "float bits " << (bits >> 32);
            expectReadsBack(f, portableText(f));
        }
    }
    // A double is infinite or NaN when its 11 exponent bits are all ones, one pattern in 2048, so
    // about 10 of the 20000 drop out. The limit leaves wide slack and still fails if the loop
    // skips values it should compare.
    EXPECT_GT(compared, 19000);  // only NaN and infinity patterns are left out
}

// 12345.5 needs seven characters and the buffer has four. Both calls get the same buffer, so the
// returned pointers can be compared directly.
TEST(DecimalText, ShortBufferIsRefusedAsTheLibraryRefusesIt) {
    char buf[4];
    auto mine = portable::toChars(buf, buf + sizeof buf, 12345.5);
    auto theirs = std::to_chars(buf, buf + sizeof buf, 12345.5);
    EXPECT_EQ(mine.ec, std::errc::value_too_large);
    EXPECT_EQ(mine.ec, theirs.ec);
    EXPECT_EQ(mine.ptr, theirs.ptr);
}

// Every input read by both; what is taken, the error and the value must agree.
TEST(DecimalText, TextIsReadAsTheLibraryReadsIt) {
    // Covers signs and blanks in front, exponents without digits, where "1e+" is read as 1 and the
    // rest left, hex and digit separators that stop the reading early, the spellings of infinity
    // and NaN, and numbers too large or too small for the type.
    const char* inputs[] = {"1.5",
                            "-2",
                            "+1",
                            " 1",
                            "1e5",
                            "1E-3",
                            "1e",
                            "1e+",
                            "1e-x",
                            "1.",
                            ".5",
                            ".",
                            "-.5e-3x",
                            "0x10",
                            "00012",
                            "1_000",
                            "inf",
                            "-Infinity",
                            "INFIN",
                            "nan",
                            "-nan(123)",
                            "nan(",
                            "nan(a b)",
                            "1.5abc",
                            "",
                            "-",
                            "e5",
                            "1e400",
                            "-1e400",
                            "1e-400",
                            "4.9e-324",
                            "1e-310",
                            "3.4028236e38",
                            "1e-46",
                            "0.000000000000000000001",
                            "123456789012345678901234567890",
                            "0e999999"};
    for (const char* input : inputs) {
        const char* last = input + std::strlen(input);
        // Both start at 42, a value none of the inputs spells, so for a refused text the
        // comparison also shows whether one reader wrote to its output and the other did not.
        double mine = 42, theirs = 42;
        auto a = portable::fromChars(input, last, mine);
        auto b = std::from_chars(input, last, theirs);
        EXPECT_EQ(a.ec, b.ec) << "double '" << input << "'";
        EXPECT_EQ(a.ptr - input, b.ptr - input) << "double '" << input << "'";
        EXPECT_TRUE(sameValue(mine, theirs)) << "double '" << input << "': " << mine << " vs " << theirs;
        // The same texts are read again as floats because the limits differ: 3.4028236e38 and
        // 1e-46 are ordinary doubles but lie outside what a float can hold.
        float mineF = 42, theirsF = 42;
        auto c = portable::fromChars(input, last, mineF);
        auto d = std::from_chars(input, last, theirsF);
        EXPECT_EQ(c.ec, d.ec) << "float '" << input << "'";
        EXPECT_EQ(c.ptr - input, d.ptr - input) << "float '" << input << "'";
        EXPECT_TRUE(sameValue(mineF, theirsF)) << "float '" << input << "': " << mineF << " vs " << theirsF;
    }
}

#else

// Reports a skip, so a build without the library functions does not pass as if the comparison had
// been made.
TEST(DecimalText, NeedsTheLibrarysOwnToCompare) {
    GTEST_SKIP() << "this standard library has no floating-point to_chars to compare with";
}

#endif

}  // namespace
}  // namespace eng
