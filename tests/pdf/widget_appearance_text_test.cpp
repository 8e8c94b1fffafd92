/*
 * Checks the functions that judge and convert field values and the parser that finds the font and
 * text an appearance stream shows. They work on plain strings, so no document or engine is needed.
 * The parser reports doubt through flags: a stream that is cut short or nested too deep is not
 * complete and yields no font or text, while text that can't be tied to one named font is still
 * returned but marked ambiguous.
 */
#include "pdf/widget_appearance_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace morvent::base {
namespace {

using namespace std::string_literals;

TEST(WidgetAppearanceTextTest, SingleByteWesternValues) {
  struct Case {
    const char* name;
    std::string bytes;
    bool expected;
  };
  // The s suffix keeps what follows a zero byte: without it "AB\0CD" would be just "AB" and count
  // as Western. Literals are split after some hex escapes because a following A would be read as
  // another hex digit.
  const Case cases[] = {
      {"ASCII letters and digits", "ABCD1234", true},
      {"only punctuation", "--", false},
      {"e acute and a digit", "\xE9\x31", true},
      {"bullet byte decodes to U+2022", "\x80 item 1", true},
      {"byte 0", "AB\0CD"s, false},
      {"UTF-16BE mark", "\xFE\xFF\0A"s, false},
      {"UTF-16LE mark", "\xFF\xFE" "A\0"s, false},
      {"UTF-8 mark", "\xEF\xBB\xBF" "ABC", false},
      {"undefined byte 0x9F", "A\x9F", false},
      {"empty", "", false},
      {"control byte", "A\x01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_single_byte_western_value(c.bytes), c.expected);
  }
}

TEST(WidgetAppearanceTextTest, WesternText) {
  EXPECT_TRUE(is_western_text(U"Total: 12 \u20AC"));
  EXPECT_TRUE(is_western_text(U"\u0141\u00F3d\u017A 1"));  // Latin Extended-A
  // One CJK character is enough to refuse the text, even with a digit beside it.
  EXPECT_FALSE(is_western_text(U"\u6F22\u5B57 1")) << "CJK";
  EXPECT_FALSE(is_western_text(U"\u2014\u00A0")) << "no letter or digit";
  EXPECT_FALSE(is_western_text(U""));
}

TEST(WidgetAppearanceTextTest, DocumentEncodingRoundTrip) {
  // Byte 0xA0 is the euro sign here, not the no-break space it is in Latin-1, which is why U+00A0
  // has no byte below.
  EXPECT_EQ(decode_pdf_doc_bytes("\x18\x80\xA0\xE9"), U"\u02D8\u2022\u20AC\u00E9");
  EXPECT_EQ(encode_pdf_doc_text(u"\u02D8\u2022\u20AC\u00E9A"), "\x18\x80\xA0\xE9" "A");
  EXPECT_EQ(encode_pdf_doc_text(u"\u00A0"), std::nullopt) << "no byte encodes U+00A0";
  EXPECT_EQ(encode_pdf_doc_text(u"A\u0000"s), std::nullopt) << "an undefined byte came back as 0";
  EXPECT_EQ(encode_pdf_doc_text(u"\u6F22"), std::nullopt);
}

TEST(WidgetAppearanceTextTest, ParsesWhatTheAppearanceShows) {
  struct Case {
    const char* name;
    std::string content;
    // ambiguous is set when shown text uses two fonts or none, or when a Q has no matching q.
    // Setting the same font again, even at another size, does not set it.
    bool complete, has_text, ambiguous;
    // font is the first one named for shown text, so it stays empty when nothing is shown, and
    // "F1" is reported even if earlier text had no font.
    std::string font, text;
  };
  // Some values worked out: a missing last hex digit counts as 0, so <41 42 4> ends in 0x40, '@'.
  // In the escapes case \101 is octal for 'A', the inner parentheses balance and stay in the text,
  // and the backslash before the line end removes both. #31 in a name is '1', so F#31 is F1.
  const Case cases[] = {
      {"one string", "/Tx BMC q BT /F0 12 Tf 2 10 Td (ABCD) Tj ET Q EMC", true, true, false, "F0",
       "ABCD"},
      {"array with kerning", "BT /F1 9 Tf [(AB) -120 (C) 5 <44>] TJ ET", true, true, false, "F1",
       "ABCD"},
      {"quote operators", "BT /F1 9 Tf (A) ' 1 2 (B) \" ET", true, true, false, "F1", "AB"},
      {"escapes and nested parentheses", "BT /F1 9 Tf (a\\(b\\)\\101\\n(c)\\\r\nd) Tj ET", true,
       true, false, "F1", "a(b)A\n(c)d"},
      {"odd hex digits", "BT /F1 9 Tf <41 42 4> Tj ET", true, true, false, "F1", "AB@"},
      {"name with a hex escape", "BT /F#31 9 Tf (A) Tj ET", true, true, false, "F1", "A"},
      {"marked content dictionary", "/Tx <</MCID 0 /A [(x)]>> BDC BT /F1 9 Tf (A) Tj ET EMC", true,
       true, false, "F1", "A"},
      {"inline image bytes are skipped", "BI /W 1 /H 1 ID (Z) Tj EI BT /F1 9 Tf (A) Tj ET", true,
       true, false, "F1", "A"},
      {"empty string shows nothing", "BT /F1 9 Tf () Tj ET", true, false, false, "", ""},
      {"fonts switch", "BT /F1 9 Tf (A) Tj /F2 9 Tf (B) Tj ET", true, true, true, "F1", "AB"},
      {"same font set twice", "BT /F1 9 Tf (A) Tj /F1 10 Tf (B) Tj ET", true, true, false, "F1",
       "AB"},
      {"text before any font", "BT (A) Tj /F1 9 Tf (B) Tj ET", true, true, true, "F1", "AB"},
      {"Tf without a name", "BT 9 Tf (A) Tj ET", true, true, true, "", "A"},
      {"Q without q", "BT /F1 9 Tf (A) Tj ET Q", true, true, true, "F1", "A"},
      {"q and Q restore the font", "q /F1 9 Tf Q BT (A) Tj ET", true, true, true, "", "A"},
      {"name too long", "BT /" + std::string(256, 'F') + " 9 Tf (A) Tj ET", true, true, true, "",
       "A"},
      {"cut inside a string", "BT /F1 9 Tf (ABC", false, false, false, "", ""},
      {"cut inside an array", "BT /F1 9 Tf [(A) (B", false, false, false, "", ""},
      {"arrays nested too deep", std::string(40, '[') + std::string(40, ']') + " Tj", false, false,
       false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AppearanceText shown = parse_appearance_text(c.content);
    EXPECT_EQ(shown.complete, c.complete);
    EXPECT_EQ(shown.has_text, c.has_text);
    EXPECT_EQ(shown.ambiguous, c.ambiguous);
    EXPECT_EQ(shown.font, c.font);
    EXPECT_EQ(shown.text, c.text);
  }
}

// Appearance streams come from the document: any bytes must parse without harm.
TEST(WidgetAppearanceTextTest, ArbitraryBytesParseSafely) {
  const std::string seed = "/Tx BMC q BT /F0 12 Tf 2 10 Td [(AB) -3 <4344>] TJ (x\\(y) ' ET Q EMC";
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    // Cuts the seed anywhere from nothing to its full length, which leaves strings, arrays and
    // text blocks open.
    std::string content = seed.substr(0, random() % (seed.size() + 1));
    // Then 0 to 7 extra bytes go in at random places, the end included: delimiters and a few other
    // PDF characters in even rounds, any byte value in odd ones.
    for (int k = static_cast<int>(random() % 8); k > 0; --k) {
      const char noise[] = "()<>[]{}/%\\#0 \n";
      // The - 1 keeps the literal's terminating zero out of the choice.
      content.insert(random() % (content.size() + 1), 1,
                     round % 2 == 0 ? noise[random() % (sizeof noise - 1)]
                                    : static_cast<char>(random() % 256));
    }
    const AppearanceText shown = parse_appearance_text(content);
    // A shown byte costs at least one byte of the stream, and four in an octal escape, so a longer
    // text would mean that bytes were read twice or past the end.
    EXPECT_LE(shown.text.size(), content.size());
  }
}

}  // namespace
}  // namespace morvent::base
