// The settings file's reader and its salvage, on documents the fuzzer found.
#include "engine/settings/settings_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(SettingsXml, SalvageKeepsWholeEntriesAndCountsThem) {
    struct Case {
        const char* doc;
        eng::SettingsMap values;
    };
    const Case cases[] = {
        // A key given twice, then the file cut off: the later value wins and is one entry.
        {"<?xml version=\"1.0\"?>\n<settings>\n  <bool key=\"L_1\">true</bool>  <bool "
         "key=\"L_1\">false</bool>\n"
         "  <int eky=\"plays\">3</int>\n  <struuuuing \xeb"
         "e\n",
         {{"L_1", false}}},
        {"<settings><int key=\"a\">1</int><int key=\"a\">2</int><int key=\"b\">3</int><int key=\"c\">4",
         {{"a", 2}, {"b", 3}}},
        {"<settings><string key=\"s\">x</string><string key=\"s\">y</string><bool key=\"t\">maybe</bool>",
         {{"s", std::string("y")}}},
        // End tags may carry white space before their '>'; the entries are still whole.
        {"<settings><string key=\"n\">Ana</string\n><int key=\"p\">3</int \t></settings><settings>",
         {{"n", std::string("Ana")}, {"p", 3}}},
        {"<settings><int key=\"p\">3</int x><int key=\"q\">4</in", {}},
    };
    for (const Case& c : cases) {
        int kept = -1;
        const eng::SettingsMap got = eng::salvageSettingsXml(bytesOf(c.doc), kept);
        EXPECT_EQ(got, c.values) << c.doc;
        EXPECT_EQ(kept, int(c.values.size())) << c.doc;
    }
}

}  // namespace

TEST(SettingsXml, SalvageKeepsEveryEntryACleanReadFinds) {
    const std::string docs[] = {
        "<?xml version=\"1.0\"?>\n<settings>\n  <bool key=\"L_0\">true</bool>ttings>\n"
        "  <float key=\"v\">5.2</float>\n  <string key=\"+name\">Ana \x87\x87 &amp; Bo</string\n></settings>",
        "<settings><bool key=\"a\">true</bool ><int key=\"b\">1</int\r\n></settings>",
        // A '>' inside an attribute's quotes does not end the tag.
        "<settings><string key=\"a>b\"/><string key='c>d'>x</string><int key=\"e\">2</int></settings>",
        "\"?>\n<settings>\x8a  <bool key=\"Level_\x03ompelet_1\">true</bool>\n  <string "
        "key=\"na\xd2\xd2tings>"
        "\x8a  <\xfe\xff\xff\xdc key=\"/>tru0/>\x93y=/string>\n</settings>\n",
    };
    for (const std::string& doc : docs) {
        std::string problem;
        const auto parsed = eng::parseSettingsXml(bytesOf(doc), problem);
        ASSERT_TRUE(parsed) << doc;
        int kept = -1;
        EXPECT_EQ(eng::salvageSettingsXml(bytesOf(doc), kept), *parsed) << doc;
        EXPECT_EQ(kept, int(parsed->size())) << doc;
    }
}
