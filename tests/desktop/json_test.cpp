/*
 * Builds JSON values and compares their dumped text to the letter, covering quoting, numbers and
 * the layout of nested values. The expected texts include the newline that ends each dump.
 */
#include "desktop/json.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

TEST(Json, QuotesEveryCharacterThatNeedsIt) {
    struct Case {
        std::string in, out;
    };
    // The string with a zero byte is given its length, 5, since it would otherwise end after
    // "nul". Bytes of UTF-8 pass through unchanged, while control characters and 0x7f are escaped.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"l1\nl2\tx\r", "\"l1\\nl2\\tx\\r\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonQuote(c.in), c.out);
}

TEST(Json, NumbersAreShortAndExact) {
    // A float is written with a float's digits; widened to double first, it would show as
    // 0.10000000149011612.
    EXPECT_EQ(Json(0.1f).dump(), "0.1\n");
    EXPECT_EQ(Json(512.0f).dump(), "512\n");
    EXPECT_EQ(Json(-0.0f).dump(), "0\n");
    EXPECT_EQ(Json(1.0 / 3.0).dump(), "0.3333333333333333\n");
    EXPECT_EQ(Json(int64_t(-42)).dump(), "-42\n");
    EXPECT_EQ(Json(4294967295u).dump(), "4294967295\n");
    // JSON has no way to write infinity, so it becomes null.
    EXPECT_EQ(Json(1.0 / 0.0).dump(), "null\n");
}

TEST(Json, NestsObjectsAndArraysInInsertionOrder) {
    Json inner = Json::object();
    inner.set("z", 1).set("a", true);
    Json list = Json::array();
    list.push(1.5f).push("two").push(Json());
    Json root = Json::object();
    root.set("b", inner).set("list", list).set("empty", Json::array()).set("none", Json::object());
    root.set("b", Json(false));  // replaces in place
    // An array of plain values stays on one line, while one that holds an object is spread over
    // several, as the second dump below shows.
    EXPECT_EQ(root.dump(),
              "{\n"
              "  \"b\": false,\n"
              "  \"list\": [1.5, \"two\", null],\n"
              "  \"empty\": [],\n"
              "  \"none\": {}\n"
              "}\n");
    Json nested = Json::array();
    nested.push(inner);
    EXPECT_EQ(nested.dump(), "[\n  {\n    \"z\": 1,\n    \"a\": true\n  }\n]\n");
}

}  // namespace
}  // namespace desk
