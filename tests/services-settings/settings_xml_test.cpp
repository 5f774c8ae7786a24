// The settings file's reader and its salvage, on documents the fuzzer found.
#include "engine/settings/settings_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises three ways of getting settings out of XML bytes: a parse of the document as a whole, a
// salvage that collects whole entries from broken text and counts them, and a read that joins the
// two. Each test turns documents into bytes, runs one or two of these readers and compares the map
// they give with the expected one. Most documents come from fixed tables, but one test writes its
// own file and damages it byte by byte. One rule recurs: a repeated key takes its last value,
// except that a true bool is not turned back to false.
std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// The expected maps show where an entry stops being whole. In the second case a is 1 and then 2,
// so 2 wins, while c is dropped because its end tag is cut off. In the third, "maybe" is no bool,
// so t is left out. In the last, the x after the end tag's name spoils p, and nothing is kept.
TEST(SettingsXml, SalvageKeepsWholeEntriesAndCountsThem) {
    struct Case {
        const char* doc;
        eng::SettingsMap values;
    };
    const Case cases[] = {
        // A key given twice, then the file cut off: one entry, and an open level stays open.
        {"<?xml version=\"1.0\"?>\n<settings>\n  <bool key=\"L_1\">true</bool>  <bool "
         "key=\"L_1\">false</bool>\n"
         "  <int eky=\"plays\">3</int>\n  <struuuuing \xeb"
         "e\n",
         {{"L_1", true}}},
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
        // Starts at a value no count can have, so the case that expects 0 still fails if the
        // salvage leaves it unset.
        int kept = -1;
        const eng::SettingsMap got = eng::salvageSettingsXml(bytesOf(c.doc), kept);
        EXPECT_EQ(got, c.values) << c.doc;
        // The count is of distinct keys, not of entries read: a, a, b gives 2.
        EXPECT_EQ(kept, int(c.values.size())) << c.doc;
    }
}

}  // namespace

// Ties the two readers together: what the parse accepts, the salvage must find with the same
// values and count, even with stray text between entries or bytes that are not valid UTF-8.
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
        // Has to stop the test on failure, since the lines below dereference the result.
        ASSERT_TRUE(parsed) << doc;
        int kept = -1;
        EXPECT_EQ(eng::salvageSettingsXml(bytesOf(doc), kept), *parsed) << doc;
        EXPECT_EQ(kept, int(parsed->size())) << doc;
    }
}

namespace {

eng::SettingsMap readBack(const std::vector<uint8_t>& bytes) {
    std::string problem;
    return eng::readSettingsXml(bytes, problem);
}

TEST(SettingsXml, EveryOneByteChangeKeepsEveryEntryItDidNotTouch) {
    // What the game writes once levels 1 to 5 are open.
    eng::SettingsMap values;
    // Levels 1 to 5 are true, 6 and 7 false, so both the strict and the loose half of the check
    // below are used.
    for (int i = 1; i <= 7; ++i) values["Level_Compelet_" + std::to_string(i)] = i <= 5;
    const std::string file = eng::writeSettingsXml(values);
    struct Entry {
        std::string key;
        bool value;
        size_t begin, end;  // its bytes, from '<' to the end tag's '>'
    };
    std::vector<Entry> entries;
    for (const auto& [key, value] : values) {
        // The closing quote is part of the search, so a key that is the start of a longer one
        // cannot match the wrong entry.
        const size_t begin = file.find("<bool key=\"" + key + "\"");
        ASSERT_NE(begin, std::string::npos) << key;
        entries.push_back({key, std::get<bool>(value), begin, file.find("</bool>", begin) + 7});
    }
    // The undamaged file must read back exactly, or the losses counted below would not be due to
    // the changed byte.
    ASSERT_EQ(readBack(bytesOf(file)), values);
    int lossy = 0;
    for (size_t at = 0; at < file.size(); ++at) {
        for (int b = 0; b < 256; ++b) {
            if (char(b) == file[at]) continue;
            std::string changed = file;
            changed[at] = char(b);
            const eng::SettingsMap got = readBack(bytesOf(changed));
            for (const Entry& e : entries) {
                // Only the entry that holds the changed byte may be lost. A change in the root's
                // tags or between entries touches none, so all seven must survive it.
                if (at >= e.begin && at < e.end) continue;
                // If the 6 in the sixth key becomes a 1, the file holds level 1 as true and later
                // as false, and it must stay true. If the 1 becomes a 6, level 6 may read as true,
                // so for an entry written false it is enough that a bool is there.
                const auto it = got.find(e.key);
                // A whole entry is kept; an open level stays open (another
                // entry damaged into the same key does not close it).
                const bool kept = it != got.end() && std::holds_alternative<bool>(it->second) &&
                                  (!e.value || std::get<bool>(it->second));
                // Each loss is counted, but only the first ten are reported, which keeps a broad
                // failure readable.
                if (!kept && ++lossy <= 10)
                    ADD_FAILURE() << "byte " << at << " ('" << file[at] << "') set to " << b << " loses "
                                  << e.key;
            }
        }
    }
    EXPECT_EQ(lossy, 0) << "entries lost in all";
}

TEST(SettingsXml, SalvageFindsEachWholeEntryWhereverItStands) {
    const struct {
        const char* name;
        std::string doc;
        eng::SettingsMap values;
    } cases[] = {
        {"the root's name changed",
         "<Settings><bool key=\"a\">true</bool><int key=\"n\">3</int></Settings>",
         {{"a", true}, {"n", 3}}},
        {"a broken entry between whole ones",
         "<settings><bool key=\"a\">true</bool><bool key=\"b>true</bool><bool "
         "key=\"c\">true</bool></settings>",
         {{"a", true}, {"c", true}}},
        {"a stray '<' before an entry", "<settings><<bool key=\"a\">true</bool></settings>", {{"a", true}}},
        {"entries outside any root",
         "<bool key=\"a\">true</bool> junk <string key=\"s\">x &amp; y</string>",
         {{"a", true}, {"s", std::string("x & y")}}},
        {"an empty string, closed in its start tag",
         "<settings><string key=\"e\" /><int key=\"n\">3</in",
         {{"e", std::string()}}},
        {"a key given twice keeps an open level open",
         "<settings><bool key=\"L\">true</bool><bool key=\"L\">false</bool><int key=\"n\">1</int>"
         "<int key=\"n\">2</int>",
         {{"L", true}, {"n", 2}}},
    };
    for (const auto& c : cases) {
        int kept = -1;
        EXPECT_EQ(eng::salvageSettingsXml(bytesOf(c.doc), kept), c.values) << c.name;
        // The repeated-key case has four whole entries but expects 2, one for L and one for n.
        EXPECT_EQ(kept, int(c.values.size())) << c.name;
    }
}

TEST(SettingsXml, AReadOfADamagedFileTakesWhatEitherReaderFinds) {
    const struct {
        const char* name;
        // Kept as a std::string with an explicit length of 73 in the zero-byte case; a plain C
        // string would end at that byte and lose the second entry.
        std::string doc;
        eng::SettingsMap values;
    } cases[] = {
        {"a second top-level element",
         "<settings><bool key=\"a\">true</bool></settings><settings><bool key=\"b\">true</bool></settings>",
         {{"a", true}, {"b", true}}},
        // Found by the fuzzer: the parser ends at a zero byte, after the root had closed.
        {"a zero byte after the end",
         std::string("<settings><bool key=\"a\">true</bool></settings>\n\0<bool key=\"b\">true</bool>", 73),
         {{"a", true}, {"b", true}}},
        // The clean parse reads the text around a comment; the salvage does not see it whole.
        {"a skipped entry beside one with a comment",
         "<settings><int key=\"n\">1<!-- c --></int><int key=\"m\">x</int></settings>",
         {{"n", 1}}},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(eng::readSettingsXml(bytesOf(c.doc), problem), c.values) << c.name;
        // Damage must be reported even when the values were recovered, so a full map does not mean
        // the file was in order.
        EXPECT_FALSE(problem.empty()) << c.name;
    }
}

}  // namespace
