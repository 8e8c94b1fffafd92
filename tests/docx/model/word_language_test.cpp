/*
 * Checks how the letters of a run and the language of its document together decide the run's three
 * language slots. A table pairs sample texts with document languages and the expected tags, and a
 * separate test covers a truncated byte sequence.
 */
#include "docx/model/word_language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace razizov::model {
namespace {

using Tag = std::optional<std::string>;

TEST(WordLanguageTest, RunSlotsComeFromTheScriptsOfItsLetters) {
  struct Case {
    const char* name;
    const char* text;
    const char* document;
    // An empty Tag means that the slot is not set at all, which is different from a slot holding
    // an empty string.
    Tag lang, eastAsia, bidi;
  };
  // Latin, Cyrillic and Greek fill lang, while Thai, Arabic, Hebrew and Tamil fill bidi and leave
  // lang unset unless Latin letters are present too. Han alone is ambiguous: it follows an East
  // Asian document and otherwise becomes zh-CN, but kana in the same run settle it as ja-JP even
  // in a zh-CN document. In the mixed Greek row three Greek letters outvote one Latin letter, so
  // lang is el-GR.
  const Case cases[] = {
      {"Latin", "Numbers", "en-US", "en-US", "en-US", {}},
      {"Vietnamese letters are Latin", "Ti\u1EBFng Vi\u1EC7t", "en-US", "en-US", "en-US", {}},
      {"Latin in a Japanese document", "Table", "ja-JP", "en-US", "ja-JP", {}},
      {"Thai", "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", "en-US", {}, "en-US", "th-TH"},
      {"Thai with a Latin word", "\u0E20\u0E32\u0E29\u0E32 PDF", "en-US", "en-US", "en-US", "th-TH"},
      {"Korean", "\uD55C\uAD6D\uC5B4", "en-US", {}, "ko-KR", {}},
      {"Japanese kana", "\u3072\u3089\u304C\u306A", "en-US", {}, "ja-JP", {}},
      {"kana makes Han Japanese", "\u65E5\u672C\u8A9E\u306E\u6587", "zh-CN", {}, "ja-JP", {}},
      {"Han in a Chinese document", "\u4E2D\u6587", "zh-TW", {}, "zh-TW", {}},
      {"Han in a Korean document", "\u97D3\u570B", "ko-KR", {}, "ko-KR", {}},
      {"Han in a Latin document", "\u4E2D\u6587", "en-US", {}, "zh-CN", {}},
      {"Arabic", "\u0627\u0644\u0639\u0631\u0628\u064A\u0629", "en-US", {}, "en-US", "ar-SA"},
      {"Arabic in a Persian document", "\u0641\u0627\u0631\u0633\u06CC", "fa-IR", {}, "en-US", "fa-IR"},
      {"Hebrew", "\u05E2\u05D1\u05E8\u05D9\u05EA", "en-US", {}, "en-US", "he-IL"},
      {"Tamil", "\u0BA4\u0BAE\u0BBF\u0BB4\u0BCD", "en-US", {}, "en-US", "ta-IN"},
      {"Cyrillic in a Russian document", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439", "ru-RU", "ru-RU", "en-US", {}},
      {"Latin in a Russian document", "Table", "ru-RU", "en-US", "en-US", {}},
      {"Cyrillic in a Latin document", "\u0420\u0443\u0441", "en-US", "en-US", "en-US", {}},
      {"Greek in a Greek document", "\u03B1\u03B2\u03B3", "el-GR", "el-GR", "en-US", {}},
      {"the most frequent letters win", "\u03B1\u03B2\u03B3 x", "el-GR", "el-GR", "en-US", {}},
      {"digits take the Latin document's slots", "19.2", "en-US", "en-US", "en-US", {}},
      {"digits take the Thai document's slots", "2024", "th-TH", "en-US", "en-US", "th-TH"},
      {"digits take the Japanese document's slots", "(3)", "ja-JP", "en-US", "ja-JP", {}},
      {"digits before the document has a language", "12", "", "en-US", {}, {}},
      {"Latin before the document has a language", "Word", "", "en-US", {}, {}},
      {"a symbol is no letter", "\u2192 \u2211", "en-US", "en-US", "en-US", {}},
  };
  for (const Case& c : cases) {
    const WordLanguage run = run_word_language(c.text, c.document);
    EXPECT_EQ(run.lang, c.lang) << c.name;
    EXPECT_EQ(run.eastAsia, c.eastAsia) << c.name;
    EXPECT_EQ(run.bidi, c.bidi) << c.name;
  }
}

TEST(WordLanguageTest, BrokenUtf8IsNoLetter) {
  // These are the first two bytes of a three-byte Thai character. Without the third there is no
  // letter, so the run takes the document's slots as digits do, and bidi stays unset.
  const WordLanguage run = run_word_language("\xE0\xB8", "en-US");
  EXPECT_EQ(run.lang, "en-US");
  EXPECT_FALSE(run.bidi);
}

}  // namespace
}  // namespace razizov::model
