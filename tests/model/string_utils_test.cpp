/*
 * Checks the conversions between UTF-8, UTF-16, wide strings and paths, first with tables of fixed
 * cases and then with random bytes. The tables pin the exact output for malformed input, while the
 * random test checks properties that hold for any bytes: the output is well-formed UTF-8, valid
 * input survives a round trip and two separate decoding routes agree. An independent converter
 * judges validity there, so the functions under test are not measured against themselves.
 */
#include "model/string_utils.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <random>
#include <string>
#include <vector>

#include "model/legacy_encoding.h"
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
  // The length is passed along with the pointer, so the zero unit in the last case is data and
  // does not end the text.
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtils::utf16_to_utf8(c.units.data(), static_cast<int>(c.units.size())), c.utf8)
        << c.name;
  }
  // A null pointer with a positive count and a count of zero or less both give an empty string, so
  // callers need not check first.
  const unsigned short unit = 0x41;
  EXPECT_EQ(StringUtils::utf16_to_utf8(nullptr, 3), "");
  EXPECT_EQ(StringUtils::utf16_to_utf8(&unit, 0), "");
  EXPECT_EQ(StringUtils::utf16_to_utf8(&unit, -1), "");
}

// One U+FFFD stands for each rejected byte, not for each broken sequence: E0 80 AF gives three.
// After the cut-off E4 B8 decoding resumes at the very next byte, so the letter A is kept.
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

// Wide characters hold whole code points here, which needs a wchar_t of 32 bits; in 16 bits the
// value 0x110000 would be cut to 0.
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
  // The literal is split after \xFF because A is a hex digit and would otherwise be read as part
  // of the escape.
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
  // Text that is already escaped is escaped again, so the function must run exactly once on a
  // given text.
  for (const Case& c : cases) EXPECT_EQ(StringUtils::escape_xml_symbols(c.text), c.escaped);
}

TEST(StringUtilsTest, SpanWideStringStopsAtFirstZero) {
  nimbel::common::TextSpan span;
  span.text = "ignored";
  // The held text is no fallback here: without glyphs the result is empty.
  EXPECT_EQ(StringUtils::get_span_wstring(span), L"");
  for (uint32_t cp : {0x41u, 0x1F600u, 0x0u, 0x42u}) {
    span.chars.emplace_back();
    span.chars.back().code_point = cp;
  }
  EXPECT_EQ(StringUtils::get_span_wstring(span), L"A\U0001F600");
}

TEST(StringUtilsTest, PathsKeepTheirBytes) {
  // The doubled slash and the non-ASCII bytes would show up any normalising or re-encoding on the
  // way.
  const std::string text = "/tmp/\xE6\x8A\xA5\xE5\x91\x8A//x.pdf";
  EXPECT_EQ(StringUtils::u8str_to_path(text).native(), text);
  EXPECT_EQ(StringUtils::path_to_u8str(StringUtils::u8str_to_path(text)), text);
}

// Strict UTF-8 check by an independent decoder (the C library's converter).
bool iconv_accepts_utf8(std::string bytes) {
  iconv_t converter = iconv_open("UTF-32LE", "UTF-8");
  // A code point takes four bytes in UTF-32 and at least one in UTF-8, so the buffer cannot run
  // out and a failure means malformed input.
  std::vector<char> out(bytes.size() * 4 + 4);
  // iconv wants a pointer to mutable bytes, which is why the parameter is a copy.
  char* in = bytes.data();
  std::size_t in_left = bytes.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  const bool ok = iconv(converter, &in, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1);
  iconv_close(converter);
  return ok;
}

// Bytes that mix well-formed sequences of every length with stray and high bytes.
std::string hostile_bytes(std::mt19937& random) {
  // Counts items, not bytes: 24 items of up to four bytes each can make 96.
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<unsigned> code_point(0, 0x10FFFF);
  std::string bytes;
  for (int i = length(random); i > 0; --i) {
    if (kind(random) == 0) {
      bytes += static_cast<char>(byte(random));
      continue;
    }
    // The range includes surrogates, which wide_to_utf8 turns into U+FFFD, so this branch adds
    // only well-formed sequences.
    const std::wstring one(1, static_cast<wchar_t>(code_point(random)));
    bytes += StringUtils::wide_to_utf8(one);
  }
  return bytes;
}

TEST(StringUtilsTest, RandomBytesDecodeWithoutFaults) {
  std::mt19937 random(20261217);
  const std::string replacement = kReplacementUtf8;
  for (int round = 0; round < 20000; ++round) {
    const std::string bytes = hostile_bytes(random);
    const bool valid = iconv_accepts_utf8(bytes);

    const std::vector<unsigned short> units = StringUtils::utf8_to_utf16(bytes);
    ASSERT_FALSE(units.empty());
    ASSERT_EQ(units.back(), 0);
    // The closing zero is left out of the count, or it would come back as a NUL byte at the end
    // and break the round trip.
    const std::string back =
        StringUtils::utf16_to_utf8(units.data(), static_cast<int>(units.size()) - 1);
    const std::string via_wide = StringUtils::wide_to_utf8(StringUtils::utf8_to_wide(bytes));
    ASSERT_TRUE(iconv_accepts_utf8(back));
    ASSERT_EQ(back, via_wide);
    // The reverse is not asserted: valid input may contain U+FFFD itself, so finding one proves
    // nothing about the input.
    if (valid) {
      ASSERT_EQ(back, bytes) << "valid UTF-8 must round-trip";
    } else {
      ASSERT_NE(back.find(replacement), std::string::npos) << "invalid input is marked";
    }

    const std::string guessed = StringUtils::str_to_u8str(bytes);
    ASSERT_TRUE(iconv_accepts_utf8(guessed));
    ASSERT_EQ(guessed.find('\0'), std::string::npos);
    if (valid) {
      // str_to_u8str stops at the first NUL, so "A\0B" gives "A"; without a NUL, find returns npos
      // and substr keeps the whole text.
      ASSERT_EQ(guessed, bytes.substr(0, bytes.find('\0')));
    }
    for (int encoding = 0; encoding <= 3; ++encoding) {
      const std::string decoded =
          decode_legacy_text(bytes, static_cast<LegacyTextEncoding>(encoding));
      ASSERT_TRUE(iconv_accepts_utf8(decoded));
    }
  }
}

}  // namespace
}  // namespace morvent::utils
