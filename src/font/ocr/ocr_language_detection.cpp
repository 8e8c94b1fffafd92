/*
 * Turns weighted code points into one language code by tallying and then merging. Each code point
 * gets a language from the block table or, failing that, from its script class, and its weight
 * goes into a map keyed by language. Han starts out under Simplified Chinese, while two charset
 * probes record the weight that only one of the Chinese sets can encode. The merges then run in a
 * fixed order, first within Chinese and then into Japanese or Korean, before the greatest total is
 * picked.
 */
#include "font/ocr/ocr_language_detection.h"

#include <iconv.h>

#include <array>
#include <cmath>
#include <map>

#include "model/code_point_classes.h"

namespace font {
namespace {

constexpr int32_t kSimplifiedChinese = 1;
constexpr int32_t kTraditionalChinese = 2;
constexpr int32_t kEnglish = 3;
constexpr int32_t kKorean = 4;
constexpr int32_t kJapanese = 5;
constexpr int32_t kHindi = 7;
constexpr int32_t kRussian = 8;
constexpr int32_t kArabic = 9;
constexpr int32_t kTamil = 10;
constexpr int32_t kTelugu = 11;
constexpr int32_t kKannada = 12;
constexpr int32_t kThai = 13;
constexpr int32_t kGreek = 14;
// After Simplified Chinese, which starts the choice; ties go to the earlier language.
constexpr std::array<int32_t, 13> kVisitOrder = {2, 5, 4, 13, 9, 7, 10, 11, 12, 8, 14, 15, 3};

struct BlockLanguage {
  uint32_t first;
  uint32_t last;
  int32_t language;
};
// Scripts the code-point classes do not tell apart.
constexpr std::array<BlockLanguage, 9> kBlockLanguages = {{
    {0x0370, 0x03FF, kGreek},
    {0x1F00, 0x1FFF, kGreek},
    {0x0400, 0x052F, kRussian},
    {0x2DE0, 0x2DFF, kRussian},
    {0xA640, 0xA69F, kRussian},
    {0x0900, 0x097F, kHindi},
    {0x0B80, 0x0BFF, kTamil},
    {0x0C00, 0x0C7F, kTelugu},
    {0x0C80, 0x0CFF, kKannada},
}};

// Han is booked as Simplified Chinese only provisionally, since detect_ocr_language may move that
// weight later. A result of 0 keeps the code point out of the tally.
int32_t language_of_class(utils::Script script) {
  switch (script) {
    case utils::Script::kLatin: return kEnglish;
    case utils::Script::kHan: return kSimplifiedChinese;
    case utils::Script::kEastAsianOther: return kTraditionalChinese;
    case utils::Script::kKana: return kJapanese;
    case utils::Script::kHangul: return kKorean;
    case utils::Script::kThai: return kThai;
    case utils::Script::kArabic: return kArabic;
    case utils::Script::kIndic: return kHindi;
    default: return 0;
  }
}

// The table comes first because the class switch gives kHindi for kIndic as a whole: U+0B95 lies
// in 0x0B80 to 0x0BFF and returns kTamil before the class is asked.
int32_t language_of(uint32_t cp) {
  for (const BlockLanguage& block : kBlockLanguages) {
    if (cp >= block.first && cp <= block.last) return block.language;
  }
  return language_of_class(utils::classify_codepoint(cp));
}

// One code point at a time into a legacy character set: whether the set has it. The converter
// is opened on the first question, so text without Han loads no conversion module.
class CharsetProbe {
 public:
  explicit CharsetProbe(const char* charset) : charset_(charset) {}
  ~CharsetProbe() {
    if (valid()) iconv_close(handle_);
  }
  // A copy would hold the same descriptor, and both destructors would close it.
  CharsetProbe(const CharsetProbe&) = delete;
  CharsetProbe& operator=(const CharsetProbe&) = delete;

  bool has(uint32_t cp) {
    if (!opened_) {
      handle_ = iconv_open(charset_, "UTF-32LE");
      // Set even when iconv_open fails, so a missing conversion is tried once and has() then
      // answers false for each code point.
      opened_ = true;
    }
    if (!valid()) return false;
    // Returns the descriptor to its initial state, so that nothing left from the previous
    // character affects this one.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    // The bytes are laid out low to high to match UTF-32LE on any host: U+4E2D becomes 2D 4E 00
    // 00.
    std::array<char, 4> in = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                              static_cast<char>((cp >> 16) & 0xFF), static_cast<char>(cp >> 24)};
    std::array<char, 16> out{};
    char* in_pointer = in.data();
    char* out_pointer = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    return iconv(handle_, &in_pointer, &in_left, &out_pointer, &out_left) != static_cast<std::size_t>(-1) &&
           in_left == 0;
  }

 private:
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  const char* charset_;
  bool opened_ = false;
  iconv_t handle_ = reinterpret_cast<iconv_t>(-1);
};

// Han weight that only one of the two Chinese character sets has: characters of the simplified
// set (GB 2312) against characters of the traditional set (Big5).
struct HanVariantTally {
  double simplified_only = 0.0;
  double traditional_only = 0.0;
};

// Zero, negative and non-finite weights count as 1, so the code point still takes part and a NaN
// cannot spoil the sums.
double counted_weight(float weight) { return std::isfinite(weight) && weight > 0.0f ? weight : 1.0; }

}  // namespace

int32_t detect_ocr_language(const OcrCodePointWeights& codepoints) {
  std::map<int32_t, double> weights;
  HanVariantTally han;
  CharsetProbe simplified("GB2312");
  CharsetProbe traditional("BIG5");
  for (const auto& [cp, w] : codepoints) {
    const int32_t language = language_of(cp);
    if (language == 0) continue;
    const double weight = counted_weight(w);
    weights[language] += weight;
    if (language != kSimplifiedChinese) continue;
    const bool in_simplified = simplified.has(cp);
    const bool in_traditional = traditional.has(cp);
    // Han found in both sets or in neither says nothing about the variant and leaves both tallies
    // alone.
    if (in_simplified && !in_traditional) han.simplified_only += weight;
    if (in_traditional && !in_simplified) han.traditional_only += weight;
  }
  // All Han weight moves, not just the distinguishing part: with 10 in total, 1 simplified only
  // and 2 traditional only, Traditional Chinese gets 10. A tie stays simplified.
  if (han.traditional_only > han.simplified_only) {
    weights[kTraditionalChinese] += weights[kSimplifiedChinese];
    weights[kSimplifiedChinese] = 0.0;
  }
  // Has to follow the Chinese merge, as it empties both Chinese entries. Kana of weight 2 beside
  // Han of weight 9 gives Japanese 11; equal kana and Hangul weights go to Japanese.
  if (weights[kJapanese] > 0.0 || weights[kKorean] > 0.0) {
    const int32_t into = weights[kJapanese] >= weights[kKorean] ? kJapanese : kKorean;
    weights[into] += weights[kSimplifiedChinese] + weights[kTraditionalChinese];
    weights[kSimplifiedChinese] = 0.0;
    weights[kTraditionalChinese] = 0.0;
  }
  int32_t chosen = weights[kSimplifiedChinese] > 0.0 ? kSimplifiedChinese : 0;
  double best = weights[kSimplifiedChinese] > 0.0 ? weights[kSimplifiedChinese] : 0.0;
  for (int32_t language : kVisitOrder) {
    // The strict comparison keeps the earlier language on a tie, and leaves 0 chosen when no
    // weight was added at all.
    if (weights[language] > best) {
      chosen = language;
      best = weights[language];
    }
  }
  return chosen;
}

}  // namespace font
