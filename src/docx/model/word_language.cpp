/*
 * Works out the language tags for the three language slots of a document or of one run. Each code
 * point is mapped to a writing system, each writing system to a slot, and each letter votes for
 * one language in its slot's tally. The document's tag takes part as the language of letters in
 * its own script and as a fallback for what the run leaves open.
 */
#include "docx/model/word_language.h"

#include <array>
#include <map>

#include "model/code_point_classes.h"
#include "model/utf8.h"

namespace razizov::model {

namespace {

using ::utils::Script;

// The writing systems whose letters name a language of their own.
enum class Writing { kLatin, kGreek, kCyrillic, kHan, kKana, kHangul, kThai, kArabic, kHebrew, kIndic, kNone };

// The values index the array of tallies in run_word_language, so a new slot needs a larger array
// there.
enum class Slot { kLatin, kEastAsian, kComplex };

constexpr char kEnglish[] = "en-US";

struct PrimaryWriting {
  std::string_view primary;
  Writing writing;
};

// Languages written in a script other than Latin, by primary subtag.
constexpr std::array<PrimaryWriting, 25> kNonLatinLanguages{{
    {"zh", Writing::kHan},      {"ja", Writing::kHan},      {"ko", Writing::kHan},      {"el", Writing::kGreek},
    {"ru", Writing::kCyrillic}, {"uk", Writing::kCyrillic}, {"bg", Writing::kCyrillic}, {"be", Writing::kCyrillic},
    {"sr", Writing::kCyrillic}, {"mk", Writing::kCyrillic}, {"th", Writing::kThai},     {"ar", Writing::kArabic},
    {"fa", Writing::kArabic},   {"ur", Writing::kArabic},   {"he", Writing::kHebrew},   {"yi", Writing::kHebrew},
    {"hi", Writing::kIndic},    {"bn", Writing::kIndic},    {"pa", Writing::kIndic},    {"gu", Writing::kIndic},
    {"or", Writing::kIndic},    {"ta", Writing::kIndic},    {"te", Writing::kIndic},    {"kn", Writing::kIndic},
    {"ml", Writing::kIndic},
}};

// The Indic blocks from U+0900, 128 code points each, and their languages.
constexpr std::array<const char*, 10> kIndicBlockLanguages{"hi-IN", "bn-IN", "pa-IN", "gu-IN", "or-IN",
                                                           "ta-IN", "te-IN", "kn-IN", "ml-IN", "si-LK"};
constexpr unsigned int kFirstIndic = 0x0900;
constexpr unsigned int kIndicBlockSize = 0x80;

// Compares the part before the first hyphen, or the whole tag when there is none: "uk-UA" is
// looked up as "uk". The match is exact, so the subtag has to be in lower case. A tag not in the
// table, the empty one included, counts as Latin.
Writing writing_of_tag(const std::string& tag) {
  const std::string_view primary = std::string_view(tag).substr(0, tag.find('-'));
  for (const PrimaryWriting& row : kNonLatinLanguages) {
    if (row.primary == primary) return row.writing;
  }
  return Writing::kLatin;
}

// Greek and Cyrillic reach the default branch on purpose of the result: they share the Latin slot.
Slot slot_of(Writing writing) {
  switch (writing) {
    case Writing::kHan:
    case Writing::kKana:
    case Writing::kHangul:
      return Slot::kEastAsian;
    case Writing::kThai:
    case Writing::kArabic:
    case Writing::kHebrew:
    case Writing::kIndic:
      return Slot::kComplex;
    default:
      return Slot::kLatin;
  }
}

bool in(unsigned int cp, unsigned int first, unsigned int last) { return cp >= first && cp <= last; }

// Letters outside the classes of classify_codepoint that name a language: Greek and Cyrillic.
Writing writing_of_other(unsigned int cp) {
  if (in(cp, 0x0370, 0x03FF) || in(cp, 0x1F00, 0x1FFF)) return Writing::kGreek;
  if (in(cp, 0x0400, 0x052F) || in(cp, 0x1C80, 0x1C8F) || in(cp, 0xA640, 0xA69F)) return Writing::kCyrillic;
  return Writing::kNone;
}

// The writing system of each class of classify_codepoint, in the order of utils::Script.
constexpr std::array<Writing, 14> kWritingOfScript{Writing::kLatin,  Writing::kHan,  Writing::kNone,   Writing::kKana,
                                                   Writing::kHangul, Writing::kThai, Writing::kArabic, Writing::kHebrew,
                                                   Writing::kIndic,  Writing::kNone, Writing::kNone,   Writing::kNone,
                                                   Writing::kNone,   Writing::kNone};

// The table is indexed by the script's number, so its order has to follow that enumeration. Only
// kOther needs a second look at the code point, to pick out Greek and Cyrillic.
Writing writing_of(unsigned int cp) {
  const Script script = ::utils::classify_codepoint(cp);
  return script == Script::kOther ? writing_of_other(cp) : kWritingOfScript[static_cast<std::size_t>(script)];
}

std::string default_language(Writing writing, unsigned int cp) {
  if (writing == Writing::kIndic) {
    // U+0BA4 gives (0x0BA4 - 0x0900) / 0x80 = 5, which is "ta-IN". A code point below U+0900 wraps
    // round to a huge block number and so takes the first entry, as do those past the last block.
    const std::size_t block = (cp - kFirstIndic) / kIndicBlockSize;
    return block < kIndicBlockLanguages.size() ? kIndicBlockLanguages[block] : kIndicBlockLanguages[0];
  }
  // In the order of Writing; the Latin slot's alphabets default to English.
  constexpr std::array<const char*, 9> kDefaults{kEnglish, kEnglish, kEnglish, "zh-CN", "ja-JP",
                                                 "ko-KR",  "th-TH",  "ar-SA",  "he-IL"};
  // The writing system is used as an index, so reordering the enumeration would change the
  // defaults. kIndic has returned above and kNone falls outside the array, which yields English.
  const auto index = static_cast<std::size_t>(writing);
  return index < kDefaults.size() ? kDefaults[index] : kEnglish;
}

// Kana and Hangul name their language whatever the document says; the other scripts take the
// document's tag when it is written in them.
std::string language_of_letter(Writing writing, unsigned int cp, const std::string& document_tag) {
  // With "uk-UA" as the document's tag, Cyrillic letters count as "uk-UA"; under "de-DE" they
  // count as the default "en-US". Japanese and Korean tags are listed as Han, so Han letters in
  // such documents take the document's tag.
  const bool own_script = writing != Writing::kKana && writing != Writing::kHangul && !document_tag.empty() &&
                          writing_of_tag(document_tag) == writing;
  return own_script ? document_tag : default_language(writing, cp);
}

struct SlotTally {
  std::map<std::string, int> counts;
  bool kana = false;
  bool hangul = false;

  // The map is walked in alphabetical order and only a higher count replaces the best, so a tie
  // goes to the first tag: three letters each of "ar-SA" and "he-IL" give "ar-SA". An empty tally
  // gives no language.
  std::optional<std::string> most_frequent() const {
    std::optional<std::string> best;
    int most = 0;
    for (const auto& [language, count] : counts) {
      if (count > most) {
        best = language;
        most = count;
      }
    }
    return best;
  }
};

// Kana makes Han text Japanese and Hangul makes it Korean, however few they are.
std::optional<std::string> east_asian_language(const SlotTally& tally) {
  // Kana is tested first, so a run with both kana and Hangul is Japanese.
  if (tally.kana) return "ja-JP";
  if (tally.hangul) return "ko-KR";
  return tally.most_frequent();
}

}  // namespace

// For "ar-SA" this gives "en-US", "en-US" and "ar-SA" in the complex slot. An empty tag would land
// in the Latin slot as an empty string, which is why run_word_language does not pass one.
WordLanguage document_word_language(const std::string& tag) {
  const Slot slot = slot_of(writing_of_tag(tag));
  WordLanguage slots;
  slots.lang = slot == Slot::kLatin ? tag : kEnglish;
  slots.eastAsia = slot == Slot::kEastAsian ? tag : kEnglish;
  if (slot == Slot::kComplex) slots.bidi = tag;
  return slots;
}

WordLanguage run_word_language(std::string_view text, const std::string& document_tag) {
  std::array<SlotTally, 3> tallies;
  bool letters = false;
  // The loop has no step of its own; decode_next moves the position on.
  for (std::size_t pos = 0; pos < text.size();) {
    const unsigned int cp = morvent::utils::utf8::decode_next(text, &pos);
    const Writing writing = writing_of(cp);
    if (writing == Writing::kNone) continue;
    letters = true;
    SlotTally& tally = tallies[static_cast<std::size_t>(slot_of(writing))];
    ++tally.counts[language_of_letter(writing, cp, document_tag)];
    tally.kana = tally.kana || writing == Writing::kKana;
    tally.hangul = tally.hangul || writing == Writing::kHangul;
  }
  WordLanguage document;
  if (document_tag.empty()) {
    document.lang = kEnglish;
  } else {
    document = document_word_language(document_tag);
  }
  if (!letters) return document;
  WordLanguage run;
  run.lang = tallies[static_cast<std::size_t>(Slot::kLatin)].most_frequent();
  run.eastAsia = east_asian_language(tallies[static_cast<std::size_t>(Slot::kEastAsian)]);
  // Only this slot falls back to the document once the run has letters; the other two stay unset
  // without letters of their own.
  if (!run.eastAsia) run.eastAsia = document.eastAsia;
  run.bidi = tallies[static_cast<std::size_t>(Slot::kComplex)].most_frequent();
  return run;
}

}  // namespace razizov::model
