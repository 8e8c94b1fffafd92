#include "model/string_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/text_model.h"

namespace morvent::utils {
namespace {

using namespace std::string_literals;
using Units = std::vector<unsigned short>;

constexpr const char* kReplacementUtf8 = "\xEF\xBF\xBD";

TEST(StringUtilsTest, Utf16ToUtf8PairsSurrogatesAndReplacesStrayOnes) {
  struct Case {
    const char* name;
    Units units;
    std::string utf8;
  } cases[] = {
      {"ASCII", {0x41, 0x62}, "Ab"},
      {"two-byte and three-byte", {0x00E9, 0x4E2D}, "\xC3\xA9\xE4\xB8\xAD"},
      {"pair U+1F600", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {"pair U+10FFFF", {0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
      {"pair U+10000 between letters", {0x61, 0xD800, 0xDC00, 0x62}, "a\xF0\x90\x80\x80" "b"},
      {"high surrogate before a letter", {0xD83D, 0x0041}, kReplacementUtf8 + "A"s},
      {"high surrogate at the end", {0x41, 0xD83D}, "A"s + kReplacementUtf8},
      {"low surrogate alone", {0xDC00}, kReplacementUtf8},
      {"low then high", {0xDE00, 0xD83D}, kReplacementUtf8 + std::string(kReplacementUtf8)},
      {"NUL unit", {0x41, 0x0000, 0x42}, "A\0B"s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtils::utf16_to_utf8(c.units.data(), static_cast<int>(c.units.size())), c.utf8)
        << c.name;
  }
  const unsigned short unit = 0x41;
  EXPECT_EQ(StringUtils::utf16_to_utf8(nullptr, 3), "");
  EXPECT_EQ(StringUtils::utf16_to_utf8(&unit, 0), "");
  EXPECT_EQ(StringUtils::utf16_to_utf8(&unit, -1), "");
}

TEST(StringUtilsTest, Utf8ToUtf16ReplacesInvalidSequencesByteByByte) {
  struct Case {
    const char* name;
    std::string utf8;
    Units units;  // with the closing 0
  } cases[] = {
      {"empty", "", {0}},
      {"ASCII", "A", {0x41, 0}},
      {"without surrogates", "\xC3\xA9\xE4\xB8\xAD", {0x00E9, 0x4E2D, 0}},
      {"with surrogates", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00, 0}},
      {"overlong two-byte NUL", "\xC0\x80", {0xFFFD, 0xFFFD, 0}},
      {"overlong three-byte", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD, 0}},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0}},
      {"truncated", "\xE2\x82", {0xFFFD, 0xFFFD, 0}},
      {"encoded surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0}},
      {"bad lead bytes", "\xFF\xF8\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0}},
      {"resynchronises", "\xE4\xB8" "A", {0xFFFD, 0xFFFD, 0x41, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtils::utf8_to_utf16(c.utf8), c.units) << c.name;
}

TEST(StringUtilsTest, WideConversionsNeverThrow) {
  struct Case {
    const char* name;
    std::wstring wide;
    std::string utf8;
  } cases[] = {
      {"BMP and astral", L"A\u00E9\u4E2D\U0001F600", "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {"surrogate value", std::wstring(1, static_cast<wchar_t>(0xD800)), kReplacementUtf8},
      {"above U+10FFFF", std::wstring(1, static_cast<wchar_t>(0x110000)), kReplacementUtf8},
      {"negative", std::wstring(1, static_cast<wchar_t>(-1)), kReplacementUtf8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtils::wide_to_utf8(c.wide), c.utf8) << c.name;
    EXPECT_EQ(StringUtils::wstr_to_str(c.wide.c_str()), c.utf8) << c.name;
  }
  EXPECT_EQ(StringUtils::wstr_to_str(nullptr), "");
  EXPECT_EQ(StringUtils::utf8_to_wide("A\xC3\xA9\xF0\x9F\x98\x80"), L"A\u00E9\U0001F600");
  EXPECT_EQ(StringUtils::utf8_to_wide("\xFF" "A\xC0\x80"), L"\uFFFDA\uFFFD\uFFFD");
}

TEST(StringUtilsTest, EscapeXmlSymbols) {
  struct Case {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"a<b & 'c' \"d\" >", "a&lt;b &amp; &apos;c&apos; &quot;d&quot; &gt;"},
      {"&amp;", "&amp;amp;"},
      {"plain \xE4\xB8\xAD text", "plain \xE4\xB8\xAD text"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtils::escape_xml_symbols(c.text), c.escaped);
}

TEST(StringUtilsTest, SpanWideStringStopsAtFirstZero) {
  nimbel::common::TextSpan span;
  span.text = "ignored";
  EXPECT_EQ(StringUtils::get_span_wstring(span), L"");
  for (uint32_t cp : {0x41u, 0x1F600u, 0x0u, 0x42u}) {
    span.chars.emplace_back();
    span.chars.back().code_point = cp;
  }
  EXPECT_EQ(StringUtils::get_span_wstring(span), L"A\U0001F600");
}

TEST(StringUtilsTest, PathsKeepTheirBytes) {
  const std::string text = "/tmp/\xE6\x8A\xA5\xE5\x91\x8A//x.pdf";
  EXPECT_EQ(StringUtils::u8str_to_path(text).native(), text);
  EXPECT_EQ(StringUtils::path_to_u8str(StringUtils::u8str_to_path(text)), text);
}

}  // namespace
}  // namespace morvent::utils
