/*
 * Tests the typed field readers over one parsed JSON request. Each scalar member is read as int,
 * long, double and text and compared with a conversion table. The container readers must return
 * the members themselves, or one shared empty value for a missing or mistyped key. Text values
 * must come out as code page 949 bytes, and number formatting and text parsing must keep a point
 * as the decimal mark under a comma-decimal locale. ParseRequest parses the fixed request that
 * most of the tests read.
 */
#include "json/json_fields.h"

#include <gtest/gtest.h>

#include "support/comma_locale.h"

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale.h>
#include <string>

#include "json/json_parse.h"
#include "json/number_format.h"

namespace veltra {
namespace {

// Expected results where conversions clamp to the 32-bit range or a double overflows.
constexpr int Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr int Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// One member per row of the conversion table below.
constexpr char16_t Request[] = uR"({
    "text_number": "12abc",
    "text_letters": "abc",
    "text_blank_sign": " \t\n\u000B\f\r-7",
    "text_plus": "+5",
    "text_sign_blank": "- 7",
    "text_empty": "",
    "text_exponent": "2.5e1",
    "text_max": "2147483647",
    "text_above_max": "2147483648",
    "text_min": "-2147483648",
    "text_below_min": "-2147483649",
    "text_many_digits": "000000000000000000000000000000042",
    "text_huge": "99999999999999999999999999",
    "text_nul": "12\u000034",
    "text_hex_float": "0x1p6",
    "text_hex": "0X10",
    "text_nan": "nan",
    "text_signed_inf": "-INF",
    "text_infinity": " infinity",
    "text_point_fraction": " +.5",
    "text_point_alone": "-.",
    "text_point_exponent": ".e1",
    "text_exponent_cut": "7e+",
    "text_exponent_letters": "1.5e3x",
    "text_overflow": "1e999",
    "number_fraction": 87.5,
    "number_negative": -2.9,
    "number_negative_half": -0.5,
    "number_max": 2147483647.5,
    "number_min": -2147483648.9,
    "number_above_max": 2147483648,
    "number_large": 3000000000,
    "number_below_min": -2147483649,
    "number_infinite": 1e999,
    "flag_true": true,
    "flag_false": false,
    "null": null,
    "array": [1, 2],
    "object": {"a": 1}
})";

// EXPECT_NE rather than ASSERT_NE, because gtest's fatal assertions only work in functions
// returning void; callers assert on the result again before dereferencing it.
JsonTree ParseRequest() {
    JsonTree root = JsonParse(Request);
    EXPECT_NE(root, nullptr);
    return root;
}

TEST(JsonFields, ConvertScalarMembers) {
    const JsonTree root = ParseRequest();
    ASSERT_NE(root, nullptr);
    struct Case {
        const char* key;
        int integer;
        double real;
        const char* text;
    };
    // Each row gives the int, double and text expected for one key, and the int doubles as the
    // expected long. Text members are read as a leading decimal number with the rest ignored and
    // clamp at the 32-bit limits. Number members truncate toward zero but turn into Int32Min once
    // outside the range, so 2147483648 gives -2147483648 while 2147483647.5 gives Int32Max. The
    // text of a number member is that int written out. Flags read as TRUE or FALSE, and null,
    // containers and unknown keys give zeros and empty text. Keys match case-sensitively, as
    // Flag_true shows.
    const Case cases[] = {
        {"text_number", 12, 12.0, "12abc"},
        {"text_letters", 0, 0.0, "abc"},
        {"text_blank_sign", -7, -7.0, " \t\n\v\f\r-7"},
        {"text_plus", 5, 5.0, "+5"},
        {"text_sign_blank", 0, 0.0, "- 7"},
        {"text_empty", 0, 0.0, ""},
        {"text_exponent", 2, 25.0, "2.5e1"},
        {"text_max", Int32Max, 2147483647.0, "2147483647"},
        {"text_above_max", Int32Max, 2147483648.0, "2147483648"},
        {"text_min", Int32Min, -2147483648.0, "-2147483648"},
        {"text_below_min", Int32Min, -2147483649.0, "-2147483649"},
        {"text_many_digits", 42, 42.0, "000000000000000000000000000000042"},
        {"text_huge", Int32Max, 1e26, "99999999999999999999999999"},
        {"text_nul", 12, 12.0, "12"},
        // Decimal only: what strtod reads beyond atof's decimal numbers reads as 0.
        {"text_hex_float", 0, 0.0, "0x1p6"},
        {"text_hex", 0, 0.0, "0X10"},
        {"text_nan", 0, 0.0, "nan"},
        {"text_signed_inf", 0, 0.0, "-INF"},
        {"text_infinity", 0, 0.0, " infinity"},
        {"text_point_fraction", 0, 0.5, " +.5"},
        {"text_point_alone", 0, 0.0, "-."},
        {"text_point_exponent", 0, 0.0, ".e1"},
        {"text_exponent_cut", 7, 7.0, "7e+"},
        {"text_exponent_letters", 1, 1500.0, "1.5e3x"},
        {"text_overflow", 1, Infinity, "1e999"},
        {"number_fraction", 87, 87.5, "87"},
        {"number_negative", -2, -2.9, "-2"},
        {"number_negative_half", 0, -0.5, "0"},
        {"number_max", Int32Max, 2147483647.5, "2147483647"},
        {"number_min", Int32Min, -2147483648.9, "-2147483648"},
        {"number_above_max", Int32Min, 2147483648.0, "-2147483648"},
        {"number_large", Int32Min, 3000000000.0, "-2147483648"},
        {"number_below_min", Int32Min, -2147483649.0, "-2147483648"},
        {"number_infinite", Int32Min, Infinity, "-2147483648"},
        {"flag_true", 1, 1.0, "TRUE"},
        {"flag_false", 0, 0.0, "FALSE"},
        {"null", 0, 0.0, ""},
        {"array", 0, 0.0, ""},
        {"object", 0, 0.0, ""},
        {"missing", 0, 0.0, ""},
        {"Flag_true", 0, 0.0, ""},
    };
    // SCOPED_TRACE tags every failure in the loop with the key that produced it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GetIntField(root->object, c.key), c.integer);
        // The long reader is held to the same expected values as the int reader, clamping
        // included.
        EXPECT_EQ(GetLongField(root->object, c.key), c.integer);
        EXPECT_EQ(GetDoubleField(root->object, c.key), c.real);
        EXPECT_EQ(GetTextField(root->object, c.key), c.text);
    }
}

TEST(JsonFields, ContainersAreSharedOrEmpty) {
    const JsonTree root = ParseRequest();
    ASSERT_NE(root, nullptr);
    // at() throws if Request loses either member, so such a change fails here at once.
    const JsonValue& array = *root->object.at(u"array");
    const JsonValue& object = *root->object.at(u"object");

    // The members themselves, not copies.
    EXPECT_EQ(&GetArrayField(root->object, "array"), &array.array);
    EXPECT_EQ(&GetObjectField(root->object, "object"), &object.object);

    // One shared empty value, whatever is missing or mistyped.
    const JsonArray& noArray = GetArrayField(root->object, "missing");
    const JsonObject& noObject = GetObjectField(root->object, "missing");
    // Every kind but an array, including null and a missing key, must yield the shared empty
    // array; the object member shows that a container of the other kind does not count.
    for (const char* key : {"text_number", "number_fraction", "flag_true", "null", "object", "missing"}) {
        EXPECT_TRUE(GetArrayField(root->object, key).empty()) << key;
        EXPECT_EQ(&GetArrayField(root->object, key), &noArray) << key;
    }
    // The same check for objects, with the array member as the container of the wrong kind.
    for (const char* key : {"text_number", "number_fraction", "flag_true", "null", "array", "missing"}) {
        EXPECT_TRUE(GetObjectField(root->object, key).empty()) << key;
        EXPECT_EQ(&GetObjectField(root->object, key), &noObject) << key;
    }
}

// Keys are matched as UTF-8 bytes against the tree's UTF-16 keys. A code unit with no code page
// 949 form, such as the Thai letter or a lone surrogate half, comes out as one question mark.
TEST(JsonFields, TextIsCodePage949) {
    // Keys arrive as UTF-8; values leave as code page 949 bytes.
    const JsonTree root = JsonParse(
        u"{\"\uC774\uB984\":\"\uAC00\uB098\uB2E4\",\"uhc\":\"\uB620\",\"thai\":\"\uAC00\\u0E01\uB098\","
        u"\"lone_half\":\"a\\uD800b\"}");
    ASSERT_NE(root, nullptr);
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"\xEC\x9D\xB4\xEB\xA6\x84", "\xB0\xA1\xB3\xAA\xB4\xD9"},  // 이름: 가나다
        {"uhc", "\x8C\x63"},                                     // 똠, outside EUC-KR
        {"thai", "\xB0\xA1?\xB3\xAA"},
        {"lone_half", "a?b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTextField(root->object, c.key), c.text) << c.key;
    }
}

// FormatFixed2 rounds to two places: 99.999 carries up to 100.00, and -3.14159 keeps its sign as
// -3.14.
TEST(NumberFormat, FormatsLikePrintf) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-7), "-7");
    EXPECT_EQ(FormatInt(Int32Min), "-2147483648");
    EXPECT_EQ(FormatInt(Int32Max), "2147483647");
    EXPECT_EQ(FormatUnsigned(0), "0");
    EXPECT_EQ(FormatUnsigned(static_cast<std::uint32_t>(-1)), "4294967295");
    EXPECT_EQ(FormatFixed2(87.5), "87.50");
    EXPECT_EQ(FormatFixed2(0.0), "0.00");
    EXPECT_EQ(FormatFixed2(-3.14159), "-3.14");
    EXPECT_EQ(FormatFixed2(1234567.891), "1234567.89");
    EXPECT_EQ(FormatFixed2(99.999), "100.00");
}

using CommaLocale = test::CommaLocale;

// The fixture leaves a comma as the decimal point, asserted first so the test cannot pass under
// the C locale by accident. Formatting must still write a point, and text parsing must still read
// one, so "1,5" stops at the comma and gives 1.0.
TEST_F(CommaLocale, NumbersStayInTheCLocale) {
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(FormatFixed2(87.5), "87.50");
    EXPECT_EQ(FormatFixed2(1234567.891), "1234567.89");

    const JsonTree root = JsonParse(u"{\"rate\":\"2.5\",\"score\":\"1,5\",\"number\":0.5}");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(GetDoubleField(root->object, "rate"), 2.5);
    EXPECT_EQ(GetDoubleField(root->object, "score"), 1.0);
    EXPECT_EQ(GetDoubleField(root->object, "number"), 0.5);
}

}  // namespace
}  // namespace veltra
