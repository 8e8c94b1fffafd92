#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "morvent/export.h"

namespace fontfallback {

enum class Language : int {
  kEnglish = 1,
  kSimplifiedChinese = 2,
  kTraditionalChinese = 3,
  kJapanese = 4,
  kKorean = 5,
  kArabic = 6,
  kHebrew = 7,
  kThai = 8,
  kHindi = 9,
  kTamil = 10,
  kRussian = 11,
};

struct FontQuery {
  std::optional<std::string> family;
  int32_t weight = 400;             // 100..900
  uint8_t symbolic_traits = 0;      // bit 0 italic, bit 1 bold
  uint32_t primary_codepoint = 0;   // covered when `codepoints` is empty; 0 for none
  std::vector<uint32_t> codepoints;
  float min_coverage_ratio = 0.0f;
  uint32_t max_codepoints = 64;
  std::vector<Language> languages;  // most important first
  bool skip_font_data = false;
  int32_t generic_family = 0;       // 1 serif, 2 sans-serif, 3 monospace
  std::array<uint8_t, 10> panose{};
  float avg_char_width = 0.0f;      // 1/1000 em
};

struct FontResult {
  std::string family;
  std::string postscript_name;
  std::string path;
  std::vector<uint8_t> font_data;
  int32_t face_index = 0;
  int32_t weight = 400;
  bool italic = false;
  float avg_char_width = 0.0f;
};

// An installed face that shows the query's text: the requested family when it covers every
// examined code point, else the fallback covering most of them that looks most like it.
std::optional<FontResult> ResolveFontFallback(const FontQuery& query);

// Empties the process caches of the fallback (called when the font catalogue is cleared).
void clear_fallback_caches();

namespace detail {

// Style of one face for similarity scoring; zero where a value cannot be read.
struct TraitProfile {
  int32_t generic_class = 0;  // 0 other, 1 serif, 2 sans-serif, 3 monospace
  bool italic = false;
  float weight = 0.0f;        // -1..1, 0 regular
  float width = 0.0f;         // -1..1, 0 normal
  float slant = 0.0f;         // -1..1, 1 = 30 degrees to the right
  std::array<uint8_t, 10> panose{};
  float avg_char_width = 0.0f;
};

// A face of the platform's font service; copies share it.
using FontHandle = std::shared_ptr<void>;

// The platform-neutral resolution over six platform operations.
class FontFallbackBase {
 public:
  virtual ~FontFallbackBase() = default;
  virtual FontHandle GetBaseFont(const FontQuery& query) = 0;
  virtual bool CheckCodepointCoverage(const FontHandle& font, uint32_t code_point) = 0;
  virtual std::vector<FontHandle> GetFallbackCandidates(const FontHandle& base,
                                                        const std::vector<Language>& languages) = 0;
  virtual FontHandle GetLastResortFont(const FontHandle& base, uint32_t code_point) = 0;
  virtual TraitProfile ExtractTraitProfile(const FontHandle& font) = 0;
  virtual FontResult ExtractResult(const FontHandle& font, bool skip_font_data) = 0;

  std::optional<FontResult> Resolve(const FontQuery& query);

  // Higher means more alike. `panose` (10 bytes) may be null to use the base's own.
  static float ScoreSimilarity(const TraitProfile& base, const TraitProfile& candidate,
                               const uint8_t* panose, float avg_char_width);
  // "en", "zh-Hans", ... ; null for a value without a tag.
  static const char* LanguageToBCP47(Language language);
  // The whole file; false when it does not open or is empty.
  static bool ReadFontFile(const std::string& path, std::vector<uint8_t>& out);
  // The platform implementation (fontconfig and FreeType here).
  MORVENT_API static std::unique_ptr<FontFallbackBase> Create();

 private:
  FontHandle choose_fallback(const FontHandle& base, const FontQuery& query,
                             const std::vector<uint32_t>& examined, uint32_t first_missing);
};

// The code points Resolve examines: `codepoints` without 0 and repeats, at most
// max(1, max_codepoints); else `primary_codepoint`; else, when the query names languages,
// sample letters of each language, so a language-only query still gets a face for its script.
std::vector<uint32_t> examined_code_points(const FontQuery& query);

}  // namespace detail
}  // namespace fontfallback
