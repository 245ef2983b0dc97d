#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace veltra {
namespace {

std::string Cp949FromUtf8(const std::string& utf8) {
  NarrowText narrow;
  EXPECT_TRUE(Utf8ToCp949(utf8, narrow));
  return narrow;
}

TEST(TextCodec, KoreanRoundTripsThroughCodePage949) {
  for (const char* utf8 : {"이서윤", "김똠이", "중학 수학 2-1 (85.00점)", "", "ASCII only"}) {
    const NarrowText narrow = Cp949FromUtf8(utf8);
    std::u16string wide;
    ASSERT_TRUE(WidenCp949(narrow, wide)) << utf8;
    EXPECT_EQ(NarrowCp949(wide), narrow) << utf8;
    EXPECT_EQ(Cp949ToUtf8(narrow), utf8);
  }
}

TEST(TextCodec, KnownCodePage949Bytes) {
  // 가 is in EUC-KR; 똠 only in the code page's extension area.
  EXPECT_EQ(Cp949FromUtf8("가"), "\xB0\xA1");
  EXPECT_EQ(Cp949FromUtf8("똠"), "\x8C\x63");
}

TEST(TextCodec, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  struct Case {
    std::u16string wide;
    NarrowText narrow;
  };
  const Case cases[] = {
      {u"a\u0915b", "a?b"},              // Devanagari
      {u"\U0001F600!", "?!"},            // a surrogate pair counts as one character
      {std::u16string(1, u'\xD800') + u"x", "?x"},  // a lone high surrogate
      {u"\xDC00", "?"},                  // a lone low surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(NarrowCp949(c.wide), c.narrow);
}

TEST(TextCodec, InvalidInputIsRejectedWhereItMustBe) {
  std::u16string wide;
  EXPECT_FALSE(WidenCp949("\xB0", wide));  // a lead byte without its trail byte
  NarrowText narrow;
  EXPECT_FALSE(Utf8ToCp949("\xC3\x28", narrow));
}

TEST(TextCodec, BytesTheCodePageLacksBecomeReplacementCharacters) {
  struct Case {
    std::string narrow;
    std::u16string wide;
  };
  const Case cases[] = {
      {"a\x80z", u"a\uFFFDz"},                     // no character starts with 0x80
      {"\xFF", u"\uFFFD"},
      {"\xB0\xA1\xFF\xB0\xA1", u"\uAC00\uFFFD\uAC00"},  // between two 가
      {"\xC9\xA1!", u"\uFFFD!"},                   // a pair the code page leaves undefined counts once
      {"\xB0\"}", u"\uFFFD\"}"},                   // a lead byte keeps the ASCII after it
      {"\xB0\x80", u"\uFFFD\uFFFD"},              // 0x80 is no second byte
      {"x\xB0", u"x\uFFFD"},                        // a lead byte cut off by the end
      {"\xC0\xCC\xBC\xAD\xC0\xB1", u"\uC774\uC11C\uC724"},
  };
  for (const Case& c : cases) EXPECT_EQ(WidenCp949WithReplacement(c.narrow), c.wide) << Cp949ToUtf8(c.narrow);
  EXPECT_EQ(NarrowCp949(WidenCp949WithReplacement("a\x80z")), "a?z") << "the page shows a question mark";
}

}  // namespace
}  // namespace veltra
