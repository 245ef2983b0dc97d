/*
 * Tests JsonParse, which reads a NUL-terminated UTF-16 text into a tree of JsonValue nodes or
 * returns null when it rejects the text. Table-driven cases fix which texts are accepted, how deep
 * nesting may go, the exact bit pattern of each number and the code units kept in strings. Further
 * tests check the built tree's shape, case-insensitive literals, duplicate keys and the unchecked
 * opening unit of keys. A last test checks that every fuzz corpus input survives a
 * write-and-reread round trip. The helpers only build texts and render them for failure messages.
 */
#include "json/json_parse.h"

#include <gtest/gtest.h>

#include "support/json_text.h"
#include "support/temp_folder.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

namespace veltra {
namespace {

// Keeps failure messages readable: code units outside ASCII print as \uXXXX.
std::string Printable(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            out.push_back(static_cast<char>(unit));
        } else {
            char escape[8];
            // An escape is six characters plus the terminator, seven bytes, so the eight-byte
            // buffer fits any 16-bit unit.
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
            out += escape;
        }
    }
    // The 100000-level nesting texts are cut to 80 characters and an ellipsis so they do not flood
    // the log.
    return out.size() > 80 ? out.substr(0, 80) + "..." : out;
}

bool Accepts(const std::u16string& text) {
    // JsonParse takes only a pointer, so the text goes in through c_str with its terminating NUL.
    return JsonParse(text.c_str()) != nullptr;
}

std::u16string Repeat(std::u16string_view piece, int count) {
    std::u16string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

// Depth d gives d opening then d closing brackets; depth 2 is [[]].
std::u16string NestedArrays(int depth) {
    return Repeat(u"[", depth) + Repeat(u"]", depth);
}

// Depth d nests d objects, each with key a, around the number 0; depth 2 is {"a":{"a":0}}.
std::u16string NestedObjects(int depth) {
    return Repeat(u"{\"a\":", depth) + u"0" + Repeat(u"}", depth);
}

// Bit patterns, so that -0.0 and 0.0 differ and a last-bit difference shows.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// Uses find instead of at(), so an absent key yields nullptr instead of throwing.
const JsonValue* Member(const JsonValue& object, std::u16string_view key) {
    const auto found = object.object.find(std::u16string(key));
    return found == object.object.end() ? nullptr : found->second.get();
}

// Only acceptance is checked here; the values read are checked by the tests further down.
TEST(JsonParse, AcceptsAndRejectsTexts) {
    struct Case {
        std::u16string text;
        bool accepted;
    };
    const Case cases[] = {
        // Blanks are exactly space, tab, CR and LF, around the root and inside.
        {u" \t\r\n{\"a\":1} \t\r\n", true},
        {u"{ \"a\" : 1 ,\n\"b\"\t:\r[ 1 , 2 ] }", true},
        {u"\f{}", false},
        {u"\u00A0{}", false},
        {u"{}\v", false},
        {u"", false},
        {u" \t\r\n", false},
        // Nothing but blanks may follow the root value.
        {u"{} x", false},
        {u"{}}", false},
        {u"[]]", false},
        {u"1 2", false},
        {u"\"a\"\"b\"", false},
        // Any kind of value may be the root.
        {u"\"text\"", true},
        {u"0", true},
        {u"null", true},
        // Literals ignore case; only their letters are compared.
        {u"TRUE", true},
        {u"False", true},
        {u"NULL", true},
        {u"[tRuE,fALSE,nUlL]", true},
        {u"tru", false},
        {u"[tru", false},
        {u"fals", false},
        {u"nul", false},
        {u"truex", false},
        {u"[truex]", false},
        {u"nullnull", false},
        {u"undefined", false},
        {u"NaN", false},
        {u"Infinity", false},
        {u"-Infinity", false},
        {u"'a'", false},
        // Empty containers, with or without blanks; no trailing commas.
        {u"[]", true},
        {u"[ \t\r\n]", true},
        {u"{}", true},
        {u"{ \r\n\t}", true},
        {u"[1,]", false},
        {u"[1, ]", false},
        {u"[,]", false},
        {u"[,1]", false},
        {u"{\"a\":1,}", false},
        {u"{\"a\":1, }", false},
        {u"{,}", false},
        // Missing separators and ends.
        {u"[1 2]", false},
        {u"[1;2]", false},
        {u"[", false},
        {u"[1", false},
        {u"[1,", false},
        {u"{", false},
        {u"{\"a\"", false},
        {u"{\"a\":", false},
        {u"{\"a\":1", false},
        {u"{\"a", false},
        {u"{\"a\" 1}", false},
        {u"{\"a\";1}", false},
        {u"{\"a\":1 \"b\":2}", false},
        // The key's opening unit is not looked at, but a quotation mark must close it.
        {u"{'a\":1}", true},
        {u"{x\":1}", true},
        {u"{'a':1}", false},
        {u"{a:1}", false},
        // Numbers.
        {u"-0", true},
        {u"0.5e1", true},
        {u"1E+2", true},
        {u"1.5e-1", true},
        {u"-12.75E3", true},
        {u"1e999999999", true},
        {u"01", false},
        {u"-01", false},
        {u"[01]", false},
        {u"{\"a\":01}", false},
        {u"00", false},
        {u"+1", false},
        {u".5", false},
        {u"-.5", false},
        {u"1.", false},
        {u"1.e5", false},
        {u"1e", false},
        {u"1e+", false},
        {u"1E-", false},
        {u"1e+-1", false},
        {u"-", false},
        {u"[-]", false},
        {u"- 1", false},
        {u"0x10", false},
        // Strings.
        {u"\"a\tb\"", true},
        {u"\"a\nb\"", false},
        {u"\"a\rb\"", false},
        {u"\"\x01\"", false},
        {u"\"\x1F\"", false},
        {u"\"\x7F\u00FF\uFFFF\"", true},
        {u"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", true},
        {u"\"\\u00e9\\u00E9\\uD800\"", true},
        {u"\"\\u00\"", false},
        {u"\"\\u00e\"", false},
        {u"\"\\u00", false},
        {u"\"\\u00g9\"", false},
        {u"\"\\x41\"", false},
        {u"\"\\'\"", false},
        {u"\"\\U00e9\"", false},
        {u"\"\\", false},
        {u"\"abc", false},
        {u"\"", false},
        // Failures deep inside leave nothing allocated (the sanitizer run checks).
        {u"{\"a\":[1,{\"b\":\"c\"}],\"d\":{\"e\":[true,", false},
        {u"[[[\"x\",{\"y\":[1,2,3]}],[{}]],{\"z\":nul}]", false},
        {u"{\"a\":[1,2],\"a\":{\"b\":[3]},\"c\":", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Accepts(c.text), c.accepted) << Printable(c.text);
    }
}

TEST(JsonParse, NullTextIsRejected) {
    EXPECT_EQ(JsonParse(nullptr), nullptr);
}

TEST(JsonParse, NestingIsLimited) {
    struct Case {
        std::u16string text;
        bool accepted;
    };
    // One level short of the limit, so wrapping it in one more array reaches JsonMaxNestingDepth
    // exactly.
    const std::u16string halfDeep = NestedArrays(JsonMaxNestingDepth - 1);
    // Arrays and objects count toward one shared depth: alternating them up to the limit passes,
    // and one more array around them fails. The 100000-level texts, unclosed and closed, must be
    // rejected rather than nested that far.
    const Case cases[] = {
        {NestedArrays(JsonMaxNestingDepth), true},
        {NestedArrays(JsonMaxNestingDepth + 1), false},
        {NestedObjects(JsonMaxNestingDepth), true},
        {NestedObjects(JsonMaxNestingDepth + 1), false},
        {Repeat(u"[{\"a\":", JsonMaxNestingDepth / 2) + u"0" + Repeat(u"}]", JsonMaxNestingDepth / 2), true},
        {u"[" + Repeat(u"{\"a\":[", JsonMaxNestingDepth / 2) + u"0" + Repeat(u"]}", JsonMaxNestingDepth / 2) + u"]",
         false},
        // Siblings at the deepest level: each closed level counts no more.
        {u"[" + halfDeep + u"," + halfDeep + u"," + halfDeep + u"]", true},
        {Repeat(u"[", 100000), false},
        {NestedArrays(100000), false},
        {Repeat(u"{\"\":", 100000), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Accepts(c.text), c.accepted) << Printable(c.text);
    }
}

// The expected values copy the parser's own arithmetic. For 1.5e-1 that is 1.5 / 10.0, and 2.5e-3
// is three divisions by ten, so each exponent step divides or multiplies by ten once. A value that
// reaches 0 or infinity stops the loop, so even 400 exponent digits finish.
TEST(JsonParse, NumbersHaveTheirExactValues) {
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    struct Case {
        std::u16string text;
        double expected;
    };
    const Case cases[] = {
        {u"0", 0.0},
        {u"-0", -0.0},
        {u"-0.0", -0.0},
        {u"0.5e1", 5.0},
        {u"1E+2", 100.0},
        {u"1e2", 100.0},
        {u"7e0", 7.0},
        {u"1.5e-1", 1.5 / 10.0},
        {u"2.5e-3", 2.5 / 10.0 / 10.0 / 10.0},
        {u"-87.5", -87.5},
        {u"3000000000", 3000000000.0},
        // Fraction digits are weighed one by one: 3 x 0.1 is not the double nearest 0.3.
        {u"0.3", 3.0 * 0.1},
        {u"1.25", (0.0 + 2.0 * 0.1 + 5.0 * (0.1 * 0.1)) + 1.0},
        // The exponent loop ends once the value is 0 or infinite.
        {u"1e999999999", Infinity},
        {u"-1e999999999", -Infinity},
        {u"1e-999999999", 0.0},
        {u"-1e-999999999", -0.0},
        {u"0e99999999999999999999999", 0.0},
        {u"1e" + Repeat(u"9", 400), Infinity},
        {u"1e-" + Repeat(u"9", 400), 0.0},
        {u"1" + Repeat(u"0", 400), Infinity},
    };
    for (const Case& c : cases) {
        const JsonTree root = JsonParse(c.text.c_str());
        // ASSERT inside the loop ends the test at the first rejected case, since root would be
        // null below.
        ASSERT_NE(root, nullptr) << Printable(c.text);
        EXPECT_EQ(root->kind, JsonType::Number) << Printable(c.text);
        EXPECT_EQ(Bits(root->number), Bits(c.expected)) << Printable(c.text) << " gave " << root->number;
    }
}

TEST(JsonParse, StringsKeepTheirCodeUnits) {
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"\"\"", u""},
        {u"\"a\tb\"", u"a\tb"},
        {u"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", u"\"\\/\b\f\n\r\t"},
        {u"\"\\u00e9\"", u"\u00e9"},
        {u"\"\\uAbCd\"", u"\uABCD"},
        {u"\"a\\u0000b\"", std::u16string(u"a\0b", 3)},
        {u"\"\\uD83D\\uDE00\\uDC00\"", u"\xD83D\xDE00\xDC00"},
        {u"\"\uAC00\uB098\"", u"\uAC00\uB098"},
    };
    for (const Case& c : cases) {
        const JsonTree root = JsonParse(c.text.c_str());
        ASSERT_NE(root, nullptr) << Printable(c.text);
        EXPECT_EQ(root->kind, JsonType::String);
        EXPECT_EQ(root->text, c.expected) << Printable(c.text);
    }
}

TEST(JsonParse, LiteralsIgnoreCase) {
    const JsonTree root = JsonParse(u"[TRUE,False,NULL,true,false]");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->array.size(), 5u);
    const JsonType kinds[] = {JsonType::Bool, JsonType::Bool, JsonType::Null, JsonType::Bool, JsonType::Bool};
    const bool flags[] = {true, false, false, true, false};
    // Each spelling, whatever its case, must give the same kind as its lower-case form.
    for (std::size_t i = 0; i < root->array.size(); ++i) {
        EXPECT_EQ(root->array[i]->kind, kinds[i]) << i;
        // Null elements carry no flag to compare.
        if (kinds[i] == JsonType::Bool) {
            EXPECT_EQ(root->array[i]->flag, flags[i]) << i;
        }
    }
}

TEST(JsonParse, BuildsTheTree) {
    const JsonTree root = JsonParse(u"{\"list\":[3,\"x\",{\"k\":null}],\"b\":{},\"a\":[]}");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->kind, JsonType::Object);
    // An object node leaves its array and text members empty.
    EXPECT_TRUE(root->array.empty());
    EXPECT_TRUE(root->text.empty());

    const JsonValue* list = Member(*root, u"list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->kind, JsonType::Array);
    ASSERT_EQ(list->array.size(), 3u);
    EXPECT_EQ(list->array[0]->number, 3.0);
    EXPECT_EQ(list->array[1]->text, u"x");
    EXPECT_EQ(list->array[2]->kind, JsonType::Object);
    EXPECT_EQ(Member(*list->array[2], u"k")->kind, JsonType::Null);
    // Elements of other kinds read as empty objects.
    EXPECT_TRUE(list->array[0]->object.empty());
    EXPECT_TRUE(list->array[1]->object.empty());

    // The map iterates in key order, so the keys come out as a, b, list, whatever the order in the
    // text.
    std::u16string keys;
    for (const auto& member : root->object) {
        keys += member.first + u",";
    }
    EXPECT_EQ(keys, u"a,b,list,");
}

TEST(JsonParse, LastDuplicateKeyWins) {
    const JsonTree root = JsonParse(u"{\"a\":1,\"b\":true,\"a\":{\"c\":[1,2]},\"a\":2}");
    ASSERT_NE(root, nullptr);
    // Of the three members named a, only the last one written, the number 2, is kept; the object
    // written in between is replaced, leaving two members.
    EXPECT_EQ(root->object.size(), 2u);
    const JsonValue* a = Member(*root, u"a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, JsonType::Number);
    EXPECT_EQ(a->number, 2.0);
}

TEST(JsonParse, KeyOpeningIsNotLookedAt) {
    struct Case {
        std::u16string text;
        std::u16string key;
    };
    // The first unit after the blanks opens the key without being checked, and the key runs to the
    // next quotation mark. So in {x":1} the x is the opening and the quotation mark closes the key
    // at once, leaving it empty. Escapes inside the key are resolved as in values.
    const Case cases[] = {
        {u"{'ab\":1}", u"ab"},
        {u"{x\":1}", u""},
        {u"{ \t\"\":1}", u""},
        {u"{\"\\u0041\\n\":1}", u"A\n"},
    };
    for (const Case& c : cases) {
        const JsonTree root = JsonParse(c.text.c_str());
        ASSERT_NE(root, nullptr) << Printable(c.text);
        ASSERT_EQ(root->object.size(), 1u) << Printable(c.text);
        EXPECT_EQ(root->object.begin()->first, c.key) << Printable(c.text);
    }
}

// Every input of the fuzz target's corpus, the ones that ever failed among them, in
// every build: what the reader takes writes back and reads again as the same tree.
TEST(JsonParse, FuzzCorpusRoundTrips) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELTRA_SOURCE_DIR "/fuzz/corpus/reader")) {
        // An empty result means the input round-tripped; otherwise EXPECT_EQ prints the returned
        // description beside the file name.
        EXPECT_EQ(test::RoundTripProblem(test::ReadFile(entry.path())), "") << entry.path().filename();
        ++inputs;
    }
    // Counting the inputs makes an empty or misplaced corpus folder fail instead of passing with
    // nothing checked.
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace veltra
