#include "model/legacy_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "model/string_utils.h"

namespace morvent::utils {
namespace {

using namespace std::string_literals;

TEST(LegacyEncodingTest, DecodeKnownEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
    int encoding;
    std::string utf8;
  } cases[] = {
      {"GB 18030 two-byte", "\xD6\xD0\xCE\xC4", 0, "中文"},
      {"GB 18030 four-byte", "\x81\x30\x81\x30", 0, "\xC2\x80"},  // first four-byte code: U+0080
      {"Big5", "\xA5\x78\xC6\x57", 1, "台灣"},
      {"Shift-JIS hiragana", "\x82\xA0\x82\xA2", 2, "あい"},
      {"Shift-JIS half-width katakana", "\xB1", 2, "ｱ"},
      {"EUC-KR", "\xC7\xD1\xB1\xB9", 3, "한국"},
      {"stops at the first NUL", "AB\0CD"s, 0, "AB"},
      {"leading NUL", "\0AB"s, 0, ""},
      {"empty", "", 2, ""},
      {"truncated Shift-JIS", "\x82", 2, ""},
      {"invalid Big5 lead byte", "\x81\x40", 1, ""},
      {"invalid EUC-KR trail byte", "\xC7\x41", 3, ""},
      {"unknown encoding value", "AB", 7, ""},
      {"negative encoding value", "AB", -1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_legacy_text(c.bytes, static_cast<LegacyTextEncoding>(c.encoding)), c.utf8)
        << c.name;
  }
}

TEST(LegacyEncodingTest, GuessUnknownEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"valid UTF-8 unchanged", "caf\xC3\xA9 中", "caf\xC3\xA9 中"},
      {"valid UTF-8 ends at NUL", "ab\0cd"s, "ab"},
      {"empty", "", ""},
      {"one high-bit byte is Latin-1", "\xE9", "\xC3\xA9"},
      // No candidate decodes a four-byte overlong slash either: Latin-1.
      {"overlong UTF-8 is not UTF-8", "\xF0\x80\x80\xAF", "\xC3\xB0\xC2\x80\xC2\x80\xC2\xAF"},
      {"EUC-KR proven by Hangul", "\xC7\xD1\xB1\xB9", "한국"},
      // EUC-KR fails on 0x82; Shift-JIS yields hiragana.
      {"Shift-JIS hiragana", "\x82\xA0\x82\xA2", "あい"},
      // EUC-KR and Big5 fail, Shift-JIS gives no kana or ideograph: GB 18030 remains.
      {"GB 18030", "\x81\x40\xD6\xD0", "丂中"},
      // EUC-KR fails on the trail byte 0x78; Shift-JIS reads half-width kana and letters.
      {"Big5", "\xA5\x78\xC6\x57", "台灣"},
      // The order decides ties: these Big5 bytes read as EUC-KR Hangul jamo first.
      {"EUC-KR wins a tie", "\xA4\xA4\xA4\xE5", "\xE3\x84\xB4\xE3\x85\xB5"},
      // No candidate decodes: Latin-1.
      {"Latin-1 fallback", "\xFF\xFE", "\xC3\xBF\xC3\xBE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_unknown_text(c.bytes), c.utf8) << c.name;
    EXPECT_EQ(StringUtils::str_to_u8str(c.bytes), c.utf8) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
