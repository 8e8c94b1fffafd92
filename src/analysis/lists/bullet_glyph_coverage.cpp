/*
 * Answers whether a font can draw a marker character and remembers the answer for the life of the
 * process. A call looks in a shared map first, computes the verdict from the installed face on a
 * miss, and stores it under the same key.
 */
#include "analysis/lists/bullet_glyph_coverage.h"

#include <mutex>
#include <unordered_map>

#include "font/font_adjuster.h"
#include "font/font_scanner.h"
#include "pdf/pdf_font.h"

namespace morvent::core {
namespace {

std::mutex& verdicts_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_map<std::string, GlyphCoverageVerdict>& verdicts() {
  static std::unordered_map<std::string, GlyphCoverageVerdict> map;
  return map;
}

GlyphCoverageVerdict compute_verdict(const std::string& name, std::uint32_t code_point) {
  const font::FontManager fonts;
  const nimbel::common::FontInfo& face = fonts.get_font_info(nimbel::common::FontInfo{}, name);
  if (face.path.empty()) return GlyphCoverageVerdict::kNoFace;
  // One code point with weight 1 is asked for, so a share below 1 means that its glyph is absent.
  const float share = base::FontScanner::compute_glyph_coverage(face, {{code_point, 1.0f}});
  return share < 1.0f ? GlyphCoverageVerdict::kMissing : GlyphCoverageVerdict::kPresent;
}

}  // namespace

GlyphCoverageVerdict marker_glyph_coverage(const std::string& font_name, std::uint32_t code_point) {
  const std::string name = font::FontAdjuster::normalize_font_name(font_name);
  // The code point is written in decimal, so the letter O ends the key with ":79".
  const std::string key = name + ":" + std::to_string(code_point);
  {
    const std::lock_guard<std::mutex> lock(verdicts_mutex());
    if (const auto found = verdicts().find(key); found != verdicts().end()) return found->second;
  }
  const GlyphCoverageVerdict verdict = compute_verdict(name, code_point);
  // Two threads that miss the same key may both compute it; the later write simply replaces the
  // earlier verdict.
  const std::lock_guard<std::mutex> lock(verdicts_mutex());
  verdicts()[key] = verdict;
  return verdict;
}

}  // namespace morvent::core
